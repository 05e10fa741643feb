// What a frame shows, gathered without a GL: meshes, interface quads in drawing order, text
// placement, and the signature that tells an unchanged frame.
#include "engine/backends/gl_draw_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input.h"

namespace {

using engine::SceneObject;

// Half the 1080 x 1920 reference that interface lengths are given in, so the expectations below
// hold halved lengths: an image of 200 x 100 gives a quad of 100 x 50.
constexpr glm::ivec2 SCREEN{540, 960};

// Holds a world with one loaded scene, one known mesh and a main camera. The tests add objects
// through the helpers, gather a list without a window or a GL context, and compare it with what
// they built.
class DrawListTest : public ::testing::Test {
protected:
    DrawListTest() {
        engine::SetLogEcho(false);
        // The scene's builder is empty, so the scene starts with nothing but the camera made below
        // and whatever a test adds.
        world.scenes.Register(0, "Stage", [](engine::Scene&) {});
        world.scenes.LoadSceneNow(0);
        // One vertex used three times. Nothing is drawn here, so the mesh needs only a name that
        // the gathering can look up.
        world.meshes.Add("box", engine::Mesh{{glm::vec3(0.0f)}, {glm::vec3(0, 1, 0)}, {0, 0, 0}});
        SceneObject* camera = world.CreateObject("Main Camera");
        camera->transform.localPosition = {0.0f, 24.0f, 14.0f};
        // Meshes are gathered only while there is a main camera, so the tests that count them
        // depend on this one.
        camera->AddComponent<engine::Camera>();
    }

    engine::MeshRenderer* AddMesh(const std::string& name, SceneObject* parent = nullptr) {
        auto* renderer = world.CreateObject(name, parent)->AddComponent<engine::MeshRenderer>();
        renderer->mesh = "box";
        // The renderers share the fixture's material, which lets a test compare a gathered colour
        // with material->color.
        renderer->materials = {material};
        return renderer;
    }
    SceneObject* AddCanvas(int sortOrder, SceneObject* parent = nullptr) {
        SceneObject* canvas = world.CreateObject("Canvas", parent);
        canvas->AddComponent<engine::Canvas>()->sortOrder = sortOrder;
        return canvas;
    }
    /// Its colour's red channel names it in the list.
    engine::Image* AddImage(SceneObject* parent, float name) {
        SceneObject* object = world.CreateObject("Image", parent);
        object->AddComponent<engine::RectTransform>()->sizeDelta = {200.0f, 100.0f};
        auto* image = object->AddComponent<engine::Image>();
        // Opaque, because a quad whose final alpha is zero is left out of the list. Groups change
        // only the alpha, so the red value arrives unchanged and can be compared exactly.
        image->color = {name, 0.0f, 0.0f, 1.0f};
        return image;
    }
    engine::DrawList Gather() {
        engine::DrawList list;
        engine::GatherDrawList(world, SCREEN, list);
        return list;
    }
    // Returns the names in list order, which is the drawing order: a later quad lies over an
    // earlier one.
    std::vector<float> QuadNames() {
        std::vector<float> names;
        for (const engine::QuadDraw& quad : Gather().quads) names.push_back(quad.color.r);
        return names;
    }

    engine::MaterialRef material =
        std::make_shared<engine::Material>(engine::Material{"Card", {0.2f, 0.4f, 0.6f, 1.0f}});
    engine::Engine world;
};

// Of nine renderers five are expected, in this order: Parent, Child, No material, Last of the
// scene, Kept across loads. The disabled, the inactive, the unknown mesh and the one under a
// canvas drop out.
TEST_F(DrawListTest, MeshesAreTheShownEnabledRenderersOfKnownMeshes) {
    engine::MeshRenderer* parent = AddMesh("Parent");
    parent->Owner()->transform.localPosition = {1.0f, 0.0f, 0.0f};
    parent->Owner()->transform.localScale = glm::vec3(2.0f);
    AddMesh("Child", parent->Owner())->Owner()->transform.localPosition = {0.0f, 1.0f, 0.0f};
    AddMesh("Disabled")->enabled = false;
    AddMesh("Hidden")->Owner()->SetActive(false);
    AddMesh("Unknown")->mesh = "digit-7";
    AddMesh("No material")->materials.clear();
    AddMesh("Under a canvas", AddCanvas(0));
    engine::MeshRenderer* kept = AddMesh("Kept across loads");
    kept->materials = {
        std::make_shared<engine::Material>(engine::Material{"Kept", glm::vec4(0.5f)})};
    // This object was created before the last one of the scene, but being kept across loads puts
    // it after that one, at index 4.
    world.scenes.DontDestroyOnLoad(*kept->Owner());
    AddMesh("Last of the scene");

    engine::DrawList list = Gather();
    // An ASSERT, because the lines below index the list and must not run on a shorter one.
    ASSERT_EQ(list.meshes.size(), 5u);
    EXPECT_EQ(*list.meshes[0].name, "box");
    EXPECT_EQ(list.meshes[0].color, material->color);
    // The child's (0, 1, 0) is doubled by its parent's scale and then moved by its parent's
    // position: (0, 2, 0) + (1, 0, 0) = (1, 2, 0).
    EXPECT_EQ(glm::vec3(list.meshes[1].model * glm::vec4(0, 0, 0, 1)), glm::vec3(1, 2, 0));
    EXPECT_EQ(list.meshes[1].model, parent->Owner()->GetChild(0)->transform.LocalToWorldMatrix());
    EXPECT_EQ(list.meshes[2].color, glm::vec4(1.0f)) << "without a material: white";
    EXPECT_EQ(list.meshes[4].color, glm::vec4(0.5f)) << "the kept objects come last";
}

TEST_F(DrawListTest, WithoutAMainCameraOnlyTheInterfaceIsGathered) {
    AddMesh("Card");
    AddImage(AddCanvas(0), 0.5f);
    world.Destroy(world.MainCamera()->Owner());
    // A frame is run between the destruction and the gathering, so that the list is taken from a
    // world already without its camera.
    world.RunFrame(0.1f);
    engine::DrawList list = Gather();
    EXPECT_TRUE(list.meshes.empty());
    EXPECT_EQ(list.quads.size(), 1u);
}

// The canvases are created out of order on purpose. Sort order 0 gives 0.1 to 0.3 from the first
// such canvas and 0.4 from the second, then 1 gives 0.5 and 2 gives 0.6. Within a canvas a child
// follows its parent at once, so 0.2 comes before its parent's sibling 0.3. The inactive 0.9 is
// absent.
TEST_F(DrawListTest, CanvasesDrawBySortOrderThenSceneOrderDepthFirst) {
    SceneObject* front = AddCanvas(2);
    AddImage(front, 0.6f);
    SceneObject* back = AddCanvas(0);
    engine::Image* parent = AddImage(back, 0.1f);
    AddImage(parent->Owner(), 0.2f);
    AddImage(back, 0.3f);
    // A canvas inside another sorts on its own, here between the two.
    AddImage(AddCanvas(1, back), 0.5f);
    SceneObject* alsoBack = AddCanvas(0);
    AddImage(alsoBack, 0.4f);
    AddImage(alsoBack, 0.9f)->Owner()->SetActive(false);
    EXPECT_EQ(QuadNames(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}));
}

// A quad's alpha is its own colour's times that of the groups on its object and above it. The
// panel gets 0.5 x 0.5 x 0.5 = 0.125, and its opaque child 0.5 x 0.5 = 0.25. A group at zero
// removes its whole subtree, so neither 0.3 nor 0.4 is listed.
TEST_F(DrawListTest, GroupsAlphaMultipliesDownAndTransparentOnesAreLeftOut) {
    SceneObject* canvas = AddCanvas(0);
    canvas->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    engine::Image* panel = AddImage(canvas, 0.1f);
    panel->color.a = 0.5f;
    panel->Owner()->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    AddImage(panel->Owner(), 0.2f);
    engine::Image* hidden = AddImage(canvas, 0.3f);
    hidden->Owner()->AddComponent<engine::CanvasGroup>()->alpha = 0.0f;
    AddImage(hidden->Owner(), 0.4f);
    AddImage(canvas, 0.5f)->color.a = 0.0f;

    engine::DrawList list = Gather();
    ASSERT_EQ(list.quads.size(), 2u);
    EXPECT_FLOAT_EQ(list.quads[0].color.a, 0.125f);
    EXPECT_FLOAT_EQ(list.quads[1].color.a, 0.25f);
}

// One object with both an image and a text gives two quads. The object's scale of 2 enlarges the
// rect, 200 x 0.5 x 2 = 200 pixels wide, but leaves the font's pixel size alone and travels
// separately as textScale.
TEST_F(DrawListTest, ATextIsDrawnAfterItsObjectsImageAtItsPixelSize) {
    engine::Image* button = AddImage(AddCanvas(0), 0.1f);
    button->Owner()->transform.localScale = {2.0f, 2.0f, 1.0f};
    auto* label = button->Owner()->AddComponent<engine::Text>();
    label->text = "Play";
    label->fontSize = 60.0f;
    label->color = {0.0f, 1.0f, 0.0f, 0.5f};
    button->Owner()->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    world.textLanguage = "ar";

    engine::DrawList list = Gather();
    ASSERT_EQ(list.quads.size(), 2u);
    // A null text marks a quad as an image, which is how the two quads of one object are told
    // apart.
    EXPECT_EQ(list.quads[0].text, nullptr);
    ASSERT_NE(list.quads[1].text, nullptr);
    EXPECT_EQ(*list.quads[1].text, "Play");
    EXPECT_EQ(list.quads[1].pixelSize, 30) << "60 reference pixels on a half-size screen";
    EXPECT_EQ(list.quads[1].textScale, glm::vec2(2.0f));
    // The label's own alpha 0.5 times the 0.5 of the group on the same object.
    EXPECT_FLOAT_EQ(list.quads[1].color.a, 0.25f);
    EXPECT_EQ(list.quads[1].rect.size, glm::vec2(200.0f, 100.0f));
    EXPECT_EQ(list.language, "ar");
    label->text.clear();
    EXPECT_EQ(Gather().quads.size(), 1u) << "an empty text draws nothing";
}

// An animation that squeezes an icon draws the same texture smaller: the art is rasterised
// at the layout's size, not again at every step of the squeeze.
TEST_F(DrawListTest, ArtIsSizedByTheLayoutBeforeTheScalesAndNamesItsDocument) {
    // Only "coin" is known here, so "gem" below takes the path of a name without a document.
    world.art.Add("coin", "<svg/>");
    SceneObject* canvas = AddCanvas(0);
    engine::Image* parent = AddImage(canvas, 0.1f);
    parent->art = "coin";
    parent->Owner()->transform.localScale = {0.5f, 0.5f, 1.0f};
    parent->Owner()->transform.SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    engine::Image* missing = AddImage(canvas, 0.2f);
    missing->art = "gem";
    missing->cornerRadius = 24.0f;
    missing->outlineWidth = 6.0f;

    engine::DrawList list = Gather();
    ASSERT_EQ(list.quads.size(), 2u);
    EXPECT_EQ(list.quads[0].rect.size, glm::vec2(50.0f, 25.0f));
    // The layout gives 200 x 100 halved by the screen, 100 x 50. The object's scale of 0.5 then
    // shrinks the drawn rect to 50 x 25, but not this size.
    EXPECT_EQ(list.quads[0].artSize, glm::ivec2(100, 50)) << "half-size screen, before the scale";
    ASSERT_NE(list.quads[0].art, nullptr);
    EXPECT_EQ(*list.quads[0].art, "<svg/>");
    EXPECT_NEAR(list.quads[0].angle, 30.0f, 1e-3f);
    ASSERT_NE(list.quads[1].artName, nullptr);
    // The name is kept even when no document is found, while art stays null.
    EXPECT_EQ(*list.quads[1].artName, "gem");
    EXPECT_EQ(list.quads[1].art, nullptr) << "no such art: the plain rect";
    // Corner radius and outline width are reference lengths too: 24 becomes 12 pixels and 6
    // becomes 3.
    EXPECT_FLOAT_EQ(list.quads[1].cornerRadius, 12.0f);
    EXPECT_FLOAT_EQ(list.quads[1].outlineWidth, 3.0f);
}

// The cases run in order on one world and their changes add up, so each is compared with the state
// the one before it left. Their order matters: the first material can only come back after a new
// one replaced it, and the card's own cases must precede the one that disables its renderer.
TEST_F(DrawListTest, TheSignatureChangesWithWhatTheFrameShowsOnly) {
    engine::MeshRenderer* card = AddMesh("Card");
    SceneObject* canvas = AddCanvas(0);
    engine::Image* image = AddImage(canvas, 0.1f);
    auto* label = image->Owner()->AddComponent<engine::Text>();
    label->text = "12";
    auto* group = canvas->AddComponent<engine::CanvasGroup>();
    auto* rect = image->Owner()->GetComponent<engine::RectTransform>();
    SceneObject* camera = world.MainCamera()->Owner();

    // `shows` says whether the change must alter the signature. A false one guards against frames
    // being drawn again for nothing.
    struct Case {
        const char* what;
        std::function<void()> change;
        bool shows;
    } cases[] = {
        {"a moved card", [&] { card->Owner()->transform.localPosition.x = 1.0f; }, true},
        {"a turned card",
         [&] {
             card->Owner()->transform.SetLocalEulerAngles({0, 90, 0});
         },
         true},
        {"a new material", [&] { card->materials = {std::make_shared<engine::Material>()}; }, true},
        {"the first material back", [&] { card->materials = {material}; }, true},
        {"the same material again", [&] { card->materials = {material}; }, false},
        {"a disabled renderer", [&] { card->enabled = false; }, true},
        {"a moved camera", [&] { camera->transform.localPosition.y = 30.0f; }, true},
        {"a changed text", [&] { label->text = "13"; }, true},
        {"a text of the same length", [&] { label->text = "14"; }, true},
        {"a changed font size", [&] { label->fontSize = 30.0f; }, true},
        {"a moved rect", [&] { rect->anchoredPosition.y = 10.0f; }, true},
        {"a rect moved aside", [&] { rect->anchoredPosition.x = 50.0f; }, true},
        {"a right-to-left interface", [&] { world.interfaceRightToLeft = true; }, true},
        {"a new image colour", [&] { image->color.g = 1.0f; }, true},
        {"a turned image",
         [&] {
             image->Owner()->transform.SetLocalEulerAngles({0, 0, 45});
         },
         true},
        {"rounded corners", [&] { image->cornerRadius = 12.0f; }, true},
        {"an outline", [&] { image->outlineWidth = 4.0f; }, true},
        {"art named", [&] { image->art = "coin"; }, true},
        {"a faded group", [&] { group->alpha = 0.5f; }, true},
        {"another language", [&] { world.textLanguage = "ja"; }, true},
        {"a renamed object", [&] { image->Owner()->name = "Renamed"; }, false},
    };
    // The same list is filled again for each gathering, so old contents must be replaced. Were
    // they added to, the cases that expect an equal signature would fail.
    engine::DrawList list;
    for (const Case& c : cases) {
        engine::GatherDrawList(world, SCREEN, list);
        uint64_t before = engine::Signature(list);
        c.change();
        engine::GatherDrawList(world, SCREEN, list);
        EXPECT_EQ(engine::Signature(list) != before, c.shows) << c.what;
    }
    engine::GatherDrawList(world, SCREEN, list);
    uint64_t same = engine::Signature(list);
    // One more row of pixels, with the world untouched, must be enough to change the signature.
    engine::GatherDrawList(world, {540, 961}, list);
    EXPECT_NE(engine::Signature(list), same) << "another drawable size";
}

// The offset of 40 x 50 is 20 x 25 pixels, now measured from the right edge: x = 540 - 20 - 100 =
// 420 and y stays 25. The tap at the drawn centre, (470, 50), must find the same object, so
// drawing and hit testing have to mirror alike.
TEST_F(DrawListTest, ARightToLeftInterfaceIsDrawnMirroredWhereItsTapsHit) {
    SceneObject* canvas = AddCanvas(0);
    auto* rect = AddImage(canvas, 0.1f)->Owner()->GetComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.0f, 0.0f};  // by the top left corner
    rect->anchoredPosition = {40.0f, 50.0f};
    world.interfaceRightToLeft = true;

    engine::DrawList list = Gather();
    ASSERT_EQ(list.quads.size(), 1u);
    const engine::Rect drawn = list.quads[0].rect;
    EXPECT_EQ(drawn.position, glm::vec2(540 - 20 - 100, 25));  // by the top right corner
    EXPECT_EQ(drawn.size, glm::vec2(100, 50));
    EXPECT_EQ(engine::RaycastInterface(world.scenes, drawn.Center(), glm::vec2(SCREEN)),
              rect->Owner());
}

// The result is an index into the quads, or -1 when none covers the screen. Here 0 is the small
// image, 1 the see-through one, 2 and 3 the covers, 4 another small image, 5 the last cover and 6
// the text on it.
TEST_F(DrawListTest, TheLastOpaqueRectOverTheWholeScreenCoversWhatLiesBefore) {
    SceneObject* canvas = AddCanvas(0);
    auto fullScreen = [&](float name) {
        engine::Image* image = AddImage(canvas, name);
        // Stretching makes the rect fill its canvas, and so the whole screen.
        image->Owner()->GetComponent<engine::RectTransform>()->Stretch();
        return image;
    };
    AddImage(canvas, 0.1f);
    EXPECT_EQ(engine::LastCoveringQuad(Gather()), -1) << "a small image";
    fullScreen(0.2f)->color.a = 0.9f;
    EXPECT_EQ(engine::LastCoveringQuad(Gather()), -1) << "a see-through one";
    fullScreen(0.3f);
    fullScreen(0.4f);
    AddImage(canvas, 0.5f);
    EXPECT_EQ(engine::LastCoveringQuad(Gather()), 3) << "the last of two covers";
    fullScreen(0.6f)->Owner()->AddComponent<engine::Text>()->text = "Loading";
    engine::DrawList list = Gather();
    ASSERT_EQ(list.quads.size(), 7u);
    EXPECT_EQ(engine::LastCoveringQuad(list), 5) << "the image covers, not the text on it";
}

// The bitmap is first multiplied by the scale, then shrunk evenly if it is wider than the rect,
// then centred. In the first case x is 10 + (101 - 50) / 2 = 35.5, rounded to 36. In the fourth,
// 160 x 40 shrinks by 100 / 160 to 100 x 25, and y stays at 37.5 without rounding.
TEST(TextPlacement, CentresTheTextAndShrinksItToTheRectsWidth) {
    struct Case {
        const char* what;
        engine::Rect rect;
        glm::vec2 bitmap;
        glm::vec2 scale;
        engine::Rect expected;
    } cases[] = {
        {"fits: centred on whole pixels",
         {{10, 20}, {101, 40}},
         {50, 20},
         {1, 1},
         {{36, 30}, {50, 20}}},
        {"too wide: shrunk to the width, still centred",
         {{0, 0}, {100, 40}},
         {200, 20},
         {1, 1},
         {{0, 15}, {100, 10}}},
        {"grown by its object's scale",
         {{0, 0}, {200, 100}},
         {50, 20},
         {2, 2},
         {{50, 30}, {100, 40}}},
        {"grown past the width", {{0, 0}, {100, 100}}, {80, 20}, {2, 2}, {{0, 37.5f}, {100, 25}}},
        {"an empty rect shows nothing", {{10, 10}, {0, 0}}, {50, 20}, {1, 1}, {{10, 10}, {0, 0}}},
    };
    for (const Case& c : cases) {
        engine::Rect placed = engine::PlaceText(c.rect, c.bitmap, c.scale);
        EXPECT_EQ(placed.position, c.expected.position) << c.what;
        EXPECT_EQ(placed.size, c.expected.size) << c.what;
    }
}

// The factor is the smaller of width / 1080 and height / 1920. For 1080 x 960 that is min(1, 0.5),
// so 48 gives 24. In the last case 0.5 x 0.5 = 0.25 is raised to 1.
TEST(TextPlacement, PixelSizeFollowsTheCanvasScale) {
    EXPECT_EQ(engine::TextPixelSize(48.0f, {540, 960}), 24);
    EXPECT_EQ(engine::TextPixelSize(48.0f, {1080, 960}), 24) << "the narrower axis counts";
    EXPECT_EQ(engine::TextPixelSize(48.0f, {2160, 3840}), 96);
    EXPECT_EQ(engine::TextPixelSize(0.5f, {540, 960}), 1) << "never below one pixel";
}

}  // namespace
