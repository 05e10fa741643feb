/*
 * Play starts a countdown that Update runs down in unscaled time, setting x to the rest position
 * plus a fading sine.
 */
#include "game/ui/shake.h"

#include <cmath>

#include "engine/scene_object.h"
#include "engine/time.h"

namespace numhop {

namespace {
constexpr float TWO_PI = 6.2831853f;
}  // namespace

float Shake::OffsetAt(float elapsed) const {
    if (elapsed <= 0.0f || elapsed >= duration) return 0.0f;
    float fraction = elapsed / duration;
    // With the defaults, 0.01875 s in, the fraction is 0.0625, the sine 1 and the offset 18 *
    // 0.9375 = 16.875.
    return amplitude * (1.0f - fraction) * std::sin(TWO_PI * frequency * fraction);
}

void Shake::Play() {
    // Mid-shake the object is off its rest position, so reading x again would shift it for good.
    if (!IsShaking()) restX = Owner()->transform.localPosition.x;
    left = duration;
    Owner()->transform.localPosition.x = restX;
}

void Shake::Update() {
    if (!IsShaking()) return;
    left -= engine::GameTime().unscaledDeltaTime;  // the interface moves while time stands
    Owner()->transform.localPosition.x = restX + (IsShaking() ? OffsetAt(duration - left) : 0.0f);
    if (!IsShaking()) left = 0.0f;
}

void Shake::Stop() {
    if (!IsShaking()) return;
    left = 0.0f;
    Owner()->transform.localPosition.x = restX;
}

void Shake::OnDisable() { Stop(); }

}  // namespace numhop
