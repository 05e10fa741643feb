// The renderer's class, private to its files: gl_renderer.cpp draws frames whole,
// gl_renderer_top.cpp redraws only the interface's changing top over a kept picture, and
// gl_renderer_damage.cpp only the part of a frame that changed.
#pragma once

#include <glm/glm.hpp>

#include <map>
#include <string>
#include <vector>

#include "engine/backends/gl_art_textures.h"
#include "engine/backends/gl_draw_list.h"
#include "engine/backends/gl_kept_picture.h"
#include "engine/backends/gl_objects.h"
#include "engine/backends/gl_renderer.h"
#include "engine/backends/gl_shaders.h"
#include "engine/backends/gl_text_textures.h"

namespace engine {

struct GpuMesh {
    GlObject vertexArray;
    GlObject vertices;
    GlObject indices;
    GLsizei indexCount = 0;  ///< 0: the mesh is malformed and not drawn
    glm::vec3 low{0.0f};     ///< the bounds of its positions
    glm::vec3 high{0.0f};
    // What was uploaded, to notice a mesh replaced under the same name.
    const Mesh* source = nullptr;
    size_t sourceVertices = 0;
    size_t sourceIndices = 0;
};

// A drawn frame as the GL sees it, pointing into nothing of the scenes: a screenshot draws
// it again after the scenes moved on.
struct FrameMesh {
    const GpuMesh* mesh;
    glm::mat4 model;
    glm::mat3 normalMatrix;
    glm::vec4 color;
    bool mirrored;  ///< a negative scale turns the triangles' winding
};

struct FrameQuad {
    Rect rect;
    glm::vec4 color;
    GLuint texture;
    float angle = 0.0f;         ///< degrees about the rect's centre, clockwise
    float cornerRadius = 0.0f;  ///< pixels
    float softness = 1.0f;      ///< pixels over which the edge fades
    float outlineWidth = 0.0f;  ///< pixels of the band inside the edge; 0 fills the rect
};

struct Frame {
    glm::ivec2 size{0};
    glm::mat4 viewProjection{1.0f};
    std::vector<FrameMesh> opaque;
    std::vector<FrameMesh> seeThrough;
    std::vector<FrameQuad> quads;
    /// Where each of the draw list's quads starts in `quads`, and one past its last: the
    /// quads under a cover, which are not drawn, start at 0.
    std::vector<size_t> quadStarts;
};

/// Pixels from the bottom left, as the GL counts them: x0, y0, x1, y1, empty when x1 <= x0.
using PixelBounds = glm::ivec4;

/// Grows `low` and `high` (pixels from the top left) by what `quad` can touch: a turned quad
/// reaches as far as its half diagonal, and its soft edge a pixel more.
inline void GrowByReach(const FrameQuad& quad, glm::vec2& low, glm::vec2& high) {
    glm::vec2 reach =
        quad.angle == 0.0f ? quad.rect.size * 0.5f : glm::vec2(glm::length(quad.rect.size) * 0.5f);
    reach += glm::vec2(quad.softness + 2.0f);
    low = glm::min(low, quad.rect.Center() - reach);
    high = glm::max(high, quad.rect.Center() + reach);
}

class OpenGlRenderer final : public GlRenderer {
public:
    OpenGlRenderer(GlSurface& surface, TextRasterizer* text, glm::vec4 background);

    void DrawFrame(const Engine& engine) override;
    bool SaveScreenshot(const std::string& path, std::string& error) override;
    bool DrewLastFrame() const override { return drewLast; }
    void Invalidate() override {
        invalidated = true;
        kept.Forget();
    }
    bool RedrewOnlyTheTop() const override { return drewLast && overKept; }
    RgbaImage ReadLastFrame() override;
    void SetBackdrop(glm::vec4 top, glm::vec4 bottom) override;

private:
    void CreateQuad();
    void Resolve();
    void ResolveMeshes();
    FrameQuad ResolveImage(const QuadDraw& quad);
    FrameQuad ShadowOf(const QuadDraw& quad) const;
    const GpuMesh* Upload(const std::string& name, const Mesh& mesh);
    void Draw();
    void DrawWhole(size_t quadEnd);
    void DrawMeshes(const std::vector<FrameMesh>& meshes);
    void DrawQuads(size_t begin, size_t end);
    void DrawBackdrop();
    void ReportGlError();
    // gl_renderer_top.cpp
    void KeepPictureUnderTheChange();
    void ShowTop();
    void DrawTop(glm::ivec4 part);
    // gl_renderer_damage.cpp
    PixelBounds MeshBounds(const GpuMesh& mesh, const glm::mat4& model) const;
    PixelBounds QuadBounds(size_t listQuad) const;
    void NoteDamage();
    bool DamageIsSmall() const;
    void ShowWhole();
    void ShowDamage();

    GlSurface& surface;
    glm::vec4 background;
    GlTextTextures texts;
    GlArtTextures arts;
    int loggedDrawings = 0;  ///< the different drawings of art the log last told of
    MeshProgram meshProgram;
    QuadProgram quadProgram;
    QuadProgram shapeProgram;
    BackdropProgram backdropProgram;
    bool ready = false;
    GlObject quadVertexArray;
    GlObject quadCorners;
    GlObject whiteTexture;
    bool hasBackdrop = false;  ///< false: the plain background colour
    glm::vec4 backdropTop{0.0f};
    glm::vec4 backdropBottom{0.0f};
    std::map<std::string, GpuMesh, std::less<>> gpuMeshes;
    DrawList list;
    Frame frame;
    uint64_t lastSignature = 0;
    bool hasDrawn = false;
    bool drewLast = false;
    bool invalidated = false;
    bool glErrorReported = false;
    uint32_t drawnFrames = 0;  // wraps, which only shifts when the GL is next asked
    // The picture under the interface's changing top, and what tells when to keep one.
    GlKeptPicture kept;
    bool overKept = false;  ///< the frame shown is the kept picture with the rest on top
    bool keepingFailed = false;
    std::vector<uint64_t> prefixes;
    std::vector<uint64_t> lastPrefixes;
    int lastAlike = -1;      ///< the leading quads the frame shown shares with the one before
    bool backHolds = false;  ///< the back buffer holds the frame shown: shown in part, unswapped
    // What changed since the frame shown, where only a part of the picture changes.
    ItemSignatures items;
    ItemSignatures lastItems;
    std::vector<PixelBounds> meshBounds;  ///< of the list's meshes, as Resolve found them
    std::vector<PixelBounds> itemBounds;  ///< the meshes', then the quads'
    std::vector<PixelBounds> lastItemBounds;
    PixelBounds damage{0};
    int smallInARow = 0;  ///< frames drawn in a row that changed only a small part
};

}  // namespace engine
