// The player's progress and settings: named integers that outlive a run.
// Reads and writes happen in memory; Save hands what changed to a backend
// (SQLite in the game, nothing at all when no save folder can be used).
//
// During a frame Save only notes that a save is wanted, and the engine writes everything
// at the frame's end in one transaction: the several keys one action changes (a level's
// count and its coins, an upgrade and its price) reach the file together or not at all.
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

/// Where saved values live between runs.
class StoreBackend {
public:
    virtual ~StoreBackend() = default;

    /// Fills `out` with every saved key. False if the saved values can't be read.
    virtual bool LoadAll(std::map<std::string, int64_t>& out) = 0;

    /// Applies all changes in one transaction: either every one is saved or none is.
    virtual bool WriteChanges(const std::vector<StoreChange>& changes) = 0;

    /// Why the last LoadAll or WriteChanges failed, in words fit for the log.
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

private:
    void Load();
    void MarkChanged(std::string_view key);
    std::vector<StoreChange> PendingChanges() const;
    void Write();

    std::unique_ptr<StoreBackend> backend;
    std::map<std::string, int32_t, std::less<>> values;
    std::set<std::string, std::less<>> changedKeys;
    bool inFrame = false;
    bool saveAsked = false;  // a Save during this frame
    bool failing = false;    // the last write failed; its changes wait for retryAt
    double now = 0.0;        // the real time of the last frame's end
    double retryAt = 0.0;
};

}  // namespace engine
