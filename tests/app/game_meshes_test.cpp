// The meshes the scenes name, built from the installed bold font: closed, outward solids of
// the sizes the board expects, and plain blocks when the font cannot be read.
// They run the game's recipe through the real mesh maker, as the program does, so they live
// with the program's tests rather than the game's (which link no backend).
#include "game/assets/game_meshes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "engine/backends/glyph_mesh_maker.h"
#include "tests/support/cut_font.h"
#include "tests/support/mesh_checks.h"

namespace numhop {
namespace {

using engine::Mesh;
using engine::MeshLibrary;
using meshtest::Bounds;
using meshtest::Box3;
using meshtest::EulerCharacteristic;
using meshtest::ExpectSoundSolid;

const char* GLYPH_MESH_NAMES[] = {
    "digit-0", "digit-1", "digit-2", "digit-3",   "digit-4",    "digit-5",       "digit-6",
    "digit-7", "digit-8", "digit-9", "sign-plus", "sign-minus", "sign-multiply", "sign-divide"};

class GameMeshes : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        built = new MeshLibrary;
        madeFromFont = BuildGameMeshes(*built, *engine::CreateMeshMaker(), buildError);
    }
    static void TearDownTestSuite() {
        delete built;
        built = nullptr;
    }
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
    EXPECT_NE(engine::CreateMeshMaker()->FindFontFile(NUMBER_FONT).find("NotoSans-Bold"),
              std::string::npos);
}

TEST_F(GameMeshes, EveryNamedMeshIsAClosedOutwardSolid) {
    for (const char* name : GLYPH_MESH_NAMES) ExpectSoundSolid(Named(name), name);
    ExpectSoundSolid(Named("tile"), "tile");
    ExpectSoundSolid(Named("ring"), "ring");
    EXPECT_EQ(built->All().size(), std::size(GLYPH_MESH_NAMES) + 2);
}

TEST_F(GameMeshes, GlyphsLieOnTheGroundInsideTheirSlot) {
    for (const char* name : GLYPH_MESH_NAMES) {
        Box3 box = Bounds(Named(name));
        EXPECT_FLOAT_EQ(box.min.y, 0.0f) << name;
        EXPECT_FLOAT_EQ(box.max.y, NUMBER_THICKNESS) << name;
        // Inside the slot's advance, so neighbours keep a gap.
        EXPECT_GT(box.min.x, -0.5f * GLYPH_ADVANCE) << name;
        EXPECT_LT(box.max.x, 0.5f * GLYPH_ADVANCE) << name;
        EXPECT_LT(box.max.z, 0.5f * NUMBER_HEIGHT + 1e-4f) << name;
        EXPECT_GT(box.min.z, -0.5f * NUMBER_HEIGHT - 1e-4f) << name;
    }
    for (int digit = 0; digit <= 9; ++digit) {
        std::string name = "digit-" + std::to_string(digit);
        Box3 box = Bounds(Named(name.c_str()));
        EXPECT_NEAR(box.Size().z, NUMBER_HEIGHT, 0.04f * NUMBER_HEIGHT) << name;
        EXPECT_NEAR(box.min.z + box.max.z, 0.0f, 0.1f) << name;
    }
    // The signs are centred on their slot and on the digits' middle line, not set low as in
    // running text.
    for (const char* name : {"sign-plus", "sign-minus", "sign-multiply", "sign-divide"}) {
        Box3 box = Bounds(Named(name));
        EXPECT_NEAR(box.min.x + box.max.x, 0.0f, 1e-4f) << name;
        EXPECT_NEAR(box.min.z + box.max.z, 0.0f, 1e-4f) << name;
    }
}

// Each digit fills its slot as it fills its advance in the font: the ink of a "1" lies where
// the font puts it, and two digits side by side are as far apart as in running text.
TEST_F(GameMeshes, DigitsAreSetAtTheFontsAdvance) {
    std::string error;
    std::unique_ptr<engine::GlyphFace> font = engine::CreateMeshMaker()->OpenFontFile(
        engine::CreateMeshMaker()->FindFontFile(NUMBER_FONT), error);
    ASSERT_NE(font, nullptr) << error;
    for (char32_t code = U'0'; code <= U'9'; ++code) {
        const std::string name = "digit-" + std::string(1, static_cast<char>(code));
        const float advance = font->Advance(code);
        ASSERT_GT(advance, 0.0f) << name;
        engine::Bounds2 ink = engine::OutlineBounds(font->GlyphOutline(code, 1.0f));
        Box3 box = Bounds(Named(name.c_str()));
        EXPECT_NEAR(box.min.x / GLYPH_ADVANCE + 0.5f, ink.min.x / advance, 0.01f) << name;
        EXPECT_NEAR(box.max.x / GLYPH_ADVANCE + 0.5f, ink.max.x / advance, 0.01f) << name;
    }
    EXPECT_EQ(font->Advance(U'\U0010FFFD'), 0.0f) << "a glyph the face lacks";
}

// At the board's tilt a thin or small sign is lost beside bold digits, and a divide whose
// dots nearly touch its bar reads as a plus.
TEST_F(GameMeshes, SignsAreAsHeavyAsTheDigitsAndTheDivideKeepsItsDotsClear) {
    // The foot of the "1" is its stem cut straight across.
    const Mesh& one = Named("digit-1");
    float footZ = Bounds(one).max.z;
    float stemMin = 1e9f, stemMax = -1e9f;
    for (glm::vec3 position : one.positions) {
        if (position.z < footZ - 0.02f) continue;
        stemMin = std::min(stemMin, position.x);
        stemMax = std::max(stemMax, position.x);
    }
    const float stem = stemMax - stemMin;
    ASSERT_GT(stem, 0.3f);

    const float bar = Bounds(Named("sign-minus")).Size().z;
    EXPECT_GE(bar, 0.95f * stem) << "the minus's bar against the stem of the 1";
    // As wide as a digit's ink.
    const float zero = Bounds(Named("digit-0")).Size().x;
    for (const char* name : {"sign-plus", "sign-minus", "sign-divide"})
        EXPECT_GE(Bounds(Named(name)).Size().x, 0.95f * zero) << name;
    EXPECT_GE(Bounds(Named("sign-plus")).Size().z, 0.95f * zero);
    EXPECT_GE(Bounds(Named("sign-multiply")).Size().x, 0.85f * zero);

    // Nothing of the divide lies in the band between its bar and its dots, and each dot is
    // at least as wide as the bar is thick.
    const Mesh& divide = Named("sign-divide");
    const float gap = 0.3f * bar;
    float dotWidth = 0.0f;
    for (glm::vec3 position : divide.positions) {
        float away = std::abs(position.z);
        EXPECT_FALSE(away > 0.5f * bar + 1e-3f && away < 0.5f * bar + gap) << position.z;
        if (away > 0.5f * bar + gap) dotWidth = std::max(dotWidth, 2.0f * std::abs(position.x));
    }
    EXPECT_GE(dotWidth, bar);
}

TEST_F(GameMeshes, GlyphTopsPointAwayFromTheCamera) {
    // The "7" has its bar at the top and its stem's foot at the bottom: the widest row of
    // points is the one nearest -z.
    const Mesh& seven = Named("digit-7");
    Box3 box = Bounds(seven);
    float rowMinX[2] = {1e9f, 1e9f};
    float rowMaxX[2] = {-1e9f, -1e9f};
    for (glm::vec3 position : seven.positions) {
        int row = position.z < box.min.z + 0.2f ? 0 : position.z > box.max.z - 0.2f ? 1 : -1;
        if (row < 0) continue;
        rowMinX[row] = std::min(rowMinX[row], position.x);
        rowMaxX[row] = std::max(rowMaxX[row], position.x);
    }
    EXPECT_GT(rowMaxX[0] - rowMinX[0], 2.0f * (rowMaxX[1] - rowMinX[1]));
}

TEST_F(GameMeshes, CountersOfTheDigitsAreHoles) {
    struct Case {
        const char* name;
        int pieces;
        int holes;
    };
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
    EXPECT_FLOAT_EQ(box.max.y, 0.0f);
    EXPECT_FLOAT_EQ(box.min.y, -TILE_THICKNESS);
    for (int axis : {0, 2}) {
        EXPECT_NEAR(box.min[axis], -0.5f * TILE_SIDE, 1e-4f);
        EXPECT_NEAR(box.max[axis], 0.5f * TILE_SIDE, 1e-4f);
    }
}

// The top edge is bevelled: the top face is inset from the walls, and a slope whose
// normals face up and out joins them.
TEST_F(GameMeshes, TheTilesTopEdgeSlopesDownToItsWalls) {
    const Mesh& tile = Named("tile");
    float topReach = 0.0f;
    int sloped = 0;
    for (size_t i = 0; i < tile.positions.size(); ++i) {
        if (tile.positions[i].y == 0.0f)
            topReach = std::max(topReach, std::abs(tile.positions[i].x));
        glm::vec3 n = tile.normals[i];
        if (n.y > 0.3f && n.y < 0.95f) ++sloped;
    }
    EXPECT_LT(topReach, 0.5f * TILE_SIDE - 0.1f);
    EXPECT_GT(topReach, 0.5f * TILE_SIDE - 0.5f);
    EXPECT_GT(sloped, 0);
}

TEST_F(GameMeshes, RingIsAThinAnnulusOnTheGround) {
    const Mesh& ring = Named("ring");
    Box3 box = Bounds(ring);
    EXPECT_FLOAT_EQ(box.min.y, 0.0f);
    EXPECT_FLOAT_EQ(box.max.y, RING_THICKNESS);
    for (glm::vec3 position : ring.positions) {
        float radius = glm::length(glm::vec2(position.x, position.z));
        ASSERT_GT(radius, RING_INNER_RADIUS - 1e-3f);
        ASSERT_LT(radius, RING_OUTER_RADIUS + 1e-3f);
    }
}

TEST(GameMeshesWithoutFont, FallBackToBlocksWithOneLineNamingThePackage) {
    const std::string cut = (std::filesystem::temp_directory_path() /
                             ("numhop-cut-bold-" + std::to_string(getpid()) + ".ttf"))
                                .string();
    ASSERT_TRUE(fonttest::WriteCutNotoSans(cut, fonttest::CUT_IN_GLYPHS));
    const std::pair<std::string, const char*> cases[] = {
        {"", "no bold sans font is installed"},
        {"/nonexistent/NotoSans-Bold.ttf", "not installed"},
        {cut, "damaged"},
    };
    for (const auto& [path, trouble] : cases) {
        MeshLibrary library;
        std::string error;
        EXPECT_FALSE(BuildGameMeshesFromFont(library, *engine::CreateMeshMaker(), path, error))
            << path;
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
        EXPECT_EQ(EulerCharacteristic(*library.Find("digit-8")), -2);
        EXPECT_EQ(EulerCharacteristic(*library.Find("sign-divide")), 6) << "three pieces";
        EXPECT_NE(library.Find("tile"), nullptr);
    }
    std::filesystem::remove(cut);
}

}  // namespace
}  // namespace numhop
