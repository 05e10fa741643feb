// Where the save lives, what is said when it cannot be kept, and the lock that keeps a second copy
// out.
#include "engine/backends/save_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backends/save_lock.h"
#include "engine/backends/sqlite_store.h"
#include "tests/engine/backends/save_files.h"

namespace {

using namespace savetest;

// Checks how the save folder is chosen, what is logged and told to the player when nothing can be
// kept, and that the folder's lock admits one holder at a time. The choice yields a path or a
// reason why there is none, and OpenSqliteStore turns a missing or unwritable folder into a null
// store, one log line and one notice. The choice reads the process environment, so tests change it
// only through ScopedEnv, whose scope must enclose the call under test.
TEST_F(StoreTest, UnwritableFolderGivesMemoryOnlyStore) {
    // A regular file in the middle of the path stops the folder from being made even for root,
    // which permission bits would not.
    WriteBytes(folder / "file", "a file, not a folder");
    const std::string unwritable = (folder / "file" / "sub").string();

    EXPECT_EQ(engine::OpenSqliteStore(unwritable), nullptr);
    ASSERT_EQ(engine::LogLines().size(), 1u);
    const std::string& line = engine::LogLines()[0];
    EXPECT_NE(line.find("store: cannot write the save folder " + unwritable + " ("),
              std::string::npos)
        << line;
    EXPECT_NE(line.find("memory only"), std::string::npos) << line;
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied before Set runs, because setenv may invalidate the pointer getenv
    // returned. A variable that was not set leaves previous empty, and the destructor then unsets
    // it again.
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        Set(value);
    }
    ~ScopedEnv() { Set(previous); }

private:
    void Set(const std::optional<std::string>& value) {
        // No value and an empty string are different states: the first removes the variable, the
        // second sets it to nothing.
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* name;
    std::optional<std::string> previous;
};

TEST_F(StoreTest, SaveFolderComesFromOptionThenEnvironmentThenPlatform) {
    const std::string root = Dir();
    struct Case {
        std::string option;
        std::optional<std::string> dataDirEnv;
        std::string expected;
    };
    // The first source that is not empty wins, and trailing slashes are dropped: "/env//" becomes
    // "/env". An empty variable counts the same as an unset one.
    const Case cases[] = {
        {root + "/option/", root + "/env", root + "/option"},
        {"", root + "/env//", root + "/env"},
        {"", "", root + "/xdg/NumHop/numhop"},
        {"", std::nullopt, root + "/xdg/NumHop/numhop"},
    };
    ScopedEnv xdg("XDG_DATA_HOME", root + "/xdg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ScopedEnv dataDir("NUMHOP_DATA_DIR", c.dataDirEnv);
        EXPECT_EQ(engine::FindSaveFolder(c.option), c.expected);
        // The test makes none of these folders itself, so finding one here shows that the call
        // created it.
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
}

TEST_F(StoreTest, PlatformFolderFollowsXdgRulesAndSaysWhenThereIsNone) {
    const std::string root = Dir();
    struct Case {
        const char* name;
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string expected;  // empty: no folder
    };
    const Case cases[] = {
        {"xdg-absolute", root + "/xdg/", root + "/home", root + "/xdg/NumHop/numhop"},
        {"xdg-relative-is-ignored", "relative-xdg", root + "/home",
         root + "/home/.local/share/NumHop/numhop"},
        {"xdg-empty-is-ignored", "", root + "/home", root + "/home/.local/share/NumHop/numhop"},
        {"no-home", std::nullopt, std::nullopt, ""},
        {"relative-xdg-no-home", "relative-xdg", std::nullopt, ""},
    };
    // This variable outranks the platform's folder, so one set on the developer's machine would
    // hide the rules tested here.
    ScopedEnv dataDir("NUMHOP_DATA_DIR", std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        // This local hides the fixture's folder of the same name for the rest of the loop body.
        engine::SaveFolder folder = engine::ChooseSaveFolder("");
        EXPECT_EQ(folder.path, c.expected);
        if (c.expected.empty()) {
            EXPECT_NE(folder.whyNone.find("HOME is not set"), std::string::npos) << folder.whyNone;
        } else {
            EXPECT_TRUE(fs::is_directory(c.expected));
        }
        // A relative value, if used, would create a folder under the current directory, outside
        // what TearDown removes.
        EXPECT_FALSE(fs::exists("relative-xdg"));
    }
}

// What the privacy page shows: a path that means the same from any folder, or nothing.
TEST_F(StoreTest, ThePlayerSeesTheSaveFolderAsAWholePath) {
    const std::string here = fs::current_path().string();
    const struct {
        std::string path;
        std::string shown;
    } cases[] = {
        {"", ""},
        {Dir() + "/data", Dir() + "/data"},
        {"relative/./saves/../data", here + "/relative/data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(engine::SaveLocationForPlayer({.path = c.path, .whyNone = {}}), c.shown);
    }
}

TEST_F(StoreTest, WhatCannotBeKeptIsSaidInOneLineAndANotice) {
    WriteBytes(folder / "file", "a file, not a folder");
    struct Case {
        const char* name;
        engine::SaveFolder folder;
        std::string said;
    };
    const Case cases[] = {
        {"no-folder",
         {.path = "", .whyNone = "HOME is not set"},
         "store: no save folder is known (HOME is not set); "},
        {"unwritable",
         {.path = Dir() + "/file/sub", .whyNone = ""},
         "store: cannot write the save folder " + Dir() + "/file/sub ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These cases do not go through CaseFolder, so the log is emptied here to keep the count
        // of one line true.
        engine::ClearLog();
        std::vector<std::string> notices;
        EXPECT_EQ(engine::OpenSqliteStore(c.folder, notices), nullptr);
        ASSERT_EQ(engine::LogLines().size(), 1u);
        const std::string& line = engine::LogLines()[0];
        // The line must begin with this text; in the unwritable case it stops at the open bracket,
        // leaving the system's reason unchecked.
        EXPECT_EQ(line.rfind(c.said, 0), 0u) << line;
        EXPECT_NE(line.find("memory only, use --data-dir"), std::string::npos) << line;
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].rfind("Progress will not be kept after this run", 0), 0u);
        EXPECT_NE(notices[0].find("--data-dir"), std::string::npos) << notices[0];
    }
}

// The rows of the backup beside the save, as another program reads them.
TEST_F(StoreTest, SaveFolderLockKeepsASecondCopyOut) {
    {
        engine::SaveFolderLock first(Dir());
        EXPECT_FALSE(first.HeldByOther());
        // Both locks live in one process, so the lock must tell two holders apart even there; one
        // owned by the process as a whole, like a POSIX fcntl record lock, would let the second
        // in.
        engine::SaveFolderLock second(Dir());
        EXPECT_TRUE(second.HeldByOther());
    }
    // The locks above ended with their scope, so the folder is free again.
    EXPECT_FALSE(engine::SaveFolderLock(Dir()).HeldByOther());
    // With no folder there is nothing to lock, and that must not be reported as another copy
    // running.
    EXPECT_FALSE(engine::SaveFolderLock("").HeldByOther());
}

}  // namespace
