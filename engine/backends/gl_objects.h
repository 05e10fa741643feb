// Owners of OpenGL objects: each frees its object when it goes, in the context that made it.
#pragma once

// The browser's WebGL 2 is GLES 3.0, whose header emscripten has; the desktop loads its GL
// through libepoxy.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <utility>

namespace engine {

enum class GlKind { Buffer, VertexArray, Texture, Program, Framebuffer, Renderbuffer };

/// One GL object of a kind; move-only. A default one holds nothing.
class GlObject {
public:
    GlObject() = default;
    explicit GlObject(GlKind kind) : kind(kind) {
        switch (kind) {
            case GlKind::Buffer:
                glGenBuffers(1, &id);
                break;
            case GlKind::VertexArray:
                glGenVertexArrays(1, &id);
                break;
            case GlKind::Texture:
                glGenTextures(1, &id);
                break;
            case GlKind::Program:
                id = glCreateProgram();
                break;
            case GlKind::Framebuffer:
                glGenFramebuffers(1, &id);
                break;
            case GlKind::Renderbuffer:
                glGenRenderbuffers(1, &id);
                break;
        }
    }
    ~GlObject() { Free(); }
    GlObject(GlObject&& other) noexcept : kind(other.kind), id(std::exchange(other.id, 0)) {}
    GlObject& operator=(GlObject&& other) noexcept {
        if (this != &other) {
            Free();
            kind = other.kind;
            id = std::exchange(other.id, 0);
        }
        return *this;
    }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;

    GLuint Id() const { return id; }
    bool IsValid() const { return id != 0; }

private:
    void Free() {
        if (id == 0) return;
        switch (kind) {
            case GlKind::Buffer:
                glDeleteBuffers(1, &id);
                break;
            case GlKind::VertexArray:
                glDeleteVertexArrays(1, &id);
                break;
            case GlKind::Texture:
                glDeleteTextures(1, &id);
                break;
            case GlKind::Program:
                glDeleteProgram(id);
                break;
            case GlKind::Framebuffer:
                glDeleteFramebuffers(1, &id);
                break;
            case GlKind::Renderbuffer:
                glDeleteRenderbuffers(1, &id);
                break;
        }
        id = 0;
    }

    GlKind kind = GlKind::Buffer;
    GLuint id = 0;
};

/// A texture of `width` × `height` RGBA pixels, rows tightly packed, filtered linearly and
/// clamped at its edges: how the interface's texts and art are drawn.
inline GlObject CreateRgbaTexture(int width, int height, const void* pixels) {
    GlObject texture(GlKind::Texture);
    glBindTexture(GL_TEXTURE_2D, texture.Id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

/// For the texture caches: forgets the entries no frame used since the last call and marks
/// the others unused for the next. `Map` maps keys to entries with a bool `used`.
template <typename Map>
void DropUnusedEntries(Map& entries) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
        } else {
            it = entries.erase(it);
        }
    }
}

}  // namespace engine
