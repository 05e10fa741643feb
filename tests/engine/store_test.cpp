#include "engine/store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"

namespace {

using engine::Store;
using engine::StoreChange;
using Values = std::map<std::string, int32_t, std::less<>>;

TEST(StoreInMemory, SetGetHasDeleteAndDefault) {
    Store store(nullptr);
    EXPECT_EQ(store.GetInt("level", 7), 7);
    EXPECT_FALSE(store.HasKey("level"));
    EXPECT_FALSE(store.HasUnsavedChanges());

    store.SetInt("level", 3);
    store.SetInt("best", -5);
    EXPECT_EQ(store.GetInt("level", 7), 3);
    EXPECT_TRUE(store.HasKey("level"));
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(store.Values(), (Values{{"best", -5}, {"level", 3}}));

    store.DeleteKey("level");
    store.DeleteKey("never-set");
    EXPECT_FALSE(store.HasKey("level"));
    EXPECT_EQ(store.GetInt("level", 7), 7);

    store.Save();
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(store.Values(), (Values{{"best", -5}}));
}

// Stands in for a disk that fails while `broken`.
struct FakeDisk {
    bool broken = false;
    std::map<std::string, int64_t> saved;
    std::vector<engine::LevelRecord> levels{};
    int writes = 0;  // transactions tried
};

class FakeBackend : public engine::StoreBackend {
public:
    explicit FakeBackend(FakeDisk& disk) : disk(disk) {}
    bool LoadAll(std::map<std::string, int64_t>& out) override {
        out = disk.saved;
        return true;
    }
    bool WriteChanges(const std::vector<StoreChange>& changes) override {
        return WriteSave(changes, {});
    }
    bool LoadLevels(std::vector<engine::LevelRecord>& out) override {
        out = disk.levels;
        return true;
    }
    bool WriteSave(const std::vector<StoreChange>& changes,
                   const std::vector<engine::LevelRecord>& newLevels) override {
        ++disk.writes;
        if (disk.broken) return false;
        for (const StoreChange& change : changes) {
            if (change.value)
                disk.saved[change.key] = *change.value;
            else
                disk.saved.erase(change.key);
        }
        disk.levels.insert(disk.levels.end(), newLevels.begin(), newLevels.end());
        return true;
    }
    std::string LastError() const override { return "disk is full"; }

private:
    FakeDisk& disk;
};

TEST(StoreWithBackend, FailedSaveKeepsChangesForTheNextSave) {
    engine::SetLogEcho(false);
    engine::ClearLog();
    FakeDisk disk{true, {{"old", 5}, {"kept", 1}}};
    Store store(std::make_unique<FakeBackend>(disk));
    store.DeleteKey("old");
    store.SetInt("new", 2);

    store.Save();
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(disk.saved, (std::map<std::string, int64_t>{{"old", 5}, {"kept", 1}}));
    ASSERT_EQ(engine::LogLines().size(), 1u);
    EXPECT_NE(engine::LogLines()[0].find("store: could not save 2 changed values (disk is full)"),
              std::string::npos);

    disk.broken = false;
    store.Save();
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(disk.saved, (std::map<std::string, int64_t>{{"kept", 1}, {"new", 2}}));
}

// The keys of one action (a level and its coins) are written together at the frame's end,
// so no crash between two of its saves can leave half of it in the file.
TEST(StoreWithBackend, SavesDuringAFrameAreWrittenTogetherAtItsEnd) {
    FakeDisk disk;
    Store store(std::make_unique<FakeBackend>(disk));
    store.BeginFrame();
    store.SetInt("LEVEL", 2);
    store.Save();
    store.SetInt("Inventory_GOLD", 50);
    store.Save();
    EXPECT_EQ(disk.writes, 0);
    EXPECT_TRUE(disk.saved.empty());
    store.EndFrame(0.0);
    EXPECT_EQ(disk.writes, 1);
    EXPECT_EQ(disk.saved, (std::map<std::string, int64_t>{{"Inventory_GOLD", 50}, {"LEVEL", 2}}));

    // A change nobody saves waits for the next save; outside a frame a save writes at once.
    store.BeginFrame();
    store.SetInt("Sound", 0);
    store.EndFrame(0.1);
    EXPECT_EQ(disk.writes, 1);
    store.Save();
    EXPECT_EQ(disk.writes, 2);
    EXPECT_EQ(disk.saved.at("Sound"), 0);
}

// Counts the sleeps SQLite asks for while it waits on a lock, without sleeping: the wait
// a locked save costs the frame, measured without a clock.

TEST(StoreInMemory, KeepsFinishedLevelsInTheOrderPlayed) {
    Store store(nullptr);
    EXPECT_TRUE(store.Levels().empty());
    store.AddLevel({.level = 1, .score = 30, .playedAt = 5});
    store.AddLevel({.level = 2, .score = 20});
    EXPECT_TRUE(store.HasUnsavedChanges());
    ASSERT_EQ(store.Levels().size(), 2u);
    EXPECT_EQ(store.Levels()[0].score, 30);
    EXPECT_EQ(store.Levels()[0].playedAt, 5);
    EXPECT_GT(store.Levels()[1].playedAt, 0) << "stamped with the time it was kept";
    store.Save();
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(store.Levels().size(), 2u);
}

// A level is written in the same transaction as the keys saved in its frame, and waits with
// them when that write fails; a new store reads it back.
TEST(StoreWithBackend, ALevelIsWrittenWithTheKeysOfItsFrame) {
    engine::SetLogEcho(false);
    FakeDisk disk;
    disk.broken = true;
    {
        Store store(std::make_unique<FakeBackend>(disk));
        store.BeginFrame();
        store.AddLevel({.level = 1, .score = 86});
        store.SetInt("LEVEL", 2);
        store.Save();
        store.EndFrame(0.0);
        EXPECT_EQ(disk.writes, 1);
        EXPECT_TRUE(disk.saved.empty());
        EXPECT_TRUE(disk.levels.empty());

        disk.broken = false;
        store.BeginFrame();
        store.EndFrame(2.0);  // the retry a second later
        EXPECT_EQ(disk.writes, 2);
        EXPECT_EQ(disk.saved, (std::map<std::string, int64_t>{{"LEVEL", 2}}));
        ASSERT_EQ(disk.levels.size(), 1u);
        store.Save();
        EXPECT_EQ(disk.writes, 2) << "nothing left to write";
    }
    Store again(std::make_unique<FakeBackend>(disk));
    ASSERT_EQ(again.Levels().size(), 1u);
    EXPECT_EQ(again.Levels()[0].score, 86);
}

}  // namespace
