/*
 * Flattens the engine's scene tree into a DrawList for one frame and hashes that list so that
 * frames can be compared. GatherDrawList walks the world first, collecting meshes and setting
 * canvases aside, then sorts the canvases and turns the interface under each into quads. The
 * signature functions read the finished list, as a whole, by prefix or item by item. The list
 * holds pointers into the scene and the libraries, so it must not outlive a change to them.
 */
#include "engine/backends/gl_draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

constexpr uint64_t FNV_OFFSET = 14695981039346656037ull;
constexpr uint64_t FNV_PRIME = 1099511628211ull;
/// Reference pixels over which an image's drop shadow fades.
constexpr float SHADOW_BLUR = 28.0f;

// Only the first material counts; with none, or a null one in front, the color is that of a
// default Material.
glm::vec4 ColorOf(const MeshRenderer& renderer) {
    if (renderer.materials.empty() || !renderer.materials.front()) return Material{}.color;
    return renderer.materials.front()->color;
}

// Every canvas at or under `object`, depth first, so nested ones sort on their own.
void CollectCanvases(const SceneObject& object, std::vector<const Canvas*>& canvases) {
    if (!object.IsActiveSelf()) return;
    if (const auto* canvas = object.GetComponent<Canvas>()) canvases.push_back(canvas);
    for (const auto& child : object.Children()) CollectCanvases(*child, canvases);
}

void AddMeshes(const SceneObject& object, const glm::mat4& world, const MeshLibrary& library,
               DrawList& list) {
    for (const auto& component : object.Components()) {
        const auto* renderer = ComponentAs<MeshRenderer>(component.get());
        if (!renderer || !renderer->enabled) continue;
        // A mesh name that the library does not hold draws nothing.
        auto found = library.All().find(renderer->mesh);
        if (found == library.All().end()) continue;
        list.meshes.push_back({&found->first, &found->second, world, ColorOf(*renderer)});
    }
}

// The world walk stops at canvases: what lies under one is interface, drawn on top.
void GatherWorld(const SceneObject& object, const glm::mat4& parentWorld,
                 const MeshLibrary& library, DrawList& list) {
    if (!object.IsActiveSelf()) return;
    if (object.GetComponent<Canvas>()) {
        CollectCanvases(object, list.canvases);
        return;
    }
    glm::mat4 world = parentWorld * object.transform.LocalMatrix();
    AddMeshes(object, world, library, list);
    for (const auto& child : object.Children()) GatherWorld(*child, world, library, list);
}

void AddElement(const SceneObject& object, float alpha, glm::vec2 scale, const ArtLibrary& art,
                DrawList& list) {
    const auto* image = object.GetComponent<Image>();
    const auto* text = object.GetComponent<Text>();
    if (!image && (!text || text->text.empty())) return;
    Rect rect = GetScreenRect(object, list.drawableSize);
    if (rect.size.x <= 0.0f || rect.size.y <= 0.0f) return;
    if (image && image->color.a * alpha > 0.0f) {
        QuadDraw quad{rect, image->color * glm::vec4(1, 1, 1, alpha)};
        if (!image->art.empty()) {
            quad.artName = &image->art;
            quad.art = art.Find(image->art);
            // Dividing the scale out gives the size the art has at scale 1, so a rect 120 pixels
            // wide at scale 1.5 asks for 80. The lower bound keeps a zero scale from dividing by
            // zero.
            quad.artSize = glm::ivec2(glm::round(rect.size / glm::max(scale, glm::vec2(1e-3f))));
            quad.tintArt = image->tintArt;
        }
        quad.angle = object.transform.GetLocalEulerAngles().z;
        // Takes reference pixels to drawable ones, by the vertical scale alone: with a canvas
        // factor of 2 and a scale.y of 0.5, a radius of 10 stays 10.
        float pixels = Canvas::ScaleFor(glm::vec2(list.drawableSize)) * scale.y;
        quad.cornerRadius = image->cornerRadius * pixels;
        quad.outlineWidth = image->outlineWidth * pixels;
        if (image->dropShadow) quad.shadowBlur = SHADOW_BLUR * pixels;
        list.quads.push_back(quad);
    }
    // Added after the image, so text follows its own background in the list. The scale travels
    // apart from pixelSize, which therefore stays the same while an object grows or shrinks.
    if (text && !text->text.empty() && text->color.a * alpha > 0.0f)
        list.quads.push_back({.rect = rect,
                              .color = text->color * glm::vec4(1, 1, 1, alpha),
                              .text = &text->text,
                              .pixelSize = TextPixelSize(text->fontSize, list.drawableSize),
                              .textScale = scale});
}

// `alpha` and `scale` are those of the groups and objects above `object`, below the canvas.
void GatherInterface(const SceneObject& object, bool isRoot, float alpha, glm::vec2 scale,
                     const ArtLibrary& art, DrawList& list) {
    if (!object.IsActiveSelf()) return;
    // The root takes its alpha from GetGroupState instead of the argument, and its own localScale
    // is left out.
    if (isRoot) {
        alpha = GetGroupState(object).alpha;
    } else {
        // A nested canvas is already in the list of canvases and gets its own walk; going on here
        // would add its elements twice.
        if (object.GetComponent<Canvas>()) return;
        if (const auto* group = object.GetComponent<CanvasGroup>()) alpha *= group->alpha;
        scale *= glm::vec2(object.transform.localScale);
    }
    // Alphas multiply down the tree: nothing under a transparent group can show.
    if (alpha <= 0.0f) return;
    AddElement(object, alpha, scale, art, list);
    for (const auto& child : object.Children())
        GatherInterface(*child, false, alpha, scale, art, list);
}

// FNV-1a: the hash so far is the starting point, so calls can be chained and their order matters.
void AddBytes(uint64_t& hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * FNV_PRIME;
}

// Hashes the value's own bytes: a pointer counts by its address, not by what it points to. Pass
// only types without padding, whose bytes are unspecified.
template <class T>
void AddValue(uint64_t& hash, const T& value) {
    AddBytes(hash, &value, sizeof value);
}

}  // namespace

void DrawList::Clear() {
    drawableSize = glm::ivec2(0);
    viewProjection = glm::mat4(1.0f);
    meshes.clear();
    quads.clear();
    language = {};
    canvases.clear();
}

void GatherDrawList(const Engine& engine, glm::ivec2 drawableSize, DrawList& list) {
    list.Clear();
    list.drawableSize = drawableSize;
    list.language = engine.textLanguage;
    // Without a camera the matrix stays the identity set by Clear. The world walk still runs,
    // because it is also what finds the canvases.
    const Camera* camera = engine.MainCamera();
    if (camera) {
        glm::vec2 size(drawableSize);
        list.viewProjection = camera->ProjectionMatrix(size) * camera->ViewMatrix();
    }

    // Objects kept across loads show too, after the loaded scenes.
    for (const SceneObject* root : engine.scenes.Roots(SceneManager::Kept::Include))
        GatherWorld(*root, glm::mat4(1.0f), engine.meshes, list);
    // With no camera there is no world to see, only the interface.
    if (!camera) list.meshes.clear();

    // Stable, so canvases of equal sortOrder keep the order of the walk, a parent before those
    // nested in it.
    std::stable_sort(list.canvases.begin(), list.canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (const Canvas* canvas : list.canvases)
        GatherInterface(*canvas->Owner(), true, 1.0f, glm::vec2(1.0f), engine.art, list);
}

namespace {

// Everything the frame shows under its interface.
uint64_t WorldSignature(const DrawList& list) {
    uint64_t hash = FNV_OFFSET;
    AddValue(hash, list.drawableSize);
    AddValue(hash, list.viewProjection);
    AddValue(hash, list.meshes.size());
    for (const MeshDraw& draw : list.meshes) {
        AddValue(hash, draw.mesh);
        AddValue(hash, draw.model);
        AddValue(hash, draw.color);
    }
    AddBytes(hash, list.language.data(), list.language.size());
    return hash;
}

void AddQuad(uint64_t& hash, const QuadDraw& quad) {
    AddValue(hash, quad.rect.position);
    AddValue(hash, quad.rect.size);
    AddValue(hash, quad.color);
    AddValue(hash, quad.art);
    AddValue(hash, quad.artSize);
    AddValue(hash, quad.tintArt);
    AddValue(hash, quad.angle);
    AddValue(hash, quad.cornerRadius);
    AddValue(hash, quad.outlineWidth);
    AddValue(hash, quad.shadowBlur);
    // The length goes in ahead of the characters to mark where the text ends; a quad without text
    // adds a zero and stops there.
    size_t length = quad.text ? quad.text->size() : 0;
    AddValue(hash, length);
    if (!quad.text) return;
    AddBytes(hash, quad.text->data(), length);
    AddValue(hash, quad.pixelSize);
    AddValue(hash, quad.textScale);
}

}  // namespace

uint64_t Signature(const DrawList& list) {
    uint64_t hash = WorldSignature(list);
    // PrefixSignatures leaves this count out, so its last entry is not comparable with this
    // result.
    AddValue(hash, list.quads.size());
    for (const QuadDraw& quad : list.quads) AddQuad(hash, quad);
    return hash;
}

// Entry i covers the world and the first i quads: three quads give four entries, the first for the
// world alone. A change in one quad carries into the entries after it, so the matching entries at
// the front tell how much of two frames agrees.
void PrefixSignatures(const DrawList& list, std::vector<uint64_t>& signatures) {
    signatures.clear();
    uint64_t hash = WorldSignature(list);
    signatures.push_back(hash);
    for (const QuadDraw& quad : list.quads) {
        AddQuad(hash, quad);
        signatures.push_back(hash);
    }
}

void SignItems(const DrawList& list, ItemSignatures& signatures) {
    signatures.frame = FNV_OFFSET;
    AddValue(signatures.frame, list.drawableSize);
    AddValue(signatures.frame, list.viewProjection);
    AddBytes(signatures.frame, list.language.data(), list.language.size());
    signatures.meshes.clear();
    for (const MeshDraw& draw : list.meshes) {
        // Each item starts afresh, so a change in one leaves the others' signatures alone; what
        // concerns the whole frame is kept in signatures.frame.
        uint64_t hash = FNV_OFFSET;
        AddValue(hash, draw.mesh);
        AddValue(hash, draw.model);
        AddValue(hash, draw.color);
        signatures.meshes.push_back(hash);
    }
    signatures.quads.clear();
    for (const QuadDraw& quad : list.quads) {
        uint64_t hash = FNV_OFFSET;
        AddQuad(hash, quad);
        signatures.quads.push_back(hash);
    }
}

// Searches from the end for the last plain, opaque, unrotated quad that reaches all four edges; -1
// when there is none. On an 800 by 600 drawable, a quad at (-10, 0) of 810 by 600 ends at 800 and
// counts; one 805 wide ends at 795 and does not.
int LastCoveringQuad(const DrawList& list) {
    glm::vec2 size(list.drawableSize);
    for (int i = static_cast<int>(list.quads.size()) - 1; i >= 0; --i) {
        const QuadDraw& quad = list.quads[i];
        glm::vec2 end = quad.rect.position + quad.rect.size;
        if (!quad.text && !quad.art && quad.angle == 0.0f && quad.cornerRadius == 0.0f &&
            quad.outlineWidth == 0.0f && quad.color.a >= 1.0f && quad.rect.position.x <= 0.0f &&
            quad.rect.position.y <= 0.0f && end.x >= size.x && end.y >= size.y)
            return i;
    }
    return -1;
}

int TextPixelSize(float fontSize, glm::ivec2 drawableSize) {
    float pixels = fontSize * Canvas::ScaleFor(glm::vec2(drawableSize));
    // At least 1, so a tiny drawable never leads to a font size of zero.
    return std::max(1, static_cast<int>(std::lround(pixels)));
}

Rect PlaceText(const Rect& rect, glm::vec2 bitmapSize, glm::vec2 scale) {
    glm::vec2 size = bitmapSize * scale;
    // Text that is too wide shrinks evenly: 300 by 40 in a rect 150 wide becomes 150 by 20. The
    // height is not limited.
    if (size.x > rect.size.x && size.x > 0.0f) size *= std::max(rect.size.x, 0.0f) / size.x;
    glm::vec2 position = rect.Center() - size * 0.5f;
    // Only a bitmap shown at its own size is snapped to whole pixels, which keeps it sharp; scaled
    // text keeps its fractional position.
    if (size == bitmapSize) position = glm::round(position);
    return {position, size};
}

}  // namespace engine
