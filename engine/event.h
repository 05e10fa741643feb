// Events with listeners: the scene binds a listener, or code attaches one at run time.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = int;

template <class... Args>
class Event {
public:
    /// Returns the id that RemoveListener takes.
    ListenerId AddListener(std::function<void(Args...)> listener) {
        listeners.push_back({++lastId, std::move(listener)});
        return lastId;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners.size()); }

    /// Calls every listener in the order they were added. A listener may add or remove
    /// listeners: those added run from the next raise on.
    void Invoke(Args... args) {
        std::vector<Entry> snapshot = listeners;
        for (auto& entry : snapshot)
            if (IsListening(entry.id)) entry.call(args...);
    }

private:
    struct Entry {
        ListenerId id;
        std::function<void(Args...)> call;
    };
    bool IsListening(ListenerId id) const {
        for (const auto& e : listeners)
            if (e.id == id) return true;
        return false;
    }
    std::vector<Entry> listeners;
    ListenerId lastId = 0;
};

}  // namespace engine
