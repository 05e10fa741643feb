#include "app/window_frames.h"

#include "app/headless_runner.h"

namespace app {

int PlayWindowFrames(engine::Engine& world, WindowedLoop& loop, const Options& options,
                     RunTools* tools, const std::function<int()>& finish) {
    if (tools && tools->StartSteps(world, [&loop] { return loop.RunFrame(HEADLESS_FRAME_TIME); })) {
        world.input.ignoresHover = true;
        while (tools->PlayStepFrame()) {
        }
    } else {
        // A recording's frames are those of a script, so its replay gets the same frames.
        float seconds = options.recordPath.empty() ? 0.0f : HEADLESS_FRAME_TIME;
        while (loop.RunFrame(seconds))
            if (options.frames >= 0 && world.time.frameCount >= options.frames) break;
    }
    return finish();
}

}  // namespace app
