/*
 * Turns the game's calls into named events and keeps each in two places: the run's record and, if
 * a file is set, a line of JSON. The event methods all go through Report, which hands the finished
 * line to WriteLine. Events are taken whether or not the SDK is initialised; Update only decides
 * when that state turns and its listeners are called. Configure drops the listeners, so they have
 * to be added after it.
 */
#include "platform/publisher_sdk.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>

#include "engine/engine.h"
#include "engine/log.h"

namespace platform {

PublisherSdk& PublisherSdk::Get() {
    static PublisherSdk sdk;
    return sdk;
}

void PublisherSdk::Configure(const Settings& newSettings) {
    settings = newSettings;
    // WriteLine opens a file only when none is open, so without this events would go on into the
    // earlier settings' file.
    eventLines.Close();
    initialized = false;
    OnInitialized.RemoveAllListeners();
}

void PublisherSdk::Update(double unscaledTime) {
    if (initialized || settings.neverInitialize || unscaledTime < settings.initDelay) return;
    // Set before the listeners run, so that they see IsInitialized() true, and so that later
    // frames return early.
    initialized = true;
    OnInitialized.Invoke();
}

void PublisherSdk::Report(const std::string& name, std::optional<engine::RecordedValue> value,
                          const std::string& designEvent) {
    std::vector<engine::RecordedField> fields;
    nlohmann::json line = {{"name", name}};
    if (!designEvent.empty()) {
        fields.push_back({"event", designEvent});
        line["event"] = designEvent;
    }
    if (value) {
        fields.push_back({"value", *value});
        line["value"] = std::visit([](const auto& v) { return nlohmann::json(v); }, *value);
    }
    engine::GameEvents().Add("sdk", name, fields);
    WriteLine(line.dump());
}

void PublisherSdk::WriteLine(const std::string& line) {
    if (settings.eventsFile.empty()) return;
    bool ready =
        eventLines.IsOpen() || eventLines.Open(settings.eventsFile, settings.eventsFileCapBytes);
    if (ready && eventLines.Append(line)) return;
    // errno is read before Log and Close, which could change it.
    std::string problem = ready ? std::strerror(errno) : eventLines.Problem();
    engine::Log("sdk: cannot append to " + settings.eventsFile + " (" + problem +
                "); events are not kept");
    eventLines.Close();
    // An empty name makes later calls return at once: a failure is logged once, not with every
    // event, until Configure sets a file again.
    settings.eventsFile.clear();
}

void PublisherSdk::GameplayStarted() { Report("gameplay_started"); }
void PublisherSdk::LevelStarted(int level) { Report("level_started", int64_t{level}); }
void PublisherSdk::LevelCompleted() { Report("level_completed"); }
void PublisherSdk::TutorialStepStarted(int step) { Report("tutorial_step_started", int64_t{step}); }
void PublisherSdk::TutorialStepCompleted() { Report("tutorial_step_completed"); }
void PublisherSdk::DesignEvent(std::string_view eventName, float value) {
    Report("design", double{value}, std::string(eventName));
}

}  // namespace platform
