// PNG files from RGBA pixels, for screenshots, and back.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// RGBA pixels, 8 bits a channel, rows top first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    /// The pixel at column `x` and row `y` from the top.
    glm::u8vec4 At(int x, int y) const {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

/// Writes `image` to `path`; false with `error` set to one line.
bool WritePng(const std::string& path, const RgbaImage& image, std::string& error);
/// Reads a PNG as RGBA, for tests that look at screenshots; false with `error` set.
bool ReadPng(const std::string& path, RgbaImage& image, std::string& error);

}  // namespace engine
