#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "features/events/IEventWindow.h"
#include "features/stories_skins_shop/SimpleGameItem.h"

namespace engine {
class CanvasGroup;
class Particles;
class RectTransform;
class Registry;
class SceneObject;
class Transform;
namespace ui {
class Button;
class Image;
}
}  // namespace engine

namespace kinloom {

class CurrencyView;
class GameCurrencyManager;
class Localizable;
class OneShotAudioPlayer;
class SimpleGameItemRow;
class SpawnExplodeSpawner;

// The window in which the player receives the gift of one or more calendar days: a box shakes and opens, the
// items appear in one or two rows, and the player takes them with collect or with collect double (after a
// rewarded advertisement). It pays nothing: the calendar does, then plays the claim and the hide.
class CalEventClaimView : public engine::Component, public IEventWindow {
public:
    using Collect = std::function<void(const std::vector<SimpleGameItem>& rewards, const std::vector<int>& days, int multiplier)>;

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _popupRectTransform;
    engine::Ref<CurrencyView> _coinView, _hammerView, _eventCurrencyView;
    engine::Ref<engine::RectTransform> _giftBoxRectTransform;
    engine::Ref<engine::SceneObject> _regularGiftBox, _specialGiftBox;
    // The one-row layout and its row views; the two-row layout and its two.
    engine::Ref<engine::SceneObject> _oneRowLayout, _twoRowLayout;
    std::vector<engine::Ref<SimpleGameItemRow>> _oneRowViews, _twoRowViews;
    engine::Ref<engine::ui::Button> _collectButton, _collectDoubleButton;
    // What grows each button in (its own scale is its press feedback's).
    engine::Ref<engine::RectTransform> _collectHolder, _collectDoubleHolder;
    engine::Ref<SpawnExplodeSpawner> _coinSpawner, _hammerSpawner, _eventCurrencySpawner;
    engine::Ref<engine::Particles> _explosion;
    engine::Ref<OneShotAudioPlayer> _giftOpenSound, _claimSound;
    engine::Ref<OneShotAudioPlayer> _coinSpawnSound, _coinCollectSound, _hammerSpawnSound, _hammerCollectSound;
    engine::Ref<OneShotAudioPlayer> _eventSpawnSound, _eventCollectSound;
    // The event's glyph, set by the event.
    std::vector<engine::Ref<engine::ui::Image>> _eventArt;
    std::vector<engine::Ref<Localizable>> _localizables;

    float _giftBoxInitialScale = 1.5f;
    float _parentCanvasShowDuration = 0.3f;
    engine::Vec2 _popupFromPos{0, -150};
    engine::Vec2 _popupToPos{0, 0};
    float _popupMoveDuration = 0.7f;
    float _popupScaleUpDuration = 0.6f;
    float _popupEaseMult = 2;
    float _giftShakeDuration = 1;
    float _giftFadeScaleMult = 2.5f;
    float _giftFadeDuration = 0.5f;
    float _itemShowDelay = 0.35f;
    float _hideDuration = 0.45f;
    float _currencySpawnInterval = 0.05f;
    float _maxCurrencySpawnDuration = 1.5f;
    float _perCurrencyDelay = 0.3f;

    std::vector<int> Days;
    std::vector<SimpleGameItem> Reward;
    bool IsShow = false;
    Collect CollectCallback;

    engine::Task<> SetWindow(std::shared_ptr<config::LiveGameEvent> gameEvent) override;
    // Only activates the window: the hide callback comes with the show.
    void OpenWindow(std::function<void()> onHide) override;
    bool IsActive() const override;
    void SetActive(bool state);

    // Fewer than 4 items in one row, else ceil(n / 2) over the rest.
    static std::vector<std::vector<SimpleGameItem>> GetRewardItemsData(const std::vector<SimpleGameItem>& items);

    engine::tween::Sequence AnimateShow(const std::vector<int>& days, const std::vector<SimpleGameItem>& rewards, bool special,
                                        std::function<void()> onHide);
    engine::tween::Sequence AnimateClaimReward(int multiplier);
    engine::tween::Sequence AnimateHide();
    // The claim for the multiplier, then the hide, in one sequence.
    engine::tween::Sequence AnimateClaimAndHide(int multiplier);
    void ImmediateHide();
    void SetCollectButtonsInteractable(bool value);
    void Localize();

    // The icon count and spacing of each currency flight the last claim started, in start order.
    struct Flight {
        GameItemType type = GameItemType::None;
        int count = 0;
        float interval = 0;
        float delay = 0;
    };
    const std::vector<Flight>& Flights() const { return _flights; }

    static void Register(engine::Registry& registry);
    static CalEventClaimView& BuildInto(engine::SceneObject& root);

protected:
    void Start() override;

private:
    void SetupItemCollectionView();
    std::vector<engine::Transform*> RowViewTransforms() const;
    void RunHideCallback();

    std::vector<std::vector<SimpleGameItem>> _rows;
    std::function<void()> _hideCallback;
    std::vector<Flight> _flights;
};

}  // namespace kinloom
