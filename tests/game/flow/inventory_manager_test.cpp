// The currencies: gains that saturate, consumption that stops at 0, a save after every
// change, and the pickups that feed them.
#include "game/flow/inventory_manager.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/collider.h"
#include "game/flow/abstract_player_trigger.h"
#include "game/flow/collectible.h"
#include "tests/game/flow/flow_world.h"

namespace flowtest {
namespace {

using numhop::ResourceType;

constexpr ResourceType GOLD = ResourceType::GOLD;
constexpr ResourceType GEMS = ResourceType::GEMS;

/// The player object a scene would supply for pickups.
class PickingPlayer : public engine::Cloneable<PickingPlayer, numhop::AbstractPlayerTrigger> {};

class Wallet : public FlowWorld {
protected:
    /// The main scene up and its start hooks run, with `gold` coins stored.
    void StartWith(int gold) {
        disk["Inventory_GOLD"] = gold;
        Boot(SdkNever());
        RunFrames(1);
    }
    /// The amount, what was flushed to disk, and what the HUD shows all agree on `amount`.
    void ExpectGold(int amount) {
        EXPECT_EQ(Gold(), amount);
        EXPECT_EQ(disk["Inventory_GOLD"], amount);
        EXPECT_EQ(TextOf(Hud()->textGolds), std::to_string(amount));
    }
};

struct AmountCase {
    int stored;
    int change;
    int expected;
};

TEST_F(Wallet, GainsStopAtTheLargestInteger) {
    const AmountCase cases[] = {
        {0, 50, 50},
        {INT_MAX - 101, 100, INT_MAX - 1},
        {INT_MAX - 100, 100, INT_MAX},
        {INT_MAX - 99, 100, INT_MAX},
        {INT_MAX - 1, INT_MAX, INT_MAX},
        {INT_MAX, 1, INT_MAX},
        // A negative balance, which only a damaged save holds, counts as none.
        {-5, 500, 500},
        {INT_MIN, INT_MAX, INT_MAX},
        // And a gain never takes anything.
        {40, -5, 40},
        {40, INT_MIN, 40},
    };
    StartWith(0);
    for (const AmountCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " + " + std::to_string(c.change));
        Inventory()->resources[GOLD] = c.stored;
        Inventory()->GainResource(c.change, GOLD);
        ExpectGold(c.expected);
    }
}

TEST_F(Wallet, ConsumptionNeverGoesBelowZero) {
    const AmountCase cases[] = {
        {120, 50, 70},
        {100, 100, 0},
        {100, 150, 0},
        {0, 1, 0},
        {5, INT_MAX, 0},
        // A negative balance counts as none, and taking a negative amount takes nothing.
        {-5, 1, 0},
        {100, -5, 100},
        {100, INT_MIN, 100},
    };
    StartWith(0);
    for (const AmountCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " - " + std::to_string(c.change));
        Inventory()->resources[GOLD] = c.stored;
        EXPECT_EQ(Inventory()->CanAfford(c.change, GOLD), c.stored >= c.change);
        Inventory()->ConsumeResource(c.change, GOLD);
        ExpectGold(c.expected);
    }
}

// A damaged save's negative amount shows as none; it stays in the store until the next
// change writes over it.
TEST_F(Wallet, TheStoredAmountsAreShownFromTheStart) {
    const struct {
        int gold, gems;
        const char *goldText, *gemsText;
    } cases[] = {
        {40, 7, "40", "7"},
        {-5, INT_MIN, "0", "0"},
        {INT_MAX, 0, "2147483647", "0"},
    };
    disk["Inventory_GOLD"] = cases[0].gold;
    disk["Inventory_GEMS"] = cases[0].gems;
    Boot(SdkNever());
    RunFrames(1);  // the start hook shows what the store holds
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gold);
        world.GetStore().SetInt("Inventory_GOLD", c.gold);
        world.GetStore().SetInt("Inventory_GEMS", c.gems);
        if (c.gold != cases[0].gold) Inventory()->InitializeInventory();
        EXPECT_EQ(TextOf(Hud()->textGolds), c.goldText);
        EXPECT_EQ(TextOf(Hud()->textGems), c.gemsText);
        EXPECT_EQ(std::to_string(Gold()), c.goldText);
        EXPECT_EQ(Stored("Inventory_GOLD"), c.gold);
    }
}

TEST_F(Wallet, EveryChangeIsWrittenAndSavedAtOnce) {
    Boot(SdkNever());
    RunFrames(1);
    EXPECT_EQ(TextOf(Hud()->textGolds), "0");
    EXPECT_EQ(TextOf(Hud()->textGems), "0");
    size_t mark = MarkSaved();

    Inventory()->GainResource(30, GOLD);
    Inventory()->GainResource(7, GEMS);
    Inventory()->ConsumeResource(10, GOLD);
    Inventory()->ConsumeResource(50, GEMS);

    EXPECT_EQ(Since(mark, {"save"}),
              (std::vector<std::string>{"save Inventory_GOLD", "save Inventory_GEMS",
                                        "save Inventory_GOLD", "save Inventory_GEMS"}));
    EXPECT_EQ(disk["Inventory_GOLD"], 20);
    EXPECT_EQ(disk["Inventory_GEMS"], 0);
    EXPECT_FALSE(world.GetStore().HasUnsavedChanges());
}

// The amounts exist from the start hook on; before it a currency is unknown. Asking about
// it makes it known at 0 without writing anything, and taking from it does nothing.
TEST_F(Wallet, AnUnknownCurrencyIsNeverAffordableAndWritesNothing) {
    disk["Inventory_GOLD"] = 40;
    Boot(SdkNever());  // awake, not started
    size_t mark = MarkSaved();

    EXPECT_FALSE(Inventory()->CanAfford(0, GOLD));
    EXPECT_EQ(Inventory()->resources.at(GOLD), 0);
    Inventory()->ConsumeResource(1, GEMS);
    EXPECT_EQ(Inventory()->resources.count(GEMS), 0u);
    EXPECT_EQ(Since(mark, {"save"}), std::vector<std::string>{});
    EXPECT_FALSE(world.GetStore().HasUnsavedChanges());

    RunFrames(1);
    EXPECT_TRUE(Inventory()->CanAfford(40, GOLD));
    EXPECT_FALSE(Inventory()->CanAfford(41, GOLD));
}

struct PickupCase {
    const char* soundName;
    int sounds;
};

TEST_F(Wallet, APickupGrantsItsAmountPlaysItsSoundIfAnyAndGoes) {
    const PickupCase cases[] = {{"Coin", 1}, {"", 0}};
    StartWith(0);
    numhop::Sound coin;
    coin.name = "Coin";
    numhop::AudioManager::instance->sounds.push_back(coin);
    auto* player = world.CreateObject("Player")->AddComponent<PickingPlayer>();
    int gems = 0;
    for (const PickupCase& c : cases) {
        SCOPED_TRACE(std::string("sound \"") + c.soundName + "\"");
        engine::SceneObject* pickup = world.CreateObject("Pickup");
        auto* collider = pickup->AddComponent<engine::BoxCollider>();
        auto* collectible = pickup->AddComponent<numhop::Collectible>();
        collectible->value = 25;
        collectible->resourceType = GEMS;
        collectible->soundName = c.soundName;
        engine::Ref<engine::SceneObject> gone(pickup);
        size_t mark = MarkSaved();

        player->BaseOnTriggerEnter(*collider);
        gems += 25;
        EXPECT_EQ(Inventory()->GetResourceAmmount(GEMS), gems);
        EXPECT_EQ(disk["Inventory_GEMS"], gems);
        EXPECT_EQ(Since(mark, {"sound"}).size(), static_cast<size_t>(c.sounds));
        RunFrames(1);
        EXPECT_FALSE(gone.IsValid());
    }

    // Something that is no pickup grants nothing and stays.
    engine::SceneObject* wall = world.CreateObject("Wall");
    engine::Ref<engine::SceneObject> stays(wall);
    player->BaseOnTriggerEnter(*wall->AddComponent<engine::BoxCollider>());
    RunFrames(1);
    EXPECT_EQ(Inventory()->GetResourceAmmount(GEMS), gems);
    EXPECT_TRUE(stays.IsValid());
}

}  // namespace
}  // namespace flowtest
