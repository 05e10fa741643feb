// The game as the program runs it, headless: the main scene loaded first, the game scene
// loaded beside it, and the publisher SDK stand-in ticked once a frame. Every save of the
// store lands in `disk` and in the run's record as a "save" event naming the keys written,
// so a test can tell a value that was flushed from one that was only set.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "engine/ui/canvas_group.h"
#include "game/board/level_manager.h"
#include "game/board/numbers_instantiator.h"
#include "game/board/player_manager.h"
#include "game/board/waypoint.h"
#include "game/core/game_types.h"
#include "game/flow/game_manager.h"
#include "game/flow/inventory_manager.h"
#include "game/flow/loading_screen_manager.h"
#include "game/flow/main_manager.h"
#include "game/flow/player.h"
#include "game/flow/ui_upgrade_manager.h"
#include "game/scenes/manager_slots.h"
#include "game/scenes/scene_list.h"
#include "game/services/audio_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/haptics.h"
#include "platform/publisher_sdk.h"

namespace flowtest {

constexpr int GAME = static_cast<int>(numhop::GameSceneType::GAME);

/// A save folder in memory that writes each save into the run's record.
class RecordedDisk : public engine::StoreBackend {
public:
    explicit RecordedDisk(std::map<std::string, int64_t>& disk) : disk(disk) {}

    bool LoadAll(std::map<std::string, int64_t>& out) override {
        out = disk;
        return true;
    }
    bool WriteChanges(const std::vector<engine::StoreChange>& changes) override {
        std::string keys;
        for (const engine::StoreChange& change : changes) {
            if (change.value)
                disk[change.key] = *change.value;
            else
                disk.erase(change.key);
            keys += (keys.empty() ? "" : ",") + change.key;
        }
        engine::GameEvents().Add("save", keys);
        return true;
    }

private:
    std::map<std::string, int64_t>& disk;
};

/// One recorded event as "kind name key=value ...", fields in their order.
inline std::string Describe(const engine::RecordedEvent& event) {
    std::string text = event.kind + " " + event.name;
    for (const engine::RecordedField& field : event.fields) {
        text += " " + field.key + "=";
        std::visit(
            [&text](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, bool>)
                    text += v ? "true" : "false";
                else if constexpr (std::is_same_v<V, std::string>)
                    text += v;
                else if constexpr (std::is_same_v<V, double>)
                    text += std::to_string(static_cast<int64_t>(v));  // whole values only
                else
                    text += std::to_string(v);
            },
            field.value);
    }
    return text;
}

class FlowWorld : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60;
    /// More frames than the loading bar needs to fill (0.4 x 0.02 a frame: 125).
    static constexpr int LOADING_FRAMES = 200;

    FlowWorld() {
        engine::SetLogEcho(false);
        numhop::ForgetManagers();
        platform::Haptics::Get().SetEnabled(true);
        numhop::RegisterScenes(world.scenes);
        world.AddFrameCallback([this] { Sdk().Update(world.time.unscaledTime); });
    }

    static platform::PublisherSdk& Sdk() { return platform::PublisherSdk::Get(); }
    /// The SDK stand-in's settings: ready after `seconds` of unscaled time, or never.
    static platform::PublisherSdk::Settings SdkReadyAfter(double seconds) {
        platform::PublisherSdk::Settings settings;
        settings.initDelay = seconds;
        return settings;
    }
    static platform::PublisherSdk::Settings SdkNever() {
        platform::PublisherSdk::Settings settings;
        settings.neverInitialize = true;
        return settings;
    }

    /// Opens `disk` as the store and loads the main scene, as the program starts. The SDK
    /// turns ready after `sdk.initDelay` unscaled seconds, or never.
    void Boot(const platform::PublisherSdk::Settings& sdk) {
        Sdk().Configure(sdk);
        LoadMainScene();
    }
    void LoadMainScene() {
        world.SetStore(std::make_unique<engine::Store>(std::make_unique<RecordedDisk>(disk)));
        world.scenes.LoadSceneNow(numhop::MAIN_SCENE_INDEX);
    }
    /// Boots with the SDK ready at once and runs until the first level has laid its cards,
    /// the loading screen has gone and the black cover under it has begun to fade, as the
    /// player first sees the board.
    void BootToLevel() {
        Boot(SdkReadyAfter(0.0));
        RunUntilLevelStarted();
        for (int i = 0; i < LOADING_FRAMES && (!Loading()->hidden || CoverBlocks()); ++i)
            world.RunFrame(FRAME);
        ASSERT_TRUE(Loading()->hidden);
        ASSERT_FALSE(CoverBlocks());
    }
    /// Whether the HUD's black cover stops taps.
    bool CoverBlocks() const {
        return Hud()->blackScreenFading->GetComponent<engine::CanvasGroup>()->blocksRaycasts;
    }
    void RunUntilLevelStarted() {
        size_t before = Count("sdk level_started");
        for (int i = 0; i < LOADING_FRAMES && Count("sdk level_started") == before; ++i)
            world.RunFrame(FRAME);
        ASSERT_GT(Count("sdk level_started"), before) << "the level did not start";
    }
    void RunFrames(int count, float seconds = FRAME) {
        for (int i = 0; i < count; ++i) world.RunFrame(seconds);
    }

    /// Where the record stands: events after it are what a step did.
    size_t Mark() const { return world.events.Events().size(); }
    /// Mark() after flushing what earlier steps wrote without saving (the setting toggles
    /// do), so that each later save names only the keys the step wrote.
    size_t MarkSaved() {
        world.GetStore().Save();
        return Mark();
    }
    /// The events since `mark` whose kind is one of `kinds`, described.
    std::vector<std::string> Since(size_t mark, const std::vector<std::string>& kinds) const {
        std::vector<std::string> found;
        const auto& events = world.events.Events();
        for (size_t i = mark; i < events.size(); ++i)
            for (const std::string& kind : kinds)
                if (events[i].kind == kind) found.push_back(Describe(events[i]));
        return found;
    }
    /// How many recorded events begin with `prefix` ("sdk level_started").
    size_t Count(const std::string& prefix) const {
        size_t count = 0;
        for (const auto& event : world.events.Events())
            if (Describe(event).rfind(prefix, 0) == 0) ++count;
        return count;
    }

    numhop::UIManager* Hud() const { return numhop::UIManager::instance.Get(); }
    numhop::UIUpgradeManager* Upgrades() const { return Hud()->uiUpgradeManager.Get(); }
    numhop::InventoryManager* Inventory() const { return numhop::InventoryManager::instance.Get(); }
    numhop::GameManager* Game() const { return numhop::GameManager::instance.Get(); }
    numhop::LevelManager* Level() const { return numhop::LevelManager::instance.Get(); }
    numhop::LoadingScreenManager* Loading() const {
        return numhop::LoadingScreenManager::instance.Get();
    }
    int Gold() const { return Inventory()->GetResourceAmmount(numhop::ResourceType::GOLD); }
    /// What the store holds under `key`, -1 when absent.
    int Stored(const std::string& key) { return world.GetStore().GetInt(key, -1); }
    static std::string TextOf(const engine::Ref<engine::Text>& field) { return field->text; }

    // Before the engine: the store's backend writes to it until the engine goes.
    std::map<std::string, int64_t> disk;
    engine::Engine world{7};
};

}  // namespace flowtest
