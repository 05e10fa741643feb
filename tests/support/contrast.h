// WCAG's contrast ratio and CIE L* of sRGB colours, for the palette's tests and the
// window's pixels.
#pragma once

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace contrasttest {

/// WCAG 2's relative luminance of an sRGB colour with channels from 0 to 1.
inline double RelativeLuminance(glm::vec3 srgb) {
    auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(srgb.r) + 0.7152 * linear(srgb.g) + 0.0722 * linear(srgb.b);
}

/// WCAG 2's contrast ratio, from 1 (the same) to 21 (black on white), either order.
inline double ContrastRatio(glm::vec3 a, glm::vec3 b) {
    double la = RelativeLuminance(a);
    double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// CIE 1976 L*, from 0 (black) to 100 (white), of an sRGB colour (D65 white).
inline double CieLightness(glm::vec3 srgb) {
    double y = RelativeLuminance(srgb);
    return y > 216.0 / 24389.0 ? 116.0 * std::cbrt(y) - 16.0 : y * 24389.0 / 27.0;
}

/// `front` laid over `back` by its alpha, as the interface draws it.
inline glm::vec3 Over(glm::vec4 front, glm::vec3 back) {
    return glm::vec3(front) * front.a + back * (1.0f - front.a);
}

}  // namespace contrasttest
