// The settings panel's switches: their start from the store, their knob, their clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "game/ui/on_off_button_manager.h"
#include "tests/engine/test_world.h"

namespace {

using engine::SceneObject;
using numhop::OnOffButtonManager;

constexpr const char* KEY = "SETTING_TEST";

// Builds one switch at a time over the shared Prefs store. `toggle` points at the latest one, so
// the accessors may be used only after MakeToggle and until that object is destroyed.
class Toggle : public enginetest::EngineWorld {
protected:
    /// A toggle with its knob at `knobX`, the key missing or holding `stored`.
    OnOffButtonManager* MakeToggle(float knobX, int defaultValue, const int* stored = nullptr) {
        // Stored before the switch exists, because the switch reads the key as it starts. A null
        // `stored` leaves the store as it is, so a key from an earlier case stays unless the test
        // deletes it.
        if (stored) engine::Prefs().SetInt(KEY, *stored);
        SceneObject* object = world.CreateObject("Toggle");
        object->SetActive(false);  // set up whole before its hooks run
        object->AddComponent<engine::Image>();
        world.CreateObject("Knob", object)->transform.localPosition.x = knobX;
        world.CreateObject("On", object);
        world.CreateObject("Off", object);
        toggle = object->AddComponent<OnOffButtonManager>();
        toggle->playerPrefKey = KEY;
        toggle->defaultValue = defaultValue;
        toggle->eventActionOn.AddListener([this] { heard.push_back("on"); });
        toggle->eventActionOff.AddListener([this] { heard.push_back("off"); });
        object->SetActive(true);
        RunFrames(1);
        return toggle;
    }
    float KnobX() const { return toggle->ImageCircle->transform.localPosition.x; }
    bool OnShown() const { return toggle->TextOn->IsActiveSelf(); }
    bool OffShown() const { return toggle->TextOff->IsActiveSelf(); }
    glm::vec4 Colour() const { return toggle->Owner()->GetComponent<engine::Image>()->color; }
    /// Long enough for a knob to settle at its end.
    void Slide() { RunFrames(40); }

    OnOffButtonManager* toggle = nullptr;
    std::vector<std::string> heard;
};

TEST_F(Toggle, StartsFromTheStoreOrItsDefaultAndSaysSo) {
    struct Case {
        int defaultValue;
        bool hasStored;
        int stored;
        bool on;
    };
    // Of the stored values, 1 means on; a stored 2 starts the switch off and is written back as 0,
    // even with a default of 1. The default decides only where the key is missing.
    const Case cases[] = {
        {0, false, 0, false}, {1, false, 0, true}, {1, true, 2, false}, {0, true, 1, true}};
    for (const Case& c : cases) {
        heard.clear();
        engine::Prefs().DeleteKey(KEY);
        MakeToggle(-40.0f, c.defaultValue, c.hasStored ? &c.stored : nullptr);
        SCOPED_TRACE(testing::Message() << "default " << c.defaultValue << " stored " << c.stored);
        EXPECT_EQ(heard, std::vector<std::string>{c.on ? "on" : "off"});
        EXPECT_EQ(engine::Prefs().GetInt(KEY, -1), c.on ? 1 : 0) << "written back";
        EXPECT_EQ(OnShown(), c.on);
        EXPECT_EQ(OffShown(), !c.on);
        EXPECT_EQ(Colour(), c.on ? toggle->greenColor : toggle->redColor);
        Slide();
        // The tolerance leaves room for a knob that stops just short of its end.
        EXPECT_NEAR(KnobX(), c.on ? 40.0f : -40.0f, 0.1f);
        engine::Destroy(toggle->Owner());
        RunFrames(1);
    }
}

TEST_F(Toggle, KnobEndsMirrorEachOtherWithOnTowardsPositiveX) {
    // The sign of the starting x does not matter: 40 and -40 both give an on end at 40 and an off
    // end at -40. The knob need not start at the end that fits the state.
    for (float x : {-40.0f, 40.0f, 0.0f}) {
        MakeToggle(x, 0);
        EXPECT_EQ(toggle->onPosition.x, x == 0.0f ? 0.0f : 40.0f) << x;
        EXPECT_EQ(toggle->offPosition.x, x == 0.0f ? 0.0f : -40.0f) << x;
        engine::Destroy(toggle->Owner());
        RunFrames(1);
    }
}

TEST_F(Toggle, ClicksWhileTheKnobSlidesAreIgnored) {
    MakeToggle(-40.0f, 0);
    Slide();
    toggle->OnButtonClick();  // off → on: the knob's first step takes it half-way to +40
    EXPECT_EQ(engine::Prefs().GetInt(KEY, -1), 1);
    // Both bounds make sure that the next click falls during the slide; with the knob at rest it
    // would count as an ordinary click.
    ASSERT_GT(KnobX(), -39.5f);
    ASSERT_LT(KnobX(), 39.5f);
    toggle->OnButtonClick();
    EXPECT_EQ(engine::Prefs().GetInt(KEY, -1), 1) << "still on its way";
    Slide();
    toggle->OnButtonClick();
    EXPECT_EQ(engine::Prefs().GetInt(KEY, -1), 0);
    // The first "off" comes from the start of the switch, and the ignored click adds nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"off", "on", "off"}));
}

TEST_F(Toggle, KnobAtTheCentreNeverMovesAndEveryClickSwitches) {
    MakeToggle(0.0f, 0);
    // Both ends are at 0, so there is no slide to block the next click and no frame has to pass
    // between clicks.
    for (int expected : {1, 0, 1}) {
        toggle->OnButtonClick();
        EXPECT_EQ(engine::Prefs().GetInt(KEY, -1), expected);
        EXPECT_EQ(KnobX(), 0.0f);
    }
}

TEST_F(Toggle, PanelClosedMidSlideLeavesTheToggleWorking) {
    MakeToggle(-40.0f, 0);
    Slide();
    toggle->OnButtonClick();
    ASSERT_LT(KnobX(), 39.5f);
    // This cuts the slide off before its end. Whatever blocks clicks during a slide must not
    // outlive it, or the click after reopening would be ignored.
    toggle->Owner()->SetActive(false);  // the settings panel closes mid-slide
    RunFrames(5);
    toggle->Owner()->SetActive(true);
    EXPECT_EQ(KnobX(), 40.0f) << "set at the end of the state it is in";
    toggle->OnButtonClick();
    EXPECT_EQ(engine::Prefs().GetInt(KEY, -1), 0);
    Slide();
    EXPECT_NEAR(KnobX(), -40.0f, 0.1f);
}

}  // namespace
