#include "engine/time.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine {

void Time::BeginFrame(float realSeconds) {
    unscaledDeltaTime = std::clamp(realSeconds, 0.0f, MAX_DELTA_TIME);
    deltaTime = unscaledDeltaTime * timeScale;
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
    ++frameCount;
}

Time& GameTime() { return Engine::Current().time; }

}  // namespace engine
