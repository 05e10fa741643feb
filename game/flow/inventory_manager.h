// The player's currencies: one amount per currency, saved after every change and shown on
// the HUD.
#pragma once

#include <map>
#include <string>

#include "game/core/game_types.h"
#include "game/core/singleton.h"

namespace numhop {

class InventoryManager : public engine::Cloneable<InventoryManager, Singleton<InventoryManager>> {
public:
    static constexpr const char* INVENTORY_PROPERTY_VALUE_PPREF = "Inventory_";

    /// Never below 0: a negative amount in the store counts as 0.
    std::map<ResourceType, int> resources;

    void Awake() override { SingletonAwake(this); }
    void Start() override { InitializeInventory(); }

    /// Adds an amount; the sum stops at 2147483647, and a negative amount adds nothing.
    void GainResource(int ammount, ResourceType resourceType);
    /// What GainResource would add of `ammount` now: less near the largest balance.
    int GainableAmmount(int ammount, ResourceType resourceType) const;
    /// Takes an amount, never below 0; a negative amount takes nothing.
    void ConsumeResource(int ammount, ResourceType resourceType);
    bool CanAfford(int price, ResourceType resourceType);
    int GetResourceAmmount(ResourceType resourceType) const;
    void InitializeInventory();

    /// "Inventory_GOLD", "Inventory_GEMS".
    static std::string GetResourcePPrefKey(ResourceType resourceType);

private:
    void Store(ResourceType resourceType, int amount);
};

}  // namespace numhop
