// Stand-in for the publisher's SDK: it turns initialised a little after start, and takes the
// game's level, tutorial and design events. Each event goes into the run's record and, as
// one JSON line, into events.jsonl in the save folder, which keeps one previous generation
// (events.jsonl.1) past EVENTS_FILE_CAP_BYTES.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/event.h"
#include "engine/event_record.h"
#include "engine/line_file.h"

namespace platform {

/// About 1,500 levels of events.
constexpr int64_t EVENTS_FILE_CAP_BYTES = 1024 * 1024;

class PublisherSdk {
public:
    struct Settings {
        double initDelay = 0.5;  ///< unscaled seconds from start until initialised
        bool neverInitialize = false;
        std::string eventsFile;  ///< "" writes no file
        int64_t eventsFileCapBytes = EVENTS_FILE_CAP_BYTES;
    };

    /// The one SDK of the process.
    static PublisherSdk& Get();
    /// Starts afresh with these settings: not initialised, no listeners.
    void Configure(const Settings& settings);

    bool IsInitialized() const { return initialized; }
    /// Raised once, on the main thread, when the SDK becomes initialised.
    engine::Event<> OnInitialized;
    /// Checks the clock; called once a frame with the unscaled time since start.
    void Update(double unscaledTime);

    void GameplayStarted();
    void LevelStarted(int level);
    void LevelCompleted();
    void TutorialStepStarted(int step);
    void TutorialStepCompleted();
    void DesignEvent(std::string_view eventName, float value);

private:
    /// A design event also carries its own name under "event".
    void Report(const std::string& name, std::optional<engine::RecordedValue> value = {},
                const std::string& designEvent = "");

    void WriteLine(const std::string& line);

    Settings settings;
    engine::LineFile eventLines;  ///< opened with the first event
    bool initialized = false;
};

}  // namespace platform
