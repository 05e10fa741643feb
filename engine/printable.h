// Text from outside the game (a script, a recording, the command line, a save) goes into its
// lines on the terminal, in the log and in the report: there it must stay one line of plain
// text, whatever it holds, so no escape sequence reaches the terminal and no line is split.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// The longest line the game writes, in bytes, before it is cut with "...".
constexpr size_t LONGEST_LINE = 600;

/// `text` with its trailing line ends dropped, every control character written out as an
/// escape ("\n", "\t", "\e", "\x07", and "\u009b" for the C1 controls), and cut after
/// `longest` bytes at a whole character.
std::string PrintableLine(std::string_view text, size_t longest = LONGEST_LINE);

/// Writes `text` to the terminal's error stream as one printable line, for what is told
/// before or outside the log.
void PrintErrorLine(std::string_view text);

}  // namespace engine
