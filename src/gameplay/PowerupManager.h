#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "game/GameItem.h"
#include "game/GameItemType.h"
#include "game/GameplayMode.h"
#include "game/PaymentType.h"
#include "game/PowerupType.h"
#include "game/ProgressionMode.h"

namespace engine {
class Camera;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace kinloom {

class BoosterPurchaseView;
class Countdowner;
class HintItem;
class HintView;
class OneShotAudioPlayer;
class PersonSlot;
class PowerupButton;
enum class PowerupButtonState : int;
class PowerupDescPanel;
class SkinPanel;

// The power-up bar under the clues: it decides how a power-up is paid (an owned one, coins, or a rewarded
// advertisement), keeps Solve and Eraser armed until their target is tapped, fires Freeze at once, and tells
// the play loop what was used and at which cost.
class PowerupManager : public engine::Component {
public:
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::SceneObject> _powerupParentGO;
    std::vector<engine::Ref<PowerupButton>> _powerupButtons;
    engine::Ref<PowerupDescPanel> _descPanel;
    engine::Ref<HintView> _hintView;
    // Absent in untimed levels.
    engine::Ref<Countdowner> _countdowner;
    engine::Ref<engine::RectTransform> _freezeBulletRectTransform;
    engine::Ref<engine::RectTransform> _freezeExplodeRectTransform;
    engine::Ref<engine::SceneObject> _freezeEffectGO;
    engine::Ref<BoosterPurchaseView> boosterPurchaseView;
    engine::Ref<OneShotAudioPlayer> _startOneShotPlayer, _abortOneShotPlayer;
    // Which slots an armed Solve may fill, set by the play loop: a press on any other slot counts as a press on
    // empty ground, so nothing is spent on a fill that cannot happen. Unset: no slot qualifies.
    std::function<bool(PersonSlot&)> _canSolveSlot;

    engine::Callback<std::optional<PowerupType>> ActivePowerupChangedCallback;
    engine::Callback<PersonSlot*, const GameItem&> UseSolveCallback;
    engine::Callback<HintItem*, const GameItem&> UseEraserCallback;
    engine::Callback<const GameItem&> UseFreezeCallback;

    // Once, when the scene starts, after the loop has added its own handlers.
    void Initialize();
    void HandleLevelStart(ProgressionMode progressionMode, GameplayMode gameplayMode, int levelNumber,
                          std::optional<int> overrideProgressLevelNumber, int attemptCount);
    void ApplySkinPanel(const SkinPanel& skin);
    // Disarms the armed power-up.
    void StopAndReset();
    void SetPowerupParentActive(bool active);
    void SetIsPaymentHardCurrencyOnly(bool value) { _isPaymentHardCurrencyOnly = value; }
    void SetCanUsePowerup(bool value) { _canUsePowerup = value; }
    bool CanUsePowerup() const { return _canUsePowerup; }
    // The first button of that type, or null.
    PowerupButton* GetPowerupButton(PowerupType type) const;
    void UseFreeze();
    void SetActivePowerup(std::optional<PowerupType> type);
    std::optional<PowerupType> ActivePowerup() const { return _activePowerup; }
    int LevelNumber() const { return _levelNumber; }
    GameplayMode CurrentGameplayMode() const { return _gameplayMode; }

    // Owned power-up first, then coins (when they suffice, or always with the coins-only switch), else the
    // advertisement; the flag tells whether that payment can be made.
    std::pair<PaymentType, bool> GetPaymentRet(PowerupType type) const;
    int GetOwnedPowerupCurrency(PowerupType type) const;
    int GetPowerupHardCurrencyCost(PowerupType type) const;
    int GetPowerupUnlockLevelNumber(PowerupType type) const;
    std::string GetPowerupAdPlacement(PowerupType type) const;
    static std::string GetPowerupAdPlacement(PowerupType type, GameplayMode mode);

    // The purchase view's coin and advertisement buttons.
    void PurchaseBooster(GameItemType booster);
    void OnWatchBoosterAd(GameItemType booster);

    void OnPowerupButtonIdleClicked(PowerupButton& button);
    void OnPowerupFreezeIdleClicked(PowerupButton& button);
    void OnPowerupButtonActiveClicked(PowerupButton& button);
    void OnHintItemClicked(HintItem& item);
    // An armed Solve's press at a world point: a slot it may fill is paid for and filled; anything else keeps
    // Solve armed.
    void OnSolvePress(engine::Vec3 worldPoint);

    // The bar under `canvas`, with a button per power-up, its description panel and the purchase view.
    static PowerupManager& Build(engine::SceneObject& canvas);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnActivePowerupChanged(std::optional<PowerupType> type);
    void RefreshPaymentViews();
    void RefreshButtonStates();
    // Idle in the daily challenge, else locked below the unlock level.
    PowerupButtonState UnarmedStateOf(const PowerupButton& button) const;
    // Takes the payment choice again and spends it; the cost bag of what was spent.
    GameItem Pay(PowerupType type);
    void OpenPurchaseView(GameItemType booster);
    void ConnectHintItems();
    void OnFreezeTimeLeftChanged(float freezeTimeLeft);
    void SetFreezePartsHidden();

    bool _canUsePowerup = true;
    bool _isPaymentHardCurrencyOnly = false;
    std::optional<PowerupType> _activePowerup;
    ProgressionMode _progressionMode = ProgressionMode::Normal;
    GameplayMode _gameplayMode = GameplayMode::Default;
    int _levelNumber = 0;
    int _progressLevelNumber = 0;
    int _attemptCount = 0;
    std::vector<engine::Ref<HintItem>> _connectedHintItems;
};

}  // namespace kinloom
