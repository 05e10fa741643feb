// The player's statistics over every level played, a line each by icon, word and number:
// levels played, the best score, the average of the last ten, hops made, coins earned and
// time played. Opened from the leaderboard's panel, over it; closed by its button or a tap
// anywhere on it.
#pragma once

#include <string>

namespace platform {

/// The name of the button on the leaderboard's panel that opens the statistics.
constexpr const char* STATISTICS_BUTTON_NAME = "StatisticsButton";

/// The panel's words, in the player's language: the game sets them, English until then.
struct StatisticsWords {
    std::string title = "Statistics";
    std::string levelsPlayed = "Levels played";
    std::string bestScore = "Best score";
    std::string average = "Last 10 average";
    std::string hops = "Hops";
    std::string coinsEarned = "Coins earned";
    std::string timePlayed = "Time played";
};

class StatisticsPanel {
public:
    /// The name of the panel's root object; a click on it closes the panel.
    static constexpr const char* PANEL_NAME = "StatisticsPanel";

    StatisticsWords words;

    static StatisticsPanel& Get();
    /// Shows the panel in the active scene, from the levels the store keeps, on a card at
    /// least `minHeight` tall (reference pixels): that of the card it opens over.
    void ShowPanel(float minHeight = 0.0f);
};

}  // namespace platform
