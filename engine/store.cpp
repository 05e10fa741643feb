#include "engine/store.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <utility>

#include "engine/log.h"

namespace engine {

namespace {

// A write that failed is tried again no sooner than this: a save held by another program
// costs a frame a few milliseconds once a second, not every frame.
constexpr double kRetrySeconds = 1.0;
// The clamp line names this many keys at most, then counts the rest.
constexpr size_t kKeysNamed = 8;

int32_t ClampToInt32(int64_t value) {
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t highest = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(value, lowest, highest));
}

// One line for all the keys, however many a hand-edited file holds.
void LogClamped(const std::vector<std::string>& keys) {
    if (keys.empty()) return;
    std::string named;
    for (size_t i = 0; i < keys.size() && i < kKeysNamed; ++i)
        named += (i == 0 ? "" : ", ") + keys[i];
    if (keys.size() > kKeysNamed)
        named += " and " + std::to_string(keys.size() - kKeysNamed) + " more";
    Log("store: " + std::to_string(keys.size()) +
        " saved values lie outside -2147483648 .. 2147483647 and are read as the nearest end"
        " of that range (" +
        named + "); the file keeps them until the game changes them");
}

}  // namespace

Store::Store(std::unique_ptr<StoreBackend> saveBackend) : backend(std::move(saveBackend)) {
    Load();
}

void Store::Load() {
    if (!backend) return;
    std::map<std::string, int64_t> saved;
    if (!backend->LoadAll(saved)) {
        // The file is left untouched: Save writes only changed keys, so whatever
        // could not be read now is still there for a later run.
        Log("store: could not read the saved progress (" + backend->LastError() +
            "); this run starts from the defaults");
        return;
    }
    std::vector<std::string> clamped;
    for (auto& [key, value] : saved) {
        int32_t read = ClampToInt32(value);
        if (read != value) clamped.push_back(key);
        values.emplace(key, read);
    }
    LogClamped(clamped);
    if (!backend->LoadLevels(levels)) {
        // Nothing is lost: the levels kept stay in the file, and new ones are added to them.
        Log("store: could not read the levels played (" + backend->LastError() +
            "); this run's board and statistics start empty");
        levels.clear();
    }
}

int32_t Store::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

void Store::SetInt(std::string_view key, int32_t value) {
    auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), value);
    } else if (it->second != value) {
        it->second = value;
    } else {
        return;
    }
    MarkChanged(key);
}

bool Store::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

void Store::DeleteKey(std::string_view key) {
    auto it = values.find(key);
    if (it == values.end()) return;
    values.erase(it);
    MarkChanged(key);
}

void Store::MarkChanged(std::string_view key) {
    if (changedKeys.find(key) == changedKeys.end()) changedKeys.emplace(key);
}

std::vector<StoreChange> Store::PendingChanges() const {
    std::vector<StoreChange> changes;
    changes.reserve(changedKeys.size());
    for (const std::string& key : changedKeys) {
        auto it = values.find(key);
        std::optional<int32_t> value;
        if (it != values.end()) value = it->second;
        changes.push_back({key, value});
    }
    return changes;
}

void Store::Save() {
    if (inFrame) {
        saveAsked = true;
        return;
    }
    // Outside a frame (quitting, the window losing focus) there may be no later chance.
    Write();
}

void Store::BeginFrame() { inFrame = true; }

void Store::EndFrame(double seconds) {
    inFrame = false;
    now = seconds;
    if (!saveAsked && !failing) return;
    if (failing && now < retryAt) return;  // what was asked waits in changedKeys
    saveAsked = false;
    Write();
}

void Store::Write() {
    if (changedKeys.empty() && unsavedLevels == 0) return;
    std::vector<LevelRecord> newLevels(levels.end() - static_cast<std::ptrdiff_t>(unsavedLevels),
                                       levels.end());
    if (backend && !backend->WriteSave(PendingChanges(), newLevels)) {
        if (!failing) {
            Log("store: could not save " + std::to_string(changedKeys.size() + unsavedLevels) +
                " changed values (" + backend->LastError() +
                "); they are kept and tried again every second until it works");
        }
        failing = true;
        retryAt = now + kRetrySeconds;
        return;
    }
    if (failing) Log("store: saving works again; every change so far is saved");
    failing = false;
    changedKeys.clear();
    unsavedLevels = 0;
}

bool Store::HasUnsavedChanges() const { return !changedKeys.empty() || unsavedLevels > 0; }

const std::map<std::string, int32_t, std::less<>>& Store::Values() const { return values; }

void Store::AddLevel(LevelRecord record) {
    if (record.playedAt == 0) record.playedAt = static_cast<int64_t>(std::time(nullptr));
    levels.push_back(record);
    ++unsavedLevels;
}

const std::vector<LevelRecord>& Store::Levels() const { return levels; }

}  // namespace engine
