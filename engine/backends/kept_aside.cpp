#include "engine/backends/kept_aside.h"

#include <ctime>
#include <filesystem>

namespace engine {

namespace {

namespace fs = std::filesystem;

bool NameTaken(const std::string& name) {
    std::error_code error;
    if (fs::exists(fs::symlink_status(name, error))) return true;
    for (const char* suffix : SQLITE_SIDE_FILES) {
        if (fs::exists(fs::symlink_status(name + suffix, error))) return true;
    }
    return false;
}

// Earlier kept files are never replaced: a second damage in the same second gets -1, -2 ...
std::string FreeKeptName(const std::string& file) {
    std::string base = file + ".corrupt-" + LocalTime(std::time(nullptr), "%Y%m%dT%H%M%S");
    std::string name = base;
    for (int n = 1; NameTaken(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

}  // namespace

std::string LocalTime(std::time_t seconds, const char* format) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    char text[64];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// The side files go first and the file itself last: cut off in between (a crash, a power
// loss), the damaged file is still in its place and is kept aside again at the next start.
// The other way round, the next start would find no save, start a fresh one beside the old
// side files, and write that empty save over the backup.
std::string KeepAside(const std::string& file, std::error_code& error) {
    std::string kept = FreeKeptName(file);
    for (const char* suffix : SQLITE_SIDE_FILES) {
        if (!fs::exists(fs::symlink_status(file + suffix, error))) continue;
        fs::rename(file + suffix, kept + suffix, error);
        if (error) return {};
    }
    fs::rename(file, kept, error);
    if (error) return {};
    return kept;
}

}  // namespace engine
