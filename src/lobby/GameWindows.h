/*
 * Groups the handles through which gameplay code reaches its windows. Views placed in the scene
 * are held by value; the others sit behind unique_ptr and are null until built.
 */
#pragma once
#include <memory>

#include "lobby/AddressableUI.h"
#include "lobby/DirectReferenceUI.h"

namespace kinloom {

// Declarations are enough to name the handles; calling IsOpen on one needs the window's full type.
class BoosterPurchaseWindow;
class BoosterUnlockWindow;
class CoupleGameplayView;
class HardLevelWindow;
class IngameHeaderArea;
class IngameSettingsWindow;
class LoseWindow;
class RegularGameplayView;
class ReviveWindow;
class VictoryWindow;

// The gameplay scene's window handles (built by UIRoot::Construct when its context is Game).
struct GameWindows {
    DirectReferenceUI<kinloom::IngameHeaderArea> IngameHeader;
    DirectReferenceUI<kinloom::RegularGameplayView> RegularView;
    DirectReferenceUI<kinloom::CoupleGameplayView> CoupleView;
    std::unique_ptr<AddressableUI<HardLevelWindow>> HardLevel;
    std::unique_ptr<AddressableUI<BoosterUnlockWindow>> BoosterUnlock;
    // The member shares its class's name, so the type is written with its namespace to keep the
    // two apart.
    std::unique_ptr<AddressableUI<kinloom::ReviveWindow>> ReviveWindow;
    std::unique_ptr<AddressableUI<BoosterPurchaseWindow>> BoosterPurchase;
    std::unique_ptr<AddressableUI<IngameSettingsWindow>> IngameSettings;
    std::unique_ptr<AddressableUI<VictoryWindow>> Victory;
    std::unique_ptr<AddressableUI<LoseWindow>> Lose;
};

}  // namespace kinloom
