// The languages the game speaks, as data: one record per language, in registry order.
#pragma once

#include <span>
#include <string_view>

#include "game/services/lang.h"

namespace numhop {

inline constexpr int MAX_LANG_LOCALES = 4;

struct LangRecord {
    /// The code I18N registers the language under, and the code SetLang takes.
    std::string_view code;
    /// The device locales that choose this language, BCP 47 style and case-blind: a
    /// language ("pt"), or a language with a script ("zh-Hant") or a region ("zh-TW").
    /// The closest fit wins: a script before a region, a region before the language alone.
    std::string_view locales[MAX_LANG_LOCALES];
    /// The language is written from right to left, and its interface is laid out so.
    bool rightToLeft = false;
    LangTexts texts;
};

/// Every record, in registry order; constant, so usable during static initialisation.
std::span<const LangRecord> LangRecords();

}  // namespace numhop
