#pragma once
#include "engine/Component.h"
#include "menu/IMenuNavManager.h"

namespace kinloom {

// The skins tab of the old main menu; for now an empty tab that is ready at once.
class MenuSkinManager : public engine::Component, public IMenuNavManager {
public:
    // Called by the main menu at its start-up.
    void Initialize() { SetMenuNavManagerInitialized(); }
};

}  // namespace kinloom
