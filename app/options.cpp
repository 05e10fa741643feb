/*
 * Turns the words of the command line into a ParsedCommandLine: CLI11 splits the words, and
 * callbacks defined here check the values. The callbacks write straight into the `parsed` member
 * and note a bad value in `mistake`; Parse then turns CLI11's exceptions, that note and the checks
 * between options into one result. Both members keep what was written to them, so a CommandLine
 * object serves one parse, and ParseCommandLine builds a fresh one for each call.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "app/parse_number.h"

#ifndef NUMHOP_VERSION
// A build that sets no version still compiles, and `--version` then answers "numhop unknown".
#define NUMHOP_VERSION "unknown"
#endif

namespace app {

namespace {

using Action = ParsedCommandLine::Action;

/// Takes a value's text into the options, or refuses it.
using ApplyValue = std::function<bool(std::string_view value)>;

constexpr std::size_t HELP_COLUMN = 26;
// Serves both the range check of `--jobs` and the wording of its message, so the two stay in step.
constexpr int MAX_JOBS = 1024;

// Appending rather than `"\"" + std::string(...)`: GCC 12 at -O2 warns falsely (-Wrestrict)
// on a string literal plus a std::string.
std::string Quoted(std::string_view text) {
    std::string quoted(1, '"');
    quoted += text;
    quoted += '"';
    return quoted;
}

// Compares the last four characters without regard to ASCII case, so "shot.PNG" passes. The `<=`
// refuses a bare ".png", which has nothing before the extension.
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

// The returned function holds a reference to `target`, which must therefore outlive it; the
// callers pass fields of `parsed`. Both bounds are included: with 1 to 1024, "0" and "1025" are
// refused and "1024" is taken. A refusal leaves the target as it was.
ApplyValue WholeNumber(int& target, int low, int high) {
    return [&target, low, high](std::string_view text) {
        std::optional<int> number = ParseNumber<int>(text);
        if (!number || *number < low || *number > high) return false;
        target = *number;
        return true;
    };
}

// Takes whatever text it gets and does not look at the file system. Empty words do not reach it,
// because AddValue turns them into a mistake first.
ApplyValue Path(std::string& target) {
    return [&target](std::string_view text) {
        target = text;
        return true;
    };
}

// `given` may be null: simulate has a default seed, while the game must tell a chosen seed of 0
// from no seed at all. No range test is needed, since from_chars refuses a minus sign for an
// unsigned type and reports a number above the type's maximum.
ApplyValue Seed(uint64_t& seed, bool* given) {
    return [&seed, given](std::string_view text) {
        std::optional<uint64_t> number = ParseNumber<uint64_t>(text);
        if (!number) return false;
        seed = *number;
        if (given) *given = true;
        return true;
    };
}

// Compares with PolicyName, so the words are spelled in one place. A new policy must join this
// list as well, or its name is refused.
std::optional<Policy> PolicyFromName(std::string_view name) {
    for (Policy policy : {Policy::Random, Policy::Greedy, Policy::Careful})
        if (name == PolicyName(policy)) return policy;
    return std::nullopt;
}

// CLI11 reads the words; the values are checked here, so that every mistake is told in the
// game's own words ("--frames needs a whole number of frames of at least 1, got \"abc\"").
class CommandLine {
public:
    CommandLine() : program("NumHop: a casual number puzzle played on a 3x3 grid.", "numhop") {
        Describe(program);
        program.set_help_flag("-h,--help", "show this help and exit");
        program
            .set_version_flag("--version", std::string("numhop ") + NUMHOP_VERSION,
                              "show the version and exit")
            ->disable_flag_override();
        AddFlag(program, "--headless", parsed.options.headless,
                "run without a window or sound, as fast as it can");
        Options& o = parsed.options;
        AddValue(program, "--frames", "N", "a whole number of frames of at least 1",
                 "stop after N frames (N >= 1)", [&o](std::string_view text) {
                     std::optional<int64_t> frames = ParseNumber<int64_t>(text);
                     // Numbers below 1 are refused, so the -1 that means no limit can come only
                     // from the default.
                     if (!frames || *frames < 1) return false;
                     o.frames = *frames;
                     return true;
                 });
        AddValue(program, "--seed", "S", "a whole number from 0 to 18446744073709551615",
                 "seed the random choices with S (default: the clock)", Seed(o.seed, &o.seedGiven));
        AddValue(program, "--data-dir", "DIR", "a directory", "keep the save (and the log) in DIR",
                 Path(o.dataDir));
        AddValue(program, "--script", "FILE", "a file name",
                 "play the input steps in FILE, headless or in the window", Path(o.scriptPath));
        AddValue(program, "--report", "FILE", "a file name", "write the run's report to FILE",
                 Path(o.reportPath));
        AddValue(program, "--sdk-delay", "SECONDS", "a number of seconds of at least 0",
                 "wait SECONDS before starting the SDK (default 0.5)", [&o](std::string_view text) {
                     std::optional<double> seconds = ParseNumber<double>(text);
                     // "inf" and "nan" parse as numbers, and neither is below 0.0, so only the
                     // finiteness test keeps them out.
                     if (!seconds || !std::isfinite(*seconds) || *seconds < 0.0) return false;
                     // "-0" passes the check above; keep the sign out of reports and comparisons.
                     o.sdkDelay = *seconds == 0.0 ? 0.0 : *seconds;
                     return true;
                 });
        AddFlag(program, "--sdk-never", o.sdkNever, "never start the SDK");
        // The screenshot is always written as PNG; another extension would lie about the content.
        AddValue(program, "--screenshot", "FILE.png", "a file name ending in .png",
                 "save the last frame to FILE.png", [&o](std::string_view text) {
                     if (!EndsWithPng(text)) return false;
                     o.screenshotPath = text;
                     return true;
                 });
        AddFlag(program, "--verbose", o.verbose,
                "print the game's notes too, not only warnings and errors");
        AddFlag(program, "--reduced-motion", o.reducedMotion,
                "keep the interface and the board as still as they can be");
        AddValue(program, "--record", "FILE", "a file name", "write the input played to FILE",
                 Path(o.recordPath));
        AddValue(program, "--replay", "FILE", "a file name", "play the input recorded in FILE",
                 Path(o.replayPath));
        DefineSimulate();
    }
    // The options' callbacks hold `this`.
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    // The order of the checks decides which problem is told when there are several: a lone "--",
    // then what CLI11 throws, then a bad value, then options that do not go together.
    ParsedCommandLine Parse(int argc, const char* const* argv) {
        // Leaves out the program's name; the min keeps the start inside the array when argc is 0.
        std::vector<std::string> given(argv + std::min(argc, 1), argv + argc);
        // CLI11 takes a lone "--" as the end of the options; numhop takes no other words.
        if (std::find(given.begin(), given.end(), "--") != given.end())
            return Fail(Unexpected("--"));
        try {
            program.parse(argc, argv);
        } catch (const CLI::CallForHelp&) {
            // The same exception comes from `numhop --help` and `numhop simulate --help`; whether
            // the subcommand was seen tells which text to show.
            bool inSimulate = simulate->parsed();
            return {Action::Help, {}, {}, inSimulate ? SimulateHelp() : program.help()};
        } catch (const CLI::CallForVersion&) {
            return {Action::Version, {}, {}, std::string("numhop ") + NUMHOP_VERSION};
        } catch (const CLI::ExtrasError&) {
            // A bad value may already be noted when CLI11 complains of leftover words; the value
            // is then told and the leftover is not.
            if (!mistake.empty()) return Fail(mistake);
            return Fail(Unexpected(Leftover()));
        } catch (const CLI::ArgumentMismatch& error) {
            return Fail(FlagWithValue(error.what(), given));
        } catch (const CLI::ParseError& error) {
            return Fail(std::string(error.what()) + "; see numhop --help");
        }
        // The value callbacks report success even for a bad value, so a parse that threw nothing
        // can still have failed.
        if (!mistake.empty()) return Fail(mistake);
        if (simulate->parsed()) {
            // `numhop --headless simulate` would run the simulator as if the option were not there.
            for (const CLI::Option* option : program.get_options())
                if (option->count() > 0)
                    return Fail(
                        option->get_name() +
                        " is an option of the game, not of simulate; see numhop simulate --help");
            parsed.action = Action::Simulate;
        }
        // Nothing is drawn without a window: the screenshot would only fail at the end.
        if (parsed.options.headless && !parsed.options.screenshotPath.empty())
            return Fail("--screenshot needs the window; it does not go with --headless");
        return parsed;
    }

    std::string Help() const { return program.help(); }
    std::string SimulateHelp() const { return simulate->help("numhop"); }

private:
    void Describe(CLI::App& app) {
        auto formatter = std::make_shared<CLI::Formatter>();
        formatter->column_width(HELP_COLUMN);
        formatter->label("OPTIONS", "options");
        formatter->label("SUBCOMMAND", "command");
        formatter->label("SUBCOMMANDS", "commands");
        app.formatter(formatter);
    }

    // The constructor must call this before the object is used: `simulate` is null until then, and
    // Parse and SimulateHelp follow it without a test.
    void DefineSimulate() {
        simulate = program.add_subcommand(
            "simulate", "play simulated careers and write their figures (docs/simulate.md)");
        simulate->group("Commands");
        Describe(*simulate);
        simulate->set_help_flag("-h,--help", "show this help and exit");
        SimulateOptions& s = parsed.simulate;
        AddValue(*simulate, "--players", "P", "a whole number of players from 1 to 1000000",
                 "simulated players, each a fresh save (default 100)",
                 WholeNumber(s.players, 1, 1000000));
        AddValue(*simulate, "--levels", "L", "a whole number of levels from 1 to 1000000",
                 "levels each player plays (default 200)", WholeNumber(s.levels, 1, 1000000));
        AddValue(*simulate, "--policy", "POLICY", "random, greedy or careful",
                 "how a player picks its taps: random, greedy or careful (default greedy)",
                 [&s](std::string_view text) {
                     std::optional<Policy> policy = PolicyFromName(text);
                     if (policy) s.policy = *policy;
                     return policy.has_value();
                 });
        AddValue(*simulate, "--jobs", "J",
                 "a whole number of processes from 1 to " + std::to_string(MAX_JOBS),
                 "processes that share the players (default 1)", WholeNumber(s.jobs, 1, MAX_JOBS));
        // The game has a `--seed` and a `--record` too, and the place on the line decides which is
        // meant: `numhop simulate --seed 7` fills `s.seed` and leaves the game's `seedGiven`
        // false.
        AddValue(*simulate, "--seed", "S", "a whole number from 0 to 18446744073709551615",
                 "seed of the whole run; each player's comes from it (default 1)",
                 Seed(s.seed, nullptr));
        AddValue(*simulate, "--out", "DIR", "a directory",
                 "write levels.csv and summary.md into DIR (default simulate)", Path(s.outDir));
        AddValue(*simulate, "--record", "FILE", "a file name",
                 "write the script of player 0's career to FILE (numhop --script plays it)",
                 Path(s.recordPath));
        AddFlag(*simulate, "--no-upgrades", s.noUpgrades, "buy no upgrade between levels");
        AddFlag(*simulate, "--quiet", s.quiet, "show no progress bar");
    }

    // "--x=1" is refused: a switch that took a value would read as if it meant something.
    void AddFlag(CLI::App& app, const std::string& name, bool& target, const std::string& help) {
        // The refusal reaches Parse as an ArgumentMismatch, which FlagWithValue puts into the
        // game's words.
        app.add_flag(name, target, help)->disable_flag_override();
    }

    // Every value option takes at most one word, so that a forgotten value ("--report
    // --headless") is told as such; an empty value ("--report=") is nothing too.
    void AddValue(CLI::App& app, const std::string& name, const std::string& valueName,
                  const std::string& needs, const std::string& help, ApplyValue apply) {
        // The callback runs later, during the parse, when this function's parameters are gone; it
        // therefore holds copies of them.
        CLI::callback_t take = [this, name, needs, apply](const CLI::results_t& values) {
            std::string what = name + " needs " + needs;
            if (values.empty()) Mistake(what + ", got nothing");
            for (const std::string& value : values) {
                if (value.empty())
                    Mistake(what + ", got nothing");
                else if (!apply(value))
                    Mistake(what + ", got " + Quoted(value));
            }
            // True even after a mistake: with false, CLI11 would throw an error of its own, and
            // Parse would tell that text instead of the message kept in `mistake`.
            return true;
        };
        // Allowing zero words lets an option without its value reach the callback. TakeAll hands
        // over every occurrence in order, so `--frames 5 --frames 9` ends with 9, while a bad
        // value among them still fails the parse.
        app.add_option(name, take, help)
            ->type_name(valueName)
            ->expected(0, 1)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    }

    // The first call wins and later messages are dropped, so the user reads one line however many
    // values are bad.
    void Mistake(std::string message) {
        if (mistake.empty()) mistake = "numhop: " + std::move(message);
    }

    // The `true` also gathers words left over inside simulate. Only the first is returned, or an
    // empty string when there is none.
    std::string Leftover() const {
        std::vector<std::string> left = program.remaining(true);
        return left.empty() ? std::string() : left.front();
    }

    static std::string Unexpected(const std::string& word) {
        if (!word.starts_with("-")) {
            return "unexpected argument " + Quoted(word) + "; see numhop --help";
        }
        // The value is cut off, so "--fast=3" is told as "unknown option --fast".
        return "unknown option " + word.substr(0, word.find('=')) + "; see numhop --help";
    }

    // CLI11 says "--x was given a disallowed flag override"; the word as typed is told.
    static std::string FlagWithValue(const std::string& error,
                                     const std::vector<std::string>& given) {
        // Takes the first word of CLI11's text as the option's name without dashes. For "quiet was
        // given ..." and a typed "--quiet=1" the result is: --quiet takes no value, got
        // "--quiet=1". If no typed word matches, CLI11's own text is used.
        std::string name = "--" + error.substr(0, error.find(' '));
        for (const std::string& word : given)
            if (word.starts_with(name + "=")) return name + " takes no value, got " + Quoted(word);
        return error + "; see numhop --help";
    }

    // Messages from Mistake already carry the prefix, so it is added only where absent. The result
    // holds default options, not the ones read before the error.
    static ParsedCommandLine Fail(std::string message) {
        if (!message.starts_with("numhop: ")) message = "numhop: " + message;
        return {Action::Error, {}, {}, std::move(message)};
    }

    // The callbacks refer into this object, so it must stay in place as long as `program` can
    // parse.
    ParsedCommandLine parsed;
    std::string mistake;
    CLI::App program;
    // Owned by `program`, which created it.
    CLI::App* simulate = nullptr;
};

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
    return CommandLine().Parse(argc, argv);
}

std::string HelpText() { return CommandLine().Help(); }

std::string SimulateHelpText() { return CommandLine().SimulateHelp(); }

// These words are also what `--policy` accepts, through PolicyFromName, so a change here changes
// the command line. The return after the switch is reached only by a value that no case names.
const char* PolicyName(Policy policy) {
    switch (policy) {
        case Policy::Random:
            return "random";
        case Policy::Greedy:
            return "greedy";
        case Policy::Careful:
            return "careful";
    }
    return "greedy";
}

}  // namespace app
