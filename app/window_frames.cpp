#include "app/window_frames.h"

#include "app/headless_runner.h"
#include "app/record_replay.h"

namespace app {

int PlayWindowFrames(engine::Engine& world, WindowedLoop& loop, const Options& options,
                     const ScriptParse& script, const std::function<int()>& finish) {
    if (PlaysScript(options)) {
        world.input.ignoresHover = true;
        HeadlessRunner runner(world, options.frames,
                              [&loop] { return loop.RunFrame(HEADLESS_FRAME_TIME); });
        runner.Run(script.steps);
    } else {
        // A recording's frames are those of a script, so its replay gets the same frames.
        float seconds = options.recordPath.empty() ? 0.0f : HEADLESS_FRAME_TIME;
        while (loop.RunFrame(seconds))
            if (options.frames >= 0 && world.time.frameCount >= options.frames) break;
    }
    return finish();
}

}  // namespace app
