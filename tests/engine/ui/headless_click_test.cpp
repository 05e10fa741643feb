// A headless `click` step, played by the runner, as a script gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/headless_runner.h"
#include "app/script.h"
#include "engine/ui/ui_world.h"

namespace {

using Names = std::vector<std::string>;

TEST(HeadlessClickTest, ClicksTheFirstShownButtonThroughTheHitTest) {
    uitest::UiWorld ui;
    engine::ClearLog();
    uitest::SceneObject* menu = ui.MakeCanvas("Menu");
    ui.MakeButton("Play", menu, {0, 0}, {200, 200})->SetActive(false);
    ui.MakeButton("Play", menu, {400, 800}, {200, 200});
    ui.MakeButton("Settings", menu, {0, 1600}, {300, 300});
    // A cover on a canvas above takes the press meant for the settings button.
    ui.MakeImage("Cover", ui.MakeCanvas("Overlay", 1), {0, 1500}, {1080, 420});

    app::ScriptParse script = app::ParseScript("click Play\nclick Settings\nclick Quit\n");
    ASSERT_TRUE(script.ok()) << script.error;
    app::HeadlessRunner runner(ui.world, -1);
    runner.Run(script.steps);

    EXPECT_EQ(ui.clicks, Names{"Play"});
    EXPECT_EQ(ui.world.time.frameCount, 3);
    const std::vector<std::string>& lines = engine::LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("line 3"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("Quit"), std::string::npos) << lines[0];
}

}  // namespace
