// The upgrade panel: buys a higher start number or a higher income at doubling prices.
#pragma once

#include "engine/behaviour.h"

namespace numhop {

class UIUpgradeManager : public engine::Cloneable<UIUpgradeManager, engine::Behaviour> {
public:
    void Show();
    void Hide();
};

}  // namespace numhop
