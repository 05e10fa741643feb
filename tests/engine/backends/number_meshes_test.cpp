// The meshes the scenes name, built from the installed bold font: closed, outward solids of
// the sizes the board expects, and the outline flattening and extrusion beneath them.
#include "engine/backends/number_meshes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/backends/glyph_extrusion.h"
#include "engine/backends/glyph_font.h"
#include "engine/backends/glyph_outline.h"
#include "tests/support/cut_font.h"

namespace engine {
namespace {

// The ten digits and four signs. The tile and the ring are left out because the glyph checks on
// size and centring do not apply to them.
const char* GLYPH_MESH_NAMES[] = {
    "digit-0", "digit-1", "digit-2", "digit-3",   "digit-4",    "digit-5",       "digit-6",
    "digit-7", "digit-8", "digit-9", "sign-plus", "sign-minus", "sign-multiply", "sign-divide"};

using Point = std::array<float, 3>;
using Edge = std::pair<Point, Point>;

// An array has the ordering that map and set keys need. Coordinates compare exactly, so two
// corners that differ by one rounding step count as different points and make a mesh look open.
Point Key(glm::vec3 position) { return {position.x, position.y, position.z}; }

// Goes through the index buffer; corner is 0 to 2, in winding order.
glm::vec3 Corner(const Mesh& mesh, size_t triangle, int corner) {
    return mesh.positions[mesh.indices[3 * triangle + corner]];
}

size_t TriangleCount(const Mesh& mesh) { return mesh.indices.size() / 3; }

// Each directed edge by the positions of its ends, so that copies of a vertex made for
// its normals count as one point.
std::map<Edge, int> DirectedEdges(const Mesh& mesh) {
    // Where two triangles with the same winding share an edge, one walks it from A to B and the
    // other from B to A, so a sound mesh has a count of 1 under both keys.
    std::map<Edge, int> edges;
    for (size_t t = 0; t < TriangleCount(mesh); ++t)
        for (int corner = 0; corner < 3; ++corner)
            ++edges[{Key(Corner(mesh, t, corner)), Key(Corner(mesh, t, (corner + 1) % 3))}];
    return edges;
}

// Closed and consistently wound: every edge is met once each way.
bool IsClosed(const Mesh& mesh) {
    std::map<Edge, int> edges = DirectedEdges(mesh);
    for (const auto& [edge, count] : edges) {
        // A missing reverse edge means a gap. A count above 1 means that triangles overlap, that
        // neighbours are wound against each other, or that more than two triangles meet at the
        // edge.
        auto back = edges.find({edge.second, edge.first});
        if (count != 1 || back == edges.end() || back->second != 1) return false;
    }
    // An empty mesh has no edge to fail on, so it is ruled out here.
    return !edges.empty();
}

// Two for each separate piece, less two for each hole through it.
int EulerCharacteristic(const Mesh& mesh) {
    std::set<Point> points;
    for (glm::vec3 position : mesh.positions) points.insert(Key(position));
    // Halving is right only for a closed mesh, where each edge is in the map once per direction. A
    // plain box gives 36 / 2 = 18 edges, and 8 points - 18 + 12 triangles = 2.
    size_t edges = DirectedEdges(mesh).size() / 2;
    return static_cast<int>(points.size()) - static_cast<int>(edges) +
           static_cast<int>(TriangleCount(mesh));
}

// Adds up the signed tetrahedra between the origin and each triangle; the triple product is six
// times such a volume. For a closed mesh the origin may lie anywhere, and the sum is positive when
// triangles run counter-clockwise seen from outside.
float SignedVolume(const Mesh& mesh) {
    float volume = 0.0f;
    for (size_t t = 0; t < TriangleCount(mesh); ++t)
        volume += glm::dot(Corner(mesh, t, 0), glm::cross(Corner(mesh, t, 1), Corner(mesh, t, 2)));
    return volume / 6.0f;
}

// Starts inside out, so that the first point sets both ends. The bounds of an empty mesh stay that
// way, with a negative size.
struct Box3 {
    glm::vec3 min{1e9f};
    glm::vec3 max{-1e9f};
    glm::vec3 Size() const { return max - min; }
};

Box3 Bounds(const Mesh& mesh) {
    Box3 box;
    for (glm::vec3 position : mesh.positions) {
        box.min = glm::min(box.min, position);
        box.max = glm::max(box.max, position);
    }
    return box;
}

// Unit normals on the outer side of every triangle they belong to.
void ExpectSoundNormals(const Mesh& mesh, const std::string& name) {
    // A failed ASSERT returns from this helper, so the loops below can index normals with position
    // indices.
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size()) << name;
    for (glm::vec3 normal : mesh.normals) ASSERT_NEAR(glm::length(normal), 1.0f, 1e-4f) << name;
    for (size_t t = 0; t < TriangleCount(mesh); ++t) {
        glm::vec3 a = Corner(mesh, t, 0);
        glm::vec3 facing = glm::cross(Corner(mesh, t, 1) - a, Corner(mesh, t, 2) - a);
        // The length of the cross product is twice the triangle's area. A sliver has no dependable
        // direction to normalize, so it is passed over.
        if (glm::length(facing) < 1e-6f) continue;
        // A dot product of 0.5 is an angle of 60 degrees: normals may be smoothed across
        // neighbouring faces, but must stay within that angle of each face they serve.
        for (int corner = 0; corner < 3; ++corner)
            ASSERT_GT(glm::dot(mesh.normals[mesh.indices[3 * t + corner]], glm::normalize(facing)),
                      0.5f)
                << name << " triangle " << t;
    }
}

void ExpectSoundSolid(const Mesh& mesh, const std::string& name) {
    ASSERT_FALSE(mesh.IsEmpty()) << name;
    EXPECT_TRUE(IsClosed(mesh)) << name;
    // Closed edges alone would also pass a solid turned inside out; the sign of the volume tells
    // the two apart.
    EXPECT_GT(SignedVolume(mesh), 0.0f) << name;
    ExpectSoundNormals(mesh, name);
}

// Builds the meshes once for the whole suite. The tests only read them, so they can run in any
// order.
class GameMeshes : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        built = new MeshLibrary;
        // The result and the message are kept rather than checked here, so that one test can
        // report them.
        madeFromFont = BuildGameMeshes(*built, buildError);
    }
    static void TearDownTestSuite() {
        delete built;
        built = nullptr;
    }
    // ASSERT cannot be used in a function that returns a value. A missing name is therefore
    // recorded as a failure and an empty mesh is returned, which lets the caller go on without a
    // null dereference.
    const Mesh& Named(const char* name) {
        const Mesh* mesh = built->Find(name);
        EXPECT_NE(mesh, nullptr) << name;
        static const Mesh none;
        return mesh ? *mesh : none;
    }

    static MeshLibrary* built;
    static bool madeFromFont;
    static std::string buildError;
};

MeshLibrary* GameMeshes::built = nullptr;
bool GameMeshes::madeFromFont = false;
std::string GameMeshes::buildError;

TEST_F(GameMeshes, AreMadeFromTheInstalledBoldFont) {
    EXPECT_TRUE(madeFromFont) << buildError;
    // Needs that font on the machine running the tests; another bold sans font does not pass.
    EXPECT_NE(FindBoldSansFont().find("NotoSans-Bold"), std::string::npos);
}

TEST_F(GameMeshes, EveryNamedMeshIsAClosedOutwardSolid) {
    for (const char* name : GLYPH_MESH_NAMES) ExpectSoundSolid(Named(name), name);
    ExpectSoundSolid(Named("tile"), "tile");
    ExpectSoundSolid(Named("ring"), "ring");
    // The 14 glyphs, the tile and the ring make 16. A mesh added to the library fails here until
    // it is listed and checked too.
    EXPECT_EQ(built->All().size(), std::size(GLYPH_MESH_NAMES) + 2);
}

TEST_F(GameMeshes, GlyphsLieOnTheGroundCentredOnTheirSlot) {
    for (const char* name : GLYPH_MESH_NAMES) {
        Box3 box = Bounds(Named(name));
        EXPECT_FLOAT_EQ(box.min.y, 0.0f) << name;
        EXPECT_FLOAT_EQ(box.max.y, NUMBER_THICKNESS) << name;
        // The sum of the two ends is twice the centre, so it is zero for a centred glyph.
        EXPECT_NEAR(box.min.x + box.max.x, 0.0f, 1e-4f) << name;
        // Narrower than the 3.25 between slot centres, so neighbours keep a gap.
        EXPECT_LT(box.Size().x, 3.0f) << name;
        EXPECT_LT(box.max.z, 0.5f * NUMBER_HEIGHT + 1e-4f) << name;
        EXPECT_GT(box.min.z, -0.5f * NUMBER_HEIGHT - 1e-4f) << name;
    }
    for (int digit = 0; digit <= 9; ++digit) {
        std::string name = "digit-" + std::to_string(digit);
        Box3 box = Bounds(Named(name.c_str()));
        // Only digits must fill the height, give or take 0.1; signs may be shorter.
        EXPECT_NEAR(box.Size().z, NUMBER_HEIGHT, 0.1f) << name;
        EXPECT_NEAR(box.min.z + box.max.z, 0.0f, 0.1f) << name;
    }
    // The signs are centred on the digits' middle line, not set low as in running text.
    for (const char* name : {"sign-plus", "sign-minus", "sign-multiply", "sign-divide"}) {
        Box3 box = Bounds(Named(name));
        EXPECT_NEAR(box.min.z + box.max.z, 0.0f, 1e-4f) << name;
    }
}

TEST_F(GameMeshes, GlyphTopsPointAwayFromTheCamera) {
    // The "7" has its bar at the top and its stem's foot at the bottom: the widest row of
    // points is the one nearest -z.
    const Mesh& seven = Named("digit-7");
    Box3 box = Bounds(seven);
    float rowMinX[2] = {1e9f, 1e9f};
    float rowMaxX[2] = {-1e9f, -1e9f};
    for (glm::vec3 position : seven.positions) {
        // Row 0 takes points within 0.2 of the -z end, row 1 those within 0.2 of the +z end, and
        // -1 drops what lies between.
        int row = position.z < box.min.z + 0.2f ? 0 : position.z > box.max.z - 0.2f ? 1 : -1;
        if (row < 0) continue;
        rowMinX[row] = std::min(rowMinX[row], position.x);
        rowMaxX[row] = std::max(rowMaxX[row], position.x);
    }
    // With the glyph turned round, row 0 would hold the narrow foot and this would fail.
    EXPECT_GT(rowMaxX[0] - rowMinX[0], 2.0f * (rowMaxX[1] - rowMinX[1]));
}

TEST_F(GameMeshes, CountersOfTheDigitsAreHoles) {
    struct Case {
        const char* name;
        int pieces;
        int holes;
    };
    // By the formula below, the "8" gives 2 - 4 = -2, the division sign with its bar and two dots
    // gives 6, and a ring gives 0.
    const Case cases[] = {
        {"digit-0", 1, 1},     {"digit-1", 1, 0}, {"digit-6", 1, 1},
        {"digit-8", 1, 2},     {"digit-9", 1, 1}, {"sign-plus", 1, 0},
        {"sign-divide", 3, 0}, {"ring", 1, 1},    {"tile", 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EulerCharacteristic(Named(c.name)), 2 * c.pieces - 2 * c.holes) << c.name;
}

TEST_F(GameMeshes, TileMatchesTheCellCollider) {
    Box3 box = Bounds(Named("tile"));
    // The top is at y = 0, the same height at which the glyphs' undersides lie.
    EXPECT_FLOAT_EQ(box.max.y, 0.0f);
    EXPECT_FLOAT_EQ(box.min.y, -TILE_MESH_THICKNESS);
    for (int axis : {0, 2}) {
        EXPECT_NEAR(box.min[axis], -0.5f * TILE_MESH_SIDE, 1e-4f);
        EXPECT_NEAR(box.max[axis], 0.5f * TILE_MESH_SIDE, 1e-4f);
    }
}

TEST_F(GameMeshes, RingIsAThinAnnulusOnTheGround) {
    const Mesh& ring = Named("ring");
    Box3 box = Bounds(ring);
    EXPECT_FLOAT_EQ(box.min.y, 0.0f);
    EXPECT_FLOAT_EQ(box.max.y, RING_THICKNESS);
    // Tests the vertices alone, each against both radii, measured from the origin in the ground
    // plane.
    for (glm::vec3 position : ring.positions) {
        float radius = glm::length(glm::vec2(position.x, position.z));
        ASSERT_GT(radius, RING_INNER_RADIUS - 1e-3f);
        ASSERT_LT(radius, RING_OUTER_RADIUS + 1e-3f);
    }
}

TEST(GameMeshesWithoutFont, FallBackToBlocksWithOneLineNamingThePackage) {
    // The process id keeps test runs that share the temporary directory from overwriting each
    // other's file.
    const std::string cut = (std::filesystem::temp_directory_path() /
                             ("numhop-cut-bold-" + std::to_string(getpid()) + ".ttf"))
                                .string();
    ASSERT_TRUE(fonttest::WriteCutNotoSans(cut, fonttest::CUT_IN_GLYPHS));
    // Each path is paired with words its message must contain: no font, a font that is not there,
    // and a font file that is cut short.
    const std::pair<std::string, const char*> cases[] = {
        {"", "no bold sans font is installed"},
        {"/nonexistent/NotoSans-Bold.ttf", "not installed"},
        {cut, "damaged"},
    };
    for (const auto& [path, trouble] : cases) {
        MeshLibrary library;
        std::string error;
        // False reports that the font was not used, yet the library must still be filled with
        // every mesh name, as the checks below show.
        EXPECT_FALSE(BuildGameMeshesFromFont(library, path, error)) << path;
        EXPECT_NE(error.find("fonts-noto-core"), std::string::npos) << error;
        EXPECT_NE(error.find(trouble), std::string::npos) << error;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        for (const char* name : GLYPH_MESH_NAMES) {
            const Mesh* mesh = library.Find(name);
            ASSERT_NE(mesh, nullptr) << name;
            ExpectSoundSolid(*mesh, name);
            EXPECT_LE(Bounds(*mesh).Size().z, NUMBER_HEIGHT + 1e-4f) << name;
        }
        EXPECT_FLOAT_EQ(Bounds(*library.Find("digit-0")).Size().z, NUMBER_HEIGHT);
        ASSERT_NE(library.Find("digit-8"), nullptr);
        // Blocks keep the topology of the real glyphs: the "8" still has two holes, 2 - 4 = -2.
        EXPECT_EQ(EulerCharacteristic(*library.Find("digit-8")), -2);
        EXPECT_EQ(EulerCharacteristic(*library.Find("sign-divide")), 6) << "three pieces";
        EXPECT_NE(library.Find("tile"), nullptr);
    }
    std::filesystem::remove(cut);
}

// Shortest distance to any segment. Neighbouring points must differ, or the division below is 0 /
// 0; with fewer than two points the result stays at 1e9.
float DistanceToPolyline(glm::vec2 point, const Contour& polyline) {
    float nearest = 1e9f;
    for (size_t i = 0; i + 1 < polyline.size(); ++i) {
        glm::vec2 a = polyline[i];
        glm::vec2 along = polyline[i + 1] - a;
        // Clamping keeps the foot of the perpendicular on the segment. For point (3, 4) and the
        // segment (0, 0) to (10, 0), t = 30 / 100 = 0.3, the foot is (3, 0) and the distance 4.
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
    // Quadratics leave control2 unused. The last cubic crosses its control points: both
    // derivatives vanish at t = 0.5, which makes a cusp at (50, 75), a hard spot for a flattener.
    const Case cases[] = {
        {{0, 0}, {50, 100}, {}, {100, 0}, false, 0.5f},
        {{0, 0}, {50, 100}, {}, {100, 0}, false, 0.05f},
        {{0, 0}, {0, 80}, {100, 80}, {100, 0}, true, 0.5f},
        {{0, 0}, {100, 100}, {0, 100}, {100, 0}, true, 0.1f},
    };
    for (const Case& c : cases) {
        // The caller puts the start point in; the Append functions add only what follows it.
        Contour polyline = {c.from};
        if (c.cubic)
            AppendCubic(polyline, c.from, c.control1, c.control2, c.to, c.tolerance);
        else
            AppendQuadratic(polyline, c.from, c.control1, c.to, c.tolerance);
        // Compared exactly, since the next piece of an outline starts from this very point.
        EXPECT_EQ(polyline.back(), c.to);
        // Limits the result to 65 points, or 64 segments, so that the tolerance is not met by
        // needless subdivision.
        EXPECT_LT(polyline.size(), 66u);
        for (int i = 0; i <= 400; ++i) {
            float t = static_cast<float>(i) / 400.0f;
            float u = 1.0f - t;
            // The curve evaluated directly from its Bernstein form, independently of the code
            // under test, at 401 evenly spaced values of t.
            glm::vec2 onCurve = c.cubic ? u * u * u * c.from + 3.0f * u * u * t * c.control1 +
                                              3.0f * u * t * t * c.control2 + t * t * t * c.to
                                        : u * u * c.from + 2.0f * u * t * c.control1 + t * t * c.to;
            ASSERT_LE(DistanceToPolyline(onCurve, polyline), c.tolerance * 1.01f)
                << "tolerance " << c.tolerance << " at t " << t;
        }
    }
}

TEST(GlyphOutline, AStraightCurveIsOneSegment) {
    Contour polyline = {{0, 0}};
    // The control point is the middle of the chord, so even a tight tolerance calls for no points
    // between start and end.
    AppendQuadratic(polyline, {0, 0}, {5, 5}, {10, 10}, 0.01f);
    EXPECT_EQ(polyline.size(), 2u);
}

// The direction of the hole matters only under NonZero: reversed it brings the winding to 0,
// otherwise to 2. EvenOdd leaves the hole open either way.
Outline SquareWithHole(FillRule rule, bool holeReversed) {
    Contour outer = {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};
    Contour hole = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    if (holeReversed) hole = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    return {.contours = {outer, hole}, .rule = rule};
}

TEST(GlyphExtrusion, APolygonWithAHoleIsAClosedRing) {
    // Two ways to describe the same ring, so both must give the same solid.
    const Outline cases[] = {SquareWithHole(FillRule::NonZero, true),
                             SquareWithHole(FillRule::EvenOdd, false)};
    for (const Outline& outline : cases) {
        Mesh mesh = ExtrudeOutline(outline, 0.0f, 0.5f);
        ExpectSoundSolid(mesh, "square with a hole");
        EXPECT_EQ(EulerCharacteristic(mesh), 0);
        // Area 12 times depth 0.5 is 6; a filled hole would give 8.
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
    // A contour that kept the crossing points' inner edges would not have exactly these 12
    // corners: eight at the tips, four inside.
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
    // Sorted by signed area, so the checks do not depend on the order in which contours come back.
    if (areas[0] < areas[1]) std::swap(areas[0], areas[1]);
    EXPECT_NEAR(areas[0], 16.0f, 1e-4f);
    // The hole went in counter-clockwise, so the negative sign shows that merging turned it round.
    EXPECT_NEAR(areas[1], -4.0f, 1e-4f);
}

TEST(GlyphExtrusion, NothingToFillGivesAnEmptyMesh) {
    EXPECT_TRUE(ExtrudeOutline({}, 0.0f, 1.0f).IsEmpty());
    // Has a contour but no area, unlike the outline above, which has no contours at all.
    Outline flat = {.contours = {{{0, 0}, {1, 0}, {2, 0}}}};
    EXPECT_TRUE(ExtrudeOutline(flat, 0.0f, 1.0f).IsEmpty());
}

}  // namespace
}  // namespace engine
