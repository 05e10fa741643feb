#include "game/board/waypoint.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/engine.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "game/board/number_mover.h"
#include "game/board/player_manager.h"
#include "game/core/saturating.h"
#include "game/flow/game_manager.h"
#include "game/services/audio_manager.h"
#include "game/ui/shake.h"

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

namespace {
/// World units (a tile is 4.6 wide, the gap between two 0.4), seconds, swings: a little,
/// and over before a hop could start.
constexpr float CARD_SHAKE_AMPLITUDE = 0.25f;
constexpr float CARD_SHAKE_SECONDS = 0.22f;
constexpr float CARD_SHAKE_SWINGS = 3.0f;

// `parentScale`: world units in one local unit of the card's parent. A sliding card is not
// shaken: it moves already, and its mover owns its position.
void ShakeCard(engine::SceneObject* card, float parentScale) {
    auto* shake = card->GetComponent<Shake>();
    if (!shake) shake = card->AddComponent<Shake>();
    shake->amplitude = CARD_SHAKE_AMPLITUDE / parentScale;
    shake->duration = CARD_SHAKE_SECONDS;
    shake->frequency = CARD_SHAKE_SWINGS;
    shake->Play();
}
}  // namespace

void Waypoint::OnTap() {
    if (!playerManager.HoldsObject()) playerManager = PlayerManager::instance;
    if (!playerManager.IsValid()) return;
    if (IsNeighbour(playerManager->X, playerManager->Y)) {
        playerManager->Move(this);
        return;
    }
    // A card out of reach (diagonal, further, the number's own) answers too, softly, while
    // the level plays and the number stands: a shake and a sound; nothing else happens.
    const GameManager* game = GameManager::LiveInstance();
    if (!game || game->IsLevelEnd || playerManager->isLocked || playerManager->isMoving) return;
    if (playerManager->X == X && playerManager->Y == Y)
        ShakeCard(playerManager->Owner(), 1.0f);
    else if (Owner()->ChildCount() > 0 && !Owner()->GetChild(0)->GetComponent<NumberMover>())
        ShakeCard(Owner()->GetChild(0), Owner()->transform.localScale.x);
    if (AudioManager* audio = AudioManager::LiveInstance()) audio->PlayEffect(OUT_OF_REACH_SOUND);
}

}  // namespace numhop
