/*
 * Checks which interface element a tap lands on and which buttons click as a result. The tests
 * build canvases and buttons in a UiWorld, give positions in reference pixels, and compare the
 * name of the object hit with the names gathered in `clicks`. Most dispatch the tap directly with
 * no frame run, while the board test presses the pointer and lets the engine's frame deliver it.
 * The last tests also look up shown buttons by name and check the screen point at which they would
 * be clicked.
 */
#include "engine/ui/ui_input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/test_world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "tests/engine/ui/ui_world.h"

namespace {

using engine::CanvasGroup;
using uitest::OnScreen;
using uitest::SceneObject;
using uitest::UiWorld;
using Names = std::vector<std::string>;

// Turns a missed tap into the word "nothing", so a null hit can be compared and printed like a
// name.
std::string NameOf(const SceneObject* object) { return object ? object->name : "nothing"; }

TEST(UiInputTest, TopmostElementTakesTheTap) {
    UiWorld ui;
    // Made first, but its higher sort order puts it over the canvas made after it.
    SceneObject* top = ui.MakeCanvas("Top", 1);
    SceneObject* panel = ui.MakeImage("Panel", top, {0, 0}, {540, 960});
    ui.MakeButton("Ok", panel, {100, 100}, {200, 100});
    // Spans x 400 to 800 and Panel spans 0 to 540, so the tap at x 450 lies in both and only
    // sibling order decides.
    ui.MakeButton("Later", top, {400, 0}, {400, 400});
    SceneObject* bottom = ui.MakeCanvas("Bottom", 0);
    ui.MakeButton("Back", bottom, {0, 0}, {1080, 1920});

    struct Case {
        glm::vec2 reference;
        std::string hit;
        // Kept apart from `hit`, because an element can take the tap without any button clicking.
        Names clicks;
    };
    const Case cases[] = {
        {{150, 150}, "Ok", {"Ok"}},        // a child lies over its parent
        {{450, 200}, "Later", {"Later"}},  // a later sibling over an earlier one
        {{50, 50}, "Panel", {}},           // an image without a button still stops the tap
        {{900, 1500}, "Back", {"Back"}},
    };
    for (const Case& c : cases) {
        // Clicks add up in the world, which all cases here share, so each case starts from an
        // empty list.
        ui.clicks.clear();
        SceneObject* hit =
            DispatchInterfaceTap(ui.world.scenes, OnScreen(c.reference), ui.world.screenSize);
        EXPECT_EQ(NameOf(hit), c.hit) << c.reference.x << ", " << c.reference.y;
        EXPECT_EQ(ui.clicks, c.clicks) << c.reference.x << ", " << c.reference.y;
    }

    // Equal sort orders stack in scene order: the later canvas is on top.
    bottom->GetComponent<engine::Canvas>()->sortOrder = 1;
    // Back covers the whole canvas, so it now wins the very point where Ok was hit above.
    EXPECT_EQ(NameOf(RaycastInterface(ui.world.scenes, OnScreen({150, 150}), ui.world.screenSize)),
              "Back");
}

// A button on a front canvas, inside two nested groups, over a button on a canvas behind.
struct Stack {
    SceneObject* front;
    CanvasGroup* outer;
    CanvasGroup* inner;
    SceneObject* play;
};

// Either group alone is enough to change the outcome. With blocksRaycasts off the tap falls
// through to the canvas behind, whereas with interactable off Play still takes the tap, so neither
// button clicks.
TEST(UiInputTest, GroupsAndShowingDecideWhatATapReaches) {
    struct Case {
        const char* what;
        // Runs once the scene is built, just before the tap.
        std::function<void(UiWorld&, Stack&)> change;
        std::string hit;
        Names clicks;
    };
    const Case cases[] = {
        {"nothing changed", [](UiWorld&, Stack&) {}, "Play", {"Play"}},
        {"alpha 0 still clicks",
         [](UiWorld&, Stack& s) { s.outer->alpha = 0.0f; },
         "Play",
         {"Play"}},
        {"outer lets taps through",
         [](UiWorld&, Stack& s) { s.outer->blocksRaycasts = false; },
         "Back",
         {"Back"}},
        {"inner lets taps through",
         [](UiWorld&, Stack& s) { s.inner->blocksRaycasts = false; },
         "Back",
         {"Back"}},
        {"outer not interactable",
         [](UiWorld&, Stack& s) { s.outer->interactable = false; },
         "Play",
         {}},
        {"inner not interactable",
         [](UiWorld&, Stack& s) { s.inner->interactable = false; },
         "Play",
         {}},
        {"button not interactable",
         [](UiWorld&, Stack& s) { s.play->GetComponent<engine::Button>()->interactable = false; },
         "Play",
         {}},
        {"a button is hit without an image that takes taps",
         [](UiWorld&, Stack& s) { s.play->GetComponent<engine::Image>()->raycastTarget = false; },
         "Play",
         {"Play"}},
        {"button hidden", [](UiWorld&, Stack& s) { s.play->SetActive(false); }, "Back", {"Back"}},
        {"group hidden",
         [](UiWorld&, Stack& s) { s.inner->Owner()->SetActive(false); },
         "Back",
         {"Back"}},
        {"canvas hidden", [](UiWorld&, Stack& s) { s.front->SetActive(false); }, "Back", {"Back"}},
        {"button destroyed this frame",
         [](UiWorld& ui, Stack& s) { ui.world.Destroy(s.play); },
         "Back",
         {"Back"}},
    };
    for (const Case& c : cases) {
        // A new world for each case, since changes such as destroying the button would carry over
        // to the next. The pointers in Stack belong to this world and end with it.
        UiWorld ui;
        // Fills the screen behind Play, so a tap that passes through the front canvas lands here
        // and shows up by name.
        ui.MakeButton("Back", ui.MakeCanvas("Behind", 0), {0, 0}, {1080, 1920});
        Stack s;
        s.front = ui.MakeCanvas("Front", 1);
        SceneObject* outer = ui.world.CreateObject("Outer", s.front);
        s.outer = outer->AddComponent<CanvasGroup>();
        SceneObject* inner = ui.world.CreateObject("Inner", outer);
        s.inner = inner->AddComponent<CanvasGroup>();
        s.play = ui.MakeButton("Play", inner, {0, 0}, {540, 960});
        c.change(ui, s);

        // No frame runs between the change and the tap, so a hidden or destroyed button has to be
        // passed over at once.
        SceneObject* hit =
            DispatchInterfaceTap(ui.world.scenes, OnScreen({100, 100}), ui.world.screenSize);
        EXPECT_EQ(NameOf(hit), c.hit) << c.what;
        EXPECT_EQ(ui.clicks, c.clicks) << c.what;
    }
}

TEST(UiInputTest, ATapTheInterfaceTakesDoesNotReachTheBoard) {
    enginetest::Log log;  // before the world, whose shut-down still writes to it
    UiWorld ui;
    SceneObject* camera = ui.world.CreateObject("Camera");
    camera->transform.localPosition = {0.0f, 0.0f, 10.0f};  // looks down -Z at the cube
    camera->AddComponent<engine::Camera>();
    SceneObject* cube = ui.world.CreateObject("Cube");
    cube->AddComponent<engine::BoxCollider>();
    cube->AddComponent<enginetest::Recorder>(&log);
    SceneObject* hud = ui.MakeCanvas("Hud");
    auto* group = hud->AddComponent<CanvasGroup>();
    ui.MakeButton("Pause", hud, {440, 860}, {200, 200});  // over the middle of the screen
    ui.world.RunFrame(1.0f / 60);
    // Drops whatever the first frame recorded, so the counts below begin with the taps.
    log.clear();

    // Half of 540 x 960 is (270, 480), or (540, 960) in reference pixels: the centre of Pause,
    // with the cube straight behind it.
    ui.world.input.PressPointer(ui.world.screenSize * 0.5f);
    ui.world.RunFrame(1.0f / 60);
    EXPECT_EQ(ui.clicks, Names{"Pause"});
    EXPECT_EQ(std::count(log.begin(), log.end(), "Cube.OnTap"), 0);

    group->blocksRaycasts = false;
    ui.world.input.PressPointer(ui.world.screenSize * 0.5f);
    ui.world.RunFrame(1.0f / 60);
    // The list was not cleared, so a single "Pause" here is the first tap's click and shows that
    // the second added none.
    EXPECT_EQ(ui.clicks, Names{"Pause"});
    EXPECT_EQ(std::count(log.begin(), log.end(), "Cube.OnTap"), 1);
}

TEST(UiInputTest, AButtonKeptAcrossLoadsTakesTapsAndIsFoundByName) {
    UiWorld ui;
    SceneObject* kept = ui.MakeCanvas("Kept");
    ui.MakeButton("Close", kept, {0, 0}, {200, 200});
    // Close moves along with its canvas, as the scene check at the end confirms.
    ui.world.scenes.DontDestroyOnLoad(*kept);
    // Loaded-scene canvases come first: at an equal sort order the kept one lies on top.
    ui.MakeButton("Back", ui.MakeCanvas("Behind"), {0, 0}, {1080, 1920});

    // Kept was made before Behind and both have sort order 0, so creation order alone would have
    // put Back on top.
    SceneObject* hit =
        DispatchInterfaceTap(ui.world.scenes, OnScreen({100, 100}), ui.world.screenSize);
    EXPECT_EQ(NameOf(hit), "Close");
    EXPECT_EQ(ui.clicks, Names{"Close"});
    engine::Button* found = engine::FindShownButton(ui.world.scenes, "Close");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Owner()->GetScene(), ui.world.scenes.PersistentScene());
}

TEST(UiInputTest, FindsTheFirstShownButtonByNameAndItsCentre) {
    UiWorld ui;
    SceneObject* canvas = ui.MakeCanvas("Menu");
    // Shares its name with the shown button and comes before it, so a search that ignored
    // visibility would return this one.
    SceneObject* hidden = ui.MakeButton("Play", canvas, {0, 0}, {100, 100});
    hidden->SetActive(false);
    SceneObject* shown = ui.MakeButton("Play", canvas, {200, 400}, {300, 100});

    engine::Button* found = engine::FindShownButton(ui.world.scenes, "Play");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Owner(), shown);
    // The centre is (200 + 300 / 2, 400 + 100 / 2) = (350, 450) in reference pixels, which is
    // (175, 225) on the screen.
    EXPECT_EQ(engine::GetClickPoint(*found, ui.world.screenSize), OnScreen({350, 450}));
    EXPECT_EQ(engine::FindShownButton(ui.world.scenes, "Quit"), nullptr);
}

TEST(UiInputTest, InARightToLeftInterfaceTapsHitTheMirroredPlace) {
    UiWorld ui;
    SceneObject* canvas = ui.MakeCanvas("Hud");
    ui.MakeButton("Menu", canvas, {40, 50}, {200, 100});  // by the top left corner
    // Mirrors x across the 1080 reference width: the button's span of 40 to 240 becomes 840 to
    // 1040 and its centre moves from 140 to 940, while y stays the same.
    ui.world.interfaceRightToLeft = true;

    const struct {
        glm::vec2 reference;
        std::string hit;
    } cases[] = {
        {{140, 100}, "nothing"},  // where it stands left to right
        {{940, 100}, "Menu"},     // by the top right corner
    };
    for (const auto& c : cases) {
        ui.clicks.clear();
        SceneObject* hit =
            DispatchInterfaceTap(ui.world.scenes, OnScreen(c.reference), ui.world.screenSize);
        EXPECT_EQ(NameOf(hit), c.hit) << c.reference.x;
    }
    engine::Button* menu = engine::FindShownButton(ui.world.scenes, "Menu");
    ASSERT_NE(menu, nullptr);
    // The click point has to follow the mirroring too, or a click sent there would miss the
    // button.
    EXPECT_EQ(engine::GetClickPoint(*menu, ui.world.screenSize), OnScreen({940, 100}));
}

}  // namespace
