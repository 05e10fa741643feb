#include "engine/backends/save_folder.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

std::string PlatformFolder() {
    // SDL_GetPrefPath needs no SDL_Init, so a headless run can use it too.
    char* path = SDL_GetPrefPath("NumHop", "numhop");
    if (!path) return {};
    std::string folder(path);
    SDL_free(path);
    return folder;
}

std::string ChooseFolder(const std::string& dataDirOption) {
    if (!dataDirOption.empty()) return dataDirOption;
    const char* fromEnvironment = std::getenv("NUMHOP_DATA_DIR");
    if (fromEnvironment && *fromEnvironment) return fromEnvironment;
    return PlatformFolder();
}

// Joined with file names later; "dir/" and "dir" must name the same save.
std::string WithoutTrailingSeparator(std::string folder) {
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return folder;
}

}  // namespace

std::string FindSaveFolder(const std::string& dataDirOption) {
    std::string folder = WithoutTrailingSeparator(ChooseFolder(dataDirOption));
    if (folder.empty()) return folder;
    // A failure here is left for OpenSqliteStore, which names the folder and the reason.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

}  // namespace engine
