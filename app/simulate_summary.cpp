/*
 * Turns the rows of simulated levels into CSV lines and back, and adds them up into a markdown
 * summary. The CSV functions share one fixed column order, which has to change in all of them
 * together. SummaryTally::Add folds each row into counted maps and running sums, and Text later
 * reads these without changing them. The quantiles come from walking the counts in value order, so
 * memory grows with the distinct values and the players, not with the number of rows.
 */
#include "app/simulate_summary.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "app/parse_number.h"

namespace app {

namespace {

constexpr double SECONDS_PER_HOUR = 3600.0;

// Empty fields are kept, so "a,,b" gives three fields and an empty line gives one. Quotes have no
// meaning here: a comma inside a value would shift every column after it.
std::vector<std::string> SplitCommas(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t comma = line.find(',', start);
        // After the last comma `comma` is npos, and the huge length that results is cut by substr
        // to the end of the line.
        fields.push_back(line.substr(start, comma - start));
        if (comma == std::string::npos) return fields;
        start = comma + 1;
    }
}

// Three decimals are kept, so a row read back holds its time rounded to the millisecond.
std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

// The value at quantile q of values counted by value, the nearest rank below.
int Quantile(const std::map<int, int64_t>& counted, int64_t total, double q) {
    // The rank counts from 0 and the cast drops the fraction: with 4 values, q = 0.5 gives 1.5, so
    // rank 1, the second smallest. `total` must be the sum of the counts.
    auto rank = static_cast<int64_t>(q * static_cast<double>(total - 1));
    for (const auto& [value, count] : counted) {
        if (rank < count) return value;
        rank -= count;
    }
    // Dereferencing this needs at least one entry, so callers deal with an empty map first.
    return counted.rbegin()->first;
}

std::string Distribution(const std::map<int, int64_t>& counted, int64_t total) {
    // With no rows there is nothing for Quantile to return; five dashes keep the table's columns
    // filled.
    if (total == 0) return "| – | – | – | – | – |";
    std::string text = "|";
    for (double q : {0.0, 0.25, 0.5, 0.75, 1.0})
        text += " " + std::to_string(Quantile(counted, total, q)) + " |";
    return text;
}

// The first level of each player at which the upgrade's next price is more than
// PRICE_LEVELS_OF_PAY levels' pay; players for whom it never is within the career are left
// out and counted.
bool PriceExceedsPay(int price, const LevelRow& row) {
    // The product is widened first, as it could overflow an int. The comparison is strict: for a
    // pay of 100, a price of 500 does not count but 501 does. After a level that paid nothing, any
    // price above 0 counts.
    return price > static_cast<long long>(row.coinsEarned) * PRICE_LEVELS_OF_PAY;
}

// Regroups player -> level into level -> number of players, the form Quantile reads. With 5
// players of whom four reached it at levels 3, 3, 7 and 9, the cells are 3, 3, 9 and 1.
std::string PriceLine(const char* upgrade, const std::map<int, int>& reached, int players,
                      int levels) {
    std::string line = "| " + std::string(upgrade) + " ";
    // Returns before begin() and rbegin() are read, which an empty map does not allow.
    if (reached.empty())
        return line + "| never within " + std::to_string(levels) + " levels | | | |";
    std::map<int, int64_t> counted;
    for (const auto& [player, level] : reached) ++counted[level];
    auto total = static_cast<int64_t>(reached.size());
    return line + "| " + std::to_string(counted.begin()->first) + " | " +
           std::to_string(Quantile(counted, total, 0.5)) + " | " +
           std::to_string(counted.rbegin()->first) + " | " +
           std::to_string(players - static_cast<int>(reached.size())) + " |";
}

}  // namespace

std::string CsvHeader() {
    return "player,level,policy,seed,start_number,score,moves,negative_cards,coins_earned,"
           "coins_after,start_number_level,income_level,start_number_price,income_price,"
           "game_seconds";
}

std::string CsvRow(const LevelRow& row, Policy policy) {
    return std::to_string(row.player) + "," + std::to_string(row.level) + "," + PolicyName(policy) +
           "," + std::to_string(row.seed) + "," + std::to_string(row.startNumber) + "," +
           std::to_string(row.score) + "," + std::to_string(row.moves) + "," +
           std::to_string(row.negativeCards) + "," + std::to_string(row.coinsEarned) + "," +
           std::to_string(row.coinsAfter) + "," + std::to_string(row.startNumberLevel) + "," +
           std::to_string(row.incomeLevel) + "," + std::to_string(row.startNumberPrice) + "," +
           std::to_string(row.incomePrice) + "," + Seconds(row.gameSeconds);
}

// The policy in column 2 is neither checked nor returned, since the row has no place filled from
// it here.
std::optional<LevelRow> ParseCsvRow(const std::string& line) {
    std::vector<std::string> f = SplitCommas(line);
    if (f.size() != 15) return std::nullopt;
    LevelRow row;
    // Each pointer pairs with the entry at the same index in `columns`, so both lists must change
    // together. Columns 2, 3 and 14 are left out because they are not ints.
    int* ints[] = {&row.player,
                   &row.level,
                   &row.startNumber,
                   &row.score,
                   &row.moves,
                   &row.negativeCards,
                   &row.coinsEarned,
                   &row.coinsAfter,
                   &row.startNumberLevel,
                   &row.incomeLevel,
                   &row.startNumberPrice,
                   &row.incomePrice};
    const size_t columns[] = {0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    for (size_t i = 0; i < std::size(columns); ++i) {
        std::optional<int> value = ParseNumber<int>(f[columns[i]]);
        if (!value) return std::nullopt;
        *ints[i] = *value;
    }
    std::optional<uint64_t> seed = ParseNumber<uint64_t>(f[3]);
    std::optional<double> seconds = ParseNumber<double>(f[14]);
    if (!seed || !seconds) return std::nullopt;
    row.seed = *seed;
    row.gameSeconds = *seconds;
    return row;
}

void SummaryTally::Add(const LevelRow& row) {
    ++scores[row.score];
    ++moves[row.moves];
    ++rows;
    earned += row.coinsEarned;
    seconds += row.gameSeconds;
    // A player is counted when the number changes from the previous row, so each player's rows
    // must come together: 0, 0, 1 counts two, but 0, 1, 0 would count three.
    if (row.player != lastPlayer) {
        ++players;
        lastPlayer = row.player;
    }
    // emplace leaves an existing entry alone, so the first level stays even when later ones
    // qualify too. This is why level order matters.
    if (PriceExceedsPay(row.startNumberPrice, row))
        startNumberReached.emplace(row.player, row.level);
    if (PriceExceedsPay(row.incomePrice, row)) incomeReached.emplace(row.player, row.level);
}

std::string SummaryTally::Text(const RunFacts& facts) const {
    const SimulateOptions& o = facts.options;
    double levelsPerSecond =
        facts.wallSeconds > 0.0 ? static_cast<double>(rows) / facts.wallSeconds : 0.0;
    char head[512];
    std::snprintf(head, sizeof head,
                  "# Simulated careers\n\n"
                  "%d players x %d levels, policy %s, seed %llu, %s; %d jobs, %.1f s, %.0f "
                  "levels/s.\n\n",
                  o.players, o.levels, PolicyName(o.policy),
                  static_cast<unsigned long long>(o.seed),
                  o.noUpgrades ? "no upgrades" : "the cheapest upgrade bought between levels",
                  o.jobs, facts.wallSeconds, levelsPerSecond);
    std::string text = head;
    text +=
        "## Scores and moves per level\n\n"
        "| policy | figure | min | lower quartile | median | upper quartile | max |\n"
        "|---|---|---|---|---|---|---|\n";
    // Each row adds one to both `scores` and `moves`, so `rows` is the total for either.
    text +=
        "| " + std::string(PolicyName(o.policy)) + " | score " + Distribution(scores, rows) + "\n";
    text +=
        "| " + std::string(PolicyName(o.policy)) + " | moves " + Distribution(moves, rows) + "\n\n";
    char coins[256];
    // For example, 900 coins in 1800 game seconds is half an hour, so 1800 an hour; with no time
    // played the rate shows as 0.
    std::snprintf(coins, sizeof coins,
                  "## Coins\n\n%s: %.0f coins per game hour (%.0f coins in %.2f game hours; the "
                  "simulated player taps as soon as the board is still).\n\n",
                  PolicyName(o.policy), seconds > 0.0 ? earned / (seconds / SECONDS_PER_HOUR) : 0.0,
                  earned, seconds / SECONDS_PER_HOUR);
    text += coins;
    text += "## When an upgrade costs more than " + std::to_string(PRICE_LEVELS_OF_PAY) +
            " levels' pay\n\n"
            "The first level at which the next purchase's price exceeds " +
            std::to_string(PRICE_LEVELS_OF_PAY) +
            " times what the level paid, over the players (those for whom it never does within "
            "the career are counted apart).\n\n"
            "| upgrade | first (min) | median | max | players never |\n|---|---|---|---|---|\n";
    // The players who never got there are counted against those seen in the rows, not against the
    // number in the options.
    text += PriceLine("start number", startNumberReached, players, o.levels) + "\n";
    text += PriceLine("income", incomeReached, players, o.levels) + "\n";
    return text;
}

}  // namespace app
