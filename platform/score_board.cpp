/*
 * Works out the board, the latest level's rank, the totals and their texts from a list of finished
 * levels, without changing it. The list has to be in the order of play, since its last entry is
 * taken as the latest level. BestLevels and LatestLevel rank equal scores by the same rule, older
 * first, and have to be changed together, or a level could show two different ranks.
 */
#include "platform/score_board.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <numeric>

namespace platform {

std::vector<BoardEntry> BestLevels(const std::vector<engine::LevelRecord>& levels) {
    std::vector<size_t> order(levels.size());
    // Indices are sorted instead of records, so that each entry still tells whether it was the
    // last one played.
    std::iota(order.begin(), order.end(), size_t{0});
    // A stable sort keeps equal scores in the order they were played: the older first.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return levels[a].score > levels[b].score; });
    // Without the minimum, three levels would be padded to ten with index 0, repeating the first
    // level.
    order.resize(std::min(order.size(), BOARD_SIZE));
    std::vector<BoardEntry> board;
    for (size_t at : order) {
        board.push_back({.rank = static_cast<int>(board.size()) + 1,
                         .record = levels[at],
                         .latest = at + 1 == levels.size()});
    }
    return board;
}

BoardEntry LatestLevel(const std::vector<engine::LevelRecord>& levels) {
    if (levels.empty()) return {};
    const engine::LevelRecord& latest = levels.back();
    // Every other level that scored as much is older, so it ranks before the latest.
    int above = static_cast<int>(std::count_if(
        levels.begin(), levels.end() - 1,
        [&](const engine::LevelRecord& level) { return level.score >= latest.score; }));
    // With scores 50, 80, 50 the older 50 and the 80 both count, so the latest ranks third.
    return {.rank = above + 1, .record = latest, .latest = true};
}

Statistics Summarize(const std::vector<engine::LevelRecord>& levels) {
    Statistics stats;
    stats.levelsPlayed = static_cast<int64_t>(levels.size());
    for (const engine::LevelRecord& level : levels) {
        stats.bestScore = std::max(stats.bestScore, level.score);
        stats.moves += level.moves;
        stats.coins += level.coins;
        stats.seconds += level.seconds;
    }
    size_t recent = std::min(levels.size(), RECENT_LEVELS);
    if (recent > 0) {
        int64_t sum = 0;
        // With 12 levels `recent` is 10, and the sum runs from index 2 to 11.
        for (size_t i = levels.size() - recent; i < levels.size(); ++i) sum += levels[i].score;
        double average = static_cast<double>(sum) / static_cast<double>(recent);
        // The cast cuts towards zero, so the half is added away from it: 12.5 gives 13 and -12.5
        // gives -13.
        stats.recentAverage = static_cast<int32_t>(average < 0 ? average - 0.5 : average + 0.5);
    }
    return stats;
}

std::string DayText(int64_t playedAt) {
    std::time_t seconds = static_cast<std::time_t>(playedAt);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return "?";
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

std::string DurationText(int64_t seconds) {
    seconds = std::max<int64_t>(0, seconds);
    long long hours = seconds / 3600;
    // 10929 seconds are 3 hours, 182 % 60 = 2 minutes and 9 seconds: "3:02:09".
    int minutes = static_cast<int>(seconds / 60 % 60);
    int rest = static_cast<int>(seconds % 60);
    char text[48];
    if (hours > 0)
        std::snprintf(text, sizeof text, "%lld:%02d:%02d", hours, minutes, rest);
    else
        std::snprintf(text, sizeof text, "%d:%02d", minutes, rest);
    return text;
}

}  // namespace platform
