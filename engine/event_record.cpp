#include "engine/event_record.h"

#include "engine/time.h"

namespace engine {

void EventRecord::Add(std::string kind, std::string eventName, std::vector<RecordedField> fields) {
    events.push_back({GameTime().frameCount, std::move(kind), std::move(eventName),
                      std::move(fields)});
}

}  // namespace engine
