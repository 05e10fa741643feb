// The textures of the interface's vector art, each rasterised at the pixel size it is
// drawn at and kept while it shows.
#pragma once

#include <glm/glm.hpp>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/backends/gl_objects.h"

namespace engine {

/// Textures by (art name, pixel size). Art is rasterised the first frame it shows at a size;
/// textures that a drawn frame did not use go after it. Art that does not rasterise is
/// logged once by name and asked for again only at another size.
class GlArtTextures {
public:
    /// The texture of `svg`, the art called `name`, at `size` pixels, made now if need be;
    /// 0 when it cannot be drawn.
    GLuint Use(const std::string& name, const std::string& svg, glm::ivec2 size);
    /// Logs once that the library holds no art called `name`.
    void ReportMissing(const std::string& name);
    /// Frees the textures that no Use asked for since the last call.
    void DropUnused();
    /// Drawings rasterised, and the milliseconds spent on them, since the renderer started.
    int RasterCount() const { return rasterCount; }
    /// The different drawings among them (art and size): a drawing that went unused and
    /// shows again is rasterised again, but is not a new one.
    int DistinctCount() const { return static_cast<int>(rasterised.size()); }
    double RasterMilliseconds() const { return rasterMilliseconds; }

private:
    struct Entry {
        GlObject texture;  ///< none when the art did not rasterise
        bool used = false;
    };
    using Key = std::pair<std::string, std::pair<int, int>>;

    GlObject Rasterize(const std::string& name, const std::string& svg, glm::ivec2 size);

    std::map<Key, Entry> entries;
    std::set<std::string> reported;
    std::set<Key> rasterised;
    int rasterCount = 0;
    double rasterMilliseconds = 0.0;
};

}  // namespace engine
