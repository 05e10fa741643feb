// The game scene against the meshes built for it: every mesh it names is there, and a
// cell's collider is the tile drawn, so a tap lands on the cell it is seen on.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backends/glyph_mesh_maker.h"
#include "engine/collider.h"
#include "engine/mesh_renderer.h"
#include "game/assets/game_meshes.h"
#include "game/scenes/board_camera.h"
#include "tests/game/board/board_world.h"
#include "tests/support/mesh_checks.h"

namespace {

// Adds the built meshes to the board's world, so that a test can go from a renderer's mesh name to
// the vertices behind it.
class SceneMeshes : public boardtest::BoardWorld {
protected:
    // Runs after BoardWorld's own constructor, so the world is there to take the meshes. The mesh
    // maker is a temporary and is gone once this call returns; only world.meshes is used later.
    SceneMeshes() {
        std::string error;
        numhop::BuildGameMeshes(world.meshes, *engine::CreateMeshMaker(), error);
    }

    // What the scene shows, and the number templates it copies from.
    std::vector<const engine::MeshRenderer*> Renderers() const {
        // These pointers own nothing: they hold only while the scene and the templates live.
        std::vector<const engine::MeshRenderer*> found;
        for (const auto& root : world.scenes.GetSceneAt(0)->RootObjects())
            for (auto* renderer : root->GetComponentsInChildren<engine::MeshRenderer>(true))
                found.push_back(renderer);
        // The templates are gathered by hand from the fields of numbers, next to the walk over the
        // scene's root objects.
        std::vector<const engine::SceneObject*> templates = {
            numbers->PlusPrefab.Get(), numbers->MinusPrefab.Get(), numbers->MultiplyPrefab.Get(),
            numbers->DividePrefab.Get()};
        for (const auto& digit : numbers->NumbersPrefabs) templates.push_back(digit.Get());
        // A template without a renderer puts a null in the list, which the test reports instead of
        // passing over it.
        for (const engine::SceneObject* prefab : templates)
            found.push_back(prefab->GetComponent<engine::MeshRenderer>());
        return found;
    }
};

TEST_F(SceneMeshes, EveryMeshTheSceneNamesIsBuilt) {
    // The floor of 24 keeps the loop below from passing on an empty or half-filled list.
    std::vector<const engine::MeshRenderer*> renderers = Renderers();
    // The nine tiles, the ring, the ten digits and the four signs at the least.
    EXPECT_GE(renderers.size(), 9u + 1u + 14u);
    for (const engine::MeshRenderer* renderer : renderers) {
        // Stops the test here, since the next line reads through the pointer.
        ASSERT_NE(renderer, nullptr);
        EXPECT_NE(world.meshes.Find(renderer->mesh), nullptr) << renderer->mesh;
    }
}

TEST_F(SceneMeshes, ACellsColliderIsTheTileItDraws) {
    for (const auto& cell : level->waypoints) {
        const engine::SceneObject* object = cell->Owner();
        const auto* renderer = object->GetComponent<engine::MeshRenderer>();
        const auto* collider = object->GetComponent<engine::BoxCollider>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(collider, nullptr);
        // The tile is looked up by the name the cell's own renderer holds, so giving a cell
        // another mesh means its collider has to follow.
        const engine::Mesh* tile = world.meshes.Find(renderer->mesh);
        ASSERT_NE(tile, nullptr);
        meshtest::Box3 box = meshtest::Bounds(*tile);
        // Neither side goes through the cell's transform: the mesh's bounds and the collider's
        // numbers are compared as they are stored. The middle is half the sum of both ends, so a
        // tile from 0 to 0.2 on an axis needs a collider centred at 0.1.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(collider->size[axis], box.Size()[axis], 1e-4f) << axis;
            EXPECT_NEAR(collider->center[axis], 0.5f * (box.min[axis] + box.max[axis]), 1e-4f)
                << axis;
        }
    }
}

// The camera fits the board's volume to the window: every card's display, at every length,
// and the player's number stay inside it, each over its own tile.
TEST_F(SceneMeshes, EveryNumberStaysOverItsTileInsideTheBoardsVolume) {
    const numhop::BoardVolume volume = numhop::GetBoardVolume();
    // The distance from the middle of a tile to its edge, after the cell's scale.
    const float halfTile = numhop::TILE_SIDE * 0.5f * numhop::CELL_SCALE;
    const numhop::SIGN signs[] = {numhop::SIGN::PLUS, numhop::SIGN::MINUS, numhop::SIGN::MULTIPLY,
                                  numhop::SIGN::DIVIDE, numhop::SIGN::NONE};
    numhop::Waypoint* cell = level->FindWaypoint(2, 2);
    const glm::vec3 centre = cell->Owner()->transform.GetPosition();
    // Nine digits is the longest length at which every number fits an int: 999999999 does, while
    // ten nines would overflow.
    for (int digits = 1; digits <= 9; ++digits) {
        for (int digit = 0; digit <= 9; ++digit) {
            int number = 0;
            // Repeats one digit to the wanted length: 7 at length 3 gives 777. A leading zero
            // would shorten the number, so digit 0 starts with a 1: 100 at length 3, and plain 1
            // at length 1.
            for (int i = 0; i < digits; ++i)
                number = number * 10 + (digit == 0 && i == 0 ? 1 : digit);
            for (numhop::SIGN sign : signs) {
                numbers->CreateNumber(number, cell->Owner(), sign, nullptr);
                // The number just made is the cell's newest child, hence the last one. The
                // reference is good only until the Clear below.
                const engine::SceneObject& holder = *cell->Owner()->Children().back();
                for (auto* renderer : holder.GetComponentsInChildren<engine::MeshRenderer>()) {
                    const engine::Mesh* mesh = world.meshes.Find(renderer->mesh);
                    ASSERT_NE(mesh, nullptr);
                    glm::mat4 toWorld = renderer->Owner()->transform.LocalToWorldMatrix();
                    for (const glm::vec3& position : mesh->positions) {
                        // The fourth component of 1 makes the matrix apply its translation as well
                        // as its turn and scale.
                        glm::vec3 at = glm::vec3(toWorld * glm::vec4(position, 1.0f));
                        // Sideways each vertex has two limits, its own tile and the whole volume.
                        // In height only the volume's top counts.
                        ASSERT_LE(std::abs(at.x - centre.x), halfTile) << number;
                        ASSERT_LE(std::abs(at.z - centre.z), halfTile) << number;
                        ASSERT_LE(at.y, volume.max.y) << number;
                        ASSERT_GE(at.x, volume.min.x) << number;
                        ASSERT_LE(at.x, volume.max.x) << number;
                        ASSERT_GE(at.z, volume.min.z) << number;
                        ASSERT_LE(at.z, volume.max.z) << number;
                    }
                }
                // The 9 x 10 x 5 = 450 numbers take turns on one cell: each is cleared, and a
                // frame run, before the next is made.
                cell->Clear();
                RunFrames(1);
            }
        }
    }
}

}  // namespace
