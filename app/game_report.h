// The game's own parts of the headless report: the player, the board, the level's course,
// the currencies, the upgrades, the player's own board and statistics (see docs/headless.md).
#pragma once

#include <nlohmann/json.hpp>

#include "engine/engine.h"

namespace app {

/// Null before the first level.
nlohmann::json PlayerJson();
/// The cells in board order; empty before the first level.
nlohmann::json BoardJson();
nlohmann::json GameJson(const engine::Engine& engine);
nlohmann::json InventoryJson();
nlohmann::json UpgradesJson();
/// The player's own board: the ten best levels the store keeps, best first.
nlohmann::json LeaderboardJson(const engine::Store& store);
/// The totals over every level the store keeps.
nlohmann::json StatisticsJson(const engine::Store& store);

}  // namespace app
