/*
 * Registers the game core's windows and prefabs under their keys, partly here and partly by
 * handing the registry to other classes. The build lambdas capture nothing, so they do not depend
 * on any state of the Register call.
 */
#include "game/GameRegistration.h"

#include <nlohmann/json.hpp>

#include "engine/Registry.h"
#include "features/events/EventWindowManager.h"
#include "game/GameManagerPrefab.h"
#include "game/GameManagerSettings.h"
#include "game/OldBootScene.h"
#include "game/energy/EnergyRefillPopup.h"
#include "game/energy/EnergyView.h"

namespace kinloom {

void GameRegistration::Register(engine::Registry& registry) {
    registry.AddWindow({.key = EnergyRefillPopupKey,
                        .build =
                            [](engine::SceneObject& root) {
                                // Runs when the popup is built, not at registration, so the energy
                                // settings are parsed anew for each build.
                                auto config = EnergyConfigRepo::FromJson(engine::json::GetObject(GameManagerSettings::Shipped(), "energy"));
                                EnergyRefillPopup::BuildInto(root, config);
                            },
                        .uiRoot = true});
    GameManagerPrefab::Register(registry);
    OldBootScene::Register(registry);
    EventWindowManager::Register(registry);
    registry.AddPrefab({.key = EnergyViewKey, .build = [](engine::SceneObject& root) { EnergyView::BuildInto(root); }, .uiRoot = true});
}

}  // namespace kinloom
