// Damaged save files are moved out of the way, never deleted or overwritten, so that what
// they still hold can be recovered by hand.
#pragma once

#include <ctime>
#include <string>
#include <system_error>

namespace engine {

/// The files SQLite keeps beside a database, by the suffix of their names; they belong to it
/// and must travel with it, or a fresh database would pick up a stale log.
inline constexpr const char* SQLITE_SIDE_FILES[] = {"-wal", "-shm", "-journal"};

/// Moves `file`, with the -wal, -shm and -journal files SQLite keeps beside it, to
/// "<file>.corrupt-<local time>" (then -1, -2 … when that name is taken). Returns the new
/// name, or an empty string with `error` set when the file could not be moved.
std::string KeepAside(const std::string& file, std::error_code& error);

/// `seconds` as local time in strftime's `format`, as the kept names and notices show it.
std::string LocalTime(std::time_t seconds, const char* format);

}  // namespace engine
