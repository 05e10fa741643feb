// The renderer on a real GL context (Mesa's software GL under Xvfb): colours where objects
// project, the interface on top, frames drawn only when something changed, screenshots.
#include "engine/backends/gl_renderer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/backends/gl_shaders.h"
#include "engine/backends/text_rasterizer.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/engine/backends/gl_test_surface.h"

namespace {

using engine::SceneObject;

// These colours lie far enough apart for Nearest to tell them from one another. RED is the #E65454
// of the SVG documents below: 0.90 x 255 is about 230 and 0.33 x 255 about 84.
const glm::vec4 TILE{0.20f, 0.23f, 0.33f, 1.0f};
const glm::vec4 GREEN{0.27f, 0.78f, 0.45f, 1.0f};
const glm::vec4 RED{0.90f, 0.33f, 0.33f, 1.0f};
const glm::vec4 YELLOW{1.00f, 0.84f, 0.30f, 1.0f};
const glm::vec4 BLUE{0.20f, 0.40f, 0.90f, 1.0f};
const glm::vec4 BACKGROUND{0.11f, 0.13f, 0.20f, 1.0f};

// Drops the alpha and brings the bytes from 0..255 to the 0..1 range of the colours above.
glm::vec3 ToColor(glm::u8vec4 pixel) { return glm::vec3(pixel) / 255.0f; }

/// A text bitmap that is a solid block, 10 pixels a character and as high as the size.
class BlockText : public engine::TextRasterizer {
public:
    engine::TextBitmap Render(std::string_view utf8, int pixelSize,
                              std::string_view language) override {
        calls.push_back(std::string(utf8) + "@" + std::to_string(pixelSize) + ":" +
                        std::string(language));
        engine::TextBitmap bitmap;
        // Counts bytes, not characters, which is the same for the ASCII texts used here.
        bitmap.width = static_cast<int>(utf8.size()) * 10;
        bitmap.height = pixelSize;
        // White and opaque throughout, so that the colour on the screen is the text's tint alone.
        bitmap.rgba.assign(static_cast<size_t>(bitmap.width) * bitmap.height * 4, 255);
        return bitmap;
    }
    // One entry per rasterisation, as text@size:language, for example "Level@20:ja".
    std::vector<std::string> calls;
};

// Gives each test a world, a camera and a renderer on the test surface. A test adds objects, calls
// Draw, and checks pixels of the returned picture at points it projects or works out from the
// layout.
class GlRendererTest : public ::testing::Test {
protected:
    // The setup is here and not in a constructor because GTEST_SKIP and a fatal failure leave the
    // function by a return.
    void SetUp() override {
        engine::SetLogEcho(false);
        std::string why;
        surface = gltest::TestSurface::Get(why);
        if (!surface) GTEST_SKIP() << "no display for the GL tests: " << why;
        // Set for each test, since one of them resizes the surface to 500 x 900.
        surface->Resize({540, 960});
        world.scenes.Register(0, "Stage", [](engine::Scene&) {});
        world.scenes.LoadSceneNow(0);
        world.screenSize = glm::vec2(surface->DrawableSize());
        // The arguments are half the size and the centre, so this box stands on y = 0 and its top
        // is at y = 2, where the tests project their points.
        world.meshes.Add("box", gltest::BoxMesh(glm::vec3(1.0f), {0.0f, 1.0f, 0.0f}));
        // The tile's upper face is at -0.3 + 0.3 = 0, level with the foot of a box. At 4.8 wide
        // and 5 apart, the tiles leave narrow gaps between them.
        world.meshes.Add("tile", gltest::BoxMesh({2.4f, 0.3f, 2.4f}, {0.0f, -0.3f, 0.0f}));
        camera = world.CreateObject("Main Camera");
        camera->transform.localPosition = {0.0f, 24.0f, 14.0f};
        // Looking 60 degrees down from a height of 24, the view meets the ground about 24 / tan 60
        // = 13.9 further on, so the middle of the picture is close to the origin.
        camera->transform.SetLocalEulerAngles({-60.0f, 0.0f, 0.0f});
        camera->AddComponent<engine::Camera>();
        // The renderer keeps using the rasteriser through this pointer on later frames, so `text`
        // must outlive it.
        renderer = engine::CreateGlRenderer(*surface, &text, BACKGROUND);
    }

    SceneObject* AddMesh(const std::string& name, const std::string& mesh, glm::vec3 position,
                         glm::vec4 color) {
        SceneObject* object = world.CreateObject(name);
        object->transform.localPosition = position;
        auto* meshRenderer = object->AddComponent<engine::MeshRenderer>();
        meshRenderer->mesh = mesh;
        meshRenderer->materials = {
            std::make_shared<engine::Material>(engine::Material{name, color})};
        return object;
    }
    // Nine tiles with centres at -5, 0 and 5 on both axes, so the board ends at 7.4.
    void AddBoard() {
        for (int x = -1; x <= 1; ++x)
            for (int z = -1; z <= 1; ++z) AddMesh("Tile", "tile", {x * 5.0f, 0.0f, z * 5.0f}, TILE);
    }
    SceneObject* AddCanvas(int sortOrder) {
        SceneObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>()->sortOrder = sortOrder;
        return canvas;
    }
    /// Placed by its top left corner, in reference pixels (two to a screen pixel here).
    SceneObject* AddImage(SceneObject* parent, glm::vec2 topLeft, glm::vec2 size, glm::vec4 color) {
        SceneObject* object = world.CreateObject("Image", parent);
        auto* rect = object->AddComponent<engine::RectTransform>();
        // Zero anchors and pivot stand for the top left corner, with y growing downwards.
        rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.0f);
        rect->anchoredPosition = topLeft;
        rect->sizeDelta = size;
        object->AddComponent<engine::Image>()->color = color;
        return object;
    }

    // Gives screen pixels from the top left, the same coordinates that PixelAt reads. Multiply by
    // two to place an image there, as AddImage takes reference pixels. The parameter hides the
    // fixture's `world` here.
    glm::vec2 Project(glm::vec3 world) const {
        auto* cam = camera->GetComponent<engine::Camera>();
        return glm::vec2(cam->WorldToScreenPoint(world, glm::vec2(surface->DrawableSize())));
    }
    glm::vec3 PixelAt(const engine::RgbaImage& image, glm::vec2 point) const {
        // Cuts the point down to whole pixels and does no range check of its own, so callers pass
        // points inside the frame.
        return ToColor(image.At(static_cast<int>(point.x), static_cast<int>(point.y)));
    }
    /// Draws once and reads the frame back.
    engine::RgbaImage Draw() {
        renderer->DrawFrame(world);
        return renderer->ReadLastFrame();
    }

    BlockText text;
    engine::Engine world;
    gltest::TestSurface* surface = nullptr;
    SceneObject* camera = nullptr;
    // Declared last and so destroyed first, while the rasteriser it points to and the world are
    // still there.
    std::unique_ptr<engine::GlRenderer> renderer;
};

/// The name of the colour of `palette` nearest to `pixel`.
std::string Nearest(glm::vec3 pixel,
                    const std::vector<std::pair<std::string, glm::vec4>>& palette) {
    // Comparing by nearest colour leaves room for shading, blending and rounding. On a tie the
    // earlier entry wins, and an empty palette gives an empty name.
    std::string best;
    float bestDistance = 1e9f;
    for (const auto& [name, color] : palette) {
        float distance = glm::distance(pixel, glm::vec3(color));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = name;
        }
    }
    return best;
}

// Points on the boxes are taken at y = 2, the height of their tops, and points on the tiles at y =
// 0. The mirrored box has a negative scale on one axis, which reverses the winding of its
// triangles, so its faces must be told front from back the other way round.
TEST_F(GlRendererTest, MeshesShowTheirColoursWhereTheyProject) {
    AddBoard();
    AddMesh("Positive", "box", {-5.0f, 0.0f, -5.0f}, GREEN);
    AddMesh("Negative", "box", {5.0f, 0.0f, 5.0f}, RED);
    AddMesh("Player", "box", {0.0f, 0.0f, 0.0f}, YELLOW);
    // Mirrored, it still shows its outside faces.
    AddMesh("Mirrored", "box", {5.0f, 0.0f, -5.0f}, GREEN)->transform.localScale = {-1, 1, 1};
    AddMesh("Disabled", "box", {-5.0f, 0.0f, 5.0f}, RED)
        ->GetComponent<engine::MeshRenderer>()
        ->enabled = false;
    AddMesh("Hidden", "box", {0.0f, 0.0f, 5.0f}, RED)->SetActive(false);
    AddMesh("Unknown mesh", "digit-7", {5.0f, 0.0f, 0.0f}, RED);
    engine::RgbaImage frame = Draw();
    ASSERT_EQ(frame.width, 540);
    ASSERT_EQ(frame.height, 960);

    // Holds red as well, the colour of the objects that must not show, so that one drawn by
    // mistake has a name of its own.
    const std::vector<std::pair<std::string, glm::vec4>> palette = {{"tile", TILE},
                                                                    {"green", GREEN},
                                                                    {"red", RED},
                                                                    {"yellow", YELLOW},
                                                                    {"background", BACKGROUND}};
    struct Case {
        const char* what;
        glm::vec3 point;
        const char* expected;
    } cases[] = {
        {"positive card's top", {-5.0f, 2.0f, -5.0f}, "green"},
        {"negative card's top", {5.0f, 2.0f, 5.0f}, "red"},
        {"player's top", {0.0f, 2.0f, 0.0f}, "yellow"},
        {"mirrored box's top", {5.0f, 2.0f, -5.0f}, "green"},
        {"disabled renderer: the tile", {-5.0f, 0.0f, 6.5f}, "tile"},
        {"inactive object: the tile", {0.0f, 0.0f, 6.5f}, "tile"},
        {"unknown mesh: the tile", {5.0f, 0.0f, 1.5f}, "tile"},
        {"beyond the board", {0.0f, 0.0f, -12.0f}, "background"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Nearest(PixelAt(frame, Project(c.point)), palette), c.expected) << c.what;
}

// The blue square reaches 20 pixels to each side of the player's point and the red one goes from
// that point 40 pixels right and down. Ten pixels up and left there is only blue, ten pixels down
// and right the two overlap.
TEST_F(GlRendererTest, TheInterfaceLiesOnTopByCanvasOrderWithItsGroupsAlpha) {
    AddMesh("Player", "box", {0.0f, 0.0f, 0.0f}, YELLOW);
    glm::vec2 player = Project({0.0f, 2.0f, 0.0f});
    // The later canvas in scene order has the lower sort order, so it lies underneath.
    SceneObject* top = AddCanvas(1);
    SceneObject* bottom = AddCanvas(0);
    // Doubled because Project gives screen pixels and the image wants reference pixels. Taking off
    // 40, half the size, centres the square on the point.
    AddImage(bottom, player * 2.0f - glm::vec2(40.0f), {80.0f, 80.0f}, BLUE);
    AddImage(top, player * 2.0f, {80.0f, 80.0f}, RED);
    SceneObject* faded = AddImage(top, {0.0f, 0.0f}, {100.0f, 100.0f}, GREEN);
    faded->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    // Set on the canvas itself, so it halves all of this canvas's images: the red one shows at 0.5
    // and the green one, with its own group, at 0.25.
    top->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    AddImage(top, {200.0f, 0.0f}, {100.0f, 100.0f}, GREEN)->GetComponent<engine::Image>()->color.a =
        0.0f;
    engine::RgbaImage frame = Draw();

    // The tolerance of 0.02 is about five steps of a byte, enough for rounding but not for a wrong
    // alpha.
    auto near = [](glm::vec3 a, glm::vec3 b) { return glm::distance(a, b) < 0.02f; };
    EXPECT_TRUE(near(PixelAt(frame, player - glm::vec2(10.0f)), glm::vec3(BLUE)));
    // The red image is half transparent through its canvas's group, over the blue one.
    glm::vec3 overlap = glm::mix(glm::vec3(BLUE), glm::vec3(RED), 0.5f);
    EXPECT_TRUE(near(PixelAt(frame, player + glm::vec2(10.0f)), overlap));
    glm::vec3 quarter = glm::mix(glm::vec3(BACKGROUND), glm::vec3(GREEN), 0.25f);
    EXPECT_TRUE(near(PixelAt(frame, {20.0f, 20.0f}), quarter));
    // The image covers x from 100 to 150 here, but its own alpha is zero, so the background shows
    // unchanged.
    EXPECT_TRUE(near(PixelAt(frame, {120.0f, 20.0f}), glm::vec3(BACKGROUND)));
}

// The blue image measures 1080 x 1920 reference pixels, the whole screen, and hides the player.
// The half transparent red must then mix with blue, and not with the yellow mesh or the
// background.
TEST_F(GlRendererTest, WhatLiesOnAScreenWideCoverStillShows) {
    AddMesh("Player", "box", {0.0f, 0.0f, 0.0f}, YELLOW);
    glm::vec2 player = Project({0.0f, 2.0f, 0.0f});
    SceneObject* canvas = AddCanvas(0);
    AddImage(canvas, glm::vec2(0.0f), {1080.0f, 1920.0f}, BLUE);
    AddImage(canvas, player * 2.0f, {80.0f, 80.0f}, RED)->GetComponent<engine::Image>()->color.a =
        0.5f;
    engine::RgbaImage frame = Draw();
    const std::vector<std::pair<std::string, glm::vec4>> palette = {
        {"blue", BLUE}, {"yellow", YELLOW}, {"red over blue", glm::mix(BLUE, RED, 0.5f)}};
    EXPECT_EQ(Nearest(PixelAt(frame, player - glm::vec2(5.0f)), palette), "blue");
    EXPECT_EQ(Nearest(PixelAt(frame, player + glm::vec2(5.0f)), palette), "red over blue");
}

TEST_F(GlRendererTest, TextsAreTintedCentredAndRasterizedOnlyWhenTheyChange) {
    SceneObject* canvas = AddCanvas(0);
    // The image is fully transparent, so that only the text leaves a mark in the rect.
    SceneObject* label = AddImage(canvas, {100.0f, 100.0f}, {400.0f, 100.0f}, glm::vec4(0.0f));
    auto* field = label->AddComponent<engine::Text>();
    field->text = "Level";
    field->fontSize = 40.0f;
    field->color = RED;
    world.textLanguage = "ja";
    engine::RgbaImage frame = Draw();
    // Drawn 50 x 20 pixels, centred in the rect from (50, 50) to (250, 100).
    EXPECT_EQ(text.calls, std::vector<std::string>{"Level@20:ja"});
    // The 50 x 20 block covers x from 125 to 175 and y from 65 to 85. The first point is its
    // centre, the second lies just above it and the third just to its left.
    EXPECT_EQ(Nearest(PixelAt(frame, {150.0f, 75.0f}), {{"red", RED}, {"bg", BACKGROUND}}), "red");
    EXPECT_EQ(Nearest(PixelAt(frame, {150.0f, 62.0f}), {{"red", RED}, {"bg", BACKGROUND}}), "bg");
    EXPECT_EQ(Nearest(PixelAt(frame, {120.0f, 75.0f}), {{"red", RED}, {"bg", BACKGROUND}}), "bg");

    for (int i = 0; i < 3; ++i) {
        // Starts with green because the text is red so far. Each round therefore changes the
        // colour, and each frame has to be drawn.
        field->color = i % 2 ? RED : GREEN;
        renderer->DrawFrame(world);
        EXPECT_TRUE(renderer->DrewLastFrame());
    }
    EXPECT_EQ(text.calls.size(), 1u) << "a new colour tints the same texture";
    field->text = "Level 2";
    renderer->DrawFrame(world);
    // A new text needs a new bitmap, while its size in pixels and the language stay as they were.
    EXPECT_EQ(text.calls.back(), "Level 2@20:ja");
}

// Two backgrounds are tried, so a renderer that cleared to a fixed colour would fail at least
// once.
TEST_F(GlRendererTest, FramesAreClearedToTheBackgroundTheRendererWasGiven) {
    for (glm::vec4 background : {BLUE, YELLOW}) {
        // The new renderer is made before the assignment destroys the old one, so for a moment
        // both exist on the same surface.
        renderer = engine::CreateGlRenderer(*surface, nullptr, background);
        engine::RgbaImage frame = Draw();
        EXPECT_EQ(
            Nearest(PixelAt(frame, {10.0f, 10.0f}), {{"given", background}, {"bg", BACKGROUND}}),
            "given");
    }
}

// The blend runs over the height alone: the first row has the top colour, row 959 the bottom one,
// and row 480 an even mix of both, also near the left edge.
TEST_F(GlRendererTest, ABackdropFallsFromItsTopColourToItsBottomOne) {
    renderer->SetBackdrop(BLUE, YELLOW);
    engine::RgbaImage frame = Draw();
    auto near = [](glm::vec3 a, glm::vec4 b) { return glm::distance(a, glm::vec3(b)) < 0.03f; };
    EXPECT_TRUE(near(PixelAt(frame, {270.0f, 0.0f}), BLUE));
    EXPECT_TRUE(near(PixelAt(frame, {270.0f, 959.0f}), YELLOW));
    EXPECT_TRUE(near(PixelAt(frame, {10.0f, 480.0f}), glm::mix(BLUE, YELLOW, 0.5f)));
}

// A red disc on a clear square: the art keeps its colours and shape, rasterised at the
// image's size on the screen, turned with its object; a name with no art is a plain rect.
TEST_F(GlRendererTest, ArtIsDrawnInItsOwnColoursAndMissingArtAsAPlainRect) {
    // The drawing is 4 x 2 with only its left half filled. The images below are 200 x 100, the
    // same proportions, so it fills them without being distorted.
    world.art.Add(
        "disc", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="2" viewBox="0 0 4 2">)"
                R"(<rect x="0" y="0" width="2" height="2" fill="#E65454"/></svg>)");
    SceneObject* canvas = AddCanvas(0);
    // Blue is the image's own colour. It is in the palette so that a plain rect drawn in place of
    // the art would be noticed.
    SceneObject* art = AddImage(canvas, {100.0f, 100.0f}, {200.0f, 100.0f}, BLUE);
    art->GetComponent<engine::Image>()->art = "disc";
    SceneObject* turned = AddImage(canvas, {500.0f, 100.0f}, {200.0f, 100.0f}, BLUE);
    turned->GetComponent<engine::Image>()->art = "disc";
    turned->transform.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    // Covers (50, 200) to (100, 250) on the screen. With no art of that name, the image's own
    // green must fill it.
    SceneObject* missing = AddImage(canvas, {100.0f, 400.0f}, {100.0f, 100.0f}, GREEN);
    missing->GetComponent<engine::Image>()->art = "nothing";
    // Cleared after the setup, so that the lines counted below come from these draws alone.
    engine::ClearLog();
    engine::RgbaImage frame = Draw();
    Draw();

    const std::vector<std::pair<std::string, glm::vec4>> palette = {
        {"red", RED}, {"blue", BLUE}, {"green", GREEN}, {"bg", BACKGROUND}};
    // Drawn from (50, 50) to (150, 100): the left half red, the right half clear.
    EXPECT_EQ(Nearest(PixelAt(frame, {75.0f, 75.0f}), palette), "red");
    EXPECT_EQ(Nearest(PixelAt(frame, {125.0f, 75.0f}), palette), "bg");
    // Turned a quarter clockwise about (300, 75): the red half now lies above the centre.
    EXPECT_EQ(Nearest(PixelAt(frame, {300.0f, 50.0f}), palette), "red");
    EXPECT_EQ(Nearest(PixelAt(frame, {300.0f, 100.0f}), palette), "bg");
    EXPECT_EQ(Nearest(PixelAt(frame, {75.0f, 225.0f}), palette), "green");
    // One line for the missing art, over the two frames; the rest are notes.
    int missingLines = 0;
    for (const std::string& line : engine::LogLines())
        missingLines += line.find("no art called \"nothing\"") != std::string::npos;
    EXPECT_EQ(missingLines, 1);
}

// Art that goes unused and shows again is rasterised again; the log notes each new drawing
// (art and size) once, not each time one is made again.
TEST_F(GlRendererTest, TheLogNotesEachNewDrawingOfArtOnce) {
    world.art.Add("disc", R"(<svg xmlns="http://www.w3.org/2000/svg" width="2" height="2">)"
                          R"(<circle cx="1" cy="1" r="1" fill="#E65454"/></svg>)");
    SceneObject* canvas = AddCanvas(0);
    SceneObject* art = AddImage(canvas, {100.0f, 100.0f}, {100.0f, 100.0f}, BLUE);
    art->GetComponent<engine::Image>()->art = "disc";
    SceneObject* other = AddImage(canvas, {300.0f, 100.0f}, {100.0f, 100.0f}, BLUE);
    engine::ClearLog();
    // The art shows in rounds 0, 2 and 4 and is hidden in 1, 3 and 5, so it leaves the frame and
    // returns twice before its size changes.
    for (int shown = 0; shown < 6; ++shown) {
        art->SetActive(shown % 2 == 0);
        other->transform.localPosition.y += 1.0f;  // a change, so every frame draws
        Draw();
    }
    // From 50 to 60 pixels on the screen, which makes it a new drawing of the same art.
    art->GetComponent<engine::RectTransform>()->sizeDelta = {120.0f, 120.0f};
    art->SetActive(true);
    Draw();
    std::vector<std::string> notes;
    for (const std::string& line : engine::LogLines())
        if (line.find("drawings of art rasterised") != std::string::npos) notes.push_back(line);
    ASSERT_EQ(notes.size(), 2u) << "one for the disc, one for the disc at its new size";
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix. The number keeps counting over the frames: 1 for the first drawing, 2 once the new
    // size is added.
    EXPECT_EQ(notes[0].rfind("renderer: 1 drawings", 0), 0u) << notes[0];
    EXPECT_EQ(notes[1].rfind("renderer: 2 drawings", 0), 0u) << notes[1];
}

// The top left corner's circle has its centre at (70, 70) and a radius of 20. The pixel (52, 52)
// is about 25 away and stays clear, while (58, 58) is about 17 away and is filled. The middles of
// the edges are filled right up to the rect's border.
TEST_F(GlRendererTest, RoundedCornersLeaveTheCornersClearAndTheEdgesFilled) {
    SceneObject* panel = AddImage(AddCanvas(0), {100.0f, 100.0f}, {400.0f, 200.0f}, RED);
    panel->GetComponent<engine::Image>()->cornerRadius = 40.0f;  // 20 screen pixels
    engine::RgbaImage frame = Draw();
    const std::vector<std::pair<std::string, glm::vec4>> palette = {{"red", RED},
                                                                    {"bg", BACKGROUND}};
    // The rect runs from (50, 50) to (250, 150).
    EXPECT_EQ(Nearest(PixelAt(frame, {52.0f, 52.0f}), palette), "bg");
    EXPECT_EQ(Nearest(PixelAt(frame, {247.0f, 147.0f}), palette), "bg");
    EXPECT_EQ(Nearest(PixelAt(frame, {58.0f, 58.0f}), palette), "red");
    EXPECT_EQ(Nearest(PixelAt(frame, {51.0f, 100.0f}), palette), "red");
    EXPECT_EQ(Nearest(PixelAt(frame, {150.0f, 51.0f}), palette), "red");
}

// The band is 6 pixels wide, measured inwards from the edge. The points 2 and 3 pixels inside are
// red, the one 10 pixels inside and the centre are clear, and the band follows the rounded corner,
// leaving (52, 52) empty.
TEST_F(GlRendererTest, AnOutlineDrawsOnlyTheBandInsideTheEdge) {
    SceneObject* ring = AddImage(AddCanvas(0), {100.0f, 100.0f}, {400.0f, 200.0f}, RED);
    ring->GetComponent<engine::Image>()->cornerRadius = 40.0f;
    ring->GetComponent<engine::Image>()->outlineWidth = 12.0f;  // 6 screen pixels
    engine::RgbaImage frame = Draw();
    const std::vector<std::pair<std::string, glm::vec4>> palette = {{"red", RED},
                                                                    {"bg", BACKGROUND}};
    // The rect runs from (50, 50) to (250, 150).
    EXPECT_EQ(Nearest(PixelAt(frame, {52.0f, 100.0f}), palette), "red");
    EXPECT_EQ(Nearest(PixelAt(frame, {150.0f, 147.0f}), palette), "red");
    EXPECT_EQ(Nearest(PixelAt(frame, {60.0f, 100.0f}), palette), "bg");
    EXPECT_EQ(Nearest(PixelAt(frame, {150.0f, 100.0f}), palette), "bg");
    EXPECT_EQ(Nearest(PixelAt(frame, {52.0f, 52.0f}), palette), "bg") << "a rounded corner";
}

// The points lie 3 pixels below and 3 pixels above the rect. The one below must be darker, which
// shows that the shadow is shifted downwards, and 40 pixels below the rect the background must be
// back to its plain colour.
TEST_F(GlRendererTest, ADropShadowDarkensBelowTheImageMoreThanAboveAndFadesAway) {
    SceneObject* button = AddImage(AddCanvas(0), {200.0f, 200.0f}, {400.0f, 200.0f}, RED);
    button->GetComponent<engine::Image>()->cornerRadius = 24.0f;
    button->GetComponent<engine::Image>()->dropShadow = true;
    engine::RgbaImage frame = Draw();
    // The rect runs from (100, 100) to (300, 200) on the screen.
    float background = glm::length(glm::vec3(BACKGROUND));
    float below = glm::length(PixelAt(frame, {200.0f, 203.0f}));
    float above = glm::length(PixelAt(frame, {200.0f, 97.0f}));
    EXPECT_LT(below, background - 0.02f);
    EXPECT_LT(below, above);
    EXPECT_NEAR(glm::length(PixelAt(frame, {200.0f, 240.0f})), background, 0.005f);
    EXPECT_EQ(Nearest(PixelAt(frame, {200.0f, 150.0f}), {{"red", RED}, {"bg", BACKGROUND}}), "red");
}

TEST_F(GlRendererTest, WithoutARasterizerTextsAreSkipped) {
    // Replaces the fixture's renderer with one that has no rasteriser. A null pointer is allowed
    // and means that texts are left out while the rest of the frame is drawn.
    renderer = engine::CreateGlRenderer(*surface, nullptr, BACKGROUND);
    SceneObject* label =
        AddImage(AddCanvas(0), {100.0f, 100.0f}, {400.0f, 100.0f}, glm::vec4(0.0f));
    label->AddComponent<engine::Text>()->text = "Level";
    engine::RgbaImage frame = Draw();
    EXPECT_TRUE(renderer->DrewLastFrame());
    // The middle of the label must look the same as a corner where nothing lies.
    EXPECT_EQ(PixelAt(frame, {150.0f, 75.0f}), PixelAt(frame, {10.0f, 10.0f}));
}

// Each case is preceded by three frames without a change, which must neither draw nor swap, and
// followed by exactly one swap. The still frames also show that the change of the case before does
// not go on causing draws.
TEST_F(GlRendererTest, AnUnchangedFrameIsNotDrawnAgain) {
    AddBoard();
    SceneObject* player = AddMesh("Player", "box", {0.0f, 0.0f, 0.0f}, YELLOW);
    SceneObject* label = AddImage(AddCanvas(0), {0.0f, 0.0f}, {400.0f, 100.0f}, BLUE);
    auto* field = label->AddComponent<engine::Text>();
    field->text = "7";
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a moved mesh", [&] { player->transform.localPosition.x += 0.01f; }},
        {"a changed text", [&] { field->text = "8"; }},
        {"a resized window",
         [&] {
             surface->Resize({500, 900});
         }},
        {"a lost picture", [&] { renderer->Invalidate(); }},
    };
    renderer->DrawFrame(world);
    ASSERT_TRUE(renderer->DrewLastFrame()) << "the first frame";
    for (const Case& c : cases) {
        int swaps = surface->swaps;
        for (int i = 0; i < 3; ++i) {
            // The world runs on between the draws, so passing time by itself must not count as a
            // change.
            world.RunFrame(1.0f / 60);
            renderer->DrawFrame(world);
            EXPECT_FALSE(renderer->DrewLastFrame()) << "before " << c.what;
        }
        EXPECT_EQ(surface->swaps, swaps) << "before " << c.what;
        c.change();
        renderer->DrawFrame(world);
        EXPECT_TRUE(renderer->DrewLastFrame()) << c.what;
        EXPECT_EQ(surface->swaps, swaps + 1) << c.what;
    }
}

// A pulse at the interface's top redraws only itself over a picture kept of all under it,
// and only where it was and is once the back buffer holds the frame shown; the frames look
// as if drawn whole: as a new renderer, with nothing kept, draws them.
TEST_F(GlRendererTest, APulseAtTheTopRedrawsItselfAloneAndLooksTheSame) {
    AddBoard();
    SceneObject* player = AddMesh("Player", "box", {0.0f, 0.0f, 0.0f}, YELLOW);
    // Kept outside the world and captured by reference, so that after the swap of colours further
    // down both renderers get the same backdrop.
    glm::vec4 top = BACKGROUND, bottom = TILE;
    renderer->SetBackdrop(top, bottom);
    SceneObject* canvas = AddCanvas(0);
    SceneObject* bar = AddImage(canvas, {40.0f, 40.0f}, {1000.0f, 160.0f}, BLUE);
    bar->GetComponent<engine::Image>()->cornerRadius = 24.0f;
    bar->GetComponent<engine::Image>()->dropShadow = true;
    // The bar lies below the hand with rounded corners, a shadow and a text, so the kept picture
    // has to hold all kinds of quads and not only meshes.
    bar->AddComponent<engine::Text>()->text = "12";
    // See-through, as is the small image after it. If either were drawn twice over the same place,
    // it would come out denser and the exact comparison would fail.
    SceneObject* hand =
        AddImage(canvas, {300.0f, 700.0f}, {150.0f, 150.0f}, glm::vec4(1.0f, 0.95f, 0.85f, 0.9f));
    hand->GetComponent<engine::Image>()->cornerRadius = 30.0f;
    AddImage(canvas, {500.0f, 900.0f}, {40.0f, 40.0f}, glm::vec4(RED.r, RED.g, RED.b, 0.85f));
    // Both shrinks the hand and moves it by 60 reference pixels, 30 on the screen, so its old
    // place has to be restored as well as its new one drawn.
    auto pulse = [&](int frame) {
        hand->transform.localScale = glm::vec3(1.0f - 0.02f * static_cast<float>(frame % 5));
        hand->GetComponent<engine::RectTransform>()->anchoredPosition.x += 60.0f;
    };
    // A fresh renderer has kept nothing and must draw the whole frame, which makes its picture the
    // reference. It is given the backdrop by hand, as that belongs to the renderer and not to the
    // world.
    auto drawnWhole = [&] {
        std::unique_ptr<engine::GlRenderer> fresh =
            engine::CreateGlRenderer(*surface, &text, BACKGROUND);
        fresh->SetBackdrop(top, bottom);
        fresh->DrawFrame(world);
        EXPECT_FALSE(fresh->RedrewOnlyTheTop());
        return fresh->ReadLastFrame();
    };
    // The first pulse still draws the whole, and the second is the first to redraw the top alone.
    // A moved mesh makes the kept picture out of date, and the pulse after it draws the whole
    // again before the next can be partial. After a new backdrop the very next pulse is partial.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool onlyTheTop;
    } steps[] = {
        {"the first frame", [] {}, false},
        {"the first pulse", [&] { pulse(1); }, false},
        {"the second pulse", [&] { pulse(2); }, true},
        {"the third pulse", [&] { pulse(3); }, true},
        {"a moved mesh under the pulse", [&] { player->transform.localPosition.x += 0.5f; }, false},
        {"a pulse after it", [&] { pulse(4); }, false},
        {"the next pulse", [&] { pulse(5); }, true},
        {"a new backdrop",
         [&] {
             std::swap(top, bottom);
             renderer->SetBackdrop(top, bottom);
         },
         false},
        {"a pulse over it", [&] { pulse(6); }, true},
    };
    // Only the difference is checked at the end, so the count need not start from zero.
    int partsShown = surface->partsShown;
    for (const Step& step : steps) {
        step.change();
        renderer->DrawFrame(world);
        EXPECT_TRUE(renderer->DrewLastFrame()) << step.what;
        EXPECT_EQ(renderer->RedrewOnlyTheTop(), step.onlyTheTop) << step.what;
        // Read before drawnWhole, which draws on the same surface. The comparison is byte for
        // byte, so even a slight difference in blending counts.
        engine::RgbaImage shown = renderer->ReadLastFrame();
        EXPECT_TRUE(shown.pixels == drawnWhole().pixels) << step.what;
    }
    // Mesa's GL on X shows a part of a frame without a swap: the frames that redrew the top
    // alone were shown so, the first over each kept picture whole, the next ones only where
    // the hand was and is.
    EXPECT_EQ(surface->partsShown - partsShown, 4);
}

// A number hopping over the board changes a small part of each frame: after a few frames
// in a row so, one is shown whole without a swap and the next ones redraw and show only
// where the moving things were and are; a change of the whole (a new backdrop) swaps again.
// Every frame looks as if drawn whole.
TEST_F(GlRendererTest, FramesThatChangeASmallPartRedrawThatPartAloneAndLookTheSame) {
    AddBoard();
    glm::vec4 top = BACKGROUND, bottom = TILE;
    renderer->SetBackdrop(top, bottom);
    SceneObject* player = AddMesh("Player", "box", {0.0f, 0.0f, 0.0f}, YELLOW);
    SceneObject* score = AddImage(AddCanvas(0), {40.0f, 40.0f}, {200.0f, 80.0f}, BLUE);
    auto* field = score->AddComponent<engine::Text>();
    field->text = "10";
    // A small step, so that the area the player leaves and the one it enters stay far below the
    // limit checked below.
    auto hop = [&] { player->transform.localPosition += glm::vec3(0.05f, 0.02f, 0.0f); };
    auto drawnWhole = [&] {
        std::unique_ptr<engine::GlRenderer> fresh =
            engine::CreateGlRenderer(*surface, &text, BACKGROUND);
        fresh->SetBackdrop(top, bottom);
        fresh->DrawFrame(world);
        return fresh->ReadLastFrame();
    };
    // How a frame reaches the window: by a swap, as a part that covers the whole window, or as a
    // part that covers only what changed.
    enum class Shown { Swapped, Whole, Part };
    struct Step {
        const char* what;
        std::function<void()> change;
        Shown shown;
    } steps[] = {
        {"the first frame", [] {}, Shown::Swapped},
        {"the first step of the hop", hop, Shown::Swapped},
        {"the second", hop, Shown::Swapped},
        {"the third", hop, Shown::Whole},
        {"the fourth", hop, Shown::Part},
        {"a new score beside it", [&] { hop(), field->text = "12"; }, Shown::Part},
        {"a new backdrop",
         [&] {
             std::swap(top, bottom);
             renderer->SetBackdrop(top, bottom);
         },
         Shown::Swapped},
        {"the next step", hop, Shown::Swapped},
    };
    glm::ivec4 whole(0, 0, 540, 960);
    for (const Step& step : steps) {
        // Taken anew for each step, because drawnWhole swaps the same surface at the end of the
        // step before.
        int swaps = surface->swaps, parts = surface->partsShown;
        step.change();
        renderer->DrawFrame(world);
        ASSERT_TRUE(renderer->DrewLastFrame()) << step.what;
        // Exactly one of the two counters must rise by one: a frame is either swapped or shown as
        // a part, never both.
        EXPECT_EQ(surface->swaps - swaps, step.shown == Shown::Swapped ? 1 : 0) << step.what;
        EXPECT_EQ(surface->partsShown - parts, step.shown == Shown::Swapped ? 0 : 1) << step.what;
        if (step.shown == Shown::Whole) {
            EXPECT_EQ(surface->lastPart, whole) << step.what;
        }
        if (step.shown == Shown::Part) {
            // z and w are the part's width and height. Its area must not be empty, and must be
            // less than a third of the window: 540 x 960 / 3 = 172800 pixels.
            EXPECT_GT(surface->lastPart.z * surface->lastPart.w, 0) << step.what;
            EXPECT_LT(surface->lastPart.z * surface->lastPart.w, whole.z * whole.w / 3)
                << step.what;
        }
        engine::RgbaImage shown = renderer->ReadLastFrame();
        EXPECT_TRUE(shown.pixels == drawnWhole().pixels) << step.what;
    }
}

// An index that points past the vertices makes the mesh unusable. The renderer must leave it out
// and say so in a single log line, however often the frame is drawn.
TEST_F(GlRendererTest, AMalformedMeshIsReportedOnceAndNotDrawn) {
    engine::Mesh broken = gltest::BoxMesh(glm::vec3(1.0f));
    broken.indices[4] = 999;
    world.meshes.Add("broken", broken);
    AddMesh("Broken", "broken", glm::vec3(0.0f), RED);
    engine::ClearLog();
    Draw();
    // Without this the second Draw would find an unchanged frame and skip it, and the mesh would
    // not be met a second time.
    renderer->Invalidate();
    engine::RgbaImage frame = Draw();
    ASSERT_EQ(engine::LogLines().size(), 1u);
    EXPECT_NE(engine::LogLines()[0].find("mesh \"broken\""), std::string::npos);
    glm::vec3 centre = PixelAt(frame, Project(glm::vec3(0.0f)));
    EXPECT_EQ(Nearest(centre, {{"red", RED}, {"background", BACKGROUND}}), "background");
}

// Reads a PNG file as RGBA bytes, top row first. On failure it returns an image without pixels, so
// the caller's comparisons fail rather than the program.
engine::RgbaImage ReadPng(const std::string& path) {
    png_image png;
    // libpng's simplified interface wants the structure zeroed and its version set before the
    // first call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    engine::RgbaImage image;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return image;
    // Set after the header is read and before the buffer is sized: PNG_IMAGE_SIZE depends on this
    // format, and the pixels are converted to it whatever the file holds.
    png.format = PNG_FORMAT_RGBA;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) return {};
    return image;
}

TEST_F(GlRendererTest, AScreenshotIsTheLastFrameDrawn) {
    // The process id keeps test runs at the same time from writing to one another's file.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("numhop-shot-" + std::to_string(getpid()) + ".png"))
                           .string();
    std::string error;
    // Nothing has been drawn yet, so there is no picture to save, and the error must say so.
    EXPECT_FALSE(renderer->SaveScreenshot(path, error));
    EXPECT_NE(error.find("no frame"), std::string::npos) << error;

    AddBoard();
    AddImage(AddCanvas(0), {0.0f, 0.0f}, {1080.0f, 100.0f}, BLUE);
    engine::RgbaImage frame = Draw();
    ASSERT_TRUE(renderer->SaveScreenshot(path, error)) << error;
    // The file is read back and removed before the checks, so a failed expectation below leaves
    // nothing behind.
    engine::RgbaImage saved = ReadPng(path);
    std::filesystem::remove(path);
    EXPECT_EQ(saved.width, 540);
    EXPECT_EQ(saved.height, 960);
    EXPECT_TRUE(saved.pixels == frame.pixels);
    // Rows top first: the blue band is at the top.
    EXPECT_EQ(Nearest(ToColor(saved.At(270, 10)), {{"blue", BLUE}, {"bg", BACKGROUND}}), "blue");
    EXPECT_EQ(Nearest(ToColor(saved.At(270, 950)), {{"blue", BLUE}, {"bg", BACKGROUND}}), "bg");

    // A folder that does not exist makes the writing fail, and the message must name the path.
    EXPECT_FALSE(renderer->SaveScreenshot("/no/such/folder/shot.png", error));
    EXPECT_NE(error.find("/no/such/folder/shot.png"), std::string::npos) << error;
}

// The other tests draw with whatever dialect the renderer picks, while this one only compiles and
// links the four programs as GLSL ES 3.00. The fixture's surface provides the context they need.
TEST_F(GlRendererTest, TheShadersBuildAsGlslEs300Too) {
    // Desktop GL accepts shaders of version 300 es only with this extension, so without it the
    // test is skipped and not failed.
    if (!epoxy_has_gl_extension("GL_ARB_ES3_compatibility"))
        GTEST_SKIP() << "this GL cannot compile GLSL ES 3.00";
    engine::MeshProgram mesh;
    engine::QuadProgram quad;
    std::string error;
    EXPECT_TRUE(engine::BuildMeshProgram(engine::ShaderDialect::Es300, mesh, error)) << error;
    EXPECT_TRUE(engine::BuildQuadProgram(engine::ShaderDialect::Es300, quad, error)) << error;
    // The shape program fills the same struct as the quad program but is built from its own
    // sources, so it gets a variable of its own.
    engine::QuadProgram shape;
    engine::BackdropProgram backdrop;
    EXPECT_TRUE(engine::BuildShapeProgram(engine::ShaderDialect::Es300, shape, error)) << error;
    EXPECT_TRUE(engine::BuildBackdropProgram(engine::ShaderDialect::Es300, backdrop, error))
        << error;
}

}  // namespace
