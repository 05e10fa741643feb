// Outside text in the game's lines: one line of plain text whatever it carries.
#include "engine/printable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PrintableLine, ControlCharactersAreWrittenOutAndLongTextIsCutAtAWholeCharacter) {
    const struct {
        std::string text;
        std::string printed;
    } cases[] = {
        {"store: plain", "store: plain"},
        {"line end\n\r\n", "line end"},
        {"two\nlines\tand a tab", "two\\nlines\\tand a tab"},
        {"retitle \x1b]0;owned\x07 the terminal", "retitle \\e]0;owned\\x07 the terminal"},
        {"delete \x7f and nul " + std::string(1, '\0'), "delete \\x7f and nul \\x00"},
        {"C1 \xc2\x9b"
         "2J clears",
         "C1 \\u009b2J clears"},
        {"kept: caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac",
         "kept: caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::PrintableLine(c.text), c.printed) << c.printed;

    EXPECT_EQ(engine::PrintableLine(std::string(1000, 'x'), 10), "xxxxxxxxxx...");
    // Cut inside a three-byte character: the whole character goes.
    std::string japanese;
    for (int i = 0; i < 10; ++i) japanese += "\xe6\x97\xa5";
    EXPECT_EQ(engine::PrintableLine(japanese, 10), japanese.substr(0, 9) + "...");
}

}  // namespace
