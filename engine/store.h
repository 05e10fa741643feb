// The player's progress and settings: named integers that outlive a run, and the levels
// the player finished, for their own board and statistics. Reads and writes happen in
// memory; Save hands what changed to a backend (SQLite in the game, nothing at all when no
// save folder can be used).
//
// During a frame Save only notes that a save is wanted, and the engine writes everything
// at the frame's end in one transaction: the several keys one action changes (a level's
// count, its coins and its finished level, an upgrade and its price) reach the file
// together or not at all.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One key to write: a value to store, or nullopt to delete the key.
struct StoreChange {
    std::string key;
    std::optional<int32_t> value;
};

/// One finished level, as the player's own board and statistics keep it. Levels are kept
/// in the order they were played, so of two equal scores the older comes first.
struct LevelRecord {
    int32_t level = 0;     // the level's number
    int32_t score = 0;     // its score, the highest number reached
    int64_t playedAt = 0;  // when it ended, in seconds since 1970 (UTC)
    int32_t moves = 0;     // the moves made in it
    int32_t coins = 0;     // the coins it paid
    int32_t seconds = 0;   // the game seconds it lasted

    bool operator==(const LevelRecord&) const = default;
};

/// Where saved values live between runs.
class StoreBackend {
public:
    virtual ~StoreBackend() = default;

    /// Fills `out` with every saved key. False if the saved values can't be read.
    virtual bool LoadAll(std::map<std::string, int64_t>& out) = 0;

    /// Applies all changes in one transaction: either every one is saved or none is.
    virtual bool WriteChanges(const std::vector<StoreChange>& changes) = 0;

    /// Fills `out` with every finished level kept, in the order they were played. False if
    /// they can't be read. A backend without a place for them keeps none.
    virtual bool LoadLevels(std::vector<LevelRecord>& out) {
        out.clear();
        return true;
    }

    /// Applies the key changes and adds the newly finished levels in one transaction. A
    /// backend without a place for levels writes the keys alone.
    virtual bool WriteSave(const std::vector<StoreChange>& changes,
                           const std::vector<LevelRecord>& newLevels) {
        (void)newLevels;
        return WriteChanges(changes);
    }

    /// Why the last load or write failed, in words fit for the log.
    virtual std::string LastError() const { return "no reason given"; }
};

class Store {
public:
    /// Loads every saved value at once. A null backend keeps everything in memory.
    explicit Store(std::unique_ptr<StoreBackend> saveBackend);

    int32_t GetInt(std::string_view key, int32_t defaultValue) const;
    void SetInt(std::string_view key, int32_t value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    /// Writes every key changed since the last successful write in one transaction: at
    /// once outside a frame, at the frame's end during one. A failed write keeps the
    /// changes; frame ends try them again once a second until it works, logging one line
    /// when writing starts to fail and one when it works again.
    /// Without a backend there is nowhere to write: Save only clears the changed marks.
    void Save();
    bool HasUnsavedChanges() const;

    /// The engine brackets each frame: from BeginFrame on, Save waits for EndFrame, which
    /// writes what was asked (or a retry that is due). `seconds` is the run's real time.
    void BeginFrame();
    void EndFrame(double seconds);

    /// Every key with its value, in key order.
    const std::map<std::string, int32_t, std::less<>>& Values() const;

    /// Keeps a finished level; it is written with the next save, in the same transaction
    /// as the keys changed with it. `playedAt` 0 is stamped with the time now.
    void AddLevel(LevelRecord record);
    /// Every finished level kept, in the order they were played.
    const std::vector<LevelRecord>& Levels() const;

private:
    void Load();
    void MarkChanged(std::string_view key);
    std::vector<StoreChange> PendingChanges() const;
    void Write();

    std::unique_ptr<StoreBackend> backend;
    std::map<std::string, int32_t, std::less<>> values;
    std::set<std::string, std::less<>> changedKeys;
    std::vector<LevelRecord> levels;
    size_t unsavedLevels = 0;  // the last ones of `levels`, not written yet
    bool inFrame = false;
    bool saveAsked = false;  // a Save during this frame
    bool failing = false;    // the last write failed; its changes wait for retryAt
    double now = 0.0;        // the real time of the last frame's end
    double retryAt = 0.0;
};

}  // namespace engine
