#include "engine/backends/text_runs.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct RunCase {
    const char* name;
    const char* text;
    std::vector<TextRun> runs;  // left to right on screen
};

TEST(TextRuns, SplitByScriptAndDirectionInScreenOrder) {
    const RunCase cases[] = {
        {"latin", "Settings", {{"Settings", "Latn", false}}},
        {"a number joins its words", "Level 2", {{"Level 2", "Latn", false}}},
        {"signs and digits alone", "+50", {{"+50", "Zyyy", false}}},
        // The digits keep their order inside the right-to-left line, and the sign reads
        // before them, on their right.
        {"arabic then a number", "عظيم +50", {{"50", "Arab", false}, {"عظيم +", "Arab", true}}},
        {"a number then arabic",
         "+50 عملة",
         {{" عملة", "Arab", true}, {"50", "Arab", false}, {"+", "Arab", true}}},
        {"thai", "การสั่นสะเทือน", {{"การสั่นสะเทือน", "Thai", false}}},
        {"japanese han and kana share a run", "次のレベル", {{"次のレベル", "Hani", false}}},
        {"kana and full-width punctuation", "すごい！", {{"すごい！", "Hira", false}}},
        {"korean with spaces", "개인 정보 정책", {{"개인 정보 정책", "Hang", false}}},
        {"latin then cyrillic", "OK мир", {{"OK ", "Latn", false}, {"мир", "Cyrl", false}}},
        {"invalid utf-8",
         "A\xff"
         "B",
         {{"A\xEF\xBF\xBD"
           "B",
           "Latn", false}}},
        {"empty", "", {}},
    };
    for (const RunCase& c : cases) EXPECT_EQ(SplitRuns(c.text), c.runs) << c.name;
}

TEST(TextRuns, PlaceArabicAndLatinInTheLinesDirection) {
    // Read right to left from its first letter: the Latin name and its number stay one run,
    // left of the Arabic word.
    EXPECT_EQ(SplitRuns("مرحبا NumHop 2"),
              (std::vector<TextRun>{{"NumHop 2", "Latn", false}, {"مرحبا ", "Arab", true}}));
    // Read left to right: a number after Arabic belongs to it, and shows on its left.
    EXPECT_EQ(SplitRuns("NumHop مرحبا 2"),
              (std::vector<TextRun>{
                  {"NumHop ", "Latn", false}, {"2", "Arab", false}, {"مرحبا ", "Arab", true}}));
}

TEST(TextRuns, DecodeInvalidUtf8AsReplacementCharacters) {
    const std::pair<const char*, std::u32string> cases[] = {
        {"é次😀", U"é次😀"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},              // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},    // a surrogate
        {"a\xF0\x9F\x98", U"a\uFFFD\uFFFD\uFFFD"},  // cut short
    };
    for (const auto& [utf8, text] : cases) EXPECT_EQ(DecodeUtf8(utf8), text) << utf8;
    EXPECT_EQ(EncodeUtf8(U"é次😀"), "é次😀");
}

}  // namespace
}  // namespace engine
