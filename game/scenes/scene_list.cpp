/*
 * Pairs each scene's index and name with its builder, passed as a function and not called here.
 */
#include "game/scenes/scene_list.h"

#include "game/core/game_types.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/main_scene.h"

namespace numhop {

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register(MAIN_SCENE_INDEX, MAIN_SCENE_NAME, BuildMainScene);
    scenes.Register(static_cast<int>(GameSceneType::GAME), GAME_SCENE_NAME, BuildGameScene);
}

}  // namespace numhop
