/*
 * Turns quadratic and cubic curves into points of closed contours, then tidies and measures the
 * outlines. The curve functions leave out the start point, so the caller adds `from` first and can
 * chain curves end to end.
 */
#include "engine/glyph_outline.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A curve of parameter length h whose second derivative stays under M strays at most
// h * h * M / 8 from its chord, so n equal steps keep within tolerance once
// n * n >= M / (8 * tolerance).
int SegmentsFor(float maxSecondDerivative, float tolerance) {
    const int MAX_SEGMENTS = 64;
    // Also avoids dividing by zero below.
    if (tolerance <= 0.0f) return MAX_SEGMENTS;
    // With a second derivative of 8 and a tolerance of 0.25 this is sqrt(4), so 2 segments. A
    // value of 0 is raised to 1, which still adds the end point.
    float steps = std::ceil(std::sqrt(maxSecondDerivative / (8.0f * tolerance)));
    return std::clamp(static_cast<int>(steps), 1, MAX_SEGMENTS);
}

}  // namespace

void AppendQuadratic(Contour& contour, glm::vec2 from, glm::vec2 control, glm::vec2 to,
                     float tolerance) {
    // Half the curve's constant second derivative: (0,0), (1,2), (2,0) give a length of 4.
    float bend = glm::length(from - 2.0f * control + to);
    int segments = SegmentsFor(2.0f * bend, tolerance);
    for (int i = 1; i <= segments; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(segments);
        float u = 1.0f - t;
        contour.push_back(u * u * from + 2.0f * u * t * control + t * t * to);
    }
}

void AppendCubic(Contour& contour, glm::vec2 from, glm::vec2 control1, glm::vec2 control2,
                 glm::vec2 to, float tolerance) {
    // The second derivative runs linearly between its values at the two ends.
    float bendStart = glm::length(from - 2.0f * control1 + control2);
    // A linearly changing vector is longest at one of its ends, so the larger bend bounds the
    // whole curve.
    float bendEnd = glm::length(control1 - 2.0f * control2 + to);
    int segments = SegmentsFor(6.0f * std::max(bendStart, bendEnd), tolerance);
    for (int i = 1; i <= segments; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(segments);
        float u = 1.0f - t;
        contour.push_back(u * u * u * from + 3.0f * u * u * t * control1 +
                          3.0f * u * t * t * control2 + t * t * t * to);
    }
}

void RemoveRepeatedPoints(Outline& outline) {
    for (Contour& contour : outline.contours) {
        auto end = std::unique(contour.begin(), contour.end());
        contour.erase(end, contour.end());
        // One removal is enough, as neighbours already differ. A, B, A becomes A, B and is dropped
        // below.
        if (contour.size() > 1 && contour.front() == contour.back()) contour.pop_back();
    }
    std::erase_if(outline.contours, [](const Contour& contour) { return contour.size() < 3; });
}

Bounds2 OutlineBounds(const Outline& outline) {
    // Returned as constructed when there are no points.
    Bounds2 bounds;
    bool first = true;
    for (const Contour& contour : outline.contours) {
        for (glm::vec2 point : contour) {
            bounds.min = first ? point : glm::min(bounds.min, point);
            bounds.max = first ? point : glm::max(bounds.max, point);
            first = false;
        }
    }
    return bounds;
}

float SignedArea(const Contour& contour) {
    float twice = 0.0f;
    for (size_t i = 0; i < contour.size(); ++i) {
        glm::vec2 a = contour[i];
        // The last point joins the first, so contours need no repeated closing point.
        glm::vec2 b = contour[(i + 1) % contour.size()];
        // Counterclockwise contours come out positive with y pointing up: the unit square sums to
        // 2, an area of 1.
        twice += a.x * b.y - b.x * a.y;
    }
    return 0.5f * twice;
}

}  // namespace engine
