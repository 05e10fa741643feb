// The interface texts in the device's language: the registry of language tables, and the
// pass that rewrites the labels of the active scene.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/lang.h"

namespace numhop {

struct LangEntry {
    std::string code;
    std::unique_ptr<Lang> lang;
    bool rightToLeft = false;
};

/// Static only, on the main thread.
class I18N {
public:
    I18N() = delete;

    /// The code used when the device's language has no table.
    static constexpr std::string_view defaultLang = "en";
    /// The code in use: empty until the first TranslateAllText, then always registered.
    static inline std::string gameLang;
    /// One table per language record, under its code, in registry order; built before the
    /// first use.
    static const std::vector<LangEntry> langs;

    /// Detects the device's language again, then sets every text field of the active
    /// scene (hidden ones too) whose object is named like a key to that key's text.
    /// Fields of other scenes, and objects created later, keep their texts.
    static void TranslateAllText();
    /// `lang` when registered, else defaultLang.
    static void SetLang(std::string_view lang);
    /// The text of `key` in gameLang; the key must be in that table.
    static std::string Get(std::string_view key);
    /// The text of `key` in `table`, or "Translation missing for " + key when it is empty.
    static std::string Get(const Lang& table, std::string_view key);
    /// The table registered under `code`, or null.
    static const Lang* FindLang(std::string_view code);
    /// Whether the language registered under `code` is written from right to left; false
    /// for a code not registered.
    static bool IsRightToLeft(std::string_view code);

private:
    static constexpr std::string_view noTranslationText = "Translation missing for ";

    static void CheckAndSetUserLanguage();
};

}  // namespace numhop
