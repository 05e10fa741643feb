// What the game scene draws with: materials, animation clips and the number templates.
#pragma once

#include "engine/animation.h"
#include "engine/mesh_renderer.h"
#include "engine/scene.h"

namespace numhop {

class NumbersInstantiator;

struct BoardMaterials {
    engine::MaterialRef tile;
    engine::MaterialRef goodTile;  ///< under plus and times
    engine::MaterialRef badTile;   ///< under minus and divide
    engine::MaterialRef positive;
    engine::MaterialRef negative;
    engine::MaterialRef player;
    engine::MaterialRef positiveTransition;
    engine::MaterialRef negativeTransition;
    engine::MaterialRef levelUp;
};

BoardMaterials MakeBoardMaterials();
/// The player's pulse on every arrival, around its resting scale.
engine::AnimationClipRef MakeChangeNumberClip(float restingScale);
/// The new number's hop and spin after a start-number upgrade.
engine::AnimationClipRef MakeNumberUpgradeClip();
/// The ring that grows and fades around the number after an upgrade.
engine::AnimationClipRef MakeLevelUpClip();
/// Digit templates "0" to "9" and the four sign templates, kept by the scene.
void AddNumberTemplates(engine::Scene& scene, NumbersInstantiator& instantiator);

}  // namespace numhop
