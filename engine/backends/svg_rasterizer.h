// Vector art to pixels: an SVG document rasterised by SDL2_image at a size in pixels.
#pragma once

#include <glm/glm.hpp>

#include <string>
#include <string_view>

#include "engine/backends/png_writer.h"

namespace engine {

/// Rasterises `svg` into exactly `size` pixels, straight alpha, fitted whole and centred
/// (a drawing of another shape keeps its proportions). False with `error` set to one line
/// when the document does not parse or the size is empty.
bool RasterizeSvg(std::string_view svg, glm::ivec2 size, RgbaImage& image, std::string& error);

}  // namespace engine
