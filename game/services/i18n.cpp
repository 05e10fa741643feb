#include "game/services/i18n.h"

#include "engine/assert.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/ui/text.h"
#include "game/services/device_language.h"
#include "game/services/lang_asia.h"
#include "game/services/lang_europe.h"

namespace numhop {

namespace {

std::vector<LangEntry> BuildRegistry() {
    std::vector<LangEntry> registry;
    registry.push_back({"en", std::make_unique<English>()});
    registry.push_back({"fr", std::make_unique<French>()});
    registry.push_back({"ar", std::make_unique<Arabic>()});
    registry.push_back({"bg", std::make_unique<Bulgarian>()});
    registry.push_back({"zh", std::make_unique<Chinese>()});
    registry.push_back({"cs", std::make_unique<Czech>()});
    registry.push_back({"da", std::make_unique<Danish>()});
    registry.push_back({"nl", std::make_unique<Dutch>()});
    registry.push_back({"et", std::make_unique<Estonian>()});
    registry.push_back({"de", std::make_unique<German>()});
    registry.push_back({"is", std::make_unique<Icelandic>()});
    registry.push_back({"id", std::make_unique<Indonesian>()});
    registry.push_back({"it", std::make_unique<Italian>()});
    registry.push_back({"ja", std::make_unique<Japanese>()});
    registry.push_back({"ko", std::make_unique<Korean>()});
    registry.push_back({"lv", std::make_unique<Latvian>()});
    registry.push_back({"lt", std::make_unique<Lithuanian>()});
    registry.push_back({"pl", std::make_unique<Polish>()});
    registry.push_back({"pt", std::make_unique<Portuguese>()});
    registry.push_back({"ro", std::make_unique<Romanian>()});
    registry.push_back({"ru", std::make_unique<Russian>()});
    registry.push_back({"sk", std::make_unique<Slovak>()});
    registry.push_back({"es", std::make_unique<Spanish>()});
    registry.push_back({"sv", std::make_unique<Swedish>()});
    registry.push_back({"th", std::make_unique<Thai>()});
    registry.push_back({"tr", std::make_unique<Turkish>()});
    registry.push_back({"vi", std::make_unique<Vietnamese>()});
    // An underscore, not a hyphen: these are the codes the device mapping gives.
    registry.push_back({"zh_Hans", std::make_unique<ChineseSimplified>()});
    registry.push_back({"zh_Hant", std::make_unique<ChineseTraditional>()});
    registry.push_back({"hu", std::make_unique<Hungarian>()});
    return registry;
}

}  // namespace

const std::vector<LangEntry> I18N::langs = BuildRegistry();

void I18N::TranslateAllText() {
    CheckAndSetUserLanguage();
    engine::Scene* scene = engine::Scenes().GetActiveScene();
    if (!scene) return;
    const Lang& table = *FindLang(gameLang);
    for (const auto& root : scene->RootObjects()) {
        for (engine::Text* field : root->GetComponentsInChildren<engine::Text>(true)) {
            const std::string& name = field->Owner()->name;
            if (table.Find(name)) field->text = Get(name);
        }
    }
}

void I18N::SetLang(std::string_view lang) { gameLang = FindLang(lang) ? lang : defaultLang; }

std::string I18N::Get(std::string_view key) {
    const Lang* table = FindLang(gameLang);
    NUMHOP_ASSERT(table);
    return Get(*table, key);
}

std::string I18N::Get(const Lang& table, std::string_view key) {
    const std::string* text = table.Find(key);
    NUMHOP_ASSERT(text);
    if (text->empty()) return std::string(noTranslationText) + std::string(key);
    return *text;
}

const Lang* I18N::FindLang(std::string_view code) {
    for (const LangEntry& entry : langs)
        if (entry.code == code) return entry.lang.get();
    return nullptr;
}

void I18N::CheckAndSetUserLanguage() { SetLang(LanguageCodeOfLocale(ReadDeviceLocale())); }

}  // namespace numhop
