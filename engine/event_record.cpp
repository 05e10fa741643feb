#include "engine/event_record.h"

#include "engine/time.h"

namespace engine {

void EventRecord::Add(std::string kind, std::string eventName, std::vector<RecordedField> fields) {
    events.push_back(
        {GameTime().frameCount, std::move(kind), std::move(eventName), std::move(fields)});
    DropOld();
}

void EventRecord::KeepLast(size_t count) {
    kept = count;
    DropOld();
}

// Dropping half the window at a time keeps the cost of an event constant.
void EventRecord::DropOld() {
    if (kept == 0 || events.size() <= 2 * kept) return;
    events.erase(events.begin(), events.end() - static_cast<std::ptrdiff_t>(kept));
}

}  // namespace engine
