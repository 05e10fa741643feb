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

void Haptics::Play(HapticType type) {
    engine::GameEvents().Add("haptic", HapticName(type), {{"felt", enabled}});
}

}  // namespace platform
