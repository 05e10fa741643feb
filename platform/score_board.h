// The player's own board and statistics, read from the finished levels the store keeps:
// the ten best levels, and the totals of all of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/store.h"

namespace platform {

/// How many levels the board shows.
constexpr size_t BOARD_SIZE = 10;
/// How many of the latest levels the average is taken over.
constexpr size_t RECENT_LEVELS = 10;

struct BoardEntry {
    int rank = 0;  // 1 for the best
    engine::LevelRecord record;
    bool latest = false;  // the level played last
};

/// The BOARD_SIZE best levels, best first; of equal scores the older ranks first.
std::vector<BoardEntry> BestLevels(const std::vector<engine::LevelRecord>& levels);
/// The level played last with its rank among all levels, as BestLevels would rank it; rank 0
/// when no level has been played.
BoardEntry LatestLevel(const std::vector<engine::LevelRecord>& levels);

struct Statistics {
    int64_t levelsPlayed = 0;
    int32_t bestScore = 0;      // 0 before the first level
    int32_t recentAverage = 0;  // of the last RECENT_LEVELS scores, rounded; 0 before any
    int64_t moves = 0;
    int64_t coins = 0;
    int64_t seconds = 0;
};

Statistics Summarize(const std::vector<engine::LevelRecord>& levels);

/// The day a level ended, in local time, as "2026-12-24": read alike in every language.
std::string DayText(int64_t playedAt);
/// A time played as "0:05", "12:34" or "3:02:09" (hours, minutes, seconds).
std::string DurationText(int64_t seconds);

}  // namespace platform
