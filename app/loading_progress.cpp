/*
 * Reduces the loading screen's state to one number; after the first frame a missing manager counts
 * as done, an invalid slider as 0.
 */
#include "app/loading_progress.h"

#include "game/flow/loading_screen_manager.h"

namespace app {

float LoadingProgress(const engine::Engine* world) {
    if (!world || world->time.frameCount == 0) return LOADING_NOT_STARTED;
    const numhop::LoadingScreenManager* loading = numhop::LoadingScreenManager::instance.TryGet();
    if (!loading || loading->hidden) return LOADING_DONE;
    return loading->slider.IsValid() ? loading->slider->Value() : 0.0f;
}

}  // namespace app
