/*
 * Converts between RgbaImage and PNG files through libpng's simplified API, whose png_image struct
 * carries the size, the pixel format and, after a failure, the message that ends up in the error
 * text.
 */
#include "engine/backends/png_writer.h"

#include <png.h>

#include <cstring>

namespace engine {

bool WritePng(const std::string& path, const RgbaImage& image, std::string& error) {
    // Widened to size_t before multiplying; libpng is given no buffer length, so the check below
    // keeps it from reading past the pixels.
    size_t expected = static_cast<size_t>(image.width) * image.height * 4;
    if (image.IsEmpty() || image.pixels.size() != expected) {
        error = "screenshot: no picture to write to " + path;
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr)) {
        error = "screenshot: cannot write " + path + " (" + png.message + ")";
        png_image_free(&png);
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, RgbaImage& image, std::string& error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        error = "cannot read " + path + ": " + png.message;
        return false;
    }
    // Must stand between the two read calls: the first fills in the file's own format, while the
    // buffer size and the finishing read follow this one, so 3x2 pixels take 24 bytes.
    png.format = PNG_FORMAT_RGBA;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        error = "cannot read " + path + ": " + png.message;
        png_image_free(&png);
        return false;
    }
    return true;
}

}  // namespace engine
