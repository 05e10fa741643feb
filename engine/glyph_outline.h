// Closed outlines as polygons: the flat shapes that solid meshes are extruded from, such
// as a font's glyphs. Curves are flattened into line segments within a tolerance.
#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace engine {

/// One closed loop of points; the last point joins the first and is not repeated.
using Contour = std::vector<glm::vec2>;

/// Which parts of overlapping or nested contours are filled: where the loops' winding
/// number is non-zero (TrueType and CFF fonts), or where it is odd.
enum class FillRule { NonZero, EvenOdd };

struct Outline {
    std::vector<Contour> contours;
    FillRule rule = FillRule::NonZero;
};

/// Appends the quadratic Bezier curve from `from` (already in the contour, not added
/// again) to `to`, in as few segments as keep every point of the curve within
/// `tolerance` of the polyline.
void AppendQuadratic(Contour& contour, glm::vec2 from, glm::vec2 control, glm::vec2 to,
                     float tolerance);

/// The same for a cubic Bezier curve.
void AppendCubic(Contour& contour, glm::vec2 from, glm::vec2 control1, glm::vec2 control2,
                 glm::vec2 to, float tolerance);

/// Drops repeated points, including a last point that repeats the first, and contours
/// left with fewer than three points.
void RemoveRepeatedPoints(Outline& outline);

struct Bounds2 {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

/// The smallest box holding every point; zero for an empty outline.
Bounds2 OutlineBounds(const Outline& outline);

/// The area the loop encloses, positive when it runs counter-clockwise (y up).
float SignedArea(const Contour& contour);

}  // namespace engine
