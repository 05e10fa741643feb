// The game's own parts of the headless report: the player, the board, the level's course,
// the currencies and the upgrades (see docs/headless.md).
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

}  // namespace app
