/*
 * Checks how the command line becomes either options to run with, a request for help or the
 * version, or a one-line error. The tests are tables of argument lists: Parse turns a list into an
 * argc and argv pair for ParseCommandLine, and the action, message and, for good forms, the whole
 * Options are compared with the row. Joined labels a failing row, and PrintTo makes the options
 * readable; gtest finds PrintTo through the namespace of Options, so it has to stay in app and
 * outside the unnamed namespace.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace app {

// Readable failures: gtest would otherwise print the struct as bytes.
void PrintTo(const Options& o, std::ostream* os) {
    *os << "{headless=" << o.headless << " frames=" << o.frames << " seed=" << o.seed
        << " seedGiven=" << o.seedGiven << " dataDir=\"" << o.dataDir << "\" scriptPath=\""
        << o.scriptPath << "\" reportPath=\"" << o.reportPath << "\" sdkDelay=" << o.sdkDelay
        << " sdkNever=" << o.sdkNever << " screenshotPath=\"" << o.screenshotPath
        << "\" verbose=" << o.verbose << " reducedMotion=" << o.reducedMotion << "}";
}

namespace {

using Action = ParsedCommandLine::Action;

// Puts the program name first, as a real argv has it, so the arguments proper start at index 1.
// The pointers refer to the strings of args, which outlive the call. No null pointer closes the
// array, so the parser must go by the count.
ParsedCommandLine Parse(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"numhop"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// The brackets keep the borders of the arguments visible: "--frames" and " 5" give "[--frames][
// 5]", where a plain join would hide the leading space.
std::string Joined(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& arg : args) text += "[" + arg + "]";
    return text;
}

// expected names only the fields that the arguments change; the others keep the defaults of
// Options. Designated initializers must follow the order in which Options declares its fields, so
// moving a field there can stop these rows from compiling.
struct RunCase {
    std::vector<std::string> args;
    Options expected;
};

TEST(CommandLine, GoodFormsFillTheOptions) {
    // The rows include the edges of the ranges: the largest signed 64-bit number for --frames and
    // the largest unsigned one for --seed. A seed of 0 still sets seedGiven, which is what tells
    // it from no seed at all. When an option is repeated the last value holds, so --frames 1 and
    // then --frames 2 gives 2.
    const RunCase cases[] = {
        {{}, {}},
        {{"--headless"}, {.headless = true}},
        {{"--frames", "10"}, {.frames = 10}},
        {{"--frames=1"}, {.frames = 1}},
        {{"--frames", "007"}, {.frames = 7}},
        {{"--frames", "9223372036854775807"}, {.frames = std::numeric_limits<int64_t>::max()}},
        {{"--seed", "18446744073709551615"},
         {.seed = std::numeric_limits<uint64_t>::max(), .seedGiven = true}},
        {{"--seed=0"}, {.seed = 0, .seedGiven = true}},
        {{"--data-dir", "data", "--script", "s.txt", "--report=out/r.json"},
         {.dataDir = "data", .scriptPath = "s.txt", .reportPath = "out/r.json"}},
        // Only the first '=' splits, and an attached value may look like an option.
        {{"--data-dir=a=b", "--report=--odd"}, {.dataDir = "a=b", .reportPath = "--odd"}},
        {{"--sdk-delay", "0"}, {.sdkDelay = 0.0}},
        {{"--sdk-delay=1.25"}, {.sdkDelay = 1.25}},
        {{"--sdk-delay", "-0"}, {.sdkDelay = 0.0}},
        {{"--sdk-delay", "2e1"}, {.sdkDelay = 20.0}},
        {{"--sdk-never"}, {.sdkNever = true}},
        {{"--verbose"}, {.verbose = true}},
        {{"--reduced-motion"}, {.reducedMotion = true}},
        {{"--screenshot", "shots/end.png"}, {.screenshotPath = "shots/end.png"}},
        {{"--screenshot=END.PNG"}, {.screenshotPath = "END.PNG"}},
        {{"--frames", "1", "--frames", "2"}, {.frames = 2}},
        {{"--headless", "--frames", "600", "--seed", "42", "--script", "play.txt", "--sdk-never"},
         {.headless = true,
          .frames = 600,
          .seed = 42,
          .seedGiven = true,
          .scriptPath = "play.txt",
          .sdkNever = true}},
    };
    for (const RunCase& c : cases) {
        ParsedCommandLine parsed = Parse(c.args);
        // The parser's message is part of the label, so when a good form is refused the failure
        // shows the reason.
        SCOPED_TRACE(Joined(c.args) + " -> " + parsed.message);
        EXPECT_EQ(parsed.action, Action::Run);
        // Compares the whole struct, so an option that also changes a field it should leave alone
        // fails its row.
        EXPECT_EQ(parsed.options, c.expected);
        EXPECT_EQ(parsed.message, "");
        // Negative zero equals zero, so the comparison above can't tell them apart. Only the sign
        // bit shows that "-0" was stored as plain 0.
        EXPECT_FALSE(std::signbit(parsed.options.sdkDelay));
    }
}

TEST(CommandLine, HelpAndVersionStopTheReading) {
    const std::string version = std::string("numhop ") + NUMHOP_VERSION;
    // The last two rows hold mistakes after the deciding option: --bogus after --help, and
    // --frames x after --version. Neither is reported, as the reading has stopped by then; the
    // good --frames 5 before --version does not get in its way.
    const struct {
        std::vector<std::string> args;
        Action action;
        std::string message;
    } cases[] = {
        {{"--help"}, Action::Help, HelpText()},
        {{"-h"}, Action::Help, HelpText()},
        {{"--version"}, Action::Version, version},
        {{"--help", "--bogus"}, Action::Help, HelpText()},
        {{"--frames", "5", "--version", "--frames", "x"}, Action::Version, version},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        ParsedCommandLine parsed = Parse(c.args);
        EXPECT_EQ(parsed.action, c.action);
        EXPECT_EQ(parsed.message, c.message);
    }
}

TEST(CommandLine, EachMistakeIsOneLineNamingTheOption) {
    // A following argument that starts with two dashes is not taken as a value, so --frames
    // --headless got nothing, while "-3" is taken and then refused for its range. Numbers must use
    // up the whole text: "10x", " 5" and "+5" all fail. 9223372036854775808 is one past the
    // largest frame count, and 1e400 is beyond a double. ".png" has the right ending but no name
    // before it.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--foo"}, "numhop: unknown option --foo; see numhop --help"},
        {{"--foo=1"}, "numhop: unknown option --foo; see numhop --help"},
        {{"-x"}, "numhop: unknown option -x; see numhop --help"},
        {{"--"}, "numhop: unknown option --; see numhop --help"},
        {{"play.txt"}, "numhop: unexpected argument \"play.txt\"; see numhop --help"},
        {{"--headless=yes"}, "numhop: --headless takes no value, got \"--headless=yes\""},
        {{"--version=2"}, "numhop: --version takes no value, got \"--version=2\""},
        {{"--frames"},
         "numhop: --frames needs a whole number of frames of at least 1, got nothing"},
        {{"--frames="},
         "numhop: --frames needs a whole number of frames of at least 1, got nothing"},
        {{"--frames", "--headless"},
         "numhop: --frames needs a whole number of frames of at least 1, got nothing"},
        {{"--frames", "abc"},
         "numhop: --frames needs a whole number of frames of at least 1, got \"abc\""},
        {{"--frames", "0"},
         "numhop: --frames needs a whole number of frames of at least 1, got \"0\""},
        {{"--frames", "-3"},
         "numhop: --frames needs a whole number of frames of at least 1, got \"-3\""},
        {{"--frames", "10x"},
         "numhop: --frames needs a whole number of frames of at least 1, got \"10x\""},
        {{"--frames", " 5"},
         "numhop: --frames needs a whole number of frames of at least 1, got \" 5\""},
        {{"--frames", "+5"},
         "numhop: --frames needs a whole number of frames of at least 1, got \"+5\""},
        {{"--frames", "9223372036854775808"},
         "numhop: --frames needs a whole number of frames of at least 1, got "
         "\"9223372036854775808\""},
        {{"--seed", "-1"},
         "numhop: --seed needs a whole number from 0 to 18446744073709551615, got \"-1\""},
        {{"--seed", "18446744073709551616"},
         "numhop: --seed needs a whole number from 0 to 18446744073709551615, got "
         "\"18446744073709551616\""},
        {{"--seed=1.5"},
         "numhop: --seed needs a whole number from 0 to 18446744073709551615, got \"1.5\""},
        {{"--seed"},
         "numhop: --seed needs a whole number from 0 to 18446744073709551615, got nothing"},
        {{"--sdk-delay", "-0.1"},
         "numhop: --sdk-delay needs a number of seconds of at least 0, got \"-0.1\""},
        {{"--sdk-delay", "inf"},
         "numhop: --sdk-delay needs a number of seconds of at least 0, got \"inf\""},
        {{"--sdk-delay", "nan"},
         "numhop: --sdk-delay needs a number of seconds of at least 0, got \"nan\""},
        {{"--sdk-delay", "1s"},
         "numhop: --sdk-delay needs a number of seconds of at least 0, got \"1s\""},
        {{"--sdk-delay", "1e400"},
         "numhop: --sdk-delay needs a number of seconds of at least 0, got \"1e400\""},
        // What strtod would take (the browser build's parser) and from_chars does not.
        {{"--sdk-delay", " 1"},
         "numhop: --sdk-delay needs a number of seconds of at least 0, got \" 1\""},
        {{"--sdk-delay", "+1"},
         "numhop: --sdk-delay needs a number of seconds of at least 0, got \"+1\""},
        {{"--sdk-delay", "0x1p3"},
         "numhop: --sdk-delay needs a number of seconds of at least 0, got \"0x1p3\""},
        {{"--sdk-delay"},
         "numhop: --sdk-delay needs a number of seconds of at least 0, got nothing"},
        {{"--sdk-never=1"}, "numhop: --sdk-never takes no value, got \"--sdk-never=1\""},
        {{"--verbose=2"}, "numhop: --verbose takes no value, got \"--verbose=2\""},
        {{"--reduced-motion=0"},
         "numhop: --reduced-motion takes no value, got \"--reduced-motion=0\""},
        {{"--data-dir"}, "numhop: --data-dir needs a directory, got nothing"},
        {{"--script", "--headless"}, "numhop: --script needs a file name, got nothing"},
        {{"--report="}, "numhop: --report needs a file name, got nothing"},
        {{"--screenshot", "end.jpg"},
         "numhop: --screenshot needs a file name ending in .png, got \"end.jpg\""},
        {{"--screenshot", ".png"},
         "numhop: --screenshot needs a file name ending in .png, got \".png\""},
        {{"--screenshot"}, "numhop: --screenshot needs a file name ending in .png, got nothing"},
        // The first mistake is the one reported.
        {{"--frames", "x", "--foo"},
         "numhop: --frames needs a whole number of frames of at least 1, got \"x\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        ParsedCommandLine parsed = Parse(c.args);
        EXPECT_EQ(parsed.action, Action::Error);
        // The text is compared in full, so a change of wording in the parser has to be made in
        // these rows as well. An unknown option is named without its value: --foo=1 is reported as
        // --foo.
        EXPECT_EQ(parsed.message, c.message);
    }
}

TEST(CommandLine, HelpSaysWhatTheGameIsAndListsEveryOption) {
    const std::string help = HelpText();
    EXPECT_TRUE(help.starts_with("NumHop: ")) << help;
    // The line break belongs to the text searched for, so nothing may follow "[options]" on the
    // usage line.
    EXPECT_NE(help.find("Usage: numhop [options]\n"), std::string::npos) << help;
    // The space at the end of each entry closes the name or its placeholder, so a longer word that
    // merely begins the same way does not match. An option added to the parser is checked here
    // only once it has its own entry.
    const char* lines[] = {"--headless ",
                           "--frames N ",
                           "--seed S ",
                           "--data-dir DIR ",
                           "--script FILE ",
                           "--report FILE ",
                           "--sdk-delay SECONDS ",
                           "--sdk-never ",
                           "--screenshot FILE.png ",
                           "--verbose ",
                           "--reduced-motion ",
                           "--help ",
                           "-h ",
                           "--version "};
    for (const char* line : lines) {
        // The line break and the two spaces in front tie the match to the start of an indented
        // line. An option that is only mentioned in the description of another does not count as
        // listed, and -h needs a line of its own beside --help.
        EXPECT_NE(help.find(std::string("\n  ") + line), std::string::npos) << line;
    }
    // --data-dir names the save folder, and a script plays in the window as well.
    EXPECT_NE(help.find("keep the save (and the log) in DIR"), std::string::npos) << help;
    EXPECT_NE(help.find("headless or in the window"), std::string::npos) << help;
    EXPECT_TRUE(help.ends_with("\n"));
}

}  // namespace
}  // namespace app
