// Stand-in for the leaderboard package: a panel over everything with the previous and the
// new score by icon and number, a mark on a new best and a close mark in its corner,
// closed by a tap anywhere on it.
#pragma once

namespace engine {
class SceneObject;
}

namespace platform {

class Leaderboard {
public:
    /// The name of the panel's root object; a click on it closes the panel.
    static constexpr const char* PANEL_NAME = "LeaderboardPanel";

    static Leaderboard& Get();
    /// Shows the panel in the active scene; it goes with that scene.
    void ShowPanel(int previousScore, int newScore);
};

}  // namespace platform
