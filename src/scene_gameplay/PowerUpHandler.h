#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/DisposeBag.h"
#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"
#include "game/GameItemType.h"
#include "game/PowerupType.h"
#include "scene_gameplay/GameplayScopeHandler.h"

namespace kinloom {

class AnalyticService;
class CameraXYPanner;
class CurrencyService;
class GameDataHolder;
class GameState;
class GameplayHandler;
class HapticService;
class HintItem;
class LocalizerService;
class PersonDragger;
class PowerUpService;
class ProgressService;
class RegularGameplayView;
class RvAdService;
class ShopService;
class UIRoot;

// The three power-ups of a regular level: routes the view's button and clue taps, holds the one armed power-up
// (Solve listens for a slot tap, Eraser for a clue tap; Freeze is used at once), charges one from the stock per
// use, and opens the purchase window when none is owned. Lives with the gameplay scope.
class PowerUpHandler : public GameplayScopeHandler {
public:
    struct Deps {
        GameDataHolder* holder = nullptr;
        CurrencyService* currencyService = nullptr;
        UIRoot* uiRoot = nullptr;
        ShopService* shopService = nullptr;
        RvAdService* rvAdService = nullptr;
        AnalyticService* analyticService = nullptr;
        ProgressService* progressService = nullptr;
        PowerUpService* powerUpService = nullptr;
        HapticService* hapticService = nullptr;
        GameplayHandler* gameplayHandler = nullptr;
        PersonDragger* personDragger = nullptr;
        LocalizerService* localizerService = nullptr;
        CameraXYPanner* cameraXyPanner = nullptr;
        engine::MessageBus* bus = nullptr;
    };

    PowerUpHandler(Deps deps, engine::Lifetime& lifetime);
    static std::unique_ptr<PowerUpHandler> Make(engine::di::LifetimeScope& scope);

    // Every level load, a retry included: the boosters' advertisement allowance back to the remote caps, the
    // drag start, both level signals and the view's taps.
    void Initialize();
    void Dispose();

    void OnTryActivatePowerUp(PowerupType type);
    void OnDeactivatePowerUp(PowerupType type);
    void OnHintClicked(HintItem& hint);
    void ActivatePowerUp(std::optional<PowerupType> type);
    void SetActivePowerup(std::optional<PowerupType> powerupType);
    void SetPowerUpDescPanel(std::optional<PowerupType> powerupType);
    engine::Task<> UseFreeze();
    engine::Task<> ListenForHintClick();
    void CancelHintClick();
    // One frame of the armed Solve; true once a slot was taken.
    bool HandleUpdateActiveSolve();
    engine::Task<> OpenBoosterPurchase(PowerupType type);
    void PurchaseBooster(GameItemType booster);
    void OnWatchBoosterAd(GameItemType booster);
    void BoosterAdViewCallback(GameItemType type);
    void OnPowerupRewardedReceived(PowerupType powerupType, int value);
    std::string GetPowerupAdPlacement(PowerupType powerupType) const;
    engine::Task<> OpenAdInfoWindow();

    std::optional<PowerupType> ActivePowerup() const { return activePowerup; }

private:
    GameState* State() const;
    RegularGameplayView* View() const;
    // Power-ups are usable in this state of the level (and not while a sublevel changes).
    bool CanUse() const;
    void SetButton(PowerupType type, bool active);
    void HidePurchaseWindow();
    void SendUse(PowerupType type);

    Deps d;
    std::optional<PowerupType> activePowerup;
    std::unique_ptr<engine::CancelSource> cts;
    engine::DisposeBag disposable;
};

}  // namespace kinloom
