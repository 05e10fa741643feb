// A small world for engine tests: one engine with one loaded scene, and a behaviour that
// writes every hook it gets into a shared log as "ObjectName.Hook".
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"

namespace enginetest {

using Log = std::vector<std::string>;

class Recorder : public engine::Cloneable<Recorder, engine::Behaviour> {
public:
    explicit Recorder(Log* log) : log(log) {}

    Log* log;
    /// A plain setting, so that copies made by Instantiate can be told apart from defaults.
    int setting = 0;
    /// Runs after each hook is logged: tests act from inside the frame through it.
    std::function<void(Recorder&, std::string_view hook)> react;

    void Write(std::string_view what) { log->push_back(Owner()->name + "." + std::string(what)); }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnTap() override { Note("OnTap"); }

private:
    void Note(std::string_view hook) {
        Write(hook);
        if (react) react(*this, hook);
    }
};

/// Waits once, then writes `what` through the recorder: shows when a wait is over.
template <class Wait>
engine::Routine WriteAfter(Recorder& recorder, Wait wait, std::string what) {
    co_await wait;
    recorder.Write(what);
}

class EngineWorld : public ::testing::Test {
protected:
    /// Exact in binary, so game clocks add up without rounding.
    static constexpr float FRAME = 1.0f / 16;
    static constexpr int STAGE = 0;

    EngineWorld() {
        engine::SetLogEcho(false);
        world.scenes.Register(STAGE, "Stage", [](engine::Scene&) {});
        stage = world.scenes.LoadSceneNow(STAGE);
    }

    engine::SceneObject* Make(std::string name, engine::SceneObject* parent = nullptr) {
        return world.CreateObject(std::move(name), parent);
    }
    Recorder* Record(engine::SceneObject* object) { return object->AddComponent<Recorder>(&log); }
    Recorder* MakeRecorded(std::string name, engine::SceneObject* parent = nullptr) {
        return Record(Make(std::move(name), parent));
    }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) world.RunFrame(FRAME);
    }
    /// What was logged since the last call, so each check sees only the step before it.
    Log Take() {
        Log taken;
        taken.swap(log);
        return taken;
    }

    // Before the engine: shutting the engine down still writes hooks here.
    Log log;
    engine::Engine world;
    engine::Scene* stage = nullptr;
};

}  // namespace enginetest
