// The leaderboard's stand-in panel: figures by icon and number, never by word; a mark on a
// new best; a close mark, and a tap anywhere closes it.
#include "platform/leaderboard.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/text.h"
#include "engine/ui/ui_input.h"
#include "tests/engine/ui/ui_world.h"

namespace {

const engine::SceneObject* FindNamed(const engine::SceneObject& object, const std::string& name) {
    if (object.name == name) return &object;
    for (const auto& child : object.Children())
        if (const engine::SceneObject* found = FindNamed(*child, name)) return found;
    return nullptr;
}

engine::SceneObject* FindPanel(uitest::UiWorld& ui) {
    for (engine::SceneObject* root : ui.world.scenes.Roots(engine::SceneManager::Kept::Include))
        if (root->name == platform::Leaderboard::PANEL_NAME && !root->IsPendingDestroy())
            return root;
    return nullptr;
}

TEST(LeaderboardPanel, ShowsItsFiguresByIconAndNumberAndMarksANewBest) {
    const struct {
        int previous;
        int score;
        bool best;
    } cases[] = {{40, 86, true}, {100, 80, false}, {100, 100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.previous) + " then " + std::to_string(c.score));
        uitest::UiWorld ui;
        platform::Leaderboard::Get().ShowPanel(c.previous, c.score);
        engine::SceneObject* panel = FindPanel(ui);
        ASSERT_NE(panel, nullptr);

        std::set<std::string> texts;
        for (const engine::Text* text : panel->GetComponentsInChildren<engine::Text>())
            texts.insert(text->text);
        EXPECT_EQ(texts, (std::set<std::string>{"\u00d7", std::to_string(c.previous),
                                                std::to_string(c.score)}))
            << "no words, which would need translating";
        for (const char* icon : {"Title", "PreviousIcon", "ScoreIcon", "Close"})
            EXPECT_NE(FindNamed(*panel, icon), nullptr) << icon;
        EXPECT_EQ(FindNamed(*panel, "NewBest") != nullptr, c.best);
    }
}

TEST(LeaderboardPanel, ATapOnItsCloseMarkOrAnywhereClosesIt) {
    for (const char* where : {"Close", "Title", "Card"}) {
        SCOPED_TRACE(where);
        uitest::UiWorld ui;
        platform::Leaderboard::Get().ShowPanel(10, 20);
        const engine::SceneObject* target = FindNamed(*FindPanel(ui), where);
        ASSERT_NE(target, nullptr);
        glm::vec2 point = engine::GetScreenRect(*target, ui.world.screenSize).Center();
        engine::DispatchInterfaceTap(ui.world.scenes, point, ui.world.screenSize);
        ui.world.RunFrame(0.02f);
        EXPECT_EQ(FindPanel(ui), nullptr);
    }
}

}  // namespace
