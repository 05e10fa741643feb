// The notice of the save as the game starts: its lines, shown only when there is one, and
// a tap anywhere that closes it without reaching the board.
#include "game/ui/player_notice_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/flow/flow_world.h"

namespace flowtest {
namespace {

using Lines = std::vector<std::string>;

TEST(NoticeLines, SplitsEachNoticeAndSeparatesTwoByAnEmptyLine) {
    const struct {
        const char* name;
        std::vector<std::string> notices;
        Lines lines;
    } cases[] = {
        {"none", {}, {}},
        {"one line", {"Your save was empty."}, {"Your save was empty."}},
        {"three lines", {"a\nb\nc"}, {"a", "b", "c"}},
        {"two notices", {"a\nb", "c"}, {"a", "b", "", "c"}},
    };
    for (const auto& c : cases) EXPECT_EQ(numhop::NoticeLines(c.notices), c.lines) << c.name;
}

class NoticePanel : public FlowWorld {
protected:
    engine::SceneObject* Panel() const {
        auto* panel = Hud()->Owner()->GetComponentInChildren<numhop::PlayerNoticePanel>(true);
        return panel ? panel->Owner() : nullptr;
    }
    /// Taps the cell above the player's number, as a finger would.
    void TapCellAboveThePlayer() {
        for (const auto& cell : Level()->waypoints) {
            if (!cell->HasSameCoordinates(1, 0)) continue;
            glm::vec3 screen = world.MainCamera()->WorldToScreenPoint(
                cell->Owner()->transform.GetPosition(), world.screenSize);
            world.input.PressPointer({screen.x, screen.y});
        }
        RunFrames(30);
    }
    std::string LineText(int index) const {
        return Panel()->GetComponent<numhop::PlayerNoticePanel>()->lines[index]->text;
    }
};

TEST_F(NoticePanel, IsHiddenWhenTheSaveHasNothingToSay) {
    Boot(SdkNever());
    RunFrames(1);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_FALSE(Panel()->IsActiveSelf());
}

TEST_F(NoticePanel, ShowsTheNoticeUntilATapAnywhere) {
    world.playerNotices = {"Your save could not be read.\nThe old file is kept as\n/x/y"};
    BootToLevel();
    ASSERT_TRUE(Panel()->IsActiveSelf());
    EXPECT_EQ(LineText(0), "Your save could not be read.");
    EXPECT_EQ(LineText(2), "/x/y");
    EXPECT_EQ(LineText(3), "");

    // The panel takes the tap, and the number stays where it is.
    TapCellAboveThePlayer();
    EXPECT_FALSE(Panel()->IsActiveSelf());
    EXPECT_EQ(Stored("TUTORIAL_DONE"), -1);
    TapCellAboveThePlayer();
    EXPECT_EQ(Stored("TUTORIAL_DONE"), 1);
}

}  // namespace
}  // namespace flowtest
