// A loaded game scene on its own, for tests of the board: the nine cells, the player over
// (1, 1) and the level's managers, with no main scene around it. The game manager does not
// wait for the publisher SDK, so no level starts by itself: tests lay the cards they need.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "game/board/level_manager.h"
#include "game/board/numbers_instantiator.h"
#include "game/board/player_manager.h"
#include "game/board/waypoint.h"
#include "game/core/game_types.h"
#include "game/flow/game_manager.h"
#include "game/flow/inventory_manager.h"
#include "game/flow/main_manager.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/manager_slots.h"
#include "game/services/audio_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/publisher_sdk.h"

namespace boardtest {

constexpr int GAME = static_cast<int>(numhop::GameSceneType::GAME);

class BoardWorld : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60;
    /// Enough frames for any hop and slide to settle.
    static constexpr int SETTLE_FRAMES = 600;

    BoardWorld() {
        engine::SetLogEcho(false);
        numhop::ForgetManagers();
        platform::PublisherSdk::Settings never;
        never.neverInitialize = true;
        platform::PublisherSdk::Get().Configure(never);

        world.scenes.Register(GAME, "GameScene", numhop::BuildGameScene);
        engine::Scene* scene = world.scenes.LoadSceneNow(GAME);
        world.scenes.SetActiveScene(scene);
        world.RunFrame(FRAME);  // start hooks: the player draws its number
        level = numhop::LevelManager::instance.Get();
        player = numhop::PlayerManager::instance.Get();
        numbers = numhop::NumbersInstantiator::instance.Get();
        game = numhop::GameManager::instance.Get();
        game->StopAllRoutines();
    }

    numhop::Waypoint* Cell(int x, int y) const {
        numhop::Waypoint* cell = level->FindWaypoint(x, y);
        if (!cell) ADD_FAILURE() << "no cell " << x << " " << y;
        return cell;
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) world.RunFrame(FRAME);
    }
    /// Runs until no hop, slide or routine is under way.
    void Settle() {
        for (int i = 0; i < SETTLE_FRAMES && !world.IsIdle(); ++i) world.RunFrame(FRAME);
        ASSERT_TRUE(world.IsIdle()) << BusyNames();
    }
    std::string BusyNames() const {
        std::string names = "routines " + std::to_string(world.RoutineCount()) + ":";
        for (engine::SceneObject* root : world.scenes.Roots(engine::SceneManager::Kept::Include))
            for (auto* b : root->GetComponentsInChildren<engine::Behaviour>())
                if (b->IsActiveAndEnabled() && b->IsBusy())
                    names += " " + b->Owner()->name + "/" + typeid(*b).name();
        return names;
    }

    /// Gives a cell a card of this sign and number, drawn as play would draw it.
    /// Multiply and divide cards carry 2 whatever `number` says.
    void Lay(int x, int y, numhop::SIGN sign, int number) {
        bool drawn = sign == numhop::SIGN::PLUS || sign == numhop::SIGN::MINUS;
        if (drawn) world.random.FeedIntegers({number});
        level->CreateNumber(Cell(x, y), sign, true);
    }

    /// Cards from left to right, top to bottom: "+11" on every cell but the player's.
    void LayNumberedBoard() {
        int number = 11;
        for (const auto& cell : level->waypoints) {
            if (!cell->HasSameCoordinates(player->X, player->Y))
                Lay(cell->X, cell->Y, numhop::SIGN::PLUS, number);
            ++number;
        }
    }

    static std::string Shown(const engine::SceneObject& target) {
        return numhop::NumbersInstantiator::ReadDisplay(target);
    }
    std::string Shown(int x, int y) const { return Shown(*Cell(x, y)->Owner()); }
    int Displays(int x, int y) const { return Cell(x, y)->Owner()->ChildCount(); }

    /// The player's number hops to (x, y) through that cell's tap handler.
    void Tap(int x, int y) { Cell(x, y)->OnTap(); }

    engine::Engine world{7};
    numhop::LevelManager* level = nullptr;
    numhop::PlayerManager* player = nullptr;
    numhop::NumbersInstantiator* numbers = nullptr;
    numhop::GameManager* game = nullptr;
};

}  // namespace boardtest
