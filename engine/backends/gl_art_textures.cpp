/*
 * Keeps one texture for each pair of art name and pixel size. Use looks the pair up, rasterises it
 * on a miss and marks the entry as used; DropUnused then sweeps the entries, so it belongs after a
 * frame's last Use.
 */
#include "engine/backends/gl_art_textures.h"

#include <chrono>

#include "engine/backends/svg_rasterizer.h"
#include "engine/log.h"

namespace engine {

GLuint GlArtTextures::Use(const std::string& name, const std::string& svg, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return 0;
    Key key{name, {size.x, size.y}};
    auto found = entries.find(key);
    if (found == entries.end()) {
        // A failed drawing is stored too, with an empty texture, so Use does not try it again
        // while the entry lives.
        found = entries.emplace(key, Entry{Rasterize(name, svg, size), false}).first;
        rasterised.insert(key);
    }
    found->second.used = true;
    return found->second.texture.Id();
}

void GlArtTextures::ReportMissing(const std::string& name) {
    if (reported.insert(name).second)
        Log("renderer: there is no art called \"" + name + "\"; a plain shape shows instead");
}

void GlArtTextures::DropUnused() { DropUnusedEntries(entries); }

GlObject GlArtTextures::Rasterize(const std::string& name, const std::string& svg,
                                  glm::ivec2 size) {
    auto start = std::chrono::steady_clock::now();
    RgbaImage image;
    std::string error;
    bool drawn = RasterizeSvg(svg, size, image, error);
    ++rasterCount;
    rasterMilliseconds +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!drawn) {
        // ReportMissing shares this set, so a name is logged once, whichever failure comes first.
        if (reported.insert(name).second)
            Log(error + " for the art \"" + name + "\"; a plain shape shows instead");
        return {};
    }
    return CreateRgbaTexture(image.width, image.height, image.pixels.data());
}

}  // namespace engine
