// The simulator's files: levels.csv, one row a level, and summary.md, what the rows add up to.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/simulate_player.h"

namespace app {

/// The levels a purchase's price is measured in: an upgrade whose next price is more than
/// this many levels' pay has become a long save.
constexpr int PRICE_LEVELS_OF_PAY = 5;

/// The CSV header line, without the line end.
std::string CsvHeader();
/// One row, without the line end; the same bytes for the same row on every machine.
std::string CsvRow(const LevelRow& row, Policy policy);
/// The row that CsvRow wrote, or none for a line that is not one.
std::optional<LevelRow> ParseCsvRow(const std::string& line);

struct RunFacts {
    SimulateOptions options;
    double wallSeconds = 0.0;
};

/// What the summary adds up, taken a row at a time as careers finish, so that the rows
/// themselves need not be kept: counts of each score and each number of moves, the coins and
/// time, and for each player the first level at which each upgrade became a long save.
/// Each player's rows come in level order.
class SummaryTally {
public:
    void Add(const LevelRow& row);
    /// The summary (of one policy), as markdown.
    std::string Text(const RunFacts& facts) const;

private:
    std::map<int, int64_t> scores, moves;  ///< value -> how many levels had it
    int64_t rows = 0;
    double earned = 0.0, seconds = 0.0;
    std::map<int, int> startNumberReached, incomeReached;  ///< player -> first such level
    int players = 0;
    int lastPlayer = -1;
};

}  // namespace app
