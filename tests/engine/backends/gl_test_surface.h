// A real GL surface for renderer tests: an SDL window with a GL 3.3 core context, on the
// display in DISPLAY or, with none, on an Xvfb server that the tests start and stop. Boxes
// stand in for meshes where a test needs plain shapes.
#pragma once

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/backends/gl_renderer.h"
#include "engine/mesh.h"

// In builds with the leak checker; null in others.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace gltest {

/// Xvfb on a free display number; DISPLAY names it while it runs.
class XvfbServer {
public:
    ~XvfbServer() { Stop(); }

    bool Start(std::string& why) {
        int fds[2];
        if (pipe(fds) != 0) {
            why = "no pipe for Xvfb";
            return false;
        }
        pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);  // no server outlives a crashed test
            close(fds[0]);
            std::freopen("/dev/null", "w", stderr);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number = ReadDisplayNumber(fds[0]);
        close(fds[0]);
        if (number.empty()) {
            why = "Xvfb did not start (is the xvfb package installed?)";
            Stop();
            return false;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        return true;
    }

    void Stop() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }

private:
    static std::string ReadDisplayNumber(int fd) {
        std::string number;
        pollfd ready{fd, POLLIN, 0};
        char c = 0;
        while (poll(&ready, 1, 10000) > 0 && read(fd, &c, 1) == 1 && c != '\n') number += c;
        return number;
    }

    pid_t pid = -1;
};

/// A shown window with a current GL 3.3 core context; DrawableSize is its framebuffer.
class TestSurface : public engine::GlSurface {
public:
    /// The process's one surface, opened on first use at 540 x 960; null with `why` set
    /// when no display can be opened.
    static TestSurface* Get(std::string& why) {
        static std::unique_ptr<TestSurface> surface = OpenUnchecked(openError);
        why = openError;
        return surface.get();
    }

    ~TestSurface() override {
        KeepLibrariesLoaded();
        // The X connection goes before the server it talks to.
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_Quit();
        server.Stop();
    }

    glm::ivec2 DrawableSize() const override {
        glm::ivec2 size(0);
        SDL_GL_GetDrawableSize(window, &size.x, &size.y);
        return size;
    }
    void SwapBuffers() override {
        ++swaps;
        SDL_GL_SwapWindow(window);
    }

    /// Sets the window's size and waits until the framebuffer has it.
    void Resize(glm::ivec2 size) {
        SDL_SetWindowSize(window, size.x, size.y);
        for (int i = 0; i < 200 && DrawableSize() != size; ++i) {
            SDL_PumpEvents();
            SDL_Delay(5);
        }
    }

    int swaps = 0;

private:
    static inline std::string openError;

    // SDL, X and the GL driver keep what they allocate at start until the process ends; that
    // is theirs, not the renderer's.
    static std::unique_ptr<TestSurface> OpenUnchecked(std::string& why) {
        if (__lsan_disable) __lsan_disable();
        std::unique_ptr<TestSurface> surface = Open(why);
        if (__lsan_enable) __lsan_enable();
        return surface;
    }

    static std::unique_ptr<TestSurface> Open(std::string& why) {
        auto surface = std::unique_ptr<TestSurface>(new TestSurface);
        const char* display = std::getenv("DISPLAY");
        if ((!display || !*display) && !surface->server.Start(why)) return nullptr;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            why = std::string("SDL cannot open the display: ") + SDL_GetError();
            return nullptr;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        surface->window = SDL_CreateWindow("numhop renderer test", 0, 0, 540, 960,
                                           SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
        if (!surface->window) {
            why = std::string("SDL cannot open a GL window: ") + SDL_GetError();
            return nullptr;
        }
        surface->context = SDL_GL_CreateContext(surface->window);
        if (!surface->context) {
            why = std::string("no GL 3.3 core context: ") + SDL_GetError();
            return nullptr;
        }
        SDL_GL_SetSwapInterval(0);
        return surface;
    }

    TestSurface() = default;

    // The GL driver is unloaded with SDL, and what it still holds would then count as lost:
    // kept loaded, it stays reachable from the driver's own data.
    static void KeepLibrariesLoaded() {
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void*) {
                if (info->dlpi_name && *info->dlpi_name)
                    dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
                return 0;
            },
            nullptr);
    }

    XvfbServer server;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

/// A box of half extents `half` around `center`, each face with its own outward normals.
inline engine::Mesh BoxMesh(glm::vec3 half, glm::vec3 center = glm::vec3(0.0f)) {
    engine::Mesh mesh;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 normal(0.0f);
            normal[axis] = side;
            // u x v points along the normal, so the corners run counter-clockwise outside.
            glm::vec3 u(0.0f);
            glm::vec3 v(0.0f);
            u[(axis + 1) % 3] = 1.0f;
            v[(axis + 2) % 3] = 1.0f;
            if (side < 0.0f) std::swap(u, v);
            auto base = static_cast<uint32_t>(mesh.positions.size());
            for (glm::vec2 corner :
                 {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
                mesh.positions.push_back(center + half * (normal + corner.x * u + corner.y * v));
                mesh.normals.push_back(normal);
            }
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
        }
    }
    return mesh;
}

/// Boxes under every mesh name the game's scenes use, the sizes of the real meshes: digits
/// and signs lying on y = 0, 3 high along z; the tile's top at y = 0.
inline void AddBoxMeshes(engine::MeshLibrary& library) {
    engine::Mesh digit = BoxMesh({1.0f, 0.4f, 1.5f}, {0.0f, 0.4f, 0.0f});
    for (int d = 0; d <= 9; ++d) library.Add("digit-" + std::to_string(d), digit);
    for (const char* sign : {"sign-plus", "sign-minus", "sign-multiply", "sign-divide"})
        library.Add(sign, BoxMesh({1.0f, 0.4f, 1.0f}, {0.0f, 0.4f, 0.0f}));
    library.Add("tile", BoxMesh({5.5f, 0.3f, 5.5f}, {0.0f, -0.3f, 0.0f}));
    library.Add("ring", BoxMesh({6.0f, 0.1f, 6.0f}, {0.0f, 0.1f, 0.0f}));
}

}  // namespace gltest
