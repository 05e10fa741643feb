#include "game/flow/ui_upgrade_manager.h"

#include <climits>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "game/board/player_manager.h"
#include "game/core/game_types.h"
#include "game/core/saturating.h"
#include "game/flow/game_manager.h"
#include "game/flow/inventory_manager.h"
#include "game/ui/ui_fields.h"
#include "platform/haptics.h"
#include "platform/publisher_sdk.h"

namespace numhop {

namespace {
constexpr const char* START_NUMBER_EVENT = "UPGRADE_START_NUMBER";
constexpr const char* INCOME_EVENT = "UPGRADE_INCOME";

void Bind(const engine::Ref<engine::Button>& button, std::function<void()> purchase) {
    if (!button.IsValid()) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(purchase));
}

/// Whether the coins cover the price; without an inventory nothing can be bought.
bool CanPay(int price) {
    return InventoryManager::instance.IsValid() &&
           InventoryManager::instance->CanAfford(price, ResourceType::GOLD);
}

void Pay(int price) { InventoryManager::instance->ConsumeResource(price, ResourceType::GOLD); }

int RaiseLevel(const char* key, int level) {
    int raised = AddSaturated(level, 1);
    engine::Prefs().SetInt(key, raised);
    engine::Prefs().Save();
    return raised;
}
}  // namespace

void UIUpgradeManager::Show() { Owner()->SetActive(true); }
void UIUpgradeManager::Hide() { Owner()->SetActive(false); }

void UIUpgradeManager::OnEnable() {
    StartNumberLevel = engine::Prefs().GetInt(START_NUMBER_LEVEL_PPREF, LEVEL_DEFAULT);
    IncomeLevel = engine::Prefs().GetInt(INCOME_LEVEL_PPREF, LEVEL_DEFAULT);
    // However often the panel opens, each click buys once.
    Bind(StartNumberUpgradeButton, [this] { UpgradeStartNumber(); });
    Bind(IncomeUpgradeButton, [this] { UpgradeIncome(); });
    InitVisuals();
}

int UIUpgradeManager::UpgradePrice(int firstPrice, float factor, int level) {
    int price = firstPrice;
    // Once the price has reached the largest integer it stays there, so stop early: a
    // stored level may be as large as an integer goes.
    for (int i = 1; i < level && price < INT_MAX; ++i) {
        price = SaturateFloatToInt(std::ceil(factor * static_cast<float>(price)));
    }
    return price;
}

int UIUpgradeManager::StartNumberUpgradePrice(int level) {
    return UpgradePrice(FIRST_NUMBER_UPGRADE_PRICE, NUMBER_UPGRADE_COST_FACTOR, level);
}

int UIUpgradeManager::IncomeUpgradePrice(int level) {
    return UpgradePrice(FIRST_INCOME_UPGRADE_PRICE, INCOME_UPGRADE_COST_FACTOR, level);
}

int UIUpgradeManager::DetermineStartNumberUpgradePrice() const {
    return StartNumberUpgradePrice(StartNumberLevel);
}

int UIUpgradeManager::DetermineIncomeUpgradePrice() const {
    return IncomeUpgradePrice(IncomeLevel);
}

void UIUpgradeManager::InitVisuals() {
    SetText(StartNumberLevelText, "Level " + std::to_string(StartNumberLevel));
    SetText(StartNumberCostText, std::to_string(DetermineStartNumberUpgradePrice()));
    SetText(IncomeLevelText, "Level " + std::to_string(IncomeLevel));
    SetText(IncomeCostText, std::to_string(DetermineIncomeUpgradePrice()));
}

void UIUpgradeManager::UpgradeStartNumber() {
    Buy(DetermineStartNumberUpgradePrice(), START_NUMBER_LEVEL_PPREF, START_NUMBER_EVENT,
        StartNumberLevel, [] {
            PlayerManager* player = PlayerManager::LiveInstance();
            if (player) player->UpgradeStartNumber();
            return player != nullptr;
        });
}

void UIUpgradeManager::UpgradeIncome() {
    Buy(DetermineIncomeUpgradePrice(), INCOME_LEVEL_PPREF, INCOME_EVENT, IncomeLevel, [] {
        GameManager* game = GameManager::LiveInstance();
        if (game) game->UpgradeIncome();
        return game != nullptr;
    });
}

// The upgrade is applied before the coins are taken, and the level is written after both.
// While the game scene is being replaced there is nothing to upgrade: a click then is
// ignored, as one that cannot be afforded, rather than taking the coins for nothing.
void UIUpgradeManager::Buy(int price, const char* levelKey, const char* designEvent, int& level,
                           const std::function<bool()>& upgrade) {
    if (!CanPay(price) || !upgrade()) return;
    Pay(price);
    level = RaiseLevel(levelKey, level);
    InitVisuals();
    platform::Haptics::Get().Play(platform::HapticType::LIGHT);
    platform::PublisherSdk::Get().DesignEvent(designEvent, static_cast<float>(level));
}

}  // namespace numhop
