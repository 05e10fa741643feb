/*
 * Carries the player's number through a level, from the stored start number to the break at 0. An
 * accepted tap in Move queues the points of an arc, Update walks them one by one, and the arrival
 * takes the card, redraws the number and has the left cell refilled. isMoving and isLocked gate
 * that path: the first refuses taps during a hop, the second stops both taps and updates once the
 * score is 0. Number displays are child holders of the owner, oldest first, so clearing index 0
 * removes the old one while its replacement is already drawn.
 */
#include "game/board/player_manager.h"

#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/rigid_body.h"
#include "game/board/card_rules.h"
#include "game/board/level_end_burst.h"
#include "game/board/level_manager.h"
#include "game/board/numbers_instantiator.h"
#include "game/board/step_towards.h"
#include "game/board/throw_preview.h"
#include "game/board/waypoint.h"
#include "game/core/saturating.h"
#include "game/flow/game_manager.h"
#include "game/flow/ui_upgrade_manager.h"
#include "game/services/audio_manager.h"
#include "game/ui/shake.h"
#include "game/ui/ui_manager.h"
#include "platform/haptics.h"

namespace numhop {

namespace {
constexpr const char* CHANGE_NUMBER_CLIP = "ChangeNumber";
constexpr float FALLING_DIGIT_MASS = 500.0f;
constexpr float END_OF_LEVEL_DELAY = 2.0f;    ///< seconds the digits tumble before the win panel
constexpr float UPGRADE_CLEAR_DELAY = 0.25f;  ///< seconds the old number stays beside the new
constexpr const char* LEVEL_END_SOUND = "LevelEnd";

}  // namespace

// The score, the level's maximum and, when none is stored, the best score all begin at the start
// number. With nothing saved that is BaseStartNumber, 10 by default; a saved -3 is played as 1.
void PlayerManager::Start() {
    SingletonAwake(this, true);
    int start = engine::Prefs().GetInt(START_NUMBER_PPREF, BaseStartNumber);
    // Only a damaged save holds such a start: a level starting at 0 or below would be over
    // before it began. The save keeps its value until an upgrade writes over it.
    if (start < 1) {
        engine::Log("save: the start number " + std::to_string(start) +
                    " is below 1; the level starts from 1");
        start = 1;
    }
    BaseStartNumber = start;
    CurrentScore = start;
    MaxScore = start;
    BestScore = engine::Prefs().GetInt(BEST_SCORE_PPREF, start);
    if (UIManager* hud = UIManager::LiveInstance()) {
        hud->UpdateInGameBestScore(BestScore);
        hud->UpdateInGameCurrentScore(CurrentScore);
    }
    DrawNumber(nullptr);
}

// Appends a new holder and leaves older ones in place, so each caller that replaces a number must
// also clear the old one.
void PlayerManager::DrawNumber(const engine::AnimationClipRef& clip) {
    if (NumbersInstantiator::instance.IsValid())
        NumbersInstantiator::instance->CreateNumber(CurrentScore, Owner(), SIGN::NONE, clip);
}

// The cell must not be null, and nothing here checks that it is a neighbour: that is up to the
// caller.
void PlayerManager::Move(Waypoint* waypoint) {
    // Closing the panel, the tutorial and the impulse come with every tap, accepted or not.
    if (UIManager* hud = UIManager::LiveInstance(); hud && hud->uiUpgradeManager.IsValid())
        hud->uiUpgradeManager->Hide();
    if (GameManager::instance.IsValid()) GameManager::instance->CompleteTutorial();
    platform::Haptics::Get().Play(platform::HapticType::MEDIUM);

    // Without a level manager the board counts as ready.
    bool ready = !LevelManager::instance.IsValid() || LevelManager::instance->IsReadyForMove();
    if (!ready || isLocked || isMoving) return;

    if (auto* shake = Owner()->GetComponent<Shake>()) shake->Stop();
    // Must come before currentWaypoint is overwritten: the arc starts from this cell, and it is
    // the one refilled on arrival.
    previousWaypoint = currentWaypoint;
    NumberOfMoves = AddSaturated(NumberOfMoves, 1);
    currentWaypoint = waypoint;
    X = waypoint->X;
    Y = waypoint->Y;
    // Of the 15 points 14 remain after the erase, and the last stops 1/15 short of the cell's
    // centre.
    MovePositions = ThrowPreview::GetPositions(currentWaypoint->Owner()->transform.GetPosition(),
                                               previousWaypoint->Owner()->transform.GetPosition());
    MovePositions.erase(MovePositions.begin());  // the start cell's own position
    isMoving = true;
}

// At most one point is reached per frame, and the arrival is handled on the frame after the last
// one, so a hop takes at least 15 updates however fast the speed.
void PlayerManager::Update() {
    if (isLocked) return;
    if (isMoving) {
        if (MovePositions.empty()) {
            OnReachNewWaypoint();
            isMoving = false;
        } else if (StepTowards(Owner()->transform, MovePositions.front(), MOVE_SPEED,
                               engine::DeltaTime())) {
            MovePositions.erase(MovePositions.begin());
        }
    }
    if (isInColorTransition &&
        engine::TimeSinceStart() > lastColorTransitionStart + colorTransitionDuration) {
        if (NumbersInstantiator::instance.IsValid())
            ApplyMaterial(NumbersInstantiator::instance->PlayerMaterial);
        isInColorTransition = false;
    }
}

// The order matters. The card's sign and number are read before the board is reordered, and the
// flash follows DrawNumber so that the new digits are coloured too. The old holder lasts until the
// end of the frame, so both are children for a moment.
void PlayerManager::OnReachNewWaypoint() {
    Waypoint* arrived = currentWaypoint.Get();
    arrived->Clear();
    Clear(0);
    ApplyWaypointScoreModifier(arrived);
    DrawNumber(nullptr);
    InitiateColorTransition(arrived->CurrentSign);
    if (animation.IsValid()) animation->Play(CHANGE_NUMBER_CLIP);
    if (LevelManager::instance.IsValid())
        LevelManager::instance->ReorderWaypoints(previousWaypoint.Get(), arrived);
    if (CurrentScore <= 0) {
        isLocked = true;
        StartRoutine(EndLevel());
    }
}

// The interface shows the level's maximum, not the current number. With a best of 50, going from
// 48 to 55 shows and stores 55; a later drop to 20 still shows 55.
void PlayerManager::ApplyWaypointScoreModifier(Waypoint* wp) {
    if (wp->CurrentSign != SIGN::NONE && AudioManager::instance.IsValid())
        AudioManager::instance->Play(IsPositive(wp->CurrentSign) ? "Positive" : "Negative");
    CurrentScore = ApplyCard(CurrentScore, wp->CurrentSign, wp->CurrentNumber);
    MaxScore = std::max(MaxScore, CurrentScore);
    if (UIManager* hud = UIManager::LiveInstance()) hud->UpdateInGameCurrentScore(MaxScore);
    if (MaxScore > BestScore) {
        // BestScore stays as it was at the start, so this repeats after every later move.
        engine::Prefs().SetInt(BEST_SCORE_PPREF, MaxScore);
        engine::Prefs().Save();
        if (UIManager* hud = UIManager::LiveInstance()) hud->UpdateInGameBestScore(MaxScore);
    }
}

// A cell without a card changes no material but still starts the timer, which ends by applying the
// player's material again.
void PlayerManager::InitiateColorTransition(SIGN sign) {
    if (IsPositive(sign)) ApplyMaterial(PositiveTransitionMaterial);
    if (IsNegative(sign)) ApplyMaterial(NegativeTransitionMaterial);
    lastColorTransitionStart = static_cast<float>(engine::TimeSinceStart());
    isInColorTransition = true;
}

void PlayerManager::ApplyMaterial(const engine::MaterialRef& material) {
    NumbersInstantiator::ApplyMaterial(material, Owner());
}

// An index past the last child does nothing.
void PlayerManager::Clear(int holderSiblingIndex) {
    if (holderSiblingIndex < Owner()->ChildCount())
        engine::Destroy(Owner()->GetChild(holderSiblingIndex));
}

// The wait for the end of the frame lets the old holder go first, so child 0 is the final number.
// As Update returns early once locked, the digits keep their flash colour while they fall.
engine::Routine PlayerManager::EndLevel() {
    co_await engine::EndOfFrame{};
    if (Owner()->ChildCount() > 0) {
        // The digits of the last number fall apart under physics.
        for (const auto& digit : Owner()->GetChild(0)->Children()) {
            if (auto* digitAnimation = digit->GetComponent<engine::Animation>())
                digitAnimation->SetEnabled(false);
            digit->AddComponent<engine::MeshCollider>()->convex = true;
            digit->AddComponent<engine::Rigidbody>()->mass = FALLING_DIGIT_MASS;
        }
    }
    // The break is seen and heard: pieces in the colour of the card that ended the level,
    // and a sound of its own. Neither draws from the game's generator, so a seed deals the
    // same cards with them as without.
    if (NumbersInstantiator::instance.IsValid())
        LevelEndBurst::Spawn(Owner()->transform.GetPosition(),
                             NumbersInstantiator::instance->NegativeMarterial);
    if (AudioManager* audio = AudioManager::LiveInstance()) audio->PlayEffect(LEVEL_END_SOUND);
    co_await engine::WaitForSeconds{END_OF_LEVEL_DELAY};
    // BestScore is still the record from the start of the level, so the two values differ when it
    // was beaten.
    if (GameManager::instance.IsValid()) GameManager::instance->EndLevel(MaxScore, BestScore);
}

// Restarts the score from the raised number: 10 becomes 15, and a best of 12 is stored as 15,
// while the BestScore member keeps 12. The new holder sits behind the old one until DelayedClear
// removes index 0.
void PlayerManager::UpgradeStartNumber() {
    BaseStartNumber = AddSaturated(BaseStartNumber, START_NUMBER_UPGRADE);
    CurrentScore = BaseStartNumber;
    MaxScore = BaseStartNumber;
    if (BestScore < BaseStartNumber) {
        engine::Prefs().SetInt(BEST_SCORE_PPREF, BaseStartNumber);
        if (UIManager* hud = UIManager::LiveInstance()) hud->UpdateInGameBestScore(MaxScore);
    }
    engine::Prefs().SetInt(START_NUMBER_PPREF, BaseStartNumber);
    DrawNumber(NumberUpgradeAnimationClip);
    StartRoutine(DelayedClear(UPGRADE_CLEAR_DELAY, 0));
}

engine::Routine PlayerManager::DelayedClear(float delay, int holderSiblingIndex) {
    co_await engine::WaitForSeconds{delay};
    Clear(holderSiblingIndex);
    co_await engine::EndOfFrame{};
    // The effect is off for a frame before it is switched on again, so that it is activated afresh
    // for every upgrade.
    if (LevelUpFx.IsValid()) LevelUpFx->SetActive(false);
    co_await engine::EndOfFrame{};
    if (LevelUpFx.IsValid()) LevelUpFx->SetActive(true);
}

}  // namespace numhop
