#include "game/board/keyboard_moves.h"

#include "engine/engine.h"
#include "game/board/level_manager.h"
#include "game/board/player_manager.h"
#include "game/board/waypoint.h"

namespace numhop {

namespace {
struct KeyMove {
    engine::KeyCode key;
    int dx;
    int dy;
};
// Row 0 is the far side of the board, so up is towards it.
constexpr KeyMove KEY_MOVES[] = {
    {engine::keys::LEFT, -1, 0}, {'a', -1, 0}, {engine::keys::RIGHT, 1, 0}, {'d', 1, 0},
    {engine::keys::UP, 0, -1},   {'w', 0, -1}, {engine::keys::DOWN, 0, 1},  {'s', 0, 1},
};

Waypoint* CellAt(const LevelManager& level, int x, int y) {
    for (const engine::Ref<Waypoint>& cell : level.waypoints)
        if (cell.IsValid() && cell->HasSameCoordinates(x, y)) return cell.Get();
    return nullptr;
}
}  // namespace

void KeyboardMoves::Update() {
    const LevelManager* level = LevelManager::instance.TryGet();
    const PlayerManager* player = level ? level->playerManager.TryGet() : nullptr;
    if (!player) return;
    for (const KeyMove& move : KEY_MOVES) {
        if (!engine::GameInput().GetKeyDown(move.key)) continue;
        if (Waypoint* cell = CellAt(*level, player->X + move.dx, player->Y + move.dy)) {
            cell->OnTap();
            return;  // one hop a frame, as one finger
        }
    }
}

}  // namespace numhop
