#include "engine/store.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/log.h"

namespace engine {

namespace {

int32_t ClampToInt32(int64_t value) {
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t highest = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(value, lowest, highest));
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
    for (auto& [key, value] : saved) values.emplace(key, ClampToInt32(value));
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
    if (changedKeys.empty()) return;
    if (backend && !backend->WriteChanges(PendingChanges())) {
        Log("store: could not save " + std::to_string(changedKeys.size()) + " changed values (" +
            backend->LastError() + "); they are kept and the next save tries again");
        return;
    }
    changedKeys.clear();
}

bool Store::HasUnsavedChanges() const { return !changedKeys.empty(); }

const std::map<std::string, int32_t, std::less<>>& Store::Values() const { return values; }

}  // namespace engine
