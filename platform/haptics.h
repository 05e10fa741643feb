// Stand-in for the haptics package: three impulses and one global switch.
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

private:
    bool enabled = true;
};

}  // namespace platform
