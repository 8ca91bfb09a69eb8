#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/WeakHandle.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "foundation/ui/PopupLook.h"
#include "features/stories_skins_shop/SimpleGameItem.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class SceneObject;
class Transform;
namespace ui {
class Button;
}
}  // namespace engine

namespace kinloom {

class CurrencyView;
class GameCurrencyManager;
class GameItem;
class Localizable;
class OneShotAudioPlayer;
class RewardRow;
class SpawnExplodeSpawner;

// What a purchase brought: up to three rows of reward items, coins and hammers flying from their items into
// the view's own counters, and a continue button.
class PurchaseSuccessView : public engine::Component, public PopupShowHideTimings {
public:
    static constexpr int ItemsPerRow = 4;
    static constexpr const char* SmallItemKey = "RewardItemSmall";
    static constexpr const char* BigItemKey = "RewardItemBig";
    static constexpr const char* CoinIconKey = "PurchaseCoinIcon";
    static constexpr const char* HammerIconKey = "PurchaseHammerIcon";

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _popupRectTransform;
    engine::Ref<CurrencyView> _hardCurrencyView, _townCurrencyView;
    engine::Ref<SpawnExplodeSpawner> _hardCurrencySpawnExploder, _townCurrencySpawnExploder;
    engine::Ref<engine::ui::Button> _continueButton;
    // What grows the button in.
    engine::Ref<engine::RectTransform> _continueRectTransform;
    engine::Ref<RewardRow> firstRow, secondRow, thirdRow;
    std::string _smallItemTemplateKey = SmallItemKey;
    std::string _bigItemTemplateKey = BigItemKey;
    engine::Ref<OneShotAudioPlayer> _townCurrencySpawnOneShotPlayer, _townCurrencyCollectOneShotPlayer;
    engine::Ref<OneShotAudioPlayer> _hardCurrencySpawnOneShotPlayer, _hardCurrencyCollectOneShotPlayer;
    std::vector<engine::Ref<Localizable>> _localizables;

    float _currencySpawnInterval = 0.05f;
    float _maxCurrencySpawnDuration = 1.5f;
    float _perCurrencySpawnDelay = 0.8f;
    float _buttonShowDelay = 0.5f;
    float _buttonShowDuration = 0.4f;

    engine::Callback<> ContinueCallback;

    void Localize();
    // Fills the rows (four to a row) with items of the big template for fewer than three rewards, else the
    // small one, and holds the coin and hammer displays elsewhere while this view will count them.
    engine::Task<> SetupView(std::vector<SimpleGameItem> rewards);
    // From the given balances: the entrance, the coin flight, the hammer flight (joined 0.8 s into the coins',
    // or alone), then the continue button. `onHide` runs once, when this show is hidden; a show that replaces
    // one still up keeps the earlier callback, and both run, in order, at the hide.
    engine::tween::Sequence AnimateShow(int fromHC, int fromTC, std::function<void()> onHide);
    engine::tween::Sequence AnimateHide();
    void ImmediateHide();
    void OnContinueButtonClicked();
    // The bag set up, then shown from the balances it was granted on (those of this call: the grant follows
    // at once, while the items still load).
    engine::Task<> ShowPurchaseSuccess(GameItem reward, std::function<void()> onHide);
    // On a landscape screen the view is drawn as large as its card and the counters above it fit the screen
    // (its canvas is shared with other popups, so the view scales itself); upright it is left as built.
    void FitToScreen();

    // The reward items placed, over all rows.
    int ShownItemCount() const;
    // The icons of the last coin and hammer flights and the time between them; 0 when none flew.
    struct Flight {
        int count = 0;
        float interval = 0;
    };
    Flight CoinFlight() const { return _coinFlight; }
    Flight HammerFlight() const { return _hammerFlight; }
    // Hide callbacks of shows not hidden yet.
    size_t PendingHideCallbacks() const { return _hideCallbacks.size(); }

    // Hidden, over the whole of `parent`.
    static PurchaseSuccessView& Build(engine::SceneObject& parent);

protected:
    void Start() override;

private:
    GameCurrencyManager* Currency() const;
    void Release(GameItemType type);
    // The flight of one currency into its counter, then its displays elsewhere follow again; none when
    // something it needs is missing.
    std::optional<engine::tween::Sequence> CurrencyFlight(GameItemType type, int added, int toValue, Flight& flight);
    void RunHideCallback();

    std::vector<SimpleGameItem> _reward;
    int coinsAdded = 0;
    int hammersAdded = 0;
    engine::Ref<engine::Transform> _hardCurrencySpawnRef, _townCurrencySpawnRef;
    engine::WeakHandle<GameCurrencyManager> gameCurrencyManager;
    std::vector<std::function<void()>> _hideCallbacks;
    engine::tween::Sequence _showTween;
    Flight _coinFlight, _hammerFlight;
};

}  // namespace kinloom
