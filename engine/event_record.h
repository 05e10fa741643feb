// What happened in a run, for the headless report: SDK events, impulses, sounds, scenes.
#pragma once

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
    std::string kind;  ///< "sdk", "haptic", "sound", "scene"
    std::string name;
    std::vector<RecordedField> fields;  ///< "value" and whatever else the kind carries
};

class EventRecord {
public:
    void Add(std::string kind, std::string name, std::vector<RecordedField> fields = {});
    const std::vector<RecordedEvent>& Events() const { return events; }

private:
    std::vector<RecordedEvent> events;
};

/// The running engine's record.
EventRecord& GameEvents();

}  // namespace engine
