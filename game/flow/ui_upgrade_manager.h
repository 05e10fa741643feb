// The upgrade panel: buys a higher start number or a higher income, at prices that double
// with every purchase. Open until the first move of a level.
#pragma once

#include <functional>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace numhop {

class UIUpgradeManager : public engine::Cloneable<UIUpgradeManager, engine::Behaviour> {
public:
    static constexpr const char* START_NUMBER_LEVEL_PPREF = "STARTNUMBERLEVEL";
    /// The level of an upgrade never bought.
    static constexpr int LEVEL_DEFAULT = 1;
    int StartNumberLevel = 1;  ///< read from the store whenever the panel is shown
    static constexpr const char* INCOME_LEVEL_PPREF = "INCOMELEVEL";
    int IncomeLevel = 1;

    engine::Ref<engine::Button> StartNumberUpgradeButton;
    engine::Ref<engine::Text> StartNumberCostText;
    engine::Ref<engine::Text> StartNumberLevelText;
    /// The start number now and after the purchase, either side of an arrow.
    engine::Ref<engine::Text> StartNumberNowText;
    engine::Ref<engine::Text> StartNumberNextText;
    static constexpr int FIRST_NUMBER_UPGRADE_PRICE = 50;
    static constexpr float NUMBER_UPGRADE_COST_FACTOR = 2.0f;
    engine::Ref<engine::Button> IncomeUpgradeButton;
    engine::Ref<engine::Text> IncomeCostText;
    engine::Ref<engine::Text> IncomeLevelText;
    static constexpr int FIRST_INCOME_UPGRADE_PRICE = 50;
    static constexpr float INCOME_UPGRADE_COST_FACTOR = 2.0f;

    /// The button's colour while the coins cover its price, and while they do not: then it
    /// turns from the call to buy into a quiet slate, its texts and coin as readable as ever
    /// (a faded button's texts fell to 3:1 against the board).
    glm::vec4 affordableColor{1.0f};
    glm::vec4 unaffordableColor{1.0f};
    /// The sound of a click that cannot buy.
    static constexpr const char* REFUSED_SOUND = "Negative";
    static constexpr const char* PURCHASE_SOUND = "Purchase";

    void Show();
    void Hide();
    /// Each time the panel is shown: reloads the levels, binds the buttons, fills the texts.
    void OnEnable() override;
    /// Fades the buttons whose price the coins do not cover, as the coins change.
    void Update() override;

    /// The price of the next purchase at `level`: the first price, times the factor once per
    /// level above 1, rounded up, stopping at 2147483647.
    static int UpgradePrice(int firstPrice, float factor, int level);
    static int StartNumberUpgradePrice(int level);
    static int IncomeUpgradePrice(int level);
    int DetermineStartNumberUpgradePrice() const;
    int DetermineIncomeUpgradePrice() const;

private:
    void InitVisuals();
    void UpgradeStartNumber();
    void UpgradeIncome();
    /// Buys at `price` what `upgrade` applies, false when there is nothing to upgrade, and
    /// raises `level`, stored under `levelKey`.
    void Buy(int price, const char* levelKey, const char* designEvent, int& level,
             const std::function<bool()>& upgrade, const engine::Ref<engine::Button>& button);
    /// A click the coins do not cover: the button shakes and the refusal sounds.
    static void Refuse(const engine::Ref<engine::Button>& button);
    void ShowAffordable(const engine::Ref<engine::Button>& button, int price) const;
};

}  // namespace numhop
