#include "engine/backends/sdl_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstring>

#include "engine/input.h"

namespace engine {

namespace {

KeyCode TranslateKey(SDL_Keycode key) {
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9))
        return static_cast<KeyCode>(key);
    switch (key) {
        case SDLK_LEFT: return keys::LEFT;
        case SDLK_RIGHT: return keys::RIGHT;
        case SDLK_UP: return keys::UP;
        case SDLK_DOWN: return keys::DOWN;
        case SDLK_ESCAPE: return keys::ESCAPE;
        case SDLK_SPACE: return keys::SPACE;
        case SDLK_F11: return keys::F11;
        default: return 0;
    }
}

class SdlWindow : public Window {
public:
    SdlWindow(SDL_Window* window, SDL_GLContext context) : window(window), context(context) {}
    ~SdlWindow() override {
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool PollEvents(Input& input) override {
        SDL_Event event;
        while (SDL_PollEvent(&event)) Handle(event, input);
        return !quit;
    }

    void WaitEvents(double seconds) override {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000.0));
    }

    glm::vec2 Size() const override {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }

    bool IsMinimized() const override {
        return (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
    }

    bool TakeFocusLost() override {
        bool lost = focusLost;
        focusLost = false;
        return lost;
    }

    SDL_Window* Handle() const { return window; }

private:
    void Handle(const SDL_Event& event, Input& input) {
        switch (event.type) {
            case SDL_QUIT: quit = true; break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusLost = true;
                break;
            case SDL_KEYDOWN:
                if (event.key.repeat) break;
                if (event.key.keysym.sym == SDLK_F11) ToggleFullScreen();
                if (KeyCode key = TranslateKey(event.key.keysym.sym)) input.PressKey(key);
                break;
            case SDL_MOUSEMOTION:
                input.MovePointer({static_cast<float>(event.motion.x),
                                   static_cast<float>(event.motion.y)});
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.which == SDL_TOUCH_MOUSEID) break;  // the finger came already
                if (event.button.button == SDL_BUTTON_LEFT)
                    input.PressPointer({static_cast<float>(event.button.x),
                                        static_cast<float>(event.button.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) input.ReleasePointer();
                break;
            case SDL_FINGERDOWN: {
                glm::vec2 size = Size();
                input.PressPointer({event.tfinger.x * size.x, event.tfinger.y * size.y});
                break;
            }
            case SDL_FINGERUP: input.ReleasePointer(); break;
            default: break;
        }
    }

    void ToggleFullScreen() {
        bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    SDL_Window* window;
    SDL_GLContext context;
    bool quit = false;
    bool focusLost = false;
};

class GlRenderer : public Renderer {
public:
    explicit GlRenderer(SdlWindow& window) : window(window) {}

    void DrawFrame(const Engine&) override {
        int w = 0;
        int h = 0;
        SDL_GL_GetDrawableSize(window.Handle(), &w, &h);
        glViewport(0, 0, w, h);
        glClearColor(0.11f, 0.13f, 0.20f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window.Handle());
    }

    bool SaveScreenshot(const std::string& path, std::string& error) override {
        error = "numhop: cannot save " + path + " yet: screenshots come with the renderer";
        return false;
    }

private:
    SdlWindow& window;
};

bool IsHeadlessDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

std::unique_ptr<Window> OpenSdlWindow(const WindowSettings& settings, std::string& error) {
    const std::string noDisplay =
        "numhop: no display found; run numhop --headless to play without a window";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = noDisplay + " (" + SDL_GetError() + ")";
        return nullptr;
    }
    if (IsHeadlessDriver(SDL_GetCurrentVideoDriver())) {
        error = noDisplay;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, settings.width,
                                          settings.height, flags);
    if (!window) {
        error = std::string("numhop: cannot open the game window (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("numhop: this display offers no OpenGL 3.3 (") + SDL_GetError() +
                "); update the graphics driver, or run numhop --headless";
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The loop paces itself to the target frame rate; vsync would only add a second pace.
    SDL_GL_SetSwapInterval(0);
    return std::make_unique<SdlWindow>(window, context);
}

std::unique_ptr<Renderer> CreateGlRenderer(Window& window) {
    return std::make_unique<GlRenderer>(static_cast<SdlWindow&>(window));
}

void SleepSeconds(double seconds) {
    if (seconds > 0.0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

double ClockSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace engine
