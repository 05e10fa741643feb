#include "app/window_frames.h"

#include "app/headless_runner.h"

namespace app {

int PlayWindowFrames(engine::Engine& world, WindowedLoop& loop, const Options& options,
                     const ScriptParse& script, const std::function<int()>& finish) {
    if (!options.scriptPath.empty()) {
        HeadlessRunner runner(world, options.frames,
                              [&loop] { return loop.RunFrame(HEADLESS_FRAME_TIME); });
        runner.Run(script.steps);
    } else {
        while (loop.RunFrame(0.0f))
            if (options.frames >= 0 && world.time.frameCount >= options.frames) break;
    }
    return finish();
}

}  // namespace app
