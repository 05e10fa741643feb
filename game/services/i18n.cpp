/*
 * Picks a language table from the device's locale and writes its texts into the active scene's
 * labels. The registry is built once from the language records and never changes, so pointers into
 * it stay good. Each translation pass sets gameLang first, and the lookups by key alone then read
 * the table that it names.
 */
#include "game/services/i18n.h"

#include "engine/assert.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/ui/text.h"
#include "game/services/device_language.h"
#include "game/services/lang_table.h"

namespace numhop {

namespace {

// A language whose texts come from its record.
class RecordedLang : public Lang {
public:
    explicit RecordedLang(const LangTexts& texts) : Lang(KeyedTexts(texts)) {}
};

std::vector<LangEntry> BuildRegistry() {
    std::vector<LangEntry> registry;
    for (const LangRecord& record : LangRecords())
        registry.push_back({std::string(record.code), std::make_unique<RecordedLang>(record.texts),
                            record.rightToLeft});
    return registry;
}

}  // namespace

// Entries own their table through a unique_ptr, so they are moved into the vector and cannot be
// copied.
const std::vector<LangEntry> I18N::langs = BuildRegistry();

void I18N::TranslateAllText() {
    CheckAndSetUserLanguage();
    engine::Scene* scene = engine::Scenes().GetActiveScene();
    if (!scene) return;
    // SetLang leaves a registered code here as long as the records include defaultLang; without
    // that record this would dereference null.
    const Lang& table = *FindLang(gameLang);
    for (const auto& root : scene->RootObjects()) {
        for (engine::Text* field : root->GetComponentsInChildren<engine::Text>(true)) {
            const std::string& name = field->Owner()->name;
            // Get asserts that the key exists, so names that are no key, such as "SaveLocation",
            // are passed over first and keep their text.
            if (table.Find(name)) field->text = Get(name);
        }
    }
}

void I18N::SetLang(std::string_view lang) { gameLang = FindLang(lang) ? lang : defaultLang; }

std::string I18N::Get(std::string_view key) {
    const Lang* table = FindLang(gameLang);
    // Fails while gameLang is still empty, so a language must be set before a text is asked for.
    NUMHOP_ASSERT(table);
    return Get(*table, key);
}

std::string I18N::Get(const Lang& table, std::string_view key) {
    const std::string* text = table.Find(key);
    // An absent key is a programming error, while an empty text is only untranslated: "TextDay"
    // then shows as "Translation missing for TextDay".
    NUMHOP_ASSERT(text);
    if (text->empty()) return std::string(noTranslationText) + std::string(key);
    return *text;
}

const Lang* I18N::FindLang(std::string_view code) {
    for (const LangEntry& entry : langs)
        if (entry.code == code) return entry.lang.get();
    return nullptr;
}

bool I18N::IsRightToLeft(std::string_view code) {
    for (const LangEntry& entry : langs)
        if (entry.code == code) return entry.rightToLeft;
    return false;
}

void I18N::CheckAndSetUserLanguage() { SetLang(LanguageCodeOfLocale(ReadDeviceLocale())); }

}  // namespace numhop
