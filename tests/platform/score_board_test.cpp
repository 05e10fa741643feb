// The player's own board and statistics from the levels the store keeps: the ten best, the
// older first on a tie, the eleventh out; totals and the average of the last ten.
#include "platform/score_board.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::LevelRecord;

// The time rises by a second with each level, so the order by level and the order by time agree.
LevelRecord Played(int level, int score) {
    return {.level = level,
            .score = score,
            .playedAt = 1798000000 + level,
            .moves = 3,
            .coins = 50,
            .seconds = 20};
}

// The board as "score@level" from the best down, with a star on the latest level.
std::vector<std::string> Board(const std::vector<LevelRecord>& levels) {
    std::vector<std::string> rows;
    for (const platform::BoardEntry& entry : platform::BestLevels(levels)) {
        // The rank is checked here because the strings leave it out. It counts on through a tie:
        // two scores of 86 rank 1 and 2.
        EXPECT_EQ(entry.rank, static_cast<int>(rows.size()) + 1);
        rows.push_back(std::to_string(entry.record.score) + "@" +
                       std::to_string(entry.record.level) + (entry.latest ? "*" : ""));
    }
    return rows;
}

// Being the latest gives no advantage on a tie: a second 50 at level 11 ranks behind the 50 of
// level 1 and drops out. The board then has no star at all.
TEST(ScoreBoard, RanksTheTenBestWithTheOlderFirstOnATie) {
    const struct {
        const char* name;
        std::vector<int> scores;  // in the order played, level 1 first
        std::vector<std::string> board;
    } cases[] = {
        {"none", {}, {}},
        {"one", {86}, {"86@1*"}},
        {"a tie", {86, 40, 86}, {"86@1", "86@3*", "40@2"}},
        {"the eleventh drops out",
         {50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 10},
         {"59@10", "58@9", "57@8", "56@7", "55@6", "54@5", "53@4", "52@3", "51@2", "50@1"}},
        {"a tie with the tenth stays out",
         {50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 50},
         {"59@10", "58@9", "57@8", "56@7", "55@6", "54@5", "53@4", "52@3", "51@2", "50@1"}},
        {"a new best of eleven comes first",
         {50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 99},
         {"99@11*", "59@10", "58@9", "57@8", "56@7", "55@6", "54@5", "53@4", "52@3", "51@2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<LevelRecord> levels;
        for (int score : c.scores)
            levels.push_back(Played(static_cast<int>(levels.size()) + 1, score));
        EXPECT_EQ(Board(levels), c.board);
    }
}

// Level 1 counts towards the number of levels, the best score and the totals, but not the average.
// With its 1000 in the average, the result would be far above 65.
TEST(ScoreBoard, StatisticsSumEveryLevelAndAverageTheLastTen) {
    EXPECT_EQ(platform::Summarize({}).levelsPlayed, 0);
    EXPECT_EQ(platform::Summarize({}).recentAverage, 0);

    std::vector<LevelRecord> levels;
    levels.push_back(Played(1, 1000));  // the best, older than the last ten
    for (int level = 2; level <= 11; ++level) levels.push_back(Played(level, level * 10));
    platform::Statistics stats = platform::Summarize(levels);
    EXPECT_EQ(stats.levelsPlayed, 11);
    EXPECT_EQ(stats.bestScore, 1000);
    EXPECT_EQ(stats.recentAverage, 65);  // (20 + 30 + ... + 110) / 10
    // Eleven levels of 3 moves, 50 coins and 20 seconds each, as Played fills them in.
    EXPECT_EQ(stats.moves, 33);
    EXPECT_EQ(stats.coins, 550);
    EXPECT_EQ(stats.seconds, 220);

    // With fewer than ten levels the sum is divided by the number there are: 21 / 2.
    EXPECT_EQ(platform::Summarize({Played(1, 10), Played(2, 11)}).recentAverage, 11)
        << "10.5 rounds up";
}

// Hours appear only when there are any, and the minutes are padded only behind them: 754 is 12 *
// 60 + 34, and 10929 is 3 * 3600 + 2 * 60 + 9. A negative time reads as zero.
TEST(ScoreBoard, TimesAndDaysReadAlikeInEveryLanguage) {
    const struct {
        int64_t seconds;
        const char* text;
    } cases[] = {{0, "0:00"}, {5, "0:05"}, {754, "12:34"}, {10929, "3:02:09"}, {-3, "0:00"}};
    for (const auto& c : cases) EXPECT_EQ(platform::DurationText(c.seconds), c.text);
    // This moment lies several days before the year's end, so the year is the same in every time
    // zone. The month and day are left unchecked.
    std::string day = platform::DayText(1798000000);
    ASSERT_EQ(day.size(), 10u) << day;
    EXPECT_EQ(day.substr(0, 5), "2026-");
    EXPECT_EQ(day[7], '-');
}

}  // namespace
