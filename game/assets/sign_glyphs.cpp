/*
 * Builds each sign from closed contours centred on the origin and sized as shares of the digit
 * height. Two crossed bars make the plus, the same bars turned make the multiply, and one bar
 * serves the minus and the divide. An unknown code matches no branch and leaves the outline empty.
 */
#include "game/assets/sign_glyphs.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace numhop {
namespace {

using engine::Contour;
using engine::Outline;

const int DOT_SEGMENTS = 24;

// Counter-clockwise, as the outlines of a font's glyphs.
Contour Box(glm::vec2 min, glm::vec2 max) { return {min, {max.x, min.y}, max, {min.x, max.y}}; }

Contour Dot(glm::vec2 centre, float radius) {
    Contour dot;
    for (int i = 0; i < DOT_SEGMENTS; ++i) {
        float angle =
            glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(DOT_SEGMENTS);
        dot.push_back(centre + radius * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return dot;
}

// Turning keeps the winding counter-clockwise, so the crossed bars still add up where they overlap
// instead of cutting a hole.
Contour Rotated(Contour contour, float radians) {
    float c = std::cos(radians);
    float s = std::sin(radians);
    for (glm::vec2& point : contour) point = {c * point.x - s * point.y, s * point.x + c * point.y};
    return contour;
}

}  // namespace

Outline SignGlyph(char32_t code, float height) {
    float arm = 0.5f * SIGN_SPAN_SHARE * height;
    float half = 0.5f * SIGN_STROKE_SHARE * height;
    Contour across = Box({-arm, -half}, {arm, half});
    Contour upright = Box({-half, -arm}, {half, arm});
    Outline outline;
    if (code == U'+') outline.contours = {across, upright};
    if (code == U'\u2212') outline.contours = {across};
    if (code == U'\u00D7') {
        // A plus turned by 45 degrees, its arms as long as the plus's reach.
        const float quarter = glm::quarter_pi<float>();
        outline.contours = {Rotated(across, quarter), Rotated(upright, quarter)};
    }
    if (code == U'\u00F7') {
        float radius = 0.5f * DIVIDE_DOT_SHARE * height;
        // Measured to the dot's centre: at height 1 it is 0.105 + 0.12 + 0.125 = 0.35, so the
        // upper dot spans 0.225 to 0.475.
        float reach = half + DIVIDE_GAP_SHARE * height + radius;
        outline.contours = {across, Dot({0.0f, reach}, radius), Dot({0.0f, -reach}, radius)};
    }
    return outline;
}

}  // namespace numhop
