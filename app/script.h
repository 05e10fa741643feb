// The headless script: what a player would do, one step per line, so a run can be replayed
// exactly. "#" starts a comment anywhere on a line; blank lines are ignored; tokens are separated
// by spaces or tabs.
//
//   wait N          let N frames pass (N >= 1)
//   tap X Y         tap the grid cell at column X, row Y (0..2 each)
//   click NAME      click the object named NAME (one token)
//   key K           press K: a letter, a digit, left, right, up, down, space, escape,
//                   enter or f11
//   until-idle N    let frames pass until nothing moves, at most N (N >= 1)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ScriptStep {
    enum class Kind { Wait, Tap, Click, Key, UntilIdle } kind = Kind::Wait;
    int line = 0;        // 1-based, so the runner can point back at the script
    int64_t count = 0;   // Wait: frames; UntilIdle: the most frames to wait
    int x = 0, y = 0;    // Tap
    std::string name{};  // Click: the object; Key: the key, lower-case. {}: see Options

    bool operator==(const ScriptStep&) const = default;
};

/// A longer script is refused: thousands of levels of play fit well within it.
constexpr size_t MAX_SCRIPT_BYTES = 4 * 1024 * 1024;

struct ScriptParse {
    std::vector<ScriptStep> steps;  // empty on error: half a script must not be played
    std::string error;              // one line, "FILE line N: ...": the first error found
    bool ok() const { return error.empty(); }
};

/// Errors name the file "script". A text longer than MAX_SCRIPT_BYTES is an error.
ScriptParse ParseScript(std::string_view text);

/// Errors name the file by `path`; a file that cannot be read, that is not a regular file
/// (a device, a pipe: they may never end) or that is too long is an error too.
ScriptParse LoadScript(const std::string& path);

}  // namespace app
