// The game scene against the meshes built for it: every mesh it names is there, and a
// cell's collider is the tile drawn, so a tap lands on the cell it is seen on.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backends/glyph_mesh_maker.h"
#include "engine/collider.h"
#include "engine/mesh_renderer.h"
#include "game/assets/game_meshes.h"
#include "tests/game/board/board_world.h"
#include "tests/support/mesh_checks.h"

namespace {

class SceneMeshes : public boardtest::BoardWorld {
protected:
    SceneMeshes() {
        std::string error;
        numhop::BuildGameMeshes(world.meshes, *engine::CreateMeshMaker(), error);
    }

    // What the scene shows, and the number templates it copies from.
    std::vector<const engine::MeshRenderer*> Renderers() const {
        std::vector<const engine::MeshRenderer*> found;
        for (const auto& root : world.scenes.GetSceneAt(0)->RootObjects())
            for (auto* renderer : root->GetComponentsInChildren<engine::MeshRenderer>(true))
                found.push_back(renderer);
        std::vector<const engine::SceneObject*> templates = {
            numbers->PlusPrefab.Get(), numbers->MinusPrefab.Get(), numbers->MultiplyPrefab.Get(),
            numbers->DividePrefab.Get()};
        for (const auto& digit : numbers->NumbersPrefabs) templates.push_back(digit.Get());
        for (const engine::SceneObject* prefab : templates)
            found.push_back(prefab->GetComponent<engine::MeshRenderer>());
        return found;
    }
};

TEST_F(SceneMeshes, EveryMeshTheSceneNamesIsBuilt) {
    std::vector<const engine::MeshRenderer*> renderers = Renderers();
    // The nine tiles, the ring, the ten digits and the four signs at the least.
    EXPECT_GE(renderers.size(), 9u + 1u + 14u);
    for (const engine::MeshRenderer* renderer : renderers) {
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
        const engine::Mesh* tile = world.meshes.Find(renderer->mesh);
        ASSERT_NE(tile, nullptr);
        meshtest::Box3 box = meshtest::Bounds(*tile);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(collider->size[axis], box.Size()[axis], 1e-4f) << axis;
            EXPECT_NEAR(collider->center[axis], 0.5f * (box.min[axis] + box.max[axis]), 1e-4f)
                << axis;
        }
    }
}

}  // namespace
