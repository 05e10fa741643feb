// Loads the game scene at start and replaces it with a fresh one for every level; listens
// for the publisher SDK, whose readiness lets the first level start.
#pragma once

#include <memory>

#include "engine/event.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "game/core/game_types.h"
#include "game/core/singleton.h"

namespace numhop {

class MainManager : public engine::Cloneable<MainManager, Singleton<MainManager>> {
public:
    GameSceneType defaultGameScene = GameSceneType::GAME;
    /// The game scene last made active; 0 before the first.
    int currentGameSceneType = 0;

    void Awake() override;
    void OnDisable() override;

    void OnSDKInitialized();
    /// Covers the screen, unloads the game scene, loads a fresh one and uncovers it.
    void LoadScene(GameSceneType sceneType);
    /// Null when that scene is not loaded.
    std::shared_ptr<engine::AsyncOperation> UnloadGameScene(int sceneType);

private:
    void ScenesInitialization();
    engine::Routine LoadGameScene(GameSceneType sceneType);
    engine::Routine ChangeGameScene(GameSceneType newSceneType);

    engine::ListenerId sdkListener = 0;
};

}  // namespace numhop
