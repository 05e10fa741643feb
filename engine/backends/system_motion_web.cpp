/*
 * Asks the browser's media query for reduced motion, afresh on every call.
 */
#include <emscripten.h>

#include "engine/backends/system_motion.h"

namespace engine {

bool SystemPrefersReducedMotion() {
    return emscripten_run_script_int(
               "matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0") != 0;
}

}  // namespace engine
