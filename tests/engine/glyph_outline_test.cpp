// Outlines flattened from curves: within the tolerance, and no more points than needed.
#include "engine/glyph_outline.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

// Distance from the point to its nearest segment. A polyline of fewer than two points has no
// segment and gives 1e9.
float DistanceToPolyline(glm::vec2 point, const Contour& polyline) {
    float nearest = 1e9f;
    for (size_t i = 0; i + 1 < polyline.size(); ++i) {
        glm::vec2 a = polyline[i];
        glm::vec2 along = polyline[i + 1] - a;
        // The clamp keeps the nearest point between the segment's two ends. Neighbouring points
        // must differ, or this divides by zero.
        float t = glm::clamp(glm::dot(point - a, along) / glm::dot(along, along), 0.0f, 1.0f);
        nearest = std::min(nearest, glm::length(point - (a + t * along)));
    }
    return nearest;
}

TEST(GlyphOutline, FlattenedCurvesStayWithinTheTolerance) {
    struct Case {
        glm::vec2 from, control1, control2, to;
        bool cubic;
        float tolerance;
    };
    const Case cases[] = {
        {{0, 0}, {50, 100}, {}, {100, 0}, false, 0.5f},
        {{0, 0}, {50, 100}, {}, {100, 0}, false, 0.05f},
        {{0, 0}, {0, 80}, {100, 80}, {100, 0}, true, 0.5f},
        {{0, 0}, {100, 100}, {0, 100}, {100, 0}, true, 0.1f},
    };
    for (const Case& c : cases) {
        // The start point is put in here because the append functions add only the points after
        // it.
        Contour polyline = {c.from};
        if (c.cubic)
            AppendCubic(polyline, c.from, c.control1, c.control2, c.to, c.tolerance);
        else
            AppendQuadratic(polyline, c.from, c.control1, c.to, c.tolerance);
        EXPECT_EQ(polyline.back(), c.to);
        // At most 65 points, which is the start and 64 segments.
        EXPECT_LT(polyline.size(), 66u);
        // Samples the exact curve at 401 places and measures each against the polyline, so a cut
        // corner shows up.
        for (int i = 0; i <= 400; ++i) {
            float t = static_cast<float>(i) / 400.0f;
            float u = 1.0f - t;
            glm::vec2 onCurve = c.cubic ? u * u * u * c.from + 3.0f * u * u * t * c.control1 +
                                              3.0f * u * t * t * c.control2 + t * t * t * c.to
                                        : u * u * c.from + 2.0f * u * t * c.control1 + t * t * c.to;
            // One percent of slack for float rounding: a tolerance of 0.5 lets 0.505 pass.
            ASSERT_LE(DistanceToPolyline(onCurve, polyline), c.tolerance * 1.01f)
                << "tolerance " << c.tolerance << " at t " << t;
        }
    }
}

// The control point is the midpoint of the ends, so the start and the end are enough.
TEST(GlyphOutline, AStraightCurveIsOneSegment) {
    Contour polyline = {{0, 0}};
    AppendQuadratic(polyline, {0, 0}, {5, 5}, {10, 10}, 0.01f);
    EXPECT_EQ(polyline.size(), 2u);
}

}  // namespace
}  // namespace engine
