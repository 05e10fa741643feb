/*
 * Builds the scene's objects in code and wires them together. Materials come first, because the
 * cells, the numbers and the player share them; the nine cells come before the player, which needs
 * the centre one as its starting waypoint. LevelManager is created early, collects the cells as
 * they are made, and receives the instantiator and the player at the very end, so its links are
 * complete only once BuildGameScene returns.
 */
#include "game/scenes/game_scene.h"

#include <string>

#include "engine/collider.h"
#include "game/assets/game_meshes.h"
#include "game/board/keyboard_moves.h"
#include "game/board/level_manager.h"
#include "game/board/numbers_instantiator.h"
#include "game/board/player_manager.h"
#include "game/board/tile_tint.h"
#include "game/board/waypoint.h"
#include "game/flow/game_manager.h"
#include "game/scenes/game_assets.h"

namespace numhop {

namespace {
// CellPosition's offset of 1, the start cell (1, 1) and the corners used by GetBoardVolume all
// assume three cells a side, so this cannot change alone.
constexpr int BOARD_SIZE = 3;

// Adds one tile under the board and returns its waypoint. The nine cells share the plain, good and
// bad materials, so a tile is recoloured by swapping its material, not by editing the shared one.
Waypoint* AddCell(engine::SceneObject* board, int x, int y, const BoardMaterials& materials) {
    engine::SceneObject* cell =
        board->CreateChild("Waypoint " + std::to_string(x) + " " + std::to_string(y));
    cell->transform.localPosition = CellPosition(x, y);
    cell->transform.localScale = glm::vec3(CELL_SCALE);
    // The tile is drawn by the cell itself: its children are its card displays alone.
    auto* renderer = cell->AddComponent<engine::MeshRenderer>();
    renderer->mesh = TILE_MESH;
    renderer->materials = {materials.tile};
    auto* tint = cell->AddComponent<TileTint>();
    tint->plain = materials.tile;
    tint->good = materials.goodTile;
    tint->bad = materials.badTile;
    auto* collider = cell->AddComponent<engine::BoxCollider>();
    // A tap's target is the tile drawn, in the cell's local units.
    collider->center = {0.0f, -TILE_THICKNESS * 0.5f, 0.0f};
    // Centred half a thickness down, the box has its top face at the cell's y = 0. The cell's
    // scale shrinks it together with the mesh.
    collider->size = {TILE_SIDE, TILE_THICKNESS, TILE_SIDE};
    auto* waypoint = cell->AddComponent<Waypoint>();
    waypoint->X = x;
    waypoint->Y = y;
    return waypoint;
}
}  // namespace

// Subtracting 1 puts the middle cell at the origin: with a spacing of 5, cell (0, 2) lies at x =
// -5, z = 5. Indices are not checked.
glm::vec3 CellPosition(int x, int y) {
    return {static_cast<float>(x - 1) * CELL_SPACING, 0.0f,
            static_cast<float>(y - 1) * CELL_SPACING};
}

void BuildGameScene(engine::Scene& scene) {
    BoardMaterials materials = MakeBoardMaterials();

    scene.CreateObject("GameManager")->AddComponent<GameManager>();
    engine::SceneObject* levelObject = scene.CreateObject("LevelManager");
    auto* level = levelObject->AddComponent<LevelManager>();
    levelObject->AddComponent<KeyboardMoves>();
    auto* numbers = scene.CreateObject("NumbersInstantiator")->AddComponent<NumbersInstantiator>();
    numbers->PositiveMaterial = materials.positive;
    numbers->NegativeMarterial = materials.negative;
    numbers->PlayerMaterial = materials.player;
    AddNumberTemplates(scene, *numbers);

    engine::SceneObject* board = scene.CreateObject("Board");
    Waypoint* start = nullptr;
    // Rows outside, columns inside: this gives the board order that breaks ties. Cell (x, y) lands
    // at index y * 3 + x, so (2, 1) is 5 and the start cell is 4.
    for (int y = 0; y < BOARD_SIZE; ++y) {
        for (int x = 0; x < BOARD_SIZE; ++x) {
            Waypoint* cell = AddCell(board, x, y, materials);
            level->waypoints.emplace_back(cell);
            if (x == 1 && y == 1) start = cell;
        }
    }

    engine::SceneObject* fx = scene.CreateObject("LevelUpFx");
    fx->transform.localPosition = CellPosition(1, 1);
    auto* ring = fx->AddComponent<engine::MeshRenderer>();
    ring->mesh = RING_MESH;
    ring->materials = {materials.levelUp};
    fx->AddComponent<engine::Animation>()->clip = MakeLevelUpClip();
    // Inactive from the start, so no ring shows around the number until the effect is switched on.
    fx->SetActive(false);

    engine::SceneObject* playerObject = scene.CreateObject("Player");
    playerObject->transform.localPosition = CellPosition(1, 1);
    playerObject->transform.localScale = glm::vec3(CELL_SCALE);
    auto* pulse = playerObject->AddComponent<engine::Animation>();
    pulse->playAutomatically = false;
    // The clip's resting scale must equal the localScale set above, or the number would jump in
    // size as the pulse starts and keep the wrong size after it.
    engine::AnimationClipRef changeNumber = MakeChangeNumberClip(CELL_SCALE);
    pulse->AddClip(changeNumber, changeNumber->name);
    auto* player = playerObject->AddComponent<PlayerManager>();
    // Has to name the cell whose position the player was given above; both are (1, 1).
    player->currentWaypoint = start;
    player->animation = pulse;
    player->PositiveTransitionMaterial = materials.positiveTransition;
    player->NegativeTransitionMaterial = materials.negativeTransition;
    player->NumberUpgradeAnimationClip = MakeNumberUpgradeClip();
    player->LevelUpFx = fx;

    level->numbersInstantiator = numbers;
    level->playerManager = player;
}

}  // namespace numhop
