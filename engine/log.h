// The game's log: one line per event a player or developer should know of.
// Warnings and errors (Log) go to stderr; notes (LogInfo) only with verbose on.
// Both are kept in order for the headless report, and go to the log file when one is open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The log file's size before it becomes its previous generation, "NAME.1".
constexpr int64_t LOG_FILE_CAP_BYTES = 256 * 1024;

/// A warning or error the player should see: one line to stderr, and kept.
/// Start the line with the subsystem: "store: ...".
void Log(std::string_view line);

/// A note for the log and the report; on stderr only when verbose is on.
void LogInfo(std::string_view line);

/// The lines logged since start (or since ClearLog), in order: every one, or the last
/// ones only after SetLogKeptLines.
const std::vector<std::string>& LogLines();
void ClearLog();
/// Keeps at least the last `count` lines in memory, and no more than twice that;
/// 0 keeps every line (the default: a report needs them all).
void SetLogKeptLines(size_t count);

/// Appends every line, those kept so far first, to `path`, each with the time in front.
/// False, with a warning logged, when the file cannot be opened. "" closes the file.
bool SetLogFile(const std::string& path);

/// Tests silence stderr; the lines are still kept.
void SetLogEcho(bool echo);
/// Notes go to stderr too (--verbose).
void SetLogVerbose(bool verbose);

}  // namespace engine
