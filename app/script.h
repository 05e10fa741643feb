// The headless script: what a player would do, one step per line, so a run can be replayed
// exactly. "#" starts a comment anywhere on a line; blank lines are ignored; tokens are separated
// by spaces or tabs.
//
//   wait N          let N frames pass (N >= 1)
//   tap X Y         tap the grid cell at column X, row Y (0..2 each)
//   click NAME      click the object named NAME (one token)
//   key K           press K: a letter, a digit, left, right, up, down, space, escape,
//                   enter, tab, shift+tab or f11
//   until-idle N    let frames pass until nothing moves, at most N (N >= 1)
//   press X Y       press the pointer at screen pixel (X, Y), origin top left
//   screen W H      the screen is W x H pixels from here on (press points are on it)
//   also STEP       STEP (tap, click, key or press) goes into the frame of the step before
//
// A recording (docs/recordings.md) starts with the state the run starts from:
//   seed N          the seed of the run's random numbers
//   pref KEY int V  the save holds V under KEY
//   reduced-motion  the run showed less motion
//   notice TEXT     the game starts telling the player TEXT: the rest of the line, '#'
//                   included, with "\n" for a line break and "\\" for a backslash
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ScriptStep {
    enum class Kind { Wait, Tap, Click, Key, UntilIdle, Press, Screen } kind = Kind::Wait;
    int line = 0;            // 1-based, so the runner can point back at the script
    int64_t count = 0;       // Wait: frames; UntilIdle: the most frames to wait
    int x = 0, y = 0;        // Tap: the cell; Screen: the width and height
    std::string name{};      // Click: the object; Key: the key, lower-case. {}: see Options
    glm::vec2 point{0.0f};   // Press: screen pixels
    bool sameFrame = false;  // also: an input step in the frame of the one before

    bool operator==(const ScriptStep&) const = default;
};

/// A longer script is refused: thousands of levels of play fit well within it.
constexpr size_t MAX_SCRIPT_BYTES = 4 * 1024 * 1024;

/// What a recording says the run starts from; empty for a plain script.
struct ScriptStart {
    std::optional<uint64_t> seed;
    std::map<std::string, int32_t> prefs;
    std::vector<std::string> notices;  ///< what the window told the player as it started
    bool reducedMotion = false;

    bool IsEmpty() const { return !seed && prefs.empty() && notices.empty() && !reducedMotion; }
    bool operator==(const ScriptStart&) const = default;
};

/// The largest screen side a `screen` step takes, in pixels.
constexpr int MAX_SCREEN_PIXELS = 16384;

struct ScriptParse {
    std::vector<ScriptStep> steps;  // empty on error: half a script must not be played
    ScriptStart start;              // the head's seed and pref lines
    std::string error;              // one line, "FILE line N: ...": the first error found
    bool ok() const { return error.empty(); }
};

/// A notice as a `notice` line writes it: "\n" for a line break, "\\" for a backslash.
std::string EscapeNotice(std::string_view text);

/// True when `name` fits a script line as one token: not empty, no blank and no '#'.
bool IsScriptToken(std::string_view name);

/// The line that says `step` (no line break), which the parser reads back to the same step;
/// a press point keeps every bit of its floats.
std::string StepLine(const ScriptStep& step);

/// The lines of `steps`, each ended by a line break.
std::string ScriptText(const std::vector<ScriptStep>& steps);

/// Errors name the file "script". A text longer than MAX_SCRIPT_BYTES is an error.
ScriptParse ParseScript(std::string_view text);

/// Errors name the file by `path`; a file that cannot be read, that is not a regular file
/// (a device, a pipe: they may never end) or that is too long is an error too.
ScriptParse LoadScript(const std::string& path);

}  // namespace app
