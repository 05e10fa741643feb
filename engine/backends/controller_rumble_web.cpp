#include <emscripten.h>

#include "engine/backends/controller_rumble.h"

namespace engine {

namespace {

// A phone's vibration motor through the page, where the browser offers one (most Android
// browsers; not iOS, nor desktops). It knows only on and off: the impulses differ in length.
class PageVibration : public Rumble {
public:
    void Play(float strength, int milliseconds) override {
        if (strength <= 0.0f || milliseconds <= 0) return;
        EM_ASM(
            {
                if (typeof navigator != "undefined" && navigator.vibrate) navigator.vibrate($0);
            },
            milliseconds);
    }
    bool CanEverPlay() const override {
        return EM_ASM_INT({ return typeof navigator != "undefined" && !!navigator.vibrate; }) != 0;
    }
};

}  // namespace

std::unique_ptr<Rumble> CreateControllerRumble() { return std::make_unique<PageVibration>(); }

}  // namespace engine
