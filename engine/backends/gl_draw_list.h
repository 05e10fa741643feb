// What one frame shows, gathered from the loaded scenes: the meshes to draw and the
// interface's quads, in drawing order. Its signature tells an unchanged frame from a new one.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/mesh.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas;
class Engine;

struct MeshDraw {
    const std::string* name = nullptr;  ///< the library's key of `mesh`
    const Mesh* mesh = nullptr;
    glm::mat4 model{1.0f};  ///< local to world
    glm::vec4 color{1.0f};
};

/// A filled rect or the art of an Image, or a line of text centred in its rect.
struct QuadDraw {
    Rect rect;              ///< drawable pixels, origin top left
    glm::vec4 color{1.0f};  ///< the alpha includes the groups' alpha
    /// The Image's art name, null for none; `art` its SVG in the engine's library, null
    /// when the library holds no such name (the rect is then filled).
    const std::string* artName = nullptr;
    const std::string* art = nullptr;
    /// The pixels the art is rasterised at: the rect before the objects' scales.
    glm::ivec2 artSize{0};
    bool tintArt = false;
    /// Degrees the rect turns about its centre, clockwise on the screen: the object's own
    /// turn about its z axis.
    float angle = 0.0f;
    /// Drawable pixels the corners of a filled rect are rounded to; 0 for square ones.
    float cornerRadius = 0.0f;
    /// Drawable pixels of a filled rect's outline, inside its edge; 0 fills it whole.
    float outlineWidth = 0.0f;
    /// Drawable pixels over which the soft shadow under the image fades out; 0 for none.
    float shadowBlur = 0.0f;
    /// The Text component's string, valid while the scenes are untouched; null for a rect.
    const std::string* text = nullptr;
    int pixelSize = 0;  ///< the font's size in drawable pixels
    /// What the objects' scales between the canvas and the text make of the bitmap's size.
    glm::vec2 textScale{1.0f};
};

/// The pointers in it are into the engine's scenes and meshes, valid until they change.
struct DrawList {
    glm::ivec2 drawableSize{0};
    glm::mat4 viewProjection{1.0f};
    std::vector<MeshDraw> meshes;  ///< scene order, depth first
    std::vector<QuadDraw> quads;   ///< back to front
    std::string_view language;
    std::vector<const Canvas*> canvases;  ///< the shown canvases, in drawing order

    void Clear();
};

/// Fills `list` from the loaded scenes of `engine` and the objects it keeps across loads,
/// seen through its main camera, for a
/// drawable of `drawableSize` pixels. Meshes: every shown, enabled MeshRenderer outside the
/// canvases whose mesh is in the engine's library, in its first material's colour. Quads: per
/// canvas, by sort order then scene order, depth first, the shown Images and Texts. Keeps
/// the list's storage, so a frame like the last allocates nothing.
void GatherDrawList(const Engine& engine, glm::ivec2 drawableSize, DrawList& list);

/// A 64-bit digest of everything the list shows; equal lists have equal signatures.
uint64_t Signature(const DrawList& list);

/// The signatures of what the list shows under each of its quads: `signatures[i]` digests
/// the world, the drawable, the language and the quads before quad i; the last one, all the
/// quads too. Two lists whose i-th signatures match draw the same picture under quad i.
void PrefixSignatures(const DrawList& list, std::vector<uint64_t>& signatures);

/// What tells one frame's items from another's: `frame` digests the drawable, the camera and
/// the language, and `meshes[i]` and `quads[i]` each item alone. Two lists with the same
/// `frame` and as many items of each kind differ only where their items' signatures do.
struct ItemSignatures {
    uint64_t frame = 0;
    std::vector<uint64_t> meshes;
    std::vector<uint64_t> quads;
};
void SignItems(const DrawList& list, ItemSignatures& signatures);

/// The index of the last quad that hides the whole drawable (an opaque rect over all of it,
/// such as a loading screen), or -1. Nothing drawn before it can show.
int LastCoveringQuad(const DrawList& list);

/// The font size in drawable pixels of a text of `fontSize` reference pixels, at least 1.
int TextPixelSize(float fontSize, glm::ivec2 drawableSize);

/// Where a text's bitmap of `bitmapSize` pixels, grown by `scale`, is drawn in `rect`:
/// centred, and shrunk evenly to the rect's width when it is wider. At full size its corner
/// lands on a whole pixel, so the glyphs stay sharp.
Rect PlaceText(const Rect& rect, glm::vec2 bitmapSize, glm::vec2 scale);

}  // namespace engine
