#include "engine/backends/controller_rumble.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "engine/log.h"

namespace engine {

namespace {

constexpr float MOTOR_FULL = 65535.0f;

// Light impulses buzz the small high-frequency motor; the heavy low-frequency one joins
// as the strength grows, so the three impulses feel different, not only louder.
Uint16 HighMotor(float strength) { return static_cast<Uint16>(strength * MOTOR_FULL); }
Uint16 LowMotor(float strength) { return static_cast<Uint16>(strength * strength * MOTOR_FULL); }

class ControllerRumble : public Rumble {
public:
    ControllerRumble() {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            Log(std::string("haptics: game controllers are not available (") + SDL_GetError() +
                "); the game plays on without rumble");
            return;
        }
        started = true;
        FindController();
        SDL_AddEventWatch(WatchDevices, this);
    }

    ~ControllerRumble() override {
        if (!started) return;
        SDL_DelEventWatch(WatchDevices, this);
        if (controller) SDL_GameControllerClose(controller);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    void Play(float strength, int milliseconds) override {
        if (!started || milliseconds <= 0) return;
        if (devicesChanged.exchange(false)) FindController();
        if (!controller) return;
        strength = std::clamp(strength, 0.0f, 1.0f);
        // A controller without motors refuses; that is no error worth a line.
        SDL_GameControllerRumble(controller, LowMotor(strength), HighMotor(strength),
                                 static_cast<Uint32>(milliseconds));
    }

private:
    // SDL may call this from another thread, so it only raises a flag for the next Play.
    static int WatchDevices(void* self, SDL_Event* event) {
        if (event->type == SDL_CONTROLLERDEVICEADDED || event->type == SDL_CONTROLLERDEVICEREMOVED)
            static_cast<ControllerRumble*>(self)->devicesChanged = true;
        return 0;
    }

    void FindController() {
        if (controller && SDL_GameControllerGetAttached(controller)) return;
        if (controller) SDL_GameControllerClose(controller);
        controller = nullptr;
        for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i)
            if (SDL_IsGameController(i)) controller = SDL_GameControllerOpen(i);
    }

    bool started = false;
    std::atomic<bool> devicesChanged{false};
    SDL_GameController* controller = nullptr;
};

}  // namespace

std::unique_ptr<Rumble> CreateControllerRumble() { return std::make_unique<ControllerRumble>(); }

}  // namespace engine
