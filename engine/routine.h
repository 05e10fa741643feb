// Timed routines: C++20 coroutines started on a behaviour.
//
//   Routine Blink() {
//       co_await WaitForSeconds{0.25f};   // game seconds: stands still at time scale 0
//       co_await NextFrame{};
//       co_await EndOfFrame{};            // after every frame hook and routine of this frame
//       co_await WaitUntil{[&] { return ready; }};
//   }
//
// A routine runs at once up to its first wait, and resumes on later frames. It ends when
// it returns, when it is stopped, or when its behaviour is disabled or destroyed. Anything
// it holds across a wait should be re-checked after the wait.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>

namespace engine {

using RoutineId = int64_t;

struct RoutineWait {
    enum class Kind { None, Seconds, NextFrame, EndOfFrame, Until };
    Kind kind = Kind::None;
    double resumeAt = 0.0;  ///< game time, for Seconds
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = nullptr; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }
    /// Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle;
        handle = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

/// Waits the given game seconds (scaled time).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits until the routines of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {RoutineWait::Kind::NextFrame, 0.0, {}};
    }
    void await_resume() const noexcept {}
};

/// Waits until the end of this frame, after every frame hook and routine.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {RoutineWait::Kind::EndOfFrame, 0.0, {}};
    }
    void await_resume() const noexcept {}
};

/// Waits until the condition holds; checked at once, then once a frame.
///
/// The condition must be trivially destructible: capture references, pointers and plain
/// values, not shared pointers or strings. GCC 12 destroys temporaries of a co_await
/// expression twice, which is harmless only for such types.
template <class Condition>
struct WaitUntil {
    static_assert(std::is_trivially_destructible_v<Condition>,
                  "WaitUntil: capture only references, pointers and plain values");
    Condition condition;
    bool await_ready() { return condition(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = {RoutineWait::Kind::Until, 0.0, condition};
    }
    void await_resume() const noexcept {}
};
template <class Condition>
WaitUntil(Condition) -> WaitUntil<Condition>;

}  // namespace engine
