/*
 * Registers the windows that can open over a level, pairing each window's key with the function
 * that builds it.
 */
#include "scene_gameplay/IngameWindows.h"

#include "engine/Registry.h"
#include "scene_gameplay/BoosterPurchaseWindow.h"
#include "scene_gameplay/BoosterUnlockWindow.h"
#include "scene_gameplay/IngameSettingsWindow.h"
#include "scene_gameplay/SkinOfferWindow.h"
#include "scene_gameplay/StoryOfferWindow.h"

namespace kinloom {

void IngameWindows::Register(engine::Registry& registry) {
    // Only the address of the build function is passed, so this code creates no window itself.
    // Designated initialisers must follow the order in which the fields are declared.
    registry.AddWindow({.key = BoosterPurchaseWindow::Key, .build = &BoosterPurchaseWindow::BuildInto, .uiRoot = true});
    registry.AddWindow({.key = BoosterUnlockWindow::Key, .build = &BoosterUnlockWindow::BuildInto, .uiRoot = true});
    registry.AddWindow({.key = SkinOfferWindow::Key, .build = &SkinOfferWindow::BuildInto, .uiRoot = true});
    registry.AddWindow({.key = StoryOfferWindow::Key, .build = &StoryOfferWindow::BuildInto, .uiRoot = true});
    registry.AddWindow({.key = IngameSettingsWindow::Key, .build = &IngameSettingsWindow::BuildInto, .uiRoot = true});
}

}  // namespace kinloom
