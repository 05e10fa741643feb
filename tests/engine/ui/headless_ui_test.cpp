// The interface in a headless run: `click` steps played by the runner as a script gives
// them, and the texts in the report.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/headless_runner.h"
#include "app/report.h"
#include "app/script.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_world.h"

namespace {

using Names = std::vector<std::string>;

TEST(HeadlessClickTest, ClicksTheFirstShownButtonThroughTheHitTest) {
    uitest::UiWorld ui;
    engine::ClearLog();
    uitest::SceneObject* menu = ui.MakeCanvas("Menu");
    // Hidden and made first, so a lookup by name alone would pick this one and click nothing.
    ui.MakeButton("Play", menu, {0, 0}, {200, 200})->SetActive(false);
    ui.MakeButton("Play", menu, {400, 800}, {200, 200});
    // Its middle, (150, 1750), lies under the cover, which spans y 1500 to 1920.
    ui.MakeButton("Settings", menu, {0, 1600}, {300, 300});
    // A cover on a canvas above takes the press meant for the settings button.
    ui.MakeImage("Cover", ui.MakeCanvas("Overlay", 1), {0, 1500}, {1080, 420});

    app::ScriptParse script = app::ParseScript("click Play\nclick Settings\nclick Quit\n");
    ASSERT_TRUE(script.ok()) << script.error;
    app::HeadlessRunner runner(ui.world, -1);
    runner.Run(script.steps);

    EXPECT_EQ(ui.clicks, Names{"Play"});
    // Each of the three steps takes one frame, including the two that click nothing.
    EXPECT_EQ(ui.world.time.frameCount, 3);
    const std::vector<std::string>& lines = engine::LogLines();
    // The covered button is found, so its blocked press logs nothing. Only the name that matches
    // no button is reported, with its line in the script.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("line 3"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("Quit"), std::string::npos) << lines[0];
}

// Text is reported for hidden objects too, with "shown" telling them apart.
TEST(HeadlessReportTest, ObjectsWithATextFieldCarryTheirText) {
    uitest::UiWorld ui;
    uitest::SceneObject* hud = ui.MakeCanvas("Hud");
    ui.world.CreateObject("Score", hud)->AddComponent<engine::Text>()->text = "Best 26";
    uitest::SceneObject* hidden = ui.world.CreateObject("Hint", hud);
    hidden->AddComponent<engine::Text>()->text = "Tap a card";
    hidden->SetActive(false);

    // Copied out by value, because the report is a temporary that ends with this statement.
    nlohmann::json objects = app::BuildReport(ui.world)["objects"];
    // The canvas comes first, then its children in the order they were made; the canvas has no
    // Text, so its entry has no "text" key at all.
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_FALSE(objects[0].contains("text"));
    EXPECT_EQ(objects[1]["path"], "Stage/Hud/Score");
    EXPECT_EQ(objects[1]["text"], "Best 26");
    EXPECT_EQ(objects[2]["text"], "Tap a card");
    EXPECT_EQ(objects[2]["shown"], false);
}

}  // namespace
