#include "game/board/level_end_burst.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/random.h"
#include "game/assets/game_meshes.h"

namespace numhop {

namespace {
constexpr const char* BURST_NAME = "LevelEndBurst";
constexpr float TWO_PI = 6.2831853f;
constexpr float SPEED_MIN = 3.0f;  ///< world units per second, outwards
constexpr float SPEED_MAX = 7.0f;
constexpr float LIFT_MIN = 4.0f;  ///< world units per second, upwards
constexpr float LIFT_MAX = 9.0f;
constexpr float SPIN_MAX = 720.0f;
/// A chip of about a quarter of a world unit, cut from the tile's mesh.
constexpr glm::vec3 PIECE_SCALE{0.032f, 0.45f, 0.032f};
}  // namespace

LevelEndBurst* LevelEndBurst::Spawn(const glm::vec3& at, const engine::MaterialRef& material) {
    engine::Engine& engine = engine::Engine::Current();
    if (engine.reducedMotion) return nullptr;
    engine::SceneObject* object = engine.CreateObject(BURST_NAME);
    object->transform.SetPosition(at);
    auto* burst = object->AddComponent<LevelEndBurst>();
    burst->material = material;
    return burst;
}

void LevelEndBurst::Start() {
    engine::Random& random = engine::EffectsRandom();
    for (int i = 0; i < PIECES; ++i) {
        engine::SceneObject* piece = Owner()->CreateChild("Piece");
        piece->transform.localScale = PIECE_SCALE;
        auto* renderer = piece->AddComponent<engine::MeshRenderer>();
        renderer->mesh = TILE_MESH;
        if (material) renderer->materials = {material};
        // Spread evenly round the circle, each a little off, so no side is left bare.
        float angle = TWO_PI * (static_cast<float>(i) + random.Value()) / PIECES;
        float speed = random.Range(SPEED_MIN, SPEED_MAX);
        glm::vec3 velocity{std::cos(angle) * speed, random.Range(LIFT_MIN, LIFT_MAX),
                           std::sin(angle) * speed};
        glm::vec3 spin{random.Range(-SPIN_MAX, SPIN_MAX), random.Range(-SPIN_MAX, SPIN_MAX),
                       random.Range(-SPIN_MAX, SPIN_MAX)};
        pieces.push_back({engine::Ref<engine::SceneObject>(piece), velocity, spin});
    }
}

void LevelEndBurst::Update() {
    float dt = engine::DeltaTime();
    age += dt;
    if (age >= LIFETIME) {
        engine::Destroy(Owner());
        return;
    }
    // In the second half of their time they shrink to nothing, so none vanishes at once.
    float left = std::min(1.0f, 2.0f * (1.0f - age / LIFETIME));
    for (Piece& piece : pieces) {
        if (!piece.object.IsValid()) continue;
        engine::Transform& transform = piece.object->transform;
        piece.velocity.y -= GRAVITY * dt;
        transform.localPosition += piece.velocity * dt;
        transform.SetLocalEulerAngles(piece.spin * age);
        transform.localScale = PIECE_SCALE * left;
    }
}

}  // namespace numhop
