#include "engine/backends/sdl_window.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <SDL_syswm.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "engine/backends/gl_show_part.h"
#include "engine/backends/svg_rasterizer.h"
#include "engine/input.h"
#include "engine/log.h"

namespace engine {

namespace {

// The window's X display, or null when it has none (Wayland, a browser).
void* X11DisplayOf(SDL_Window* window) {
#ifdef __EMSCRIPTEN__
    (void)window;
    return nullptr;
#else
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    return info.info.x11.display;
#endif
}

KeyCode TranslateKey(const SDL_Keysym& keysym) {
    SDL_Keycode key = keysym.sym;
    if (key == SDLK_TAB) return (keysym.mod & KMOD_SHIFT) ? keys::BACK_TAB : keys::TAB;
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9))
        return static_cast<KeyCode>(key);
    switch (key) {
        case SDLK_LEFT:
            return keys::LEFT;
        case SDLK_RIGHT:
            return keys::RIGHT;
        case SDLK_UP:
            return keys::UP;
        case SDLK_DOWN:
            return keys::DOWN;
        case SDLK_ESCAPE:
            return keys::ESCAPE;
        case SDLK_SPACE:
            return keys::SPACE;
        case SDLK_F11:
            return keys::F11;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return keys::ENTER;
        default:
            return 0;
    }
}

// libwayland finds its compositor through WAYLAND_SOCKET, an absolute WAYLAND_DISPLAY or
// the folder XDG_RUNTIME_DIR names; without any of them it can reach none.
bool WaylandReachable() {
    const char* socket = std::getenv("WAYLAND_SOCKET");
    const char* display = std::getenv("WAYLAND_DISPLAY");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return (socket && *socket) || (display && display[0] == '/') || (runtime && runtime[0] == '/');
}

// SDL probes every driver it has. A Wayland probe that cannot succeed still makes libwayland
// print "error: XDG_RUNTIME_DIR is invalid..." to the terminal, a line that is not the
// game's: such a probe is left out. A driver the player names wins.
void SkipUnreachableWayland() {
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER) || WaylandReachable()) return;
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* driver = SDL_GetVideoDriver(i);
        if (std::strcmp(driver, "wayland") == 0) continue;
        if (!drivers.empty()) drivers += ',';
        drivers += driver;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

bool IsHeadlessDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// A window remembered on a larger monitor would open partly off this one.
void FitIntoDisplay(int& width, int& height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
    if (usable.w >= MIN_WINDOW_WIDTH) width = std::min(width, usable.w);
    if (usable.h >= MIN_WINDOW_HEIGHT) height = std::min(height, usable.h);
}

}  // namespace

SdlWindow::~SdlWindow() {
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::PollEvents(Input& input) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, input);
    return !quit;
}

void SdlWindow::WaitEvents(double seconds) {
    // Rounded up: a wait of 0 ms would return at once and the caller would spin.
    int milliseconds = static_cast<int>(std::ceil(std::max(seconds, 0.0) * 1000.0));
    SDL_WaitEventTimeout(nullptr, std::max(milliseconds, 1));
}

glm::vec2 SdlWindow::Size() const { return DrawableSize(); }

bool SdlWindow::IsMinimized() const {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
}

bool SdlWindow::TakeFocusLost() { return std::exchange(focusLost, false); }

glm::ivec2 SdlWindow::DrawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    return size;
}

void SdlWindow::SwapBuffers() { SDL_GL_SwapWindow(window); }

bool SdlWindow::ShowPart(glm::ivec4 rect) { return IsOnX() && ShowPartOfCurrentGlxDrawable(rect); }

glm::ivec2 SdlWindow::WindowSize() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(window, &size.x, &size.y);
    return size;
}

bool SdlWindow::TakeResized() { return std::exchange(resized, false); }

bool SdlWindow::TakeExposed() { return std::exchange(exposed, false); }

void SdlWindow::SetIcon(const std::string& svg, int pixels) {
    RgbaImage image;
    std::string error;
    if (!RasterizeSvg(svg, {pixels, pixels}, image, error)) {
        Log("window: " + error + "; the window keeps the desktop's icon");
        return;
    }
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

void SdlWindow::ShowPointer(bool show) {
    if (show == pointerShown) return;
    pointerShown = show;
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

// SDL asks the window manager for full screen and, whatever the answer, takes the window for
// as large as the display from then on. With no window manager (a bare X server) the window
// stays as it was, and a frame drawn for the display would show in its corner: the window
// then covers the display by itself, as a window nothing manages may.
void SdlWindow::ToggleFullScreen() {
    if (coversByItself) {
        Uncover();
        return;
    }
    if (IsFullScreen()) {
        // Nothing may give the window its size back on the way out: SDL would keep taking
        // it for as large as the screen.
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowSize(window, windowedSize.x, windowedSize.y);
        return;
    }
    glm::ivec2 before = SizeOnX();
    SDL_GetWindowPosition(window, &uncoveredAt.x, &uncoveredAt.y);
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    // SDL waited a moment for the window manager; a window it did not touch has none.
    glm::ivec2 after = SizeOnX();
    if (after == glm::ivec2(0) || after != before || after == WindowSize()) return;
    SDL_SetWindowFullscreen(window, 0);
    CoverTheDisplay();
}

void SdlWindow::CoverTheDisplay() {
    SDL_Rect display;
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &display) != 0) {
        SDL_SetWindowSize(window, windowedSize.x, windowedSize.y);
        return;
    }
    coversByItself = true;
    SDL_SetWindowPosition(window, display.x, display.y);
    SDL_SetWindowSize(window, display.w, display.h);
}

void SdlWindow::Uncover() {
    coversByItself = false;
    SDL_SetWindowSize(window, windowedSize.x, windowedSize.y);
    SDL_SetWindowPosition(window, uncoveredAt.x, uncoveredAt.y);
}

// GLX serves the window only on X; under Wayland its context is EGL's.
bool SdlWindow::IsOnX() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) == "x11";
}

glm::ivec2 SdlWindow::SizeOnX() const { return IsOnX() ? CurrentGlxDrawableSize() : glm::ivec2(0); }

// A size as large as the whole display is a full screen's, whatever the flags say: leaving
// full screen, the window may report it once more before it is given its own size back.
bool SdlWindow::CoversItsDisplay() const {
    SDL_Rect display;
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &display) != 0)
        return false;
    glm::ivec2 size = WindowSize();
    return size.x >= display.w && size.y >= display.h;
}

bool SdlWindow::IsFullScreen() const {
    return coversByItself || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// Mouse events come in screen coordinates; the game works in the drawable's pixels.
glm::vec2 SdlWindow::ToDrawable(int x, int y) const {
    glm::vec2 windowSize = WindowSize();
    glm::vec2 drawable = DrawableSize();
    if (windowSize.x <= 0.0f || windowSize.y <= 0.0f) return {x, y};
    return glm::vec2{x, y} * drawable / windowSize;
}

void SdlWindow::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focusLost = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            Uint32 flags = SDL_GetWindowFlags(window);
            if (flags & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED)) break;
            if (coversByItself || CoversItsDisplay() || WindowSize() == windowedSize) break;
            windowedSize = WindowSize();
            resized = true;
            break;
        }
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
            exposed = true;
            break;
        default:
            break;
    }
}

void SdlWindow::Handle(const SDL_Event& event, Input& input) {
    controllers.Handle(event, input);
    switch (event.type) {
        case SDL_QUIT:
            quit = true;
            break;
        // A phone may end a game in the background without another word.
        case SDL_APP_WILLENTERBACKGROUND:
            focusLost = true;
            break;
        case SDL_WINDOWEVENT:
            // Coming in, the pointer is over the window once it moves and so has a place: a
            // page announces its entry before any position, which would show it at a corner.
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) input.SetPointerOver(false);
            HandleWindowEvent(event);
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat) break;
            if (KeyCode key = TranslateKey(event.key.keysym)) input.PressKey(key);
            break;
        // SDL copies each finger into mouse events too; a finger puts no pointer over the
        // window, so only a real mouse's motion moves it.
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            input.MovePointer(ToDrawable(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID) break;  // the finger came already
            if (event.button.button == SDL_BUTTON_LEFT)
                input.PressPointer(ToDrawable(event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) input.ReleasePointer();
            break;
        case SDL_FINGERDOWN:
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse came already
            input.TouchAt(glm::vec2{event.tfinger.x, event.tfinger.y} * Size());
            break;
        case SDL_FINGERUP:
            input.ReleasePointer();
            break;
        default:
            break;
    }
}

bool StartVideo(std::string& error) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    const std::string noDisplay =
        "window: no display found; start the game with --headless to play without a window";
    // Mesa's software renderer spreads each frame over every core by default, which costs
    // twice the processor time of one thread for the few pixels a frame of this game has.
    // Hardware drivers ignore it, and a player's own setting wins.
    setenv("LP_NUM_THREADS", "1", 0);
    // The window reads keys, never typed text, so the X input method's compose table,
    // thousands of lines read as the video starts (a sixth of the time to the first frame),
    // stays empty. A player's own table wins.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
    SkipUnreachableWayland();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = noDisplay + " (" + SDL_GetError() + ")";
        return false;
    }
    if (IsHeadlessDriver(SDL_GetCurrentVideoDriver())) {
        error = noDisplay;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

std::unique_ptr<SdlWindow> OpenSdlWindow(const WindowSettings& settings, std::string& error) {
    if (!StartVideo(error)) return nullptr;
#ifdef __EMSCRIPTEN__
    // GLES 3.0 is WebGL 2 in the browser.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    int width = std::max(settings.width, MIN_WINDOW_WIDTH);
    int height = std::max(settings.height, MIN_WINDOW_HEIGHT);
    FitIntoDisplay(width, height);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // SDL tries a GL context as it loads the GL with the window: under indirect GLX
    // (LIBGL_ALWAYS_INDIRECT) the server may refuse it, which is told in the game's one line
    // rather than in Xlib's six before it ends the process.
    SDL_Window* window = nullptr;
    bool refused = XRefusedDuring(nullptr, [&window, &settings, width, height, flags] {
        window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, width, height, flags);
    });
    if (refused) {
        if (window) SDL_DestroyWindow(window);
        error =
            "window: the X server refused an OpenGL context (indirect GLX offers no OpenGL 3.3); "
            "unset LIBGL_ALWAYS_INDIRECT, or start the game with --headless";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    if (!window) {
        error = std::string("window: cannot open the game window (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // In the browser the page sizes the canvas: a phone on its side is shorter than a
    // desktop window may be, and a window kept taller than its canvas would be squeezed into it.
#ifndef __EMSCRIPTEN__
    SDL_SetWindowMinimumSize(window, MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT);
#endif
    SDL_GLContext context = nullptr;
    refused = XRefusedDuring(X11DisplayOf(window),
                             [&context, window] { context = SDL_GL_CreateContext(window); });
    if (refused && context) {
        SDL_GL_DeleteContext(context);
        context = nullptr;
        SDL_SetError("the X server refused the GL context");
    }
    if (!context) {
        error = std::string("window: this display offers no OpenGL 3.3 (") + SDL_GetError() +
                "); update the graphics driver, or start the game with --headless";
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The loop paces itself to the target frame rate; vsync would only add a second pace.
    // In the browser the swap interval sets the page's frame timing, which is the page
    // backend's (browser_page_web.cpp).
#ifndef __EMSCRIPTEN__
    SDL_GL_SetSwapInterval(0);
#endif
    return std::make_unique<SdlWindow>(window, context);
}

}  // namespace engine
