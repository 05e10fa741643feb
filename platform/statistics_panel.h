// The player's statistics over every level played, by icon and number: levels played, the
// best score, the average of the last ten, moves made, coins earned and time played. Opened
// from the leaderboard's panel, over it; closed by a tap anywhere on it.
#pragma once

namespace platform {

/// The name of the button on the leaderboard's panel that opens the statistics.
constexpr const char* STATISTICS_BUTTON_NAME = "StatisticsButton";

class StatisticsPanel {
public:
    /// The name of the panel's root object; a click on it closes the panel.
    static constexpr const char* PANEL_NAME = "StatisticsPanel";

    static StatisticsPanel& Get();
    /// Shows the panel in the active scene, from the levels the store keeps.
    void ShowPanel();
};

}  // namespace platform
