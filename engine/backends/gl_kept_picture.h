// A picture kept off screen between frames: what lies under the interface's animated top
// (the world and the still interface), so that a frame in which only that top changes copies
// the picture and draws the top alone, rather than shading the whole window again.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>

#include "engine/backends/gl_objects.h"

namespace engine {

class GlKeptPicture {
public:
    /// Makes the picture's framebuffer, of `size` pixels with colour and depth, the one
    /// drawn into, and forgets what it held. False, with the window's framebuffer bound
    /// again, when the GL cannot draw into it.
    bool BeginDrawing(glm::ivec2 size);
    /// Binds the window's framebuffer again; the picture now holds the draw list's quads
    /// before `quads`, signed `signature`.
    void EndDrawing(size_t quads, uint64_t signature);
    /// Copies `part` of the picture (x, y, width, height in pixels from the bottom left) into
    /// the window's framebuffer, which stays bound.
    void Show(glm::ivec4 part) const;
    void Forget() { held = false; }

    bool Holds() const { return held; }
    size_t Quads() const { return quadCount; }
    uint64_t Signature() const { return signed_; }

private:
    GlObject framebuffer;
    GlObject color;
    GlObject depth;
    glm::ivec2 size{0};
    bool held = false;
    size_t quadCount = 0;
    uint64_t signed_ = 0;
};

}  // namespace engine
