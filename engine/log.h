// The game's log: one line per event a player or developer should know of.
// Lines go to stderr and are kept in order for the headless report.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Writes one line to stderr and keeps it. Start the line with the subsystem: "store: ...".
void Log(std::string_view line);

/// Every line logged since start (or since ClearLog), in order.
const std::vector<std::string>& LogLines();
void ClearLog();

/// Tests silence stderr; the lines are still kept.
void SetLogEcho(bool echo);

}  // namespace engine
