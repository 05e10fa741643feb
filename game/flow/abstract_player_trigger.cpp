/*
 * Handles a touch only if the other object carries a Collectible: credits its value when an
 * inventory exists, then plays its sound and destroys it, credited or not.
 */
#include "game/flow/abstract_player_trigger.h"

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "game/flow/collectible.h"
#include "game/flow/inventory_manager.h"

namespace numhop {

void AbstractPlayerTrigger::BaseOnTriggerEnter(engine::Component& other) {
    auto* collectible = other.Owner()->GetComponent<Collectible>();
    if (!collectible) return;
    if (InventoryManager::instance.IsValid())
        InventoryManager::instance->GainResource(collectible->value, collectible->resourceType);
    collectible->PlaySound();
    engine::Destroy(collectible->Owner());
}

}  // namespace numhop
