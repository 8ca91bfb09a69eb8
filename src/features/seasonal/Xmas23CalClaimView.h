#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/ui/rewards/ItemDetailCollection.h"
#include "game/GameItem.h"

namespace engine {
class CanvasGroup;
class Particles;
class RectTransform;
class Registry;
class SceneObject;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class CurrencyView;
class GameCurrencyManager;
class Localizable;
class OneShotAudioPlayer;
class SpawnExplodeSpawner;

// The gift of one or more calendar days: the box shakes and bursts, the reward lines pop in, and the collected
// currencies fly to their counters. It presents and reports the choice; its owner grants and marks.
class Xmas23CalClaimView : public engine::Component {
public:
    static constexpr const char* kCoinId = "coin";
    static constexpr const char* kHammerId = "hammer";
    static constexpr const char* kTipId = "tip";
    static constexpr const char* kEraserId = "eraser";
    // The line ids of a gift in their order, each with its amount.
    using RewardLines = std::vector<std::vector<ItemDetailData>>;
    static std::string EventCurrencyId() { return GameItem::EventCurrencyName(); }
    // One line under 4 items, else ceil(n / 2) and the rest.
    static RewardLines LinesOf(const GameItem& reward);
    // The amount a line id shows for the gift; 0 for any other id.
    static int AmountOf(const GameItem& reward, const std::string& id);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _popupRectTransform;
    engine::Ref<CurrencyView> _hardCurrencyView;
    engine::Ref<CurrencyView> _townCurrencyView;
    engine::Ref<CurrencyView> _candyCaneCurrencyView;
    engine::Ref<engine::ui::Image> _giftBoxImage;
    float _giftBoxInitScale = 1.5f;
    std::vector<engine::Ref<ItemDetailCollection>> _row1ItemCollections;
    std::vector<engine::Ref<ItemDetailCollection>> _row2ItemCollections;
    std::vector<engine::Ref<engine::RectTransform>> _itemRecalRectTransforms;
    engine::Ref<engine::ui::Button> _collectButton;
    engine::Ref<engine::ui::Button> _collectDoubleButton;
    engine::Ref<SpawnExplodeSpawner> _hardCurrencySpawnExploder;
    engine::Ref<SpawnExplodeSpawner> _townCurrencySpawnExploder;
    engine::Ref<SpawnExplodeSpawner> _candyCaneSpawnExploder;
    engine::Ref<engine::Particles> _explodeParticle;
    float _currencySpawnInterval = 0.05f;
    float _maxCurrencySpawnDuration = 1.5f;
    float _perCurrencySpawnDelay = 0.3f;
    float _parentCanvasShowDuration = 0.3f;
    engine::Vec2 _popupFromPos{0, -150};
    engine::Vec2 _popupToPos{0, 0};
    float _popupMoveDuration = 0.7f;
    float _popupMoveEaseMult = 2;
    float _popupScaleUpDuration = 0.6f;
    float _popupScaleEaseMult = 2;
    float _showGiftShakeDuration = 1;
    float _showGiftFadeScaleMultiplier = 2.5f;
    float _showGiftFadeDuration = 0.5f;
    float _showGiftFadeDelay = 0.15f;
    float _showItemDelay = 0.35f;
    float _hideDuration = 0.45f;
    engine::Ref<OneShotAudioPlayer> _openGiftSound;
    engine::Ref<OneShotAudioPlayer> _claimSound;
    engine::Ref<OneShotAudioPlayer> _coinSpawnSound, _coinCollectSound;
    engine::Ref<OneShotAudioPlayer> _hammerSpawnSound, _hammerCollectSound;
    engine::Ref<OneShotAudioPlayer> _candyCaneSpawnSound, _candyCaneCollectSound;
    std::vector<engine::Ref<Localizable>> _localizables;

    std::vector<int> Days;
    GameItem Reward;
    engine::Callback<const GameItem&, int> CollectCallback;
    bool IsShow = false;

    static constexpr const char* Key = "Xmas23CalClaimView";
    // The view, hidden, over `parent`.
    static Xmas23CalClaimView& Build(engine::SceneObject& parent);
    static Xmas23CalClaimView& BuildInto(engine::SceneObject& root);
    static void Register(engine::Registry& registry);

    // The balances the counters show; the old root's when unset.
    void UseCurrency(GameCurrencyManager* currency) { _currency = currency; }
    engine::tween::Sequence AnimateShow(const std::vector<int>& days, const GameItem& reward,
                                        engine::ui::Image* giftBoxSprite, std::function<void()> onHide);
    engine::tween::Sequence AnimateClaimReward(int multiplier);
    engine::tween::Sequence AnimateHide();
    // The claim, then the hide.
    engine::tween::Sequence AnimateClaimAndHide(int multiplier);
    void ImmediateHide();
    void SetCollectButtonsInteractable(bool value);
    void Localize();
    const RewardLines& Lines() const { return _rewardItemsData; }
    // The item views shown now, the one-line layout's first.
    std::vector<ItemDetailView*> ShownItemViews() const;
    // A collection built without a view for one of the five ids is refused with a log.
    bool HasEveryItemView() const;
    // When each flight of the last claim starts, from the claim's start (-1 when none), and its icon interval.
    struct FlightPlan {
        float coins = -1, hammers = -1, candyCanes = -1;
        float coinInterval = 0, hammerInterval = 0, candyCaneInterval = 0;
    };
    const FlightPlan& LastFlights() const { return _flights; }

    // The buttons' listeners, once the fields are set.
    void Wire();

protected:
    void OnDestroy() override;

private:
    GameCurrencyManager* Currency() const;
    void RaiseHide();
    engine::tween::Sequence HideSequence();
    float Interval(int count) const;

    RewardLines _rewardItemsData;
    FlightPlan _flights;
    GameCurrencyManager* _currency = nullptr;
    std::function<void()> _hideCallback;
    engine::tween::Sequence _tween;
    engine::tween::Tween _openTimer;
};

}  // namespace kinloom
