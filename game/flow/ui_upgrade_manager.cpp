#include "game/flow/ui_upgrade_manager.h"

#include "engine/scene_object.h"

namespace numhop {

void UIUpgradeManager::Show() { Owner()->SetActive(true); }
void UIUpgradeManager::Hide() { Owner()->SetActive(false); }

}  // namespace numhop
