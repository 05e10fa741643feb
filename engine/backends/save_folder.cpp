#include "engine/backends/save_folder.h"

#if defined(_WIN32) || defined(__APPLE__)
#include <SDL.h>
#elif defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

#include "engine/backends/kept_aside.h"
#include "engine/backends/sqlite_backup.h"
#include "engine/line_file.h"
#include "engine/own_file.h"

namespace engine {

namespace {

// Joined with file names later; "dir/" and "dir" must name the same save.
std::string WithoutTrailingSeparator(std::string folder) {
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return folder;
}

#if defined(_WIN32) || defined(__APPLE__)
SaveFolder PlatformFolder() {
    // SDL_GetPrefPath needs no SDL_Init, so a headless run can use it too.
    char* path = SDL_GetPrefPath("NumHop", "numhop");
    if (!path) return {.path = {}, .whyNone = SDL_GetError()};
    SaveFolder folder{.path = path, .whyNone = {}};
    SDL_free(path);
    return folder;
}
#elif defined(__EMSCRIPTEN__)
// The page mounts the browser's lasting storage (IndexedDB) at /save and loads it before
// the game starts (browser_page_pre.js); where the browser refuses it, as private
// browsing may, nothing would outlast the page.
SaveFolder PlatformFolder() {
    bool kept = EM_ASM_INT({ return Module["numhopSaveState"] == "ready" ? 1 : 0; }) != 0;
    if (!kept) return {.path = {}, .whyNone = "the browser keeps no data for this page"};
    return {.path = "/save", .whyNone = {}};
}
#else
// The XDG base directories, read here rather than by SDL_GetPrefPath: SDL takes a
// relative XDG_DATA_HOME as it is, making folders under the current directory, where the
// XDG rules say to ignore it.
const char* AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? value : nullptr;
}

SaveFolder PlatformFolder() {
    std::string base;
    if (const char* dataHome = AbsoluteVariable("XDG_DATA_HOME")) {
        base = dataHome;
    } else if (const char* home = AbsoluteVariable("HOME")) {
        base = std::string(home) + "/.local/share";
    } else {
        return {.path = {}, .whyNone = "HOME is not set, nor XDG_DATA_HOME to an absolute path"};
    }
    return {.path = WithoutTrailingSeparator(base) + "/NumHop/numhop", .whyNone = {}};
}
#endif

SaveFolder GivenOrPlatformFolder(const std::string& dataDirOption) {
    if (!dataDirOption.empty()) return {.path = dataDirOption, .whyNone = {}};
    const char* fromEnvironment = std::getenv("NUMHOP_DATA_DIR");
    if (fromEnvironment && *fromEnvironment) return {.path = fromEnvironment, .whyNone = {}};
    return PlatformFolder();
}

}  // namespace

SaveFolder NameSaveFolder(const std::string& dataDirOption) {
    SaveFolder folder = GivenOrPlatformFolder(dataDirOption);
    folder.path = WithoutTrailingSeparator(folder.path);
    return folder;
}

bool IsSaveFolderFile(const std::string& folder, const std::string& path,
                      std::initializer_list<std::string_view> lineFiles) {
    namespace fs = std::filesystem;
    if (folder.empty() || path.empty()) return false;
    std::error_code error;
    fs::path where = fs::weakly_canonical(fs::absolute(path, error), error);
    if (error || fs::weakly_canonical(fs::absolute(folder, error), error) != where.parent_path())
        return false;
    const std::string name = where.filename().string();
    const std::string save = SAVE_FILE_NAME;
    std::vector<std::string> own = {save, BackupPathFor(save), LOCK_FILE_NAME};
    for (const char* suffix : SQLITE_SIDE_FILES) own.push_back(save + suffix);
    for (std::string_view file : lineFiles) {
        own.emplace_back(file);
        own.push_back(std::string(file) + LineFile::PREVIOUS_GENERATION_SUFFIX);
    }
    return std::find(own.begin(), own.end(), name) != own.end();
}

SaveFolder ChooseSaveFolder(const std::string& dataDirOption) {
    SaveFolder folder = NameSaveFolder(dataDirOption);
    if (folder.path.empty()) return folder;
    // A failure here is left for OpenSqliteStore, which names the folder and the reason.
    std::string ignored;
    MakeOwnFolders(folder.path, ignored);
    return folder;
}

std::string SaveLocationForPlayer(const SaveFolder& folder) {
    if (folder.path.empty()) return "";
#if defined(__EMSCRIPTEN__)
    // The player clears a site's storage by its address; the folder's path inside it
    // names nothing they could find.
    return emscripten_run_script_string("location.origin");
#else
    // A folder given relative to where the game started means nothing from elsewhere.
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(folder.path, error);
    return error ? folder.path : absolute.lexically_normal().string();
#endif
}

std::string FindSaveFolder(const std::string& dataDirOption) {
    return ChooseSaveFolder(dataDirOption).path;
}

std::optional<std::string> SaveFolderProblem(const std::string& folder) {
    namespace fs = std::filesystem;
    std::string problem;
    if (!MakeOwnFolders(folder, problem)) return problem;
    std::error_code error;
    if (!fs::is_directory(folder, error)) return std::string("not a folder");
    // SQLite needs to create its side files here, so owning the folder is not enough. The
    // probe's name is new each time, so nothing already there is ever opened or removed.
    std::random_device random;
    std::string probe =
        (fs::path(folder) / (".numhop-write-test-" + std::to_string(random()))).string();
    OwnFile written = OpenOwnFile(probe, O_WRONLY | O_EXCL);
    if (written.fd < 0) return written.problem;
    close(written.fd);
    fs::remove(probe, error);
    return std::nullopt;
}

}  // namespace engine
