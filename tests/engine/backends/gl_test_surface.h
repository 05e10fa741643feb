// A real GL surface for renderer tests: an SDL window with a GL 3.3 core context, on an
// Xvfb server of the test process's own. Boxes stand in for meshes where a test needs
// plain shapes.
#pragma once

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <glm/glm.hpp>
#include <link.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/backends/gl_renderer.h"
#include "engine/backends/gl_show_part.h"
#include "engine/mesh.h"
#include "tests/support/xvfb_server.h"

// In builds with the leak checker; null in others.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace gltest {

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
        server.reset();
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
    bool ShowPart(glm::ivec4 rect) override {
        if (!engine::ShowPartOfCurrentGlxDrawable(rect)) return false;
        ++partsShown;
        lastPart = rect;
        return true;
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
    int partsShown = 0;
    glm::ivec4 lastPart{0};  ///< the rect the last ShowPart showed

private:
    // Room for the largest window the tests resize to.
    static constexpr int SCREEN_WIDTH = 1280;
    static constexpr int SCREEN_HEIGHT = 1024;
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
        surface->server = std::make_unique<xvfbtest::XvfbServer>(SCREEN_WIDTH, SCREEN_HEIGHT);
        if (surface->server->Display().empty()) {
            why = surface->server->Error();
            return nullptr;
        }
        setenv("DISPLAY", surface->server->Display().c_str(), 1);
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

    std::unique_ptr<xvfbtest::XvfbServer> server;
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
