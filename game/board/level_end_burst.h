// The burst of small pieces that flies from the player's number as it breaks at the end of
// a level: chips in the colour of the card that brought it to 0, thrown up and out, falling,
// spinning and shrinking away within the two seconds before the win panel.
#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "engine/behaviour.h"
#include "engine/mesh_renderer.h"
#include "engine/object.h"
#include "engine/scene_object.h"

namespace numhop {

class LevelEndBurst : public engine::Cloneable<LevelEndBurst, engine::Behaviour> {
public:
    static constexpr int PIECES = 24;
    static constexpr float LIFETIME = 1.6f;  ///< seconds; under the two before the win panel
    static constexpr float GRAVITY = 18.0f;  ///< world units per second squared

    /// What the pieces are drawn with.
    engine::MaterialRef material;

    /// A burst at a world point, as a root of the active scene; it goes once its pieces
    /// have. Its directions come from the effects' generator, never the game's. With the
    /// engine's reducedMotion there is none (null): the digits fall alone.
    static LevelEndBurst* Spawn(const glm::vec3& at, const engine::MaterialRef& material);

    void Start() override;
    void Update() override;
    bool IsBusy() const override { return age < LIFETIME; }
    int PieceCount() const { return static_cast<int>(pieces.size()); }

private:
    struct Piece {
        engine::Ref<engine::SceneObject> object;
        glm::vec3 velocity;
        glm::vec3 spin;  ///< degrees per second about each axis
    };
    std::vector<Piece> pieces;
    float age = 0.0f;
};

}  // namespace numhop
