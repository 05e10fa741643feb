/*
 * Turns SVG text into an RGBA image of exactly the requested size. The input checks come first,
 * then SDL2_image draws the document from memory, SDL converts the result to RGBA bytes, and
 * CopyCentred places it in the caller's image. Each failure returns false with its own error line
 * and leaves the image untouched, since only the last step writes to it.
 */
#include "engine/backends/svg_rasterizer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <memory>

namespace engine {

namespace {

// SDL's surfaces are freed by SDL.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The drawing's pixels, centred in an image of `size`; the rest stays clear.
void CopyCentred(const SDL_Surface& surface, glm::ivec2 size, RgbaImage& image) {
    image.width = size.x;
    image.height = size.y;
    image.pixels.assign(static_cast<size_t>(size.x) * size.y * 4, 0);
    int width = std::min(surface.w, size.x);
    int height = std::min(surface.h, size.y);
    // A 64x32 drawing in a 64x64 image gets left 0 and top 16, so its first row starts at byte 16
    // * 64 * 4 = 4096.
    int left = (size.x - width) / 2;
    int top = (size.y - height) / 2;
    const auto* from = static_cast<const uint8_t*>(surface.pixels);
    for (int y = 0; y < height; ++y)
        std::copy_n(from + static_cast<size_t>(y) * surface.pitch, static_cast<size_t>(width) * 4,
                    &image.pixels[(static_cast<size_t>(top + y) * size.x + left) * 4]);
}

}  // namespace

bool RasterizeSvg(std::string_view svg, glm::ivec2 size, RgbaImage& image, std::string& error) {
    if (size.x <= 0 || size.y <= 0) {
        error = "art: an empty size was asked for";
        return false;
    }
    if (svg.find("<svg") == std::string_view::npos) {
        error = "art: the document is no SVG drawing";
        return false;
    }
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SurfacePtr drawn(source ? IMG_LoadSizedSVG_RW(source, size.x, size.y) : nullptr);
    // The loader leaves the source open, so it is closed here whether or not a drawing came out.
    if (source) SDL_RWclose(source);
    if (!drawn) {
        error = std::string("art: the SVG does not load (") + IMG_GetError() + ")";
        return false;
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        error = std::string("art: the SVG's pixels do not convert (") + SDL_GetError() + ")";
        return false;
    }
    CopyCentred(*rgba, size, image);
    return true;
}

}  // namespace engine
