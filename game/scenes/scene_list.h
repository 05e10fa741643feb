// The game's scenes by index: the main scene, which lives the whole run, and the game
// scene, loaded afresh for every level.
#pragma once

#include "engine/scene_manager.h"

namespace numhop {

constexpr int MAIN_SCENE_INDEX = 0;
constexpr const char* MAIN_SCENE_NAME = "MainScene";
constexpr const char* GAME_SCENE_NAME = "GameScene";

/// Registers the builder of every scene of the game.
void RegisterScenes(engine::SceneManager& scenes);

}  // namespace numhop
