/*
 * Keeps the tile's material matched to the card on show: each update reads the displayed text,
 * picks one of three materials by its first character, and writes to the renderer only on a
 * mismatch.
 */
#include "game/board/tile_tint.h"

#include <limits>
#include <string>

#include "engine/scene_object.h"
#include "game/board/numbers_instantiator.h"

namespace numhop {

const engine::MaterialRef& TileTint::Wanted() const {
    // The sign objects are named after the character they show (game_assets.cpp).
    const std::string shown = NumbersInstantiator::ReadDisplay(*Owner());
    const char sign = shown.empty() ? '\0' : shown.front();
    if (sign == '+' || sign == 'x') return good;
    if (sign == '-' || sign == ':') return bad;
    return plain;
}

engine::MeshRenderer* TileTint::Tile() const {
    return Owner()->GetComponent<engine::MeshRenderer>();
}

bool TileTint::ShowsItsCard() const {
    const engine::MeshRenderer* tile = Tile();
    const engine::MaterialRef& wanted = Wanted();
    // A missing tile or an unset material counts as a match, so Update never dereferences a null
    // renderer.
    return !tile || !wanted || (tile->materials.size() == 1 && tile->materials.front() == wanted);
}

void TileTint::Update() {
    if (!ShowsItsCard()) Tile()->materials = {Wanted()};
}

float TileTint::SecondsStill() const {
    return ShowsItsCard() ? std::numeric_limits<float>::infinity() : 0.0f;
}

}  // namespace numhop
