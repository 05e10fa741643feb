/*
 * Makes the materials, animation clips and glyph templates that BuildGameScene hands to the board,
 * the player and the NumbersInstantiator. Materials and clips are shared pointers, so the objects
 * given one all draw or play the same instance. The clips hold absolute local values, not offsets,
 * and so must agree with the resting pose of the object they move. The templates are created in
 * the scene, and the instantiator is given references to them.
 */
#include "game/scenes/game_assets.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

#include "game/assets/colors.h"
#include "game/assets/game_meshes.h"
#include "game/board/numbers_instantiator.h"

namespace numhop {

namespace {

engine::MaterialRef MakeMaterial(const char* name, glm::vec4 color) {
    return std::make_shared<engine::Material>(engine::Material{name, color});
}

// Animation keys are plain vec4s, so the quaternion is stored as x, y, z, w, while glm's
// constructor takes w first.
glm::vec4 AsKey(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

engine::SceneObject* AddTemplate(engine::Scene& scene, const std::string& name,
                                 const std::string& mesh) {
    engine::SceneObject* prefab = scene.CreateTemplate(name);
    prefab->AddComponent<engine::MeshRenderer>()->mesh = mesh;
    // Every digit carries an animation, which stops when the digits fall apart.
    auto* animation = prefab->AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    return prefab;
}

}  // namespace

BoardMaterials MakeBoardMaterials() {
    // The fields must stay in the order BoardMaterials declares them, as designated initialisers
    // require.
    return {
        .tile = MakeMaterial("TileMaterial", TILE_COLOR),
        .goodTile = MakeMaterial("GoodTileMaterial", GOOD_TILE_COLOR),
        .badTile = MakeMaterial("BadTileMaterial", BAD_TILE_COLOR),
        .positive = MakeMaterial("PositiveMaterial", GOOD_GLYPH_COLOR),
        .negative = MakeMaterial("NegativeMarterial", BAD_GLYPH_COLOR),
        .player = MakeMaterial("PlayerMaterial", PLAYER_COLOR),
        .positiveTransition = MakeMaterial("PositiveTransitionMaterial", GOOD_FLASH_COLOR),
        .negativeTransition = MakeMaterial("NegativeTransitionMaterial", BAD_FLASH_COLOR),
        .levelUp = MakeMaterial("LevelUpMaterial", {glm::vec3(GOLD_COLOR), 0.8f}),
    };
}

// Swells from the resting scale to 1.25 times it at 0.1 s and back by 0.25 s: at 0.42 the peak is
// 0.525. The camera's board volume allows for the same 1.25, so a larger peak needs NUMBER_PULSE
// raised too.
engine::AnimationClipRef MakeChangeNumberClip(float restingScale) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "ChangeNumber";
    clip->length = 0.25f;
    glm::vec4 rest(restingScale, restingScale, restingScale, 0.0f);
    clip->tracks.push_back({"",
                            engine::AnimationProperty::LocalScale,
                            {{0.0f, rest}, {0.1f, rest * 1.25f}, {0.25f, rest}}});
    return clip;
}

engine::AnimationClipRef MakeNumberUpgradeClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "NumberUpgrade";
    clip->length = 0.5f;
    clip->tracks.push_back(
        {"",
         engine::AnimationProperty::LocalPosition,
         {{0.0f, {0, 0, 0, 0}}, {0.25f, {0, 2.0f, 0, 0}}, {0.5f, {0, 0, 0, 0}}}});
    // A full turn needs the half-way key, since its start and end look alike. The last key is the
    // negated identity: the same orientation, but reached from the half turn by going on to 360
    // degrees instead of turning back to 0.
    glm::quat half = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
    glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
    clip->tracks.push_back({"",
                            engine::AnimationProperty::LocalRotation,
                            {{0.0f, AsKey(none)}, {0.25f, AsKey(half)}, {0.5f, AsKey(-none)}}});
    return clip;
}

engine::AnimationClipRef MakeLevelUpClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "LevelUp";
    clip->length = 0.6f;
    clip->tracks.push_back(
        {"",
         engine::AnimationProperty::LocalScale,
         {{0.0f, {0, 0, 0, 0}}, {0.3f, {0.6f, 1.0f, 0.6f, 0}}, {0.6f, {0, 0, 0, 0}}}});
    return clip;
}

// NumbersPrefabs must be empty on entry: the digits are appended in order, so that index 7 holds
// the template "7".
void AddNumberTemplates(engine::Scene& scene, NumbersInstantiator& instantiator) {
    for (int digit = 0; digit <= 9; ++digit) {
        std::string name = std::to_string(digit);
        instantiator.NumbersPrefabs.emplace_back(AddTemplate(scene, name, DIGIT_MESHES[digit]));
    }
    // The sign objects are named after the character they show.
    instantiator.PlusPrefab = AddTemplate(scene, "+", PLUS_MESH);
    instantiator.MinusPrefab = AddTemplate(scene, "-", MINUS_MESH);
    instantiator.MultiplyPrefab = AddTemplate(scene, "x", MULTIPLY_MESH);
    instantiator.DividePrefab = AddTemplate(scene, ":", DIVIDE_MESH);
}

}  // namespace numhop
