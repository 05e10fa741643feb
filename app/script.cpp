/*
 * Reads script text into ScriptStep values and writes such steps back as text. ParseNamed cuts the
 * text into lines and hands each to ParseLine, which sends head lines to ParseStart or ParseNotice
 * and turns the rest into steps through CommandKind and ReadArguments. A helper reports trouble by
 * returning a message, an empty one meaning success, and the first message ends the parse. The
 * steps read so far also steer it: head lines are taken only while there are none, and an "also"
 * line looks at the last one.
 */
#include "app/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "app/key_names.h"
#include "app/parse_number.h"

namespace app {

namespace {

using Kind = ScriptStep::Kind;
using Tokens = std::vector<std::string_view>;

// '\r' counts as a separator so scripts saved with Windows line ends read the same.
bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The tokens are views into `line`, so they hold only while the script text behind it lives. A run
// of separators counts as one: "  tap  1 2" gives three tokens.
Tokens SplitTokens(std::string_view line) {
    Tokens tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSeparator(line[i])) ++i;
        size_t start = i;
        while (i < line.size() && !IsSeparator(line[i])) ++i;
        if (i > start) tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

std::optional<int64_t> FrameCount(std::string_view text) {
    std::optional<int64_t> frames = ParseNumber<int64_t>(text);
    if (!frames || *frames < 1) return std::nullopt;
    return frames;
}

std::optional<int> CellCoordinate(std::string_view text) {
    std::optional<int> cell = ParseNumber<int>(text);
    if (!cell || *cell < 0 || *cell > 2) return std::nullopt;
    return cell;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Lower-cases before the lookup, so "Left" and "left" give equal steps and the stored name is one
// that KeyFromName has accepted.
std::optional<std::string> KeyName(std::string_view text) {
    std::string key(text);
    for (char& c : key) c = LowerAscii(c);
    if (!KeyFromName(key)) return std::nullopt;
    return key;
}

// Each command's own words for what it needs; they complete "COMMAND needs ...".
std::string Needs(Kind kind) {
    switch (kind) {
        case Kind::Wait:
            return "a whole number of frames of at least 1";
        case Kind::Tap:
            return "two cell coordinates from 0 to 2";
        case Kind::Click:
            return "one object name";
        case Kind::Key:
            return "one key: a letter, a digit, " + NamedKeysText();
        case Kind::UntilIdle:
            return "a frame limit of at least 1";
        case Kind::Press:
            return "two screen coordinates in pixels of at least 0";
        case Kind::Screen:
            return "a width and a height in pixels from 1 to " + std::to_string(MAX_SCREEN_PIXELS);
    }
    return "";
}

// The words must match those in StepWords; a new command needs a case in both, and in Needs and
// ReadArguments. "also" and the head words are missing because ParseLine handles them before it
// asks here.
std::optional<Kind> CommandKind(std::string_view word) {
    if (word == "wait") return Kind::Wait;
    if (word == "tap") return Kind::Tap;
    if (word == "click") return Kind::Click;
    if (word == "key") return Kind::Key;
    if (word == "until-idle") return Kind::UntilIdle;
    if (word == "press") return Kind::Press;
    if (word == "screen") return Kind::Screen;
    return std::nullopt;
}

bool IsInput(Kind kind) {
    return kind == Kind::Tap || kind == Kind::Click || kind == Kind::Key || kind == Kind::Press;
}

// Fractions are allowed. The limit is the largest screen a script may ask for; the size set by an
// earlier screen step is not looked at here.
std::optional<float> ScreenCoordinate(std::string_view text) {
    std::optional<double> value = ParseNumber<double>(text);
    // NaN compares false with both limits, so the range tests alone would let it through.
    if (!value || !std::isfinite(*value) || *value < 0.0 || *value > MAX_SCREEN_PIXELS)
        return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<int> ScreenSide(std::string_view text) {
    std::optional<int> side = ParseNumber<int>(text);
    if (!side || *side < 1 || *side > MAX_SCREEN_PIXELS) return std::nullopt;
    return side;
}

// Fills `step` from the words after the command; false when they do not fit the command.
bool ReadArguments(Kind kind, const Tokens& tokens, ScriptStep& step) {
    size_t arity = kind == Kind::Tap || kind == Kind::Press || kind == Kind::Screen ? 2 : 1;
    // The command word is a token too, hence the one added. `tap 1` has two tokens where three are
    // needed and is refused here, which is what makes reading tokens[1] and tokens[2] below valid.
    if (tokens.size() != arity + 1) return false;
    switch (kind) {
        case Kind::Wait:
        case Kind::UntilIdle: {
            std::optional<int64_t> frames = FrameCount(tokens[1]);
            if (!frames) return false;
            step.count = *frames;
            return true;
        }
        case Kind::Tap: {
            std::optional<int> x = CellCoordinate(tokens[1]);
            std::optional<int> y = CellCoordinate(tokens[2]);
            if (!x || !y) return false;
            step.x = *x;
            step.y = *y;
            return true;
        }
        case Kind::Click:
            step.name = tokens[1];
            return true;
        case Kind::Key: {
            std::optional<std::string> key = KeyName(tokens[1]);
            if (!key) return false;
            step.name = std::move(*key);
            return true;
        }
        case Kind::Press: {
            std::optional<float> x = ScreenCoordinate(tokens[1]);
            std::optional<float> y = ScreenCoordinate(tokens[2]);
            if (!x || !y) return false;
            step.point = {*x, *y};
            return true;
        }
        case Kind::Screen: {
            std::optional<int> width = ScreenSide(tokens[1]);
            std::optional<int> height = ScreenSide(tokens[2]);
            if (!width || !height) return false;
            step.x = *width;
            step.y = *height;
            return true;
        }
    }
    return false;
}

std::string Joined(const Tokens& tokens) {
    std::string text;
    for (std::string_view token : tokens) {
        if (!text.empty()) text += ' ';
        text += token;
    }
    return text;
}

// For `tap 1 5` the full message reads: tap needs two cell coordinates from 0 to 2, got "tap 1 5".
std::string Got(std::string_view what, const Tokens& tokens) {
    return std::string(what) + ", got \"" + Joined(tokens) + "\"";
}

bool IsStart(std::string_view word) {
    return word == "seed" || word == "pref" || word == "reduced-motion";
}

// The head of a recording: `seed N`, `pref KEY int VALUE` and `reduced-motion`, before
// every other step.
std::string ParseStart(const Tokens& tokens, ScriptParse& parse) {
    // Head lines add no step, so they may come in any order among themselves.
    if (!parse.steps.empty())
        return std::string(tokens[0]) + " goes at the head, before every other step";
    if (tokens[0] == "reduced-motion") {
        if (tokens.size() != 1) return Got("reduced-motion takes nothing after it", tokens);
        parse.start.reducedMotion = true;
        return "";
    }
    if (tokens[0] == "seed") {
        std::optional<uint64_t> seed =
            tokens.size() == 2 ? ParseNumber<uint64_t>(tokens[1]) : std::nullopt;
        if (!seed) return Got("seed needs a whole number from 0 to 18446744073709551615", tokens);
        // The optional tells a seed of 0 from no seed, so a second line is caught even when the
        // first gave 0.
        if (parse.start.seed) return "the seed is given twice";
        parse.start.seed = *seed;
        return "";
    }
    std::optional<int32_t> value =
        tokens.size() == 4 && tokens[2] == "int" ? ParseNumber<int32_t>(tokens[3]) : std::nullopt;
    if (!value)
        return Got(
            "pref needs a key, the type int and a whole number from -2147483648 to 2147483647",
            tokens);
    // emplace keeps the first value when the key is already there and says so in `second`, which
    // finds the duplicate without another lookup.
    if (!parse.start.prefs.emplace(std::string(tokens[1]), *value).second)
        return "pref " + std::string(tokens[1]) + " is given twice";
    return "";
}

// The text of a `notice` line: everything after the word, escapes undone.
std::string ParseNotice(std::string_view text, ScriptParse& parse) {
    if (!parse.steps.empty()) return "notice goes at the head, before every other step";
    while (!text.empty() && IsSeparator(text.back())) text.remove_suffix(1);
    // Just one separator goes at the front, the one that parts the word from its text; further
    // leading blanks belong to the notice. At the end every blank was dropped, and with it the
    // '\r' of a Windows line end.
    if (!text.empty() && IsSeparator(text.front())) text.remove_prefix(1);
    std::string notice;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            notice += text[i];
            continue;
        }
        // Taking the second character here moves `i` past it, so two backslashes and an n read as
        // a backslash and the letter n, not as a line break. A backslash at the very end yields
        // '\0' and lands in the error below.
        char next = i + 1 < text.size() ? text[++i] : '\0';
        if (next == 'n')
            notice += '\n';
        else if (next == '\\')
            notice += '\\';
        else
            return "notice takes \\n for a line break and \\\\ for a backslash, and no other "
                   "\\";
    }
    parse.start.notices.push_back(std::move(notice));
    return "";
}

// Returns an empty string when the line is a step (added to `parse`) or has none.
std::string ParseLine(std::string_view line, int number, ScriptParse& parse) {
    // The notice test runs on the uncut line because a '#' belongs to a notice's text.
    Tokens words = SplitTokens(line);
    if (!words.empty() && words[0] == "notice") {
        size_t at = line.find("notice");
        return ParseNotice(line.substr(at + std::string_view("notice").size()), parse);
    }
    // Without a '#', find gives npos and substr keeps the whole line. The cut also falls inside a
    // token: `click a#b` clicks a.
    line = line.substr(0, line.find('#'));
    Tokens tokens = SplitTokens(line);
    if (tokens.empty()) return "";
    if (IsStart(tokens[0])) return ParseStart(tokens, parse);

    bool sameFrame = tokens[0] == "also";
    if (sameFrame) {
        tokens.erase(tokens.begin());
        if (tokens.empty() || !CommandKind(tokens[0]) || !IsInput(*CommandKind(tokens[0])))
            return "also needs a tap, click, key or press step after it";
        // The last step may itself carry `sameFrame`, so several inputs can be chained into one
        // frame. Blank and comment lines in between add no step and do not break the chain.
        if (parse.steps.empty() || !IsInput(parse.steps.back().kind))
            return "also puts its step into the frame of a tap, click, key or press on the "
                   "line before, and there is none";
    }
    std::optional<Kind> kind = CommandKind(tokens[0]);
    if (!kind) {
        return "unknown command \"" + std::string(tokens[0]) +
               "\"; the commands are wait, tap, click, key, until-idle, press, screen and also, "
               "and a recording's seed, pref, notice and reduced-motion";
    }
    ScriptStep step;
    step.kind = *kind;
    step.line = number;
    step.sameFrame = sameFrame;
    if (!ReadArguments(*kind, tokens, step))
        return Got(std::string(tokens[0]) + " needs " + Needs(*kind), tokens);
    parse.steps.push_back(std::move(step));
    return "";
}

std::string TooLong() {
    return "the script is longer than " + std::to_string(MAX_SCRIPT_BYTES / (1024 * 1024)) +
           " MiB; split it into shorter runs";
}

// The cap on the text also keeps the line numbers well within an int.
ScriptParse ParseNamed(std::string_view text, std::string_view fileName) {
    ScriptParse parse;
    if (text.size() > MAX_SCRIPT_BYTES) {
        parse.error = std::string(fileName) + ": " + TooLong();
        return parse;
    }
    int number = 0;
    size_t start = 0;
    // The `<=` gives the text after the last line break a turn even when it is empty. "wait 1\n"
    // has 7 characters: the first round finds the break at 6, the second is an empty line at 7,
    // and `start` becomes 8 and ends the loop. An empty text is one blank line and parses without
    // error.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        std::string problem = ParseLine(text.substr(start, end - start), number, parse);
        if (!problem.empty()) {
            parse.steps.clear();
            parse.start = {};
            parse.error =
                std::string(fileName) + " line " + std::to_string(number) + ": " + problem;
            return parse;
        }
        start = end + 1;
    }
    return parse;
}

}  // namespace

ScriptParse ParseScript(std::string_view text) { return ParseNamed(text, "script"); }

// Works on the characters of the original, so the backslash written for a line break is not
// escaped again. ParseNotice undoes these same two escapes.
std::string EscapeNotice(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\n')
            escaped += "\\n";
        else
            escaped += c;
    }
    return escaped;
}

bool IsScriptToken(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (IsSeparator(c) || c == '\n' || c == '#') return false;
    return true;
}

namespace {

// Nine significant digits give every float back exactly.
std::string Coordinate(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string Pair(int a, int b) { return std::to_string(a) + " " + std::to_string(b); }

// Uses the command words of CommandKind and the argument order of ReadArguments; a change in one
// of them must be made here too.
std::string StepWords(const ScriptStep& step) {
    switch (step.kind) {
        case Kind::Wait:
            return "wait " + std::to_string(step.count);
        case Kind::UntilIdle:
            return "until-idle " + std::to_string(step.count);
        case Kind::Tap:
            return "tap " + Pair(step.x, step.y);
        case Kind::Click:
            return "click " + step.name;
        case Kind::Key:
            return "key " + step.name;
        case Kind::Press:
            return "press " + Coordinate(step.point.x) + " " + Coordinate(step.point.y);
        case Kind::Screen:
            return "screen " + Pair(step.x, step.y);
    }
    return "";
}

}  // namespace

std::string StepLine(const ScriptStep& step) {
    return (step.sameFrame ? "also " : "") + StepWords(step);
}

// Holds steps only; seed, pref, notice and reduced-motion lines are not written. The order
// matters, because an "also" line is read against the step before it.
std::string ScriptText(const std::vector<ScriptStep>& steps) {
    std::string text;
    for (const ScriptStep& step : steps) text += StepLine(step) + '\n';
    return text;
}

namespace {
ScriptParse Failed(std::string error) {
    ScriptParse parse;
    parse.error = std::move(error);
    return parse;
}

// Empty when `file` is a regular file of at most MAX_SCRIPT_BYTES, else what is wrong.
std::string CheckFile(int file, const std::string& path) {
    const std::string cannotRead = path + ": cannot read the script: ";
    struct stat info {};
    // Asks the open descriptor, not the path, so the file checked is the very one ReadText reads.
    if (fstat(file, &info) != 0) return cannotRead + std::strerror(errno);
    // A directory opens for reading without an error, so it has to be caught here.
    if (S_ISDIR(info.st_mode)) return cannotRead + std::strerror(EISDIR);
    if (!S_ISREG(info.st_mode)) return cannotRead + "it is not a regular file";
    if (static_cast<uint64_t>(info.st_size) > MAX_SCRIPT_BYTES) return path + ": " + TooLong();
    return "";
}

// Reads up to one byte past the cap, which is enough to tell a file that grew meanwhile.
std::string ReadText(int file, const std::string& path, std::string& text) {
    std::array<char, 4096> buffer;
    // The size is tested before each read, so the text can pass the cap by up to one buffer;
    // ParseNamed then refuses it.
    while (text.size() <= MAX_SCRIPT_BYTES) {
        ssize_t got = read(file, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return path + ": cannot read the script: " + std::strerror(errno);
        if (got == 0) break;
        text.append(buffer.data(), static_cast<size_t>(got));
    }
    return "";
}
}  // namespace

ScriptParse LoadScript(const std::string& path) {
    // Without O_NONBLOCK, opening a pipe that has no writer would wait for one forever.
    int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) return Failed(path + ": cannot read the script: " + std::strerror(errno));
    std::string text;
    std::string problem = CheckFile(file, path);
    if (problem.empty()) problem = ReadText(file, path, text);
    // Closed on success and failure alike. The message already holds its errno text, so a change
    // of errno here does no harm.
    close(file);
    if (!problem.empty()) return Failed(problem);
    return ParseNamed(text, path);
}

}  // namespace app
