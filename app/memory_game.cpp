/*
 * Prepares a world in a fixed order: managers of an earlier game are dropped first, and the main
 * scene loads last, once the store, the SDK and the scene list are in place.
 */
#include "app/memory_game.h"

#include <memory>

#include "engine/store.h"
#include "game/scenes/manager_slots.h"
#include "game/scenes/scene_list.h"
#include "platform/haptics.h"
#include "platform/publisher_sdk.h"

namespace app {

void StartMemoryGame(engine::Engine& world) {
    numhop::ForgetManagers();
    world.SetStore(std::make_unique<engine::Store>(nullptr));
    platform::PublisherSdk::Get().Configure({});
    world.AddFrameCallback(
        [&world] { platform::PublisherSdk::Get().Update(world.time.unscaledTime); });
    platform::Haptics::Get().SetEnabled(true);
    numhop::RegisterScenes(world.scenes);
    world.scenes.LoadSceneNow(numhop::MAIN_SCENE_INDEX);
}

}  // namespace app
