// The simulator's files: levels.csv, one row a level, and summary.md, what the rows add up to.
#pragma once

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

/// The summary of the rows (of one policy), as markdown.
std::string SummaryText(const std::vector<LevelRow>& rows, const RunFacts& facts);

}  // namespace app
