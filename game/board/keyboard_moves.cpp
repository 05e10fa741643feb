#include "game/board/keyboard_moves.h"

#include "engine/engine.h"
#include "engine/ui/ui_input.h"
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

}  // namespace

bool IsUnderInterface(const Waypoint& cell) {
    engine::Engine& world = engine::Engine::Current();
    const engine::Camera* camera = world.MainCamera();
    if (!camera) return false;
    glm::vec3 screen =
        camera->WorldToScreenPoint(cell.Owner()->transform.GetPosition(), world.screenSize);
    return engine::RaycastInterface(world.scenes, {screen.x, screen.y}, world.screenSize) !=
           nullptr;
}

void KeyboardMoves::Update() {
    const LevelManager* level = LevelManager::instance.TryGet();
    const PlayerManager* player = level ? level->playerManager.TryGet() : nullptr;
    // Before the first cards are laid a hop would land on a cell the set-up then skips.
    if (!player || !level->IsSetUp()) return;
    for (const KeyMove& move : KEY_MOVES) {
        if (!engine::GameInput().GetKeyDown(move.key)) continue;
        if (Waypoint* cell = level->FindWaypoint(player->X + move.dx, player->Y + move.dy)) {
            if (!IsUnderInterface(*cell)) cell->OnTap();
            return;  // one hop a frame, as one finger
        }
    }
}

}  // namespace numhop
