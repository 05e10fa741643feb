/*
 * Holds the currency balances in a map and keeps the preferences and the HUD in step with it.
 * Loading fills the map and must come before the first gain, which would otherwise count from 0
 * and be stored over the saved amount. Gains and spending both end in Store, which updates the
 * map, saves, then refreshes the HUD.
 */
#include "game/flow/inventory_manager.h"

#include <algorithm>

#include "engine/engine.h"
#include "game/core/saturating.h"
#include "game/ui/ui_manager.h"

namespace numhop {

namespace {
constexpr ResourceType ALL_RESOURCES[] = {ResourceType::GOLD, ResourceType::GEMS};

// Every value but GOLD gives GEMS, so a further currency needs its own name here or it shares the
// GEMS key.
const char* ResourceName(ResourceType type) { return type == ResourceType::GOLD ? "GOLD" : "GEMS"; }

void ShowOnHud(ResourceType type, int amount) {
    if (UIManager* hud = UIManager::LiveInstance()) hud->UpdateUiResource(type, amount);
}
}  // namespace

std::string InventoryManager::GetResourcePPrefKey(ResourceType resourceType) {
    return std::string(INVENTORY_PROPERTY_VALUE_PPREF) + ResourceName(resourceType);
}

void InventoryManager::InitializeInventory() {
    resources.clear();
    for (ResourceType type : ALL_RESOURCES) {
        // Only a damaged save holds a negative amount: it counts as none, and stays in the
        // store as it is until the next change writes the amount over it.
        int amount = std::max(0, engine::Prefs().GetInt(GetResourcePPrefKey(type), 0));
        resources[type] = amount;
        ShowOnHud(type, amount);
    }
}

void InventoryManager::Store(ResourceType resourceType, int amount) {
    resources[resourceType] = amount;
    engine::Prefs().SetInt(GetResourcePPrefKey(resourceType), amount);
    engine::Prefs().Save();
    ShowOnHud(resourceType, amount);
}

void InventoryManager::GainResource(int ammount, ResourceType resourceType) {
    int current = std::max(0, GetResourceAmmount(resourceType));
    Store(resourceType, current + GainableAmmount(ammount, resourceType));
}

int InventoryManager::GainableAmmount(int ammount, ResourceType resourceType) const {
    int current = std::max(0, GetResourceAmmount(resourceType));
    // With a balance of 2147483600, a gain of 100 stops at 2147483647 and yields 47.
    return AddSaturated(current, std::max(0, ammount)) - current;
}

void InventoryManager::ConsumeResource(int ammount, ResourceType resourceType) {
    auto it = resources.find(resourceType);
    if (it == resources.end()) return;
    int current = std::max(0, it->second);
    // With 30 held, an amount of 50 takes 30 and leaves 0; a current of at least 0 keeps the
    // clamp's bounds in order.
    Store(resourceType, current - std::clamp(ammount, 0, current));
}

bool InventoryManager::CanAfford(int price, ResourceType resourceType) {
    auto it = resources.find(resourceType);
    if (it == resources.end()) {
        resources[resourceType] = 0;  // known from now on, but not stored
        return false;
    }
    return it->second >= price;
}

int InventoryManager::GetResourceAmmount(ResourceType resourceType) const {
    auto it = resources.find(resourceType);
    return it == resources.end() ? 0 : it->second;
}

}  // namespace numhop
