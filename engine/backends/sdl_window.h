// The game's window on SDL2, with an OpenGL 3.3 core context the renderer draws into.
#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>

#include "engine/backends/controller_input.h"
#include "engine/backends/gl_renderer.h"
#include "engine/platform.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

/// The smallest window the player can drag it to; the interface stays legible at that size.
constexpr int MIN_WINDOW_WIDTH = 270;
constexpr int MIN_WINDOW_HEIGHT = 480;

struct WindowSettings {
    std::string title = "NumHop";
    /// In screen coordinates: on a high-DPI screen the drawable has more pixels than this.
    /// A size larger than the display's usable area shrinks to fit it.
    int width = DEFAULT_SCREEN_WIDTH;
    int height = DEFAULT_SCREEN_HEIGHT;
};

/// A resizable, high-DPI aware window. Input arrives in drawable pixels, origin top left,
/// the same pixels as Size() and DrawableSize().
class SdlWindow : public Window, public GlSurface {
public:
    SdlWindow(SDL_Window* window, void* context)
        : window(window), context(context), windowedSize(WindowSize()) {}
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool PollEvents(Input& input) override;
    /// Returns early when an event arrives; the event stays queued for PollEvents.
    void WaitEvents(double seconds) override;
    /// The drawable size in pixels, what Engine::screenSize holds.
    glm::vec2 Size() const override;
    bool IsMinimized() const override;
    bool TakeFocusLost() override;

    glm::ivec2 DrawableSize() const override;
    void SwapBuffers() override;
    bool ShowPart(glm::ivec4 rect) override;

    /// In screen coordinates, as WindowSettings takes it.
    glm::ivec2 WindowSize() const;
    /// The size the window last had while neither full screen nor maximized, in screen
    /// coordinates: the size worth opening at next time.
    glm::ivec2 WindowedSize() const { return windowedSize; }
    /// True when WindowedSize changed since the last call.
    bool TakeResized();
    /// True when the window system lost what was shown since the last call (the window was
    /// exposed or restored), so the next frame must be drawn even if nothing changed.
    bool TakeExposed();
    /// Between a window and the desktop's full screen.
    void ToggleFullScreen();
    /// Shows or hides the system's mouse pointer over the window (a drawn one may stand in).
    void ShowPointer(bool show);
    /// The icon the desktop shows for the window: `svg` rasterised square at `pixels`.
    /// A drawing that does not rasterise leaves the desktop's own icon, after one line.
    void SetIcon(const std::string& svg, int pixels);
    bool IsFullScreen() const;

private:
    void Handle(const SDL_Event& event, Input& input);
    void HandleWindowEvent(const SDL_Event& event);
    glm::vec2 ToDrawable(int x, int y) const;
    bool CoversItsDisplay() const;
    void CoverTheDisplay();
    void Uncover();
    bool IsOnX() const;
    /// The size the X server gave the window; {0, 0} off X.
    glm::ivec2 SizeOnX() const;

    SDL_Window* window;
    void* context;
    bool quit = false;
    bool focusLost = false;
    bool resized = false;
    bool exposed = false;
    bool pointerShown = true;
    glm::ivec2 windowedSize;
    /// Full screen with no window manager: the window itself covers the display.
    bool coversByItself = false;
    glm::ivec2 uncoveredAt{0};  ///< where the window stood before it covered the display
    ControllerInput controllers;
};

/// Opens the window, or returns null with `error` set to one line for the player.
/// A machine without a display is such an error: SDL's offscreen and dummy drivers are
/// refused, since nobody would see the game.
std::unique_ptr<SdlWindow> OpenSdlWindow(const WindowSettings& settings, std::string& error);
/// Connects to the display, which takes a while: the first step of OpenSdlWindow, offered
/// on its own so that other start-up work can run meanwhile. False, with `error` set to one
/// line, when there is no display to open a window on.
bool StartVideo(std::string& error);

}  // namespace engine
