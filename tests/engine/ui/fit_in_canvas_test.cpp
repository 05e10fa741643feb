#include "engine/ui/fit_in_canvas.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_world.h"

namespace {

using uitest::SceneObject;

// A card 800 x 1600 reference pixels in the middle of the screen, with a button inside.
struct FitWorld : uitest::UiWorld {
    FitWorld() {
        SceneObject* canvas = MakeCanvas("Canvas");
        card = world.CreateObject("Card", canvas);
        auto* rect = card->AddComponent<engine::RectTransform>();
        rect->sizeDelta = {800, 1600};
        MakeButton("Inside", card, {700, 1500}, {100, 100});
        card->AddComponent<engine::FitInCanvas>();
    }
    SceneObject* card = nullptr;
};

TEST(FitInCanvasTest, ShrinksATallCardToTheScreenAndTapsFollowWhatIsDrawn) {
    FitWorld ui;
    // A touch screen on its side, a screen pixel per reference pixel: the card's 1600 must
    // fit in 1080 less the margins of 30 above and below.
    ui.world.screenSize = {1920, 1080};
    ui.world.touchFirst = true;
    ui.world.RunFrame(0.016f);
    const float fit = 1020.0f / 1600.0f;
    EXPECT_FLOAT_EQ(ui.card->transform.localScale.x, fit);
    engine::Rect card = engine::GetScreenRect(*ui.card, ui.world.screenSize);
    EXPECT_NEAR(card.size.y, 1020.0f, 1e-3f);
    EXPECT_NEAR(card.position.y, 30.0f, 1e-3f);

    // The button's corner, scaled with the card, is where a tap clicks it.
    engine::Rect button = engine::GetScreenRect(*ui.card->GetChild(0), ui.world.screenSize);
    EXPECT_NEAR(button.size.x, 100.0f * fit, 1e-3f);
    ui.world.input.PressPointer(button.Center());
    ui.world.RunFrame(0.016f);
    EXPECT_EQ(ui.clicks, std::vector<std::string>{"Inside"});
}

TEST(FitInCanvasTest, KeepsItsSizeWhereItFitsAndGrowsBackWhenTheScreenDoes) {
    FitWorld ui;
    ui.world.screenSize = {1920, 1080};
    ui.world.touchFirst = true;
    ui.world.RunFrame(0.016f);
    EXPECT_LT(ui.card->transform.localScale.y, 1.0f);
    ui.world.screenSize = {540, 960};  // half the reference screen: the card fits
    ui.world.RunFrame(0.016f);
    EXPECT_EQ(ui.card->transform.localScale, glm::vec3(1.0f));
}

}  // namespace
