// Draws numbers: a "holder" object with a sign and 3D digits, centred, under a cell or the
// player's number. It never removes old displays; its callers do.
#pragma once

#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/mesh_renderer.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "game/core/game_types.h"
#include "game/core/singleton.h"

namespace numhop {

class Waypoint;

class NumbersInstantiator
    : public engine::Cloneable<NumbersInstantiator, Singleton<NumbersInstantiator>> {
public:
    /// Digit templates: the one named "7" draws a 7.
    std::vector<engine::Ref<engine::SceneObject>> NumbersPrefabs;
    engine::Ref<engine::SceneObject> PlusPrefab;
    engine::Ref<engine::SceneObject> MinusPrefab;
    engine::Ref<engine::SceneObject> MultiplyPrefab;
    engine::Ref<engine::SceneObject> DividePrefab;
    engine::MaterialRef PositiveMaterial;
    engine::MaterialRef NegativeMarterial;
    engine::MaterialRef PlayerMaterial;
    /// Distance between two slots of a row, in the holder's local units.
    float SPACE_BETWEEN_DIGITS = 3.25f;

    void Awake() override { SingletonAwake(this, true); }

    /// Draws `number` (at least 0) under `target`, appended as its last child. With a clip,
    /// the holder plays it.
    void CreateNumber(int number, engine::SceneObject* target, SIGN sign,
                      const engine::AnimationClipRef& animClip);
    /// Draws a card on a cell, first clearing its display when `clear` is set.
    void CreateNumber(int number, Waypoint* waypoint, SIGN sign, bool clear);
    void CreateNumber(int number, Waypoint* waypoint, SIGN sign,
                      const engine::AnimationClipRef& animClip, bool clear);

    /// Decimal digits, most significant first; 0 gives {0}.
    static std::vector<int> SplitNumber(int number);
    /// What the display under `target` reads, "+7" or "12": its first holder not on its way
    /// out, whose sign and digit objects are named after what they show. "" for none.
    static std::string ReadDisplay(const engine::SceneObject& target);
    /// Gives every mesh renderer under `holder` exactly this one material.
    static void ApplyMaterial(const engine::MaterialRef& material, engine::SceneObject* holder);

private:
    const engine::SceneObject* SignPrefab(SIGN sign) const;
    const engine::MaterialRef& SignMaterial(SIGN sign) const;
    const engine::SceneObject* DigitPrefab(int digit) const;
};

}  // namespace numhop
