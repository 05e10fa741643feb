// Splits a line of text into runs of one script and one direction, in the order they show
// on screen: each run is what one font and SDL_ttf can shape in one go.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextRun {
    std::string utf8;  ///< in reading order, as the shaper takes it
    /// ISO 15924: "Latn", "Arab", "Hani" …; "Zyyy" for a line of only digits, spaces and
    /// punctuation.
    std::string script;
    bool rightToLeft = false;

    bool operator==(const TextRun&) const = default;
};

/// The runs of one line, left to right on screen. The line reads right to left when its
/// first letter does (Arabic, Hebrew), else left to right; inside it the Unicode bidi
/// algorithm orders the runs, so numbers keep their digits' order. Digits, spaces,
/// punctuation and marks take the script of the letters before them (or after them, at the
/// start). Han, kana, bopomofo and hangul share one run, as one font draws them all; the run
/// is named after its first letter's script. Invalid UTF-8 becomes U+FFFD.
std::vector<TextRun> SplitRuns(std::string_view utf8);

/// Code points of `utf8`; each byte that starts no valid sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
