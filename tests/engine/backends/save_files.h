// Helpers of the save tests: a folder of its own per test, files made and read the way
// another program (the sqlite3 shell) would, and the store's log as text.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/backends/sqlite_store.h"
#include "engine/log.h"
#include "engine/store.h"

namespace savetest {

namespace fs = std::filesystem;
using engine::Store;
using engine::StoreChange;
using Values = std::map<std::string, int32_t, std::less<>>;

inline constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT";

inline std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Writes a database file the way a player would with the sqlite3 shell.
inline void MakeDatabase(const std::string& file, const std::string& schema,
                         const std::vector<std::pair<std::string, int64_t>>& rows = {}) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // One transaction: a row per commit would wait on the disk for every row.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    ASSERT_EQ(sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_stmt* insert = nullptr;
    if (!rows.empty()) {
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES(?, ?)", -1, &insert, nullptr),
                  SQLITE_OK);
    }
    for (const auto& [key, value] : rows) {
        sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 2, value);
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// What another program reading the file sees, bypassing the Store.
inline std::map<std::string, int64_t> RowsInFile(const std::string& file) {
    std::map<std::string, int64_t> rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr) == SQLITE_OK) {
        while (sqlite3_step(select) == SQLITE_ROW) {
            rows[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] =
                sqlite3_column_int64(select, 1);
        }
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows;
}

inline std::string SchemaInFile(const std::string& file) {
    std::string schema;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name = 'prefs'", -1, &select,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(select) == SQLITE_ROW) {
        schema = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return schema;
}

inline std::string LogText() {
    std::string text;
    for (const std::string& line : engine::LogLines()) text += line + "\n";
    return text;
}

// The path a damaged save was moved to, as the log line tells the player.
inline std::string KeptPathFromLog() {
    for (const std::string& line : engine::LogLines()) {
        size_t start = line.find("kept as ");
        size_t end = line.find(", starting fresh");
        if (start != std::string::npos && end != std::string::npos)
            return line.substr(start + 8, end - start - 8);
    }
    return {};
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SetLogEcho(false);
        engine::ClearLog();
        std::random_device random;
        folder = fs::temp_directory_path() /
                 ("numhop-store-" + std::to_string(random()) + "-" + std::to_string(random()));
        fs::create_directories(folder);
        // As the game makes its own folders: for the player alone.
        fs::permissions(folder, fs::perms::owner_all);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    std::string Dir() const { return folder.string(); }
    std::string File() const { return (folder / "prefs.sqlite").string(); }
    Store Open() const { return Store(engine::OpenSqliteStore(Dir())); }

    /// A folder of its own for one case of a table, with the log emptied for it.
    fs::path CaseFolder(const std::string& name) const {
        engine::ClearLog();
        fs::path dir = folder / name;
        fs::create_directories(dir);
        fs::permissions(dir, fs::perms::owner_all);
        return dir;
    }

    fs::path folder;
};

}  // namespace savetest
