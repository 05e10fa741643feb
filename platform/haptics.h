// Stand-in for the haptics package: three impulses and one global switch. A felt impulse
// rumbles a game controller, when one is connected.
#pragma once

namespace platform {

enum class HapticType { SUCCESS, LIGHT, MEDIUM };

class Haptics {
public:
    static Haptics& Get();
    /// Asks for an impulse; felt only while haptics are on.
    void Play(HapticType type);
    void SetEnabled(bool on) { enabled = on; }
    bool IsEnabled() const { return enabled; }
    /// False where no impulse can be felt at all (a browser without vibration): the
    /// settings then leave their switch out.
    static bool IsAvailable();

    /// How strong and how long each impulse rumbles a game controller.
    struct Pulse {
        float strength;
        int milliseconds;
    };
    static Pulse PulseOf(HapticType type);

private:
    bool enabled = true;
};

}  // namespace platform
