// The refill: cards in line with a move slide one cell towards the cell the player left,
// and the cell at the end of the line gets a new card once the last card has arrived.
#include <vector>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "game/board/level_manager.h"
#include "game/board/number_mover.h"
#include "game/board/waypoint.h"
#include "game/ui/shake.h"

namespace numhop {

// Only coordinates decide, never the cards: the same question always has the same answer.
Waypoint* Waypoint::FindRefiller(Waypoint* origin, int moveX, int moveY, bool replace) const {
    std::vector<Waypoint*> neighbours = LevelManager::instance->FindNeighbours(X, Y);
    Waypoint* column = nullptr;
    Waypoint* row = nullptr;
    for (Waypoint* n : neighbours) {
        if (n == origin) continue;
        if (!column && n->X == X) column = n;
        if (!row && n->Y == Y) row = n;
    }
    if (moveX != 0) return row ? row : (replace ? column : nullptr);
    if (moveY != 0) return column ? column : (replace ? row : nullptr);
    return nullptr;
}

void Waypoint::Refill(Waypoint* origin, int moveX, int moveY, bool replaceIfMissing) {
    if (Waypoint* refiller = FindRefiller(origin, moveX, moveY, replaceIfMissing))
        ClaimNumberFromOtherWaypoint(refiller, moveX, moveY);
    else
        LevelManager::instance->CreateNumber(this, true);
}

void Waypoint::ClaimNumberFromOtherWaypoint(Waypoint* other, int /*moveX*/, int /*moveY*/) {
    // A pending cell has no display to hand over: it gets its card now, which slides at once.
    if (other->Owner()->ChildCount() == 0) LevelManager::instance->CreateNumber(other, true);

    engine::SceneObject* display = other->Owner()->GetChild(0);
    if (auto* shake = display->GetComponent<Shake>()) shake->Stop();
    display->SetParent(Owner(), true);
    CurrentNumber = other->CurrentNumber;
    CurrentSign = other->CurrentSign;
    other->CurrentNumber = 0;

    auto* mover = display->AddComponent<NumberMover>();
    glm::vec3 cell = Owner()->transform.GetPosition();
    mover->destination = {cell.x, display->transform.GetPosition().y, cell.z};

    int dx = X - other->X;
    int dy = Y - other->Y;
    if (other->FindRefiller(this, dx, dy, false)) {
        other->Refill(this, dx, dy, false);
        return;
    }
    engine::Ref<Waypoint> pending(other);
    engine::Ref<Waypoint> self(this);
    mover->OnTravelDone_CreateNumberOnEmptyOrigin.RemoveAllListeners();
    mover->OnTravelDone_CreateNumberOnEmptyOrigin.AddListener([pending, self, dx, dy] {
        if (pending.IsValid() && self.IsValid()) pending->Refill(self.Get(), dx, dy, false);
    });
}

}  // namespace numhop
