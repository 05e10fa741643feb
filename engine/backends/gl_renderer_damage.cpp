// Frames that change only a small part of the picture (a hop, a sliding card, a score) redraw
// and show that part alone, over a back buffer that still holds the frame shown before.
#include <algorithm>

#include "engine/backends/gl_renderer_class.h"

namespace engine {

namespace {

/// The share of the frame's pixels a change may cover and still be drawn alone.
constexpr float SMALL_SHARE = 0.35f;
/// Frames in a row that changed only a small part before the next ones draw only their part:
/// a single change (a text set, a window exposed) keeps the plain swap.
constexpr int SMALL_IN_A_ROW = 3;
/// Pixels around what a change touches, for the edges' antialiasing.
constexpr int MARGIN = 2;

PixelBounds Nothing() { return {0, 0, 0, 0}; }

bool IsEmpty(PixelBounds bounds) { return bounds.z <= bounds.x || bounds.w <= bounds.y; }

PixelBounds Union(PixelBounds a, PixelBounds b) {
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}

PixelBounds Within(glm::vec2 low, glm::vec2 high, glm::ivec2 size) {
    glm::ivec2 begin = glm::clamp(glm::ivec2(glm::floor(low)) - MARGIN, glm::ivec2(0), size);
    glm::ivec2 end = glm::clamp(glm::ivec2(glm::ceil(high)) + MARGIN, begin, size);
    return {begin.x, begin.y, end.x, end.y};
}

}  // namespace

// The corners of the mesh's bounds through the camera; one behind the eye could land
// anywhere, so the mesh then counts as covering the frame.
PixelBounds OpenGlRenderer::MeshBounds(const GpuMesh& mesh, const glm::mat4& model) const {
    glm::mat4 toClip = frame.viewProjection * model;
    glm::vec2 low(static_cast<float>(frame.size.x), static_cast<float>(frame.size.y));
    glm::vec2 high(0.0f);
    for (int corner = 0; corner < 8; ++corner) {
        glm::vec3 local(corner & 1 ? mesh.high.x : mesh.low.x,
                        corner & 2 ? mesh.high.y : mesh.low.y,
                        corner & 4 ? mesh.high.z : mesh.low.z);
        glm::vec4 clip = toClip * glm::vec4(local, 1.0f);
        if (clip.w <= 1e-6f) return {0, 0, frame.size.x, frame.size.y};
        glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(frame.size);
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
    }
    return Within(low, high, frame.size);
}

// The frame's quads for the list's quad `listQuad` (its shadow and itself), from the bottom
// left; nothing for one under a cover, which is not drawn.
PixelBounds OpenGlRenderer::QuadBounds(size_t listQuad) const {
    size_t begin = frame.quadStarts[listQuad], end = frame.quadStarts[listQuad + 1];
    if (begin >= end) return Nothing();
    glm::vec2 low(frame.size), high(0.0f);
    for (size_t i = begin; i < end; ++i) GrowByReach(frame.quads[i], low, high);
    // Rows counted from the bottom, as the GL counts them.
    float height = static_cast<float>(frame.size.y);
    return Within({low.x, height - high.y}, {high.x, height - low.y}, frame.size);
}

// Where the frame differs from the one shown: the old and new places of every item that
// changed. A frame of another shape (items come or go, the camera or the drawable changed,
// the picture was lost) differs everywhere.
void OpenGlRenderer::NoteDamage() {
    std::swap(items, lastItems);
    std::swap(itemBounds, lastItemBounds);
    SignItems(list, items);
    itemBounds.clear();
    for (size_t i = 0; i < list.meshes.size(); ++i)
        itemBounds.push_back(i < meshBounds.size() ? meshBounds[i] : Nothing());
    for (size_t i = 0; i < list.quads.size(); ++i) itemBounds.push_back(QuadBounds(i));
    bool alike = hasDrawn && !invalidated && items.frame == lastItems.frame &&
                 items.meshes.size() == lastItems.meshes.size() &&
                 items.quads.size() == lastItems.quads.size() &&
                 lastItemBounds.size() == itemBounds.size();
    damage = alike ? Nothing() : PixelBounds(0, 0, frame.size.x, frame.size.y);
    for (size_t i = 0; alike && i < itemBounds.size(); ++i) {
        bool mesh = i < items.meshes.size();
        size_t at = mesh ? i : i - items.meshes.size();
        uint64_t now = mesh ? items.meshes[at] : items.quads[at];
        uint64_t before = mesh ? lastItems.meshes[at] : lastItems.quads[at];
        if (now != before) damage = Union(damage, Union(itemBounds[i], lastItemBounds[i]));
    }
    float area = static_cast<float>(damage.z - damage.x) * static_cast<float>(damage.w - damage.y);
    float whole = static_cast<float>(frame.size.x) * static_cast<float>(frame.size.y);
    bool small = IsEmpty(damage) || area <= SMALL_SHARE * whole;
    smallInARow = small ? smallInARow + 1 : 0;
}

bool OpenGlRenderer::DamageIsSmall() const { return smallInARow >= SMALL_IN_A_ROW; }

// Once frames keep changing only a small part, a frame drawn whole is shown without a swap
// where the window system can: the back buffer keeps it, so the next ones draw their part.
void OpenGlRenderer::ShowWhole() {
    glm::ivec4 whole(0, 0, frame.size.x, frame.size.y);
    backHolds = DamageIsSmall() && surface.ShowPart(whole);
    if (!backHolds) surface.SwapBuffers();
}

// Everything, cleared and drawn within the damage alone: the pixels there come out as a
// frame drawn whole has them.
void OpenGlRenderer::ShowDamage() {
    if (IsEmpty(damage)) return;  // what changed shows nowhere
    glm::ivec4 part(damage.x, damage.y, damage.z - damage.x, damage.w - damage.y);
    glEnable(GL_SCISSOR_TEST);
    glScissor(part.x, part.y, part.z, part.w);
    DrawWhole(frame.quads.size());
    glDisable(GL_SCISSOR_TEST);
    backHolds = surface.ShowPart(part);
    if (backHolds) return;
    Draw();
    surface.SwapBuffers();
}

}  // namespace engine
