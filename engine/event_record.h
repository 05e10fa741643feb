// What happened in a run, for the headless report: SDK events, impulses, sounds, scenes and the
// leaderboard. A run without a report keeps only the last ones, so long play does not grow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using RecordedValue = std::variant<bool, int64_t, double, std::string>;

struct RecordedField {
    std::string key;
    RecordedValue value;
};

struct RecordedEvent {
    int64_t frame = 0;
    std::string kind;  ///< "sdk", "haptic", "sound", "scene", "leaderboard", "focus"
    std::string name;
    std::vector<RecordedField> fields;  ///< "value" and whatever else the kind carries
};

class EventRecord {
public:
    void Add(std::string kind, std::string name, std::vector<RecordedField> fields = {});
    /// In order: every event, or the last ones only after KeepLast.
    const std::vector<RecordedEvent>& Events() const { return events; }
    /// Keeps at least the last `count` events, and no more than twice that; 0 keeps every
    /// event (the default: a report needs them all).
    void KeepLast(size_t count);

private:
    void DropOld();

    std::vector<RecordedEvent> events;
    size_t kept = 0;
};

/// The running engine's record.
EventRecord& GameEvents();

}  // namespace engine
