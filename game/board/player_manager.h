// The player's number: its score in this level, its hops along the arc, the cards it takes,
// its flash, the end of the level, and the start-number upgrade.
#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "engine/animation.h"
#include "engine/mesh_renderer.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_object.h"
#include "game/core/game_types.h"
#include "game/core/singleton.h"

namespace numhop {

class Waypoint;

class PlayerManager : public engine::Cloneable<PlayerManager, Singleton<PlayerManager>> {
public:
    static constexpr const char* START_NUMBER_PPREF = "START_NUMBER";
    static constexpr const char* BEST_SCORE_PPREF = "BEST_SCORE";
    /// What one start-number upgrade adds to the number each level starts with.
    static constexpr int START_NUMBER_UPGRADE = 5;
    /// The start number of a game that has bought no upgrade.
    static constexpr int START_NUMBER_DEFAULT = 10;

    int BaseStartNumber = START_NUMBER_DEFAULT;
    int CurrentScore = 10;
    int MaxScore = 10;  ///< the level's score: the highest CurrentScore
    int NumberOfMoves = 0;
    int NumberOfNegativeCardsTaken = 0;  ///< counted by the level's card creation
    int X = 1;
    int Y = 1;
    int BestScore = 10;        ///< as stored when the level started
    float MOVE_SPEED = 35.0f;  ///< world units per second along the arc

    engine::Ref<Waypoint> previousWaypoint;
    engine::Ref<Waypoint> currentWaypoint;  ///< set by the scene: the start cell
    bool isMoving = false;
    bool isLocked = false;  ///< the level has ended for this number

    engine::Ref<engine::Animation> animation;  ///< holds "ChangeNumber"
    engine::MaterialRef NegativeTransitionMaterial;
    engine::MaterialRef PositiveTransitionMaterial;
    bool isInColorTransition = false;
    float colorTransitionDuration = 0.25f;  ///< seconds
    float lastColorTransitionStart = -1.0f;
    engine::AnimationClipRef NumberUpgradeAnimationClip;
    std::vector<glm::vec3> MovePositions;  ///< the points of the move still to reach
    engine::Ref<engine::SceneObject> LevelUpFx;

    void Start() override;
    void Update() override;
    bool IsBusy() const override { return isMoving; }

    /// A tap on a neighbouring cell.
    void Move(Waypoint* waypoint);
    /// Destroys the display at that child index (at the end of the frame).
    void Clear(int holderSiblingIndex);
    void UpgradeStartNumber();

private:
    void OnReachNewWaypoint();
    void ApplyWaypointScoreModifier(Waypoint* wp);
    void InitiateColorTransition(SIGN sign);
    void ApplyMaterial(const engine::MaterialRef& material);
    void DrawNumber(const engine::AnimationClipRef& clip);
    engine::Routine EndLevel();
    engine::Routine DelayedClear(float delay, int holderSiblingIndex);
};

}  // namespace numhop
