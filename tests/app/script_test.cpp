/*
 * Checks the text form of a run: ParseScript turns a script into steps, a head (seed, prefs,
 * notices, reduced motion) and an error, and the tests hold all three to exact values. Most cases
 * sit in tables of text and expected outcome, run in a loop under SCOPED_TRACE so that a failure
 * names its script. Further tests send steps out through ScriptText and back, and pass parsed key
 * names on to KeyFromName. The ScriptFile tests go through LoadScript with real files, where the
 * path takes the place of the word "script" at the start of an error.
 */
#include "app/script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "app/key_names.h"

namespace app {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in ScriptStep's own
// namespace and not move into the unnamed one below. With it a failed comparison prints the steps
// field by field; without it they would show as raw bytes.
void PrintTo(const ScriptStep& s, std::ostream* os) {
    *os << "{kind=" << static_cast<int>(s.kind) << " line=" << s.line << " count=" << s.count
        << " x=" << s.x << " y=" << s.y << " name=\"" << s.name << "\" point=" << s.point.x << ","
        << s.point.y << " sameFrame=" << s.sameFrame << "}";
}

namespace {

using Kind = ScriptStep::Kind;

TEST(Script, EveryCommandCommentsAndBlankLines) {
    // The rows probe edges as well as plain use. "tap 0 2" and "tap 2 0" together would show
    // swapped coordinates, 9223372036854775807 is the largest signed 64-bit count, and "\r\n"
    // endings, tabs and a '#' right after a word must not change the result. The press values 12.5
    // and 959.75 are exact in a float, so comparing them with equality is sound.
    const struct {
        std::string text;
        std::vector<ScriptStep> steps;
    } cases[] = {
        {"", {}},
        {"\n\n   \n# only a comment\n\t  # indented comment\n", {}},
        {"wait 5", {{.kind = Kind::Wait, .line = 1, .count = 5}}},
        {"wait 9223372036854775807",
         {{.kind = Kind::Wait, .line = 1, .count = 9223372036854775807}}},
        {"tap 0 2", {{.kind = Kind::Tap, .line = 1, .x = 0, .y = 2}}},
        {"tap 2 0", {{.kind = Kind::Tap, .line = 1, .x = 2, .y = 0}}},
        {"click start_button", {{.kind = Kind::Click, .line = 1, .name = "start_button"}}},
        {"click Menu.Play-2", {{.kind = Kind::Click, .line = 1, .name = "Menu.Play-2"}}},
        {"key A", {{.kind = Kind::Key, .line = 1, .name = "a"}}},
        {"key z", {{.kind = Kind::Key, .line = 1, .name = "z"}}},
        {"key 7", {{.kind = Kind::Key, .line = 1, .name = "7"}}},
        {"key left\nkey RIGHT\nkey Up\nkey down\nkey space\nkey escape\nkey F11",
         {{.kind = Kind::Key, .line = 1, .name = "left"},
          {.kind = Kind::Key, .line = 2, .name = "right"},
          {.kind = Kind::Key, .line = 3, .name = "up"},
          {.kind = Kind::Key, .line = 4, .name = "down"},
          {.kind = Kind::Key, .line = 5, .name = "space"},
          {.kind = Kind::Key, .line = 6, .name = "escape"},
          {.kind = Kind::Key, .line = 7, .name = "f11"}}},
        {"until-idle 600", {{.kind = Kind::UntilIdle, .line = 1, .count = 600}}},
        {"press 12.5 0", {{.kind = Kind::Press, .line = 1, .point = {12.5f, 0.0f}}}},
        {"press 539 959.75", {{.kind = Kind::Press, .line = 1, .point = {539.0f, 959.75f}}}},
        {"screen 1080 1920", {{.kind = Kind::Screen, .line = 1, .x = 1080, .y = 1920}}},
        {"tap 1 0\nalso key g\nalso click Income",
         {{.kind = Kind::Tap, .line = 1, .x = 1, .y = 0},
          {.kind = Kind::Key, .line = 2, .name = "g", .sameFrame = true},
          {.kind = Kind::Click, .line = 3, .name = "Income", .sameFrame = true}}},
        {"wait 3 # let the board settle", {{.kind = Kind::Wait, .line = 1, .count = 3}}},
        {"tap 1 1#centre", {{.kind = Kind::Tap, .line = 1, .x = 1, .y = 1}}},
        {"  \ttap\t2   0 \r\nwait 1\r\n",
         {{.kind = Kind::Tap, .line = 1, .x = 2, .y = 0},
          {.kind = Kind::Wait, .line = 2, .count = 1}}},
        {"# a level\n\nwait 2\nclick play\nuntil-idle 100\n",
         {{.kind = Kind::Wait, .line = 3, .count = 2},
          {.kind = Kind::Click, .line = 4, .name = "play"},
          {.kind = Kind::UntilIdle, .line = 5, .count = 100}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ScriptParse parse = ParseScript(c.text);
        EXPECT_TRUE(parse.ok()) << parse.error;
        EXPECT_EQ(parse.steps, c.steps);
    }
}

// The parser and the runner read one table: each name the parser keeps presses its own key.
// What the recorder and the simulator write, the parser reads back step for step; a press
// keeps its floats to the last bit.
TEST(Script, WrittenStepsReadBackAsTheSameSteps) {
    // No line numbers are set here, as these steps do not come from a text. The order matters: the
    // sameFrame key is written as an "also" line, which the parser takes only after a tap, click,
    // key or press, so it has to follow the press and not, say, the wait. 1/3 and 479.99997 have
    // no short exact decimal form, so a writer that rounded to a few digits would fail.
    const std::vector<ScriptStep> steps = {
        {.kind = Kind::Wait, .count = 130},
        {.kind = Kind::UntilIdle, .count = 600},
        {.kind = Kind::Tap, .x = 2, .y = 0},
        {.kind = Kind::Click, .name = "ButtonNextLevel"},
        {.kind = Kind::Key, .name = "left"},
        {.kind = Kind::Press, .point = {1.0f / 3.0f, 479.99997f}},
        {.kind = Kind::Key, .name = "g", .sameFrame = true},
        {.kind = Kind::Screen, .x = 390, .y = 844},
    };
    ScriptParse parse = ParseScript(ScriptText(steps));
    ASSERT_TRUE(parse.ok()) << parse.error;
    // The loop below indexes both lists by i, so a difference in length has to stop the test here.
    ASSERT_EQ(parse.steps.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        ScriptStep expected = steps[i];
        expected.line = static_cast<int>(i) + 1;
        EXPECT_EQ(parse.steps[i], expected) << StepLine(steps[i]);
    }
    // A token is a name that can stand as one word in a script. "two words" would reach click as
    // two names, "a#b" would lose everything from the '#' on as a comment, and an empty name would
    // leave the command without its argument.
    EXPECT_FALSE(IsScriptToken("two words"));
    EXPECT_FALSE(IsScriptToken("a#b"));
    EXPECT_FALSE(IsScriptToken(""));
    EXPECT_TRUE(IsScriptToken("StartNumber"));
}

// Each name takes the whole way from text to key code, so a name that the parser accepts but
// KeyFromName does not know fails here. "shift+tab" is a single name with its own code, not a
// modifier joined to a key.
TEST(Script, EachKeyNameTheParserTakesPressesItsOwnKey) {
    const struct {
        const char* name;
        engine::KeyCode key;
    } cases[] = {
        {"a", 'a'},
        {"z", 'z'},
        {"7", '7'},
        {"left", engine::keys::LEFT},
        {"right", engine::keys::RIGHT},
        {"up", engine::keys::UP},
        {"down", engine::keys::DOWN},
        {"space", engine::keys::SPACE},
        {"escape", engine::keys::ESCAPE},
        {"enter", engine::keys::ENTER},
        {"tab", engine::keys::TAB},
        {"shift+tab", engine::keys::BACK_TAB},
        {"Shift+Tab", engine::keys::BACK_TAB},
        {"f11", engine::keys::F11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptParse parse = ParseScript(std::string("key ") + c.name);
        // A refused script has no steps, so this has to hold before steps[0] is read.
        ASSERT_EQ(parse.steps.size(), 1u) << parse.error;
        EXPECT_EQ(KeyFromName(parse.steps[0].name), c.key);
    }
    // These names go straight to KeyFromName, without the parser. Lower-casing is the parser's
    // work: "key A" is kept as "a", while "A" given directly has no key.
    for (const char* unknown : {"ctrl", "A", "ab", "", "!", "shift"})
        EXPECT_EQ(KeyFromName(unknown), std::nullopt) << unknown;
}

// A recording's head: the run's seed and the save it starts from.
TEST(Script, ARecordingsHeadGivesTheSeedAndTheSave) {
    // The seed is the largest unsigned 64-bit value and the gold the smallest signed 32-bit one,
    // so reading either through a narrower or differently signed type would show.
    ScriptParse parse = ParseScript(
        "# NumHop recording\nseed 18446744073709551615\npref LEVEL int 3\n"
        "pref Inventory_GOLD int -2147483648\nscreen 540 960\nwait 5\n");
    ASSERT_TRUE(parse.ok()) << parse.error;
    EXPECT_EQ(parse.start.seed, 18446744073709551615u);
    // The prefs are held in a map sorted by key, so Inventory_GOLD comes first here although LEVEL
    // is given first in the text.
    EXPECT_EQ(parse.start.prefs,
              (std::map<std::string, int32_t>{{"Inventory_GOLD", INT32_MIN}, {"LEVEL", 3}}));
    // Only screen and wait are steps; the seed and the prefs go into start and are not played.
    EXPECT_EQ(parse.steps.size(), 2u);
    EXPECT_FALSE(parse.start.reducedMotion);
    EXPECT_TRUE(ParseScript("seed 1\nreduced-motion\n").start.reducedMotion);
    EXPECT_TRUE(ParseScript("wait 5\n").start.IsEmpty());
    // A notice keeps its '#', its line breaks and its backslashes.
    const std::string notice = "the save C:\\x#1 was damaged\nkept aside";
    // Escaping keeps the notice on one script line: its line break is written as a backslash and
    // an n, and its single backslash as two. Unescaped, the second half, "kept aside", would be
    // read as an unknown command.
    ScriptParse told = ParseScript("seed 1\nnotice " + EscapeNotice(notice) + "\nwait 1\n");
    ASSERT_TRUE(told.ok()) << told.error;
    EXPECT_EQ(told.start.notices, std::vector<std::string>{notice});
    EXPECT_EQ(told.steps.size(), 1u);
    // Half a head is no head either.
    EXPECT_TRUE(ParseScript("seed 4\nbogus\n").start.IsEmpty());
}

// Errors are compared whole, so a change of wording has to be made here too. The list of commands
// is spelled out three times: in UNKNOWN_JUMP and in the "Wait 1" and "bogus" rows.
TEST(Script, EachMistakeNamesItsLine) {
    const std::string UNKNOWN_JUMP =
        "script line 1: unknown command \"jump\"; the commands are wait, tap, click, key, "
        "until-idle, press, screen and also, and a recording's seed, pref, notice and "
        "reduced-motion";
    // Command names are matched by case, unlike key names: "Wait 1" is refused. The quoted part is
    // the line with its comment dropped and its blanks evened out, so "tap\t1  # tabs" is quoted
    // as "tap 1". Several rows lie one step outside a limit, such as "tap 3 0" for cells 0 to 2
    // and "pref LEVEL int 2147483648".
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"jump 1", UNKNOWN_JUMP},
        {"Wait 1",
         "script line 1: unknown command \"Wait\"; the commands are wait, tap, click, key, "
         "until-idle, press, screen and also, and a recording's seed, pref, notice and "
         "reduced-motion"},
        {"wait", "script line 1: wait needs a whole number of frames of at least 1, got \"wait\""},
        {"wait 0",
         "script line 1: wait needs a whole number of frames of at least 1, got \"wait 0\""},
        {"wait -1",
         "script line 1: wait needs a whole number of frames of at least 1, got \"wait -1\""},
        {"wait 5f",
         "script line 1: wait needs a whole number of frames of at least 1, got \"wait 5f\""},
        {"wait 2 3",
         "script line 1: wait needs a whole number of frames of at least 1, got \"wait 2 3\""},
        {"wait 9223372036854775808",
         "script line 1: wait needs a whole number of frames of at least 1, got "
         "\"wait 9223372036854775808\""},
        {"\n\n# aim\ntap 1",
         "script line 4: tap needs two cell coordinates from 0 to 2, got \"tap 1\""},
        {"tap\t1  # tabs and comments stay out of the quote",
         "script line 1: tap needs two cell coordinates from 0 to 2, got \"tap 1\""},
        {"tap 3 0", "script line 1: tap needs two cell coordinates from 0 to 2, got \"tap 3 0\""},
        {"tap 0 -1", "script line 1: tap needs two cell coordinates from 0 to 2, got \"tap 0 -1\""},
        {"tap a b", "script line 1: tap needs two cell coordinates from 0 to 2, got \"tap a b\""},
        {"tap 1 1 1",
         "script line 1: tap needs two cell coordinates from 0 to 2, got \"tap 1 1 1\""},
        {"click", "script line 1: click needs one object name, got \"click\""},
        {"click two words", "script line 1: click needs one object name, got \"click two words\""},
        {"key ctrl",
         "script line 1: key needs one key: a letter, a digit, left, right, up, down, space, "
         "escape, enter, tab, shift+tab or f11, got \"key ctrl\""},
        {"key ab",
         "script line 1: key needs one key: a letter, a digit, left, right, up, down, space, "
         "escape, enter, tab, shift+tab or f11, got \"key ab\""},
        {"key !",
         "script line 1: key needs one key: a letter, a digit, left, right, up, down, space, "
         "escape, enter, tab, shift+tab or f11, got \"key !\""},
        {"key",
         "script line 1: key needs one key: a letter, a digit, left, right, up, down, space, "
         "escape, enter, tab, shift+tab or f11, got \"key\""},
        {"key a b",
         "script line 1: key needs one key: a letter, a digit, left, right, up, down, space, "
         "escape, enter, tab, shift+tab or f11, got \"key a b\""},
        {"until-idle",
         "script line 1: until-idle needs a frame limit of at least 1, got \"until-idle\""},
        {"until-idle 0",
         "script line 1: until-idle needs a frame limit of at least 1, got \"until-idle 0\""},
        // A longer text is refused before its lines are counted.
        {std::string(MAX_SCRIPT_BYTES + 1, '\n'),
         "script: the script is longer than 4 MiB; split it into shorter runs"},
        // The first mistake wins, and none of the script survives it.
        {"wait 1\nbogus\ntap 9 9",
         "script line 2: unknown command \"bogus\"; the commands are wait, tap, click, key, "
         "until-idle, press, screen and also, and a recording's seed, pref, notice and "
         "reduced-motion"},
        {"press 1",
         "script line 1: press needs two screen coordinates in pixels of at least 0, "
         "got \"press 1\""},
        {"press -1 5",
         "script line 1: press needs two screen coordinates in pixels of at least "
         "0, got \"press -1 5\""},
        {"press nan 5",
         "script line 1: press needs two screen coordinates in pixels of at "
         "least 0, got \"press nan 5\""},
        {"screen 0 960",
         "script line 1: screen needs a width and a height in pixels from 1 to "
         "16384, got \"screen 0 960\""},
        {"also key g",
         "script line 1: also puts its step into the frame of a tap, click, key or "
         "press on the line before, and there is none"},
        {"wait 2\nalso key g",
         "script line 2: also puts its step into the frame of a tap, click, "
         "key or press on the line before, and there is none"},
        {"key g\nalso wait 2",
         "script line 2: also needs a tap, click, key or press step after it"},
        {"seed x",
         "script line 1: seed needs a whole number from 0 to 18446744073709551615, got "
         "\"seed x\""},
        {"seed 1\nseed 2", "script line 2: the seed is given twice"},
        {"wait 1\nseed 2", "script line 2: seed goes at the head, before every other step"},
        {"screen 540 960\npref LEVEL int 2",
         "script line 2: pref goes at the head, before every other step"},
        {"pref LEVEL 2",
         "script line 1: pref needs a key, the type int and a whole number from "
         "-2147483648 to 2147483647, got \"pref LEVEL 2\""},
        {"pref LEVEL int 2147483648",
         "script line 1: pref needs a key, the type int and a whole number from -2147483648 to "
         "2147483647, got \"pref LEVEL int 2147483648\""},
        {"pref LEVEL int 2\npref LEVEL int 3", "script line 2: pref LEVEL is given twice"},
        {"reduced-motion on",
         "script line 1: reduced-motion takes nothing after it, got "
         "\"reduced-motion on\""},
        {"wait 1\nreduced-motion",
         "script line 2: reduced-motion goes at the head, before every other step"},
        {"wait 1\nnotice late", "script line 2: notice goes at the head, before every other step"},
        {"notice a \\t",
         "script line 1: notice takes \\n for a line break and \\\\ for a "
         "backslash, and no other \\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ScriptParse parse = ParseScript(c.text);
        EXPECT_FALSE(parse.ok());
        EXPECT_EQ(parse.error, c.error);
        // Callers get all of a script or nothing: in "wait 1\nbogus\ntap 9 9" even the good first
        // line leaves no step behind.
        EXPECT_TRUE(parse.steps.empty());
    }
}

// GoogleTest builds a new fixture object for each test, so path_ starts out empty each time, and
// TearDown removes what Write made even when an ASSERT has ended the test early.
class ScriptFile : public ::testing::Test {
protected:
    // One file per test and process, so tests and whole suites run side by side never
    // share it.
    std::string Write(const std::string& text) {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The path depends on the process and the test alone, so a second Write in the same test
        // replaces the first file instead of adding another.
        path_ = std::filesystem::path(::testing::TempDir()) /
                ("numhop_" + std::to_string(getpid()) + "_" + name + ".txt");
        // Binary mode keeps the bytes as given, which the length tests count on. The unnamed
        // stream is closed at the end of this statement, so the text is on disk before the path is
        // returned.
        std::ofstream(path_, std::ios::binary) << text;
        return path_.string();
    }
    void TearDown() override {
        if (!path_.empty()) std::filesystem::remove(path_);
    }
    std::filesystem::path path_;
};

TEST_F(ScriptFile, LoadsTheSteps) {
    ScriptParse parse = LoadScript(Write("wait 2\n# tap the centre\ntap 1 1\n"));
    EXPECT_TRUE(parse.ok()) << parse.error;
    EXPECT_EQ(parse.steps,
              (std::vector<ScriptStep>{{.kind = Kind::Wait, .line = 1, .count = 2},
                                       {.kind = Kind::Tap, .line = 3, .x = 1, .y = 1}}));
}

TEST_F(ScriptFile, ErrorsNameThePath) {
    std::string path = Write("wait 1\ntap 5 5\n");
    EXPECT_EQ(LoadScript(path).error,
              path + " line 2: tap needs two cell coordinates from 0 to 2, got \"tap 5 5\"");
}

TEST_F(ScriptFile, UnreadableFilesAreErrorsNamingThem) {
    const std::string missing =
        (std::filesystem::path(::testing::TempDir()) / "numhop_no_such_script.txt").string();
    const std::string directory = ::testing::TempDir();
    // A pipe with no writer, opened plainly, would wait for one forever.
    const std::string pipe = Write("") + ".fifo";
    // Write made a plain file just to get a unique name; the pipe lies beside it with ".fifo"
    // added. mkfifo fails if that name already exists.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Endless: reading it whole would fill the memory.
    const std::string device = "/dev/zero";
    for (const std::string& path : {missing, directory, pipe, device}) {
        SCOPED_TRACE(path);
        ScriptParse parse = LoadScript(path);
        EXPECT_FALSE(parse.ok());
        // Just the start is compared, because the reason after it differs between a missing file,
        // a directory, a pipe and a device.
        EXPECT_TRUE(parse.error.starts_with(path + ": cannot read the script: ")) << parse.error;
        EXPECT_TRUE(parse.steps.empty());
    }
    // TearDown knows only the plain file in path_, so the pipe has to be removed here.
    std::filesystem::remove(pipe);
}

TEST_F(ScriptFile, AFileLongerThanTheCapIsRefused) {
    // The cap itself is still allowed. The file is one long blank line, which parses to no steps
    // and no error.
    std::string longest = Write(std::string(MAX_SCRIPT_BYTES, ' '));
    EXPECT_TRUE(LoadScript(longest).ok());
    // This overwrites the file that longest names, as both calls give the same path, so the first
    // load has to come before it. Newlines alone would be a valid script, which leaves the length
    // as the one reason to refuse it.
    std::string path = Write(std::string(MAX_SCRIPT_BYTES + 1, '\n'));
    EXPECT_EQ(LoadScript(path).error,
              path + ": the script is longer than 4 MiB; split it into shorter runs");
}

}  // namespace
}  // namespace app
