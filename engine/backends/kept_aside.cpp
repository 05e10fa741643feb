#include "engine/backends/kept_aside.h"

#include <ctime>
#include <filesystem>

namespace engine {

namespace {

namespace fs = std::filesystem;

// Files SQLite keeps beside the database; they belong to it and must travel with it,
// or a fresh database would pick up a stale log.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &local);
    return text;
}

bool NameTaken(const std::string& name) {
    std::error_code error;
    if (fs::exists(fs::symlink_status(name, error))) return true;
    for (const char* suffix : kSideFiles) {
        if (fs::exists(fs::symlink_status(name + suffix, error))) return true;
    }
    return false;
}

// Earlier kept files are never replaced: a second damage in the same second gets -1, -2 ...
std::string FreeKeptName(const std::string& file) {
    std::string base = file + ".corrupt-" + Timestamp();
    std::string name = base;
    for (int n = 1; NameTaken(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

}  // namespace

std::string KeepAside(const std::string& file, std::error_code& error) {
    std::string kept = FreeKeptName(file);
    fs::rename(file, kept, error);
    if (error) return {};
    for (const char* suffix : kSideFiles) {
        if (!fs::exists(fs::symlink_status(file + suffix, error))) continue;
        fs::rename(file + suffix, kept + suffix, error);
        if (error) return {};
    }
    error.clear();
    return kept;
}

}  // namespace engine
