#include "game/flow/ui_upgrade_manager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/board/player_manager.h"
#include "game/core/game_types.h"
#include "game/core/saturating.h"
#include "game/flow/game_manager.h"
#include "game/flow/inventory_manager.h"
#include "game/services/audio_manager.h"
#include "game/ui/shake.h"
#include "game/ui/ui_fields.h"
#include "game/ui/ui_manager.h"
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

/// The same answer for the looks of a button, read without asking the inventory, which
/// would take a currency it does not hold into its map.
bool Covers(int price) {
    const InventoryManager* inventory = InventoryManager::instance.TryGet();
    return inventory && inventory->GetResourceAmmount(ResourceType::GOLD) >= price;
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

// Prices in the short form, so that six digits and more fit beside the coin.
void UIUpgradeManager::InitVisuals() {
    // As the level plays it: a damaged save's start below 1 starts from 1.
    int startNumber = std::max(1, engine::Prefs().GetInt(PlayerManager::START_NUMBER_PPREF,
                                                         PlayerManager::START_NUMBER_DEFAULT));
    SetText(StartNumberNowText, std::to_string(startNumber));
    SetText(StartNumberNextText,
            std::to_string(AddSaturated(startNumber, PlayerManager::START_NUMBER_UPGRADE)));
    SetText(StartNumberLevelText, "Level " + std::to_string(StartNumberLevel));
    SetText(StartNumberCostText, UIManager::FormatGoldString(DetermineStartNumberUpgradePrice()));
    SetText(IncomeLevelText, "Level " + std::to_string(IncomeLevel));
    SetText(IncomeCostText, UIManager::FormatGoldString(DetermineIncomeUpgradePrice()));
    Update();
}

void UIUpgradeManager::Update() {
    ShowAffordable(StartNumberUpgradeButton, DetermineStartNumberUpgradePrice());
    ShowAffordable(IncomeUpgradeButton, DetermineIncomeUpgradePrice());
}

void UIUpgradeManager::ShowAffordable(const engine::Ref<engine::Button>& button, int price) const {
    if (!button.IsValid()) return;
    if (auto* image = button->Owner()->GetComponent<engine::Image>())
        image->color = Covers(price) ? affordableColor : unaffordableColor;
}

void UIUpgradeManager::Refuse(const engine::Ref<engine::Button>& button) {
    if (button.IsValid())
        if (auto* shake = button->Owner()->GetComponent<Shake>()) shake->Play();
    if (AudioManager* audio = AudioManager::LiveInstance()) audio->PlayEffect(REFUSED_SOUND);
}

void UIUpgradeManager::UpgradeStartNumber() {
    Buy(
        DetermineStartNumberUpgradePrice(), START_NUMBER_LEVEL_PPREF, START_NUMBER_EVENT,
        StartNumberLevel,
        [] {
            PlayerManager* player = PlayerManager::LiveInstance();
            if (player) player->UpgradeStartNumber();
            return player != nullptr;
        },
        StartNumberUpgradeButton);
}

void UIUpgradeManager::UpgradeIncome() {
    Buy(
        DetermineIncomeUpgradePrice(), INCOME_LEVEL_PPREF, INCOME_EVENT, IncomeLevel,
        [] {
            GameManager* game = GameManager::LiveInstance();
            if (game) game->UpgradeIncome();
            return game != nullptr;
        },
        IncomeUpgradeButton);
}

// The upgrade is applied before the coins are taken, and the level is written after both.
// A click the coins do not cover buys nothing, but says so; so does one at a level that can
// go no higher (the largest integer), which would take the coins and change nothing. While the game
// scene is being replaced there is nothing to upgrade: a click then is ignored, as one that cannot
// be afforded, rather than taking the coins for nothing.
void UIUpgradeManager::Buy(int price, const char* levelKey, const char* designEvent, int& level,
                           const std::function<bool()>& upgrade,
                           const engine::Ref<engine::Button>& button) {
    if (level == INT_MAX || !CanPay(price)) {
        Refuse(button);
        return;
    }
    if (!upgrade()) return;
    Pay(price);
    level = RaiseLevel(levelKey, level);
    InitVisuals();
    platform::Haptics::Get().Play(platform::HapticType::LIGHT);
    if (AudioManager* audio = AudioManager::LiveInstance()) audio->PlayEffect(PURCHASE_SOUND);
    platform::PublisherSdk::Get().DesignEvent(designEvent, static_cast<float>(level));
}

}  // namespace numhop
