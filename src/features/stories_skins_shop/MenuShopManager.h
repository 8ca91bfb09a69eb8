#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "menu/IMenuNavManager.h"

namespace kinloom {

class GameManager;

// The shop tab of the old main menu: activating it opens the configuration-driven shop at placement "menu".
// It has no content of its own, so the menu keeps showing the tab it showed.
class MenuShopManager : public engine::Component, public IMenuNavManager {
public:
    static constexpr const char* ShopPlacement = "menu";

    // Called by the main menu at its start-up.
    void Initialize();
    void HandleMenuActiveChanged(bool activeStatus) override;

private:
    engine::Ref<GameManager> _gameManager;
};

}  // namespace kinloom
