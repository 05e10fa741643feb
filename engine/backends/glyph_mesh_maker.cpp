/*
 * Puts the font search, the font reader and the extrusion behind the MeshMaker interface, so
 * callers of CreateMeshMaker need none of their headers.
 */
#include "engine/backends/glyph_mesh_maker.h"

#include "engine/backends/glyph_extrusion.h"
#include "engine/backends/glyph_font.h"

namespace engine {
namespace {

class GlyphMeshMaker : public MeshMaker {
public:
    std::string FindFontFile(const FontQuery& query) const override {
        // The qualification matters: a bare FindFontFile would name this method and call itself
        // without end.
        return engine::FindFontFile(query);
    }

    std::unique_ptr<GlyphFace> OpenFontFile(const std::string& path,
                                            std::string& error) const override {
        auto font = std::make_unique<GlyphFont>();
        // Load has already written the reason into error.
        if (!font->Load(path, error)) return nullptr;
        return font;
    }

    Mesh Extrude(const Outline& outline, float bottom, float top) const override {
        return ExtrudeOutline(outline, bottom, top);
    }
};

}  // namespace

std::unique_ptr<MeshMaker> CreateMeshMaker() { return std::make_unique<GlyphMeshMaker>(); }

}  // namespace engine
