// Stand-in for the leaderboard package: a panel over everything with the best score before
// and the new score, a badge on a new best, and the player's own board of their ten best
// levels; a button to the statistics, and one to close it, as a tap anywhere on it does.
#pragma once

#include <string>

namespace engine {
class SceneObject;
}

namespace platform {

/// The panel's words, in the player's language: the game sets them, English until then.
struct LeaderboardWords {
    std::string title = "Leaderboard";
    std::string score = "Score";
    std::string best = "Best";
    std::string newBest = "New best!";
    std::string level = "Level";
    std::string day = "Day";
    std::string statistics = "Statistics";
};

class Leaderboard {
public:
    /// The name of the panel's root object; a click on it closes the panel.
    static constexpr const char* PANEL_NAME = "LeaderboardPanel";

    LeaderboardWords words;

    static Leaderboard& Get();
    /// Shows the panel in the active scene; it goes with that scene.
    void ShowPanel(int previousScore, int newScore);
};

}  // namespace platform
