// Solids extruded from flat outlines: closed and outward, with holes and overlaps merged.
#include "engine/backends/glyph_extrusion.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/support/mesh_checks.h"

namespace engine {
namespace {

using meshtest::EulerCharacteristic;
using meshtest::ExpectSoundSolid;
using meshtest::SignedVolume;
using meshtest::TriangleCount;

// The outer square runs counter-clockwise. With holeReversed false the hole runs the same way,
// which gives winding 2 inside it: empty under EvenOdd, but filled under NonZero. Reversed, the
// two windings cancel to 0, so NonZero leaves it empty as well.
Outline SquareWithHole(FillRule rule, bool holeReversed) {
    Contour outer = {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};
    Contour hole = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    if (holeReversed) hole = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    return {.contours = {outer, hole}, .rule = rule};
}

TEST(GlyphExtrusion, APolygonWithAHoleIsAClosedRing) {
    const Outline cases[] = {SquareWithHole(FillRule::NonZero, true),
                             SquareWithHole(FillRule::EvenOdd, false)};
    for (const Outline& outline : cases) {
        Mesh mesh = ExtrudeOutline(outline, 0.0f, 0.5f);
        ExpectSoundSolid(mesh, "square with a hole");
        // One piece with one hole through it gives 2 - 2 = 0; here that is 16 points - 48 edges +
        // 32 triangles.
        EXPECT_EQ(EulerCharacteristic(mesh), 0);
        EXPECT_NEAR(SignedVolume(mesh), (16.0f - 4.0f) * 0.5f, 1e-4f);
        // Flat faces and square walls: two triangles a wall, two faces of eight.
        EXPECT_EQ(TriangleCount(mesh), 8u + 8u + 16u);
    }
}

TEST(GlyphExtrusion, OverlappingContoursMergeIntoOneSolid) {
    // A plus made of two crossing bars, as fonts sometimes draw it.
    Outline plus = {
        .contours = {{{-3, -1}, {3, -1}, {3, 1}, {-3, 1}}, {{-1, -3}, {1, -3}, {1, 3}, {-1, 3}}}};
    std::vector<Contour> merged = MergeContours(plus);
    ASSERT_EQ(merged.size(), 1u);
    // Two corners at each of the four tips plus the four inner ones. The area counts the shared 2
    // x 2 middle once: 12 + 12 - 4 = 20.
    EXPECT_EQ(merged[0].size(), 12u);
    EXPECT_NEAR(SignedArea(merged[0]), 20.0f, 1e-4f);

    Mesh mesh = ExtrudeOutline(plus, 0.0f, 1.0f);
    ExpectSoundSolid(mesh, "plus");
    EXPECT_NEAR(SignedVolume(mesh), 20.0f, 1e-4f);
}

TEST(GlyphExtrusion, HolesRunClockwiseOnceMerged) {
    std::vector<Contour> merged = MergeContours(SquareWithHole(FillRule::EvenOdd, false));
    ASSERT_EQ(merged.size(), 2u);
    float areas[2] = {SignedArea(merged[0]), SignedArea(merged[1])};
    // The test does not rely on the order of the merged contours, so the larger area is put first.
    if (areas[0] < areas[1]) std::swap(areas[0], areas[1]);
    EXPECT_NEAR(areas[0], 16.0f, 1e-4f);
    EXPECT_NEAR(areas[1], -4.0f, 1e-4f);
}

TEST(GlyphExtrusion, NothingToFillGivesAnEmptyMesh) {
    EXPECT_TRUE(ExtrudeOutline({}, 0.0f, 1.0f).IsEmpty());
    // Three points on one line enclose no area, so neither faces nor walls may come out.
    Outline flat = {.contours = {{{0, 0}, {1, 0}, {2, 0}}}};
    EXPECT_TRUE(ExtrudeOutline(flat, 0.0f, 1.0f).IsEmpty());
}

}  // namespace
}  // namespace engine
