/*
 * Turns argv into a ParsedCommandLine by way of one table, kOptions, which drives both the reading
 * and the help text. ParseCommandLine looks each argument up there, then sets a flag through a
 * member pointer, ends the reading with an action, or hands the value to the row's apply function.
 * An apply function that returns false leaves the options as they were, and the parser builds the
 * refusal from the row's own text. Nothing here prints or exits.
 */
#include "app/options.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "app/parse_number.h"

#ifndef NUMHOP_VERSION
#define NUMHOP_VERSION "unknown"
#endif

namespace app {

namespace {

using Action = ParsedCommandLine::Action;

// Reading a value either fills the options or refuses the text; the refusal message comes from
// the option's `needs`, so every option explains itself the same way.
using ApplyValue = bool (*)(Options&, std::string_view value);

// A row takes one of three shapes: a valueName with apply, no valueName with turnsOn, or no
// valueName with an action other than Run. The parser uses apply and turnsOn without a null check,
// so a new row must fit one of them.
struct OptionInfo {
    std::string_view name;
    std::string_view valueName;  // empty: a switch that takes no value
    std::string_view needs;      // what a good value looks like, completing "--x needs ..."
    std::string_view help;
    ApplyValue apply = nullptr;        // options with a value
    bool Options::*turnsOn = nullptr;  // switches that set a flag
    Action action = Action::Run;       // switches that end the reading
};

// Zero and negative counts are refused, so the -1 that means "no limit" can come only from the
// default.
bool ApplyFrames(Options& options, std::string_view value) {
    std::optional<int64_t> frames = ParseNumber<int64_t>(value);
    if (!frames || *frames < 1) return false;
    options.frames = *frames;
    return true;
}

// Sets seedGiven too, because 0 is a valid seed and the number alone cannot tell a given seed from
// the default. The unsigned parse refuses "-1" instead of wrapping it round.
bool ApplySeed(Options& options, std::string_view value) {
    std::optional<uint64_t> seed = ParseNumber<uint64_t>(value);
    if (!seed) return false;
    options.seed = *seed;
    options.seedGiven = true;
    return true;
}

bool ApplySdkDelay(Options& options, std::string_view value) {
    std::optional<double> seconds = ParseNumber<double>(value);
    // The finite test is needed because "inf" and "nan" parse as numbers, and neither is below
    // zero: a comparison with NaN is false.
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0.0) return false;
    // "-0" passes the check above; keep the sign out of reports and comparisons.
    options.sdkDelay = *seconds == 0.0 ? 0.0 : *seconds;
    return true;
}

bool ApplyPath(std::string& path, std::string_view value) {
    if (value.empty()) return false;
    path = value;
    return true;
}

bool ApplyDataDir(Options& options, std::string_view value) {
    return ApplyPath(options.dataDir, value);
}
bool ApplyScript(Options& options, std::string_view value) {
    return ApplyPath(options.scriptPath, value);
}
bool ApplyReport(Options& options, std::string_view value) {
    return ApplyPath(options.reportPath, value);
}

// The name must be longer than the ending, so ".png" alone is refused. Capitals are folded by hand
// for ASCII only, which lets "A.PNG" pass whatever the locale.
bool EndsWithPng(std::string_view value) {
    constexpr std::string_view png = ".png";
    if (value.size() <= png.size()) return false;
    std::string_view tail = value.substr(value.size() - png.size());
    for (size_t i = 0; i < png.size(); ++i) {
        char c = tail[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != png[i]) return false;
    }
    return true;
}

bool ApplyScreenshot(Options& options, std::string_view value) {
    // The screenshot is always written as PNG; another extension would lie about the content.
    if (!EndsWithPng(value)) return false;
    options.screenshotPath = value;
    return true;
}

// Keep the count in step with the rows. Too many rows do not compile, but with too few the rest
// are blank, and a blank row matches an empty argument and adds an empty line to the help, which
// lists rows in this order.
constexpr std::array<OptionInfo, 14> kOptions{{
    {"--headless", "", "", "run without a window or sound, as fast as it can", nullptr,
     &Options::headless},
    {"--frames", "N", "a whole number of frames of at least 1", "stop after N frames (N >= 1)",
     ApplyFrames},
    {"--seed", "S", "a whole number from 0 to 18446744073709551615",
     "seed the random choices with S (default: the clock)", ApplySeed},
    {"--data-dir", "DIR", "a directory", "keep the save (and the log) in DIR", ApplyDataDir},
    {"--script", "FILE", "a file name", "play the input steps in FILE, headless or in the window",
     ApplyScript},
    {"--report", "FILE", "a file name", "write the run's report to FILE", ApplyReport},
    {"--sdk-delay", "SECONDS", "a number of seconds of at least 0",
     "wait SECONDS before starting the SDK (default 0.5)", ApplySdkDelay},
    {"--sdk-never", "", "", "never start the SDK", nullptr, &Options::sdkNever},
    {"--screenshot", "FILE.png", "a file name ending in .png", "save the last frame to FILE.png",
     ApplyScreenshot},
    {"--verbose", "", "", "print the game's notes too, not only warnings and errors", nullptr,
     &Options::verbose},
    {"--reduced-motion", "", "", "less motion: no pulses, bursts or fades (cuts instead)", nullptr,
     &Options::reducedMotion},
    {"--help", "", "", "show this help and exit", nullptr, nullptr, Action::Help},
    {"-h", "", "", "same as --help", nullptr, nullptr, Action::Help},
    {"--version", "", "", "show the version and exit", nullptr, nullptr, Action::Version},
}};

// Matches the exact name only, so a shortened "--head" is unknown. The pointer leads into the
// constant table and stays valid.
const OptionInfo* FindOption(std::string_view name) {
    for (const OptionInfo& info : kOptions) {
        if (info.name == name) return &info;
    }
    return nullptr;
}

// Appending rather than `"\"" + std::string(...)`: GCC 12 at -O2 warns falsely (-Wrestrict)
// on a string literal plus a std::string.
std::string Quoted(std::string_view text) {
    std::string quoted(1, '"');
    quoted += text;
    quoted += '"';
    return quoted;
}

// The options go back at their defaults, so whatever was read before the error is dropped.
ParsedCommandLine Fail(std::string message) {
    return {Action::Error, {}, "numhop: " + std::move(message)};
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
    ParsedCommandLine parsed;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view name = arg;
        std::optional<std::string_view> attached;
        // Only long options split, and at the first equals sign: "--report=a=b" has the value
        // "a=b", while "-h=x" stays whole and is unknown.
        if (arg.starts_with("--")) {
            size_t eq = arg.find('=');
            if (eq != std::string_view::npos) {
                name = arg.substr(0, eq);
                attached = arg.substr(eq + 1);
            }
        }

        const OptionInfo* info = FindOption(name);
        if (info == nullptr) {
            if (!arg.starts_with("-")) {
                return Fail("unexpected argument " + Quoted(arg) + "; see numhop --help");
            }
            return Fail("unknown option " + std::string(name) + "; see numhop --help");
        }

        if (info->valueName.empty()) {
            // Even "--headless=" is refused here, since an empty attached text still counts as
            // attached.
            if (attached) return Fail(std::string(name) + " takes no value, got " + Quoted(arg));
            if (info->action != Action::Run) {
                std::string text = info->action == Action::Help
                                       ? HelpText()
                                       : std::string("numhop ") + NUMHOP_VERSION;
                return {info->action, {}, std::move(text)};
            }
            parsed.options.*(info->turnsOn) = true;
            continue;
        }

        std::optional<std::string_view> value = attached;
        // "--report --headless" almost surely forgot the file; "--report=--x" still works.
        if (!value && i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) {
            // A value may start with a single dash: "--sdk-delay -1" takes "-1", which
            // ApplySdkDelay refuses and the message can then quote. Advancing i keeps the value
            // from being read again as an argument.
            value = argv[++i];
        }
        std::string needs = std::string(name) + " needs " + std::string(info->needs);
        // Catches both a missing value and an empty one such as "--report=", so apply never gets
        // empty text.
        if (!value || value->empty()) return Fail(needs + ", got nothing");
        if (!info->apply(parsed.options, *value)) return Fail(needs + ", got " + Quoted(*value));
    }
    return parsed;
}

std::string HelpText() {
    std::string text =
        "NumHop: a casual number puzzle played on a 3x3 grid.\n"
        "\n"
        "Usage: numhop [options]\n"
        "\n"
        "Options (--option VALUE or --option=VALUE):\n";
    constexpr size_t column = 26;
    for (const OptionInfo& info : kOptions) {
        std::string left(2, ' ');
        left += info.name;
        if (!info.valueName.empty()) (left += ' ') += info.valueName;
        // Pads to the column, or adds one space when the left part already reaches it, so a name
        // never runs into its help. "  --frames N" is 12 characters long and gains 14 spaces.
        left.resize(std::max(left.size() + 1, column), ' ');
        (text += left) += info.help;
        text += '\n';
    }
    return text;
}

}  // namespace app
