// The game's log: one line per event a player or developer should know of.
// Warnings and errors (Log) go to stderr; notes (LogInfo) only with verbose on.
// Both are kept in order for the headless report.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A warning or error the player should see: one line to stderr, and kept.
/// Start the line with the subsystem: "store: ...".
void Log(std::string_view line);

/// A note for the log and the report; on stderr only when verbose is on.
void LogInfo(std::string_view line);

/// Every line logged since start (or since ClearLog), in order.
const std::vector<std::string>& LogLines();
void ClearLog();

/// Tests silence stderr; the lines are still kept.
void SetLogEcho(bool echo);
/// Notes go to stderr too (--verbose).
void SetLogVerbose(bool verbose);

}  // namespace engine
