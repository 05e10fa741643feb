// The player's progress and settings: named integers that outlive a run.
// Reads and writes happen in memory; Save hands what changed to a backend
// (SQLite in the game, nothing at all when no save folder can be used).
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

    /// Writes every key changed since the last successful Save in one transaction.
    /// On failure logs one line and keeps the changes, so the next Save retries them.
    /// Without a backend there is nowhere to write: Save only clears the changed marks.
    void Save();
    bool HasUnsavedChanges() const;

    /// Every key with its value, in key order.
    const std::map<std::string, int32_t, std::less<>>& Values() const;

private:
    void Load();
    void MarkChanged(std::string_view key);
    std::vector<StoreChange> PendingChanges() const;

    std::unique_ptr<StoreBackend> backend;
    std::map<std::string, int32_t, std::less<>> values;
    std::set<std::string, std::less<>> changedKeys;
};

}  // namespace engine
