/*
 * Logs each requested impulse as a game event and, while the switch is on, sends its strength and
 * length to the engine's rumble.
 */
#include "platform/haptics.h"

#include "engine/engine.h"

namespace platform {

namespace {
const char* HapticName(HapticType type) {
    switch (type) {
        case HapticType::SUCCESS:
            return "success";
        case HapticType::LIGHT:
            return "light";
        case HapticType::MEDIUM:
            return "medium";
    }
    return "medium";
}
}  // namespace

Haptics& Haptics::Get() {
    static Haptics haptics;
    return haptics;
}

// Three impulses a hand can tell apart: a long strong one for success, short ones for taps.
Haptics::Pulse Haptics::PulseOf(HapticType type) {
    switch (type) {
        case HapticType::SUCCESS:
            return {0.9f, 220};
        case HapticType::LIGHT:
            return {0.25f, 40};
        case HapticType::MEDIUM:
            return {0.55f, 70};
    }
    // Reached only by a value outside the enum, which rumbles like MEDIUM, the name HapticName
    // gives it too.
    return {0.55f, 70};
}

bool Haptics::IsAvailable() { return engine::Engine::Current().GetRumble().CanEverPlay(); }

void Haptics::Play(HapticType type) {
    // Logged before the switch is checked, so a request made while haptics are off is recorded
    // too; "felt" holds the switch's state, not whether a controller rumbled.
    engine::GameEvents().Add("haptic", HapticName(type), {{"felt", enabled}});
    if (!enabled) return;
    Pulse pulse = PulseOf(type);
    engine::Engine::Current().GetRumble().Play(pulse.strength, pulse.milliseconds);
}

}  // namespace platform
