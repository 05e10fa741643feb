// Where the player's save lives on this machine.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The save's own file in its folder, and the lock that keeps a second copy of the game out.
constexpr const char* SAVE_FILE_NAME = "prefs.sqlite";
constexpr const char* LOCK_FILE_NAME = "numhop.lock";

/// A folder for the save, or why there is none.
struct SaveFolder {
    std::string path;     ///< without a trailing separator; empty when none is known
    std::string whyNone;  ///< when `path` is empty: what is missing, in words for the log
};

/// The folder from --data-dir if given, else $NUMHOP_DATA_DIR if set and not empty,
/// else the platform's folder for user data (on Linux $XDG_DATA_HOME/NumHop/numhop, or
/// ~/.local/share/NumHop/numhop when XDG_DATA_HOME is unset, empty or relative).
/// Creates it when missing. Never logs: OpenSqliteStore reports a folder it cannot use,
/// or the lack of one.
SaveFolder ChooseSaveFolder(const std::string& dataDirOption);

/// The folder ChooseSaveFolder would choose, without making it.
SaveFolder NameSaveFolder(const std::string& dataDirOption);

/// True when `path` names one of the files the game keeps in `folder`, so that nothing else
/// may be written there: the save with its side files and backup, the lock, and the files
/// named in `lineFiles` (the log, the event record) with their previous generations.
bool IsSaveFolderFile(const std::string& folder, const std::string& path,
                      std::initializer_list<std::string_view> lineFiles);

/// Where `folder` lies, in the words the player would look for it by to delete the save:
/// its path; in the browser, where the folder lies in the site's storage, the page's
/// origin ("https://example.org"). Empty when `folder` names none.
std::string SaveLocationForPlayer(const SaveFolder& folder);

/// ChooseSaveFolder(dataDirOption).path
std::string FindSaveFolder(const std::string& dataDirOption);

/// Why nothing can be saved in `folder` (made when missing), or nullopt when files can be
/// made there.
std::optional<std::string> SaveFolderProblem(const std::string& folder);

}  // namespace engine
