#include "engine/backends/text_runs.h"

#include <fribidi.h>
#include <hb.h>

#include <numeric>

namespace engine {

namespace {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;
constexpr char32_t LAST_CODE_POINT = 0x10FFFF;

// The smallest code point each sequence length may carry; anything below is overlong.
constexpr char32_t MINIMUM_FOR_LENGTH[] = {0, 0, 0x80, 0x800, 0x10000};

int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 0;
}

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Digits, spaces, punctuation and combining marks belong to no script of their own.
bool IsWeakScript(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED ||
           script == HB_SCRIPT_UNKNOWN;
}

// Japanese mixes Han and kana, Korean hangul and Han, Chinese Han and bopomofo: one CJK
// font draws all of them, and splitting a word between them would only cost kerning.
hb_script_t WritingSystem(hb_script_t script) {
    switch (script) {
        case HB_SCRIPT_HIRAGANA:
        case HB_SCRIPT_KATAKANA:
        case HB_SCRIPT_BOPOMOFO:
        case HB_SCRIPT_HANGUL:
            return HB_SCRIPT_HAN;
        default:
            return script;
    }
}

// Each character's script, weak ones resolved to the letters before them (or after them when
// the line starts with them); a line with no letters at all stays Common.
std::vector<hb_script_t> ResolveScripts(const std::u32string& text) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> scripts(text.size());
    hb_script_t last = HB_SCRIPT_INVALID;
    for (size_t i = 0; i < text.size(); ++i) {
        scripts[i] = hb_unicode_script(unicode, text[i]);
        if (!IsWeakScript(scripts[i]))
            last = scripts[i];
        else if (last != HB_SCRIPT_INVALID)
            scripts[i] = last;
    }
    hb_script_t next = HB_SCRIPT_COMMON;
    for (size_t i = text.size(); i-- > 0;) {
        if (IsWeakScript(scripts[i]))
            scripts[i] = next;
        else
            next = scripts[i];
    }
    return scripts;
}

std::string ScriptTag(hb_script_t script) {
    char tag[4];
    hb_tag_to_string(hb_script_to_iso15924_tag(script), tag);
    return std::string(tag, 4);
}

struct Bidi {
    std::vector<FriBidiLevel> levels;
    std::vector<FriBidiStrIndex> visualToLogical;
};

// A line the bidi algorithm cannot take (out of memory) is kept left to right as written.
Bidi ResolveBidi(const std::u32string& text) {
    const auto length = static_cast<FriBidiStrIndex>(text.size());
    std::vector<FriBidiChar> chars(text.begin(), text.end());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    Bidi bidi{std::vector<FriBidiLevel>(text.size(), 0), std::vector<FriBidiStrIndex>(text.size())};
    std::iota(bidi.visualToLogical.begin(), bidi.visualToLogical.end(), 0);

    fribidi_get_bidi_types(chars.data(), length, types.data());
    fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_ON;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                             bidi.levels.data())) {
        std::fill(bidi.levels.begin(), bidi.levels.end(), 0);
        return bidi;
    }
    // No flags: marks must stay where the shaper expects them, after their base in reading
    // order, so that each run is one stretch of the original text.
    if (!fribidi_reorder_line(0, types.data(), length, 0, direction, bidi.levels.data(), nullptr,
                              bidi.visualToLogical.data())) {
        std::fill(bidi.levels.begin(), bidi.levels.end(), 0);
        std::iota(bidi.visualToLogical.begin(), bidi.visualToLogical.end(), 0);
    }
    return bidi;
}

struct Span {
    size_t first = 0;  // logical index of the run's first character
    size_t last = 0;
    FriBidiLevel level = 0;
};

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string text;
    text.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = SequenceLength(lead);
        bool valid = length > 0 && i + length <= utf8.size();
        char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        valid = valid && c >= MINIMUM_FOR_LENGTH[length] && c <= LAST_CODE_POINT && !IsSurrogate(c);
        text += valid ? c : REPLACEMENT_CHARACTER;
        i += valid ? length : 1;
    }
    return text;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (char32_t c : text) {
        if (c > LAST_CODE_POINT || IsSurrogate(c)) c = REPLACEMENT_CHARACTER;
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (c >> 18));
            utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

std::vector<TextRun> SplitRuns(std::string_view utf8) {
    const std::u32string text = DecodeUtf8(utf8);
    if (text.empty()) return {};
    const std::vector<hb_script_t> scripts = ResolveScripts(text);
    const Bidi bidi = ResolveBidi(text);

    // Walking the screen from the left, a run goes on while the level and the writing system
    // stay and the next character is the neighbour in reading order (backwards when the run
    // reads right to left).
    std::vector<Span> spans;
    size_t previous = 0;
    for (size_t v = 0; v < text.size(); ++v) {
        const auto i = static_cast<size_t>(bidi.visualToLogical[v]);
        const FriBidiLevel level = bidi.levels[i];
        const bool rightToLeft = FRIBIDI_LEVEL_IS_RTL(level);
        const bool continues = !spans.empty() && spans.back().level == level &&
                               WritingSystem(scripts[i]) == WritingSystem(scripts[previous]) &&
                               i == (rightToLeft ? previous - 1 : previous + 1);
        if (continues) {
            (rightToLeft ? spans.back().first : spans.back().last) = i;
        } else {
            spans.push_back({i, i, level});
        }
        previous = i;
    }

    std::vector<TextRun> runs;
    runs.reserve(spans.size());
    for (const Span& span : spans) {
        runs.push_back(
            {EncodeUtf8(std::u32string_view(text).substr(span.first, span.last - span.first + 1)),
             ScriptTag(scripts[span.first]), FRIBIDI_LEVEL_IS_RTL(span.level) != 0});
    }
    return runs;
}

}  // namespace engine
