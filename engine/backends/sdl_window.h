// The game's window on SDL2, with an OpenGL 3.3 core context.
#pragma once

#include <memory>
#include <string>

#include "engine/platform.h"

namespace engine {

struct WindowSettings {
    std::string title = "NumHop";
    int width = 540;  ///< portrait, in screen coordinates
    int height = 960;
};

/// Opens the window, or returns null with `error` set to one line for the player.
/// A machine without a display is such an error: SDL's offscreen and dummy drivers are
/// refused, since nobody would see the game.
std::unique_ptr<Window> OpenSdlWindow(const WindowSettings& settings, std::string& error);

/// Draws the frame into the window opened above and shows it.
std::unique_ptr<Renderer> CreateGlRenderer(Window& window);

/// Sleeps for the given seconds without spinning.
void SleepSeconds(double seconds);
/// A monotonic clock in seconds.
double ClockSeconds();

}  // namespace engine
