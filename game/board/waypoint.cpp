#include "game/board/waypoint.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/engine.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "game/board/player_manager.h"
#include "game/core/saturating.h"
#include "game/flow/game_manager.h"
#include "game/services/audio_manager.h"

namespace numhop {

void Waypoint::GenerateNumber(float medValue, SIGN sign) {
    CurrentSign = sign;
    if (sign == SIGN::MULTIPLY || sign == SIGN::DIVIDE) {
        CurrentNumber = 2;
        return;
    }
    // The products are single precision on purpose: the card ranges follow them.
    float lowProduct = minScorePercentage * medValue;
    float highProduct = maxScorePercentage * medValue;
    int low = std::max(1, static_cast<int>(std::ceil(lowProduct)));
    int high = static_cast<int>(std::ceil(highProduct));
    int n = engine::GameRandom().Range(low, high == INT_MAX ? INT_MAX : high + 1);
    // A card shows the nearest number that a float holds: above 2^24 not every one does.
    n = SaturateFloatToInt(static_cast<float>(n));
    CurrentNumber = std::max(n, MIN_ABS_VALUE);
}

bool Waypoint::IsNeighbour(int x, int y) const { return std::abs(x - X) + std::abs(y - Y) == 1; }

void Waypoint::Clear() {
    for (const auto& child : Owner()->Children()) engine::Destroy(child.get());
}

void Waypoint::OnTap() {
    if (!playerManager.HoldsObject()) playerManager = PlayerManager::instance;
    if (!playerManager.IsValid()) return;
    if (IsNeighbour(playerManager->X, playerManager->Y)) {
        playerManager->Move(this);
        return;
    }
    // A card out of reach (diagonal, further, the number's own) answers too, softly, while
    // the level plays; nothing else happens.
    const GameManager* game = GameManager::LiveInstance();
    if (game && !game->IsLevelEnd && !playerManager->isLocked)
        if (AudioManager* audio = AudioManager::LiveInstance())
            audio->PlayEffect(OUT_OF_REACH_SOUND);
}

}  // namespace numhop
