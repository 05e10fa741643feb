// Localisation: the device's locale to a language code, the tables, and the labels of the
// active scene.
#include "game/services/i18n.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui/text.h"
#include "game/services/device_language.h"
#include "game/services/lang_table.h"

namespace {

using numhop::I18N;

constexpr int MAIN = 0;
constexpr int GAME = 1;
// Put in each label before translation, so a label that still reads this afterwards was left
// alone.
const char* const AUTHORED = "authored";

// The language code and the device's locale reader are global to the program, not part of the
// world built here. The constructor and destructor therefore clear them, so that no test starts
// from the language or the locale of the one before.
class Localisation : public ::testing::Test {
protected:
    Localisation() {
        engine::SetLogEcho(false);
        world.scenes.Register(MAIN, "Main", [](engine::Scene&) {});
        world.scenes.Register(GAME, "Game", [](engine::Scene&) {});
        mainScene = world.scenes.LoadSceneNow(MAIN);
        gameScene = world.scenes.LoadSceneNow(GAME);
        // Both scenes stay loaded, and only this one is active. The test of the labels needs that
        // difference: a label in mainScene bears a key's name and must still keep its text.
        world.scenes.SetActiveScene(gameScene);
        I18N::gameLang.clear();
    }
    ~Localisation() override {
        // Without this, the lambda of the last SetDevice would go on answering for tests that run
        // later in the same program.
        numhop::SetDeviceLocaleReader(nullptr);
        I18N::gameLang.clear();
    }

    void SetDevice(std::string locale) {
        // The locale is captured by value, because the reader is called later, from
        // TranslateAllText, when the parameter of SetDevice is gone.
        numhop::SetDeviceLocaleReader([locale] { return locale; });
    }

    // The name of the object, not its text, is what translation looks up, so every label can start
    // from the same text.
    engine::Text* Label(engine::SceneObject* object) {
        auto* field = object->AddComponent<engine::Text>();
        field->text = AUTHORED;
        return field;
    }

    engine::Engine world;
    engine::Scene* mainScene = nullptr;
    engine::Scene* gameScene = nullptr;
};

TEST_F(Localisation, LocalesMapToTheCodesOfTheirLanguages) {
    struct Case {
        const char* locale;
        const char* code;
    };
    // The rows cover the spellings a system may give: an underscore or a hyphen between the parts,
    // an encoding after a dot, a modifier after an at sign, and either case. "de_DE@euro" comes
    // down to "de" and "ZH-hant" to "zh_Hant". For Chinese the script or the region picks the
    // variant, and an explicit script wins over the region: "zh-Hans-HK" is "zh_Hans" although
    // "zh_HK" alone is "zh_Hant".
    const Case cases[] = {
        {"en_US.UTF-8", "en"},
        {"en-GB", "en"},
        {"fr_CA", "fr"},
        {"pt_BR", "pt"},
        {"de_DE@euro", "de"},
        {"ar_EG.UTF-8", "ar"},
        {"th", "th"},
        {"in_ID", "id"},
        // Every other language with a table, by the language alone.
        {"bg", "bg"},
        {"cs_CZ", "cs"},
        {"da_DK", "da"},
        {"nl_NL", "nl"},
        {"et_EE", "et"},
        {"hu_HU", "hu"},
        {"is_IS", "is"},
        {"id_ID", "id"},
        {"it_IT", "it"},
        {"ja_JP", "ja"},
        {"ko_KR", "ko"},
        {"lv_LV", "lv"},
        {"lt_LT", "lt"},
        {"pl_PL", "pl"},
        {"ro_RO", "ro"},
        {"ru_RU", "ru"},
        {"sk_SK", "sk"},
        {"es_ES", "es"},
        {"sv_SE", "sv"},
        {"tr_TR", "tr"},
        {"vi_VN", "vi"},
        {"zh", "zh"},
        {"zh_XX", "zh"},
        {"zh_CN", "zh_Hans"},
        {"zh_SG.GB2312", "zh_Hans"},
        {"zh-Hans", "zh_Hans"},
        {"zh-Hans-HK", "zh_Hans"},
        {"zh_TW", "zh_Hant"},
        {"zh_HK", "zh_Hant"},
        {"zh-Hant", "zh_Hant"},
        {"zh_Hant_TW", "zh_Hant"},
        {"ZH-hant", "zh_Hant"},
        // Languages without a table keep a code of their own, which SetLang refuses.
        {"fi_FI", "fi"},
        {"nb_NO", "no"},
        {"iw_IL", "he"},
        {"sr_RS@latin", "sh"},
        {"uk_UA.KOI8-U", "uk"},
        {"af_ZA", "af"},
        {"eu_ES", "eu"},
        {"be_BY", "be"},
        {"ca_ES", "ca"},
        {"fo_FO", "fo"},
        {"el_GR", "el"},
        {"he_IL", "he"},
        {"no_NO", "no"},
        {"nn_NO", "no"},
        {"sh", "sh"},
        {"hr_HR", "sh"},
        {"bs_BA", "sh"},
        {"sl_SI", "sl"},
        // Not identified.
        {"C", "en"},
        {"C.UTF-8", "en"},
        {"POSIX", "en"},
        {"", "en"},
        {"sw_KE", "en"},
        {"xx", "en"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numhop::LanguageCodeOfLocale(c.locale), c.code) << c.locale;
}

// A language is added by its record alone: each locale it lists must choose it, not a
// language listed before or after it.
TEST_F(Localisation, EveryLocaleOfARecordChoosesItsLanguage) {
    for (const numhop::LangRecord& record : numhop::LangRecords()) {
        // The loop below passes over empty entries, so a record with none filled in would go
        // through unchecked; the first one must hold a locale.
        EXPECT_FALSE(record.locales[0].empty()) << record.code;
        for (std::string_view locale : record.locales) {
            // An empty locale reads as "en", as the table of the test above shows, so comparing it
            // would fail for every other language.
            if (locale.empty()) continue;
            EXPECT_EQ(numhop::LanguageCodeOfLocale(locale), record.code) << locale;
        }
    }
}

// All rows share one world and nothing is cleared between them. The language left by one row must
// give way to the next device's: "ko_KR" leaves "ko", and the empty locale after it must bring
// back "en".
TEST_F(Localisation, EachTranslationDetectsTheDeviceLanguageAgain) {
    struct Case {
        const char* locale;
        const char* gameLang;
    };
    // "fi_FI.UTF-8" gives the code "fi", which has no table, so the language ends as "en". "nn_NO"
    // takes the same path by way of "no".
    const Case cases[] = {
        {"fi_FI.UTF-8", "en"}, {"el_GR", "en"}, {"he_IL", "en"},      {"nn_NO", "en"},
        {"uk_UA", "en"},       {"zh", "zh"},    {"zh_TW", "zh_Hant"}, {"hu_HU", "hu"},
        {"POSIX", "en"},       {"ko_KR", "ko"}, {"", "en"},
    };
    for (const Case& c : cases) {
        SetDevice(c.locale);
        I18N::TranslateAllText();
        EXPECT_EQ(I18N::gameLang, c.gameLang) << c.locale;
    }
}

TEST_F(Localisation, SetLangKeepsOnlyRegisteredCodes) {
    struct Case {
        const char* lang;
        const char* gameLang;
    };
    // Codes are matched exactly, unlike locales: a hyphen for the underscore in "zh-Hant" or the
    // capital in "Fr" is enough to be refused.
    const Case cases[] = {
        {"zh_Hant", "zh_Hant"}, {"zh_Hans", "zh_Hans"}, {"vi", "vi"}, {"zh-Hant", "en"},
        {"Fr", "en"},           {"fi", "en"},           {"", "en"}};
    for (const Case& c : cases) {
        // No row expects "ja", so a refused code is seen to fall back to "en" and not merely to
        // leave the former language in place.
        I18N::gameLang = "ja";
        I18N::SetLang(c.lang);
        EXPECT_EQ(I18N::gameLang, c.gameLang) << c.lang;
    }
}

TEST_F(Localisation, RegistryHoldsThirtyCodesInOrder) {
    // The order is compared too, so a new language must be added here at the place where it stands
    // in the registry. Hungarian comes last, after the Chinese variants.
    const std::vector<std::string> expected = {
        "en", "fr", "ar", "bg", "zh", "cs", "da", "nl",      "et",      "de",
        "is", "id", "it", "ja", "ko", "lv", "lt", "pl",      "pt",      "ro",
        "ru", "sk", "es", "sv", "th", "tr", "vi", "zh_Hans", "zh_Hant", "hu"};
    std::vector<std::string> codes;
    for (const numhop::LangEntry& entry : I18N::langs) codes.push_back(entry.code);
    EXPECT_EQ(codes, expected);
}

// A language without a table shows English, which reads from left to right: Hebrew too.
TEST_F(Localisation, ArabicAloneOfTheTablesReadsFromRightToLeft) {
    for (const numhop::LangEntry& entry : I18N::langs)
        EXPECT_EQ(I18N::IsRightToLeft(entry.code), entry.code == "ar") << entry.code;
    // "he" is not among the registered codes, so the loop above never reaches it.
    EXPECT_FALSE(I18N::IsRightToLeft("he"));
}

TEST_F(Localisation, EveryTableHoldsTheSameKeysInOrderWithNoEmptyText) {
    // Spelt out: these are also the names that label objects bear in the scenes.
    const std::vector<std::string> keys = {
        "TextNext",     "TextMessage",    "TextSettings",    "TextSound",        "TextVibration",
        "TextPrivacy",  "TextWin",        "TextCategory1",   "TextCategory2",    "TextCategory3",
        "TextScore",    "TextBest",       "TextLevel",       "TextCoach1",       "TextCoach2",
        "TextCoach3",   "TextCoach4",     "TextCoach5",      "TextPerLevel",     "TextLeaderboard",
        "TextNewBest",  "TextDay",        "TextStatistics",  "TextLevelsPlayed", "TextBestScore",
        "TextAverage",  "TextHops",       "TextCoinsEarned", "TextTimePlayed",   "TextAbout",
        "TextVersion",  "TextLicense",    "TextCredits",     "TextPrivacy1",     "TextPrivacy2",
        "TextPrivacy3", "TextPrivacySite"};
    // Comparing whole lists in order catches a key that is missing, added, repeated or moved in
    // any one table.
    for (const numhop::LangEntry& entry : I18N::langs) {
        std::vector<std::string> tableKeys;
        for (const numhop::LangText& pair : entry.lang->lang) {
            tableKeys.push_back(pair.key);
            EXPECT_FALSE(pair.text.empty()) << entry.code << " " << pair.key;
        }
        EXPECT_EQ(tableKeys, keys) << entry.code;
    }
}

TEST_F(Localisation, ChineseWithoutVariantReadsAsSimplified) {
    const numhop::Lang& simplified = *I18N::FindLang("zh_Hans");
    // The lookup in the simplified table is dereferenced directly, which relies on both tables
    // holding the same keys; the test before this one checks that.
    for (const numhop::LangText& pair : I18N::FindLang("zh")->lang)
        EXPECT_EQ(pair.text, *simplified.Find(pair.key)) << pair.key;
}

TEST_F(Localisation, TextsAreStoredByteForByte) {
    struct Case {
        const char* code;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"en", numhop::TEXT_WIN, "GREAT!"},
        {"ar", numhop::TEXT_NEXT, "التالي"},
        {"th", numhop::TEXT_VIBRATION, "การสั่นสะเทือน"},
        {"zh_Hant", numhop::TEXT_NEXT, "\xe4\xb8\x8b\xe4\xb8\x80\xe5\x80\x8b"},  // 下一個
        {"ja", numhop::TEXT_WIN, "すごい！"},
        {"ko", numhop::TEXT_PRIVACY, "개인 정보 정책"},
        {"bg", numhop::TEXT_CATEGORY1, "Кожи"},
        {"es", numhop::TEXT_WIN, "¡ESTUPENDO!"},
        {"vi", numhop::TEXT_WIN, "TUY\xe1\xbb\x86T QU\xc3\x81!"},  // precomposed, NFC
        {"tr", numhop::TEXT_MESSAGE, "İleti"},
        {"de", numhop::TEXT_SETTINGS, "die Einstellungen"},
    };
    for (const Case& c : cases) {
        // Get with a key alone reads the table of the current language, so the code must be set
        // first. A code that was refused would show here as an English text.
        I18N::SetLang(c.code);
        EXPECT_EQ(I18N::Get(c.key), c.text) << c.code << " " << c.key;
    }
}

TEST_F(Localisation, EmptyTextReadsAsMissing) {
    // A table made for this test and handed straight to Get, so neither the registry nor the
    // current language plays a part.
    struct Sparse : numhop::Lang {
        Sparse() : Lang({{numhop::TEXT_NEXT, "Next"}, {numhop::TEXT_WIN, ""}}) {}
    };
    const Sparse table;
    // The message names the key, so a gap in a table can be traced from the screen.
    EXPECT_EQ(I18N::Get(table, numhop::TEXT_WIN), "Translation missing for TextWin");
    EXPECT_EQ(I18N::Get(table, numhop::TEXT_NEXT), "Next");
}

TEST_F(Localisation, TranslatesEveryLabelOfTheActiveSceneNamedLikeAKey) {
    // Where a label stands: at the top of the active scene, under an object of it, under a hidden
    // parent, hidden itself, or in the scene that is not active.
    enum class Place { Root, Nested, HiddenPanel, HiddenSelf, OtherScene };
    struct Case {
        Place place;
        const char* name;
        const char* expected;
    };
    // Hidden labels must be translated as well, since they may be shown later without another
    // pass. Two labels named "TextSound" both change, so the search may not stop at the first
    // match. Names must match exactly: "textwin" in small letters and "TextWin " with a space at
    // its end keep their text.
    const Case cases[] = {
        {Place::Root, "TextNext", "下一個"},
        {Place::Nested, "TextSound", "聲音"},
        {Place::Root, "TextSound", "聲音"},
        {Place::HiddenPanel, "TextWin", "偉大的！"},
        {Place::HiddenSelf, "TextPrivacy", "隱私政策"},
        {Place::Root, "Score", AUTHORED},
        {Place::Nested, "textwin", AUTHORED},
        {Place::Nested, "TextWin ", AUTHORED},
        {Place::OtherScene, "TextNext", AUTHORED},
    };
    engine::SceneObject* hud = gameScene->CreateObject("Hud");
    engine::SceneObject* panel = hud->CreateChild("WinPanel");
    panel->SetActive(false);
    // Filled in the order of the cases, so that one index pairs a label with its expected text
    // below.
    std::vector<engine::Text*> fields;
    for (const Case& c : cases) {
        engine::SceneObject* object = nullptr;
        switch (c.place) {
            case Place::Root:
                object = gameScene->CreateObject(c.name);
                break;
            case Place::Nested:
                object = hud->CreateChild(c.name);
                break;
            case Place::HiddenPanel:
                object = panel->CreateChild(c.name);
                break;
            case Place::HiddenSelf:
                object = hud->CreateChild(c.name);
                // Only the label is switched off here; under HiddenPanel it is the parent, and the
                // label's own flag stays on.
                object->SetActive(false);
                break;
            case Place::OtherScene:
                object = mainScene->CreateObject(c.name);
                break;
        }
        fields.push_back(Label(object));
    }
    // Set before translating, because TranslateAllText reads the locale itself. This one leads to
    // "zh_Hant", whose texts the cases expect.
    SetDevice("zh_TW.UTF-8");
    I18N::TranslateAllText();
    for (size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(fields[i]->text, cases[i].expected) << cases[i].name;
}

}  // namespace
