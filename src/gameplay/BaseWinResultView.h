#pragma once
#include <vector>

#include "engine/Callback.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "game/GameplayMode.h"
#include "gameplay/GroupView.h"

namespace engine {
class AudioSource;
class SceneObject;
class Transform;
namespace ui {
class Button;
class Text;
class ViewBuilder;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class CurrencyView;
class OneShotAudioPlayer;
class SimpleGameItemView;
class SpawnExplodeSpawner;

// What both win screens share: the reward slots, the counters the rewards fly into, the double button and the
// continue button. The views never change a balance; the counters they animate are display only.
class BaseWinResultView : public GroupView {
public:
    // A counter with what makes its icons fly.
    struct Counter {
        engine::Ref<CurrencyView> view;
        engine::Ref<SpawnExplodeSpawner> spawner;
        engine::Ref<engine::Transform> spawnRef;
        engine::Ref<OneShotAudioPlayer> spawnSound, collectSound;
    };

    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<engine::ui::Button> _actionButton;
    engine::Ref<engine::ui::Button> _doubleButton;
    engine::Ref<engine::Transform> _doubleButtonContent;
    engine::Ref<engine::SceneObject> regularDouble, doubleHammers;
    engine::Ref<engine::SceneObject> _confetti;
    std::vector<engine::Ref<SimpleGameItemView>> rewardViews;
    engine::Ref<engine::Transform> _rewardBar;
    engine::Ref<engine::SceneObject> _eventItem;
    engine::Ref<engine::ui::Text> _eventAmountText;
    Counter _hardCurrency, _townCurrency, _eventCurrency;

    float _showDuration = 0.6f;
    float _hideDuration = 0.6f;
    float _rewardBarDuration = 0.4f;
    float _buttonDuration = 0.45f;
    float _actionButtonDelay = 0.8f;
    float _highlightScale = 1.4f;
    float _highlightDuration = 0.45f;
    float _currencySpawnInterval = 0.05f;
    float _maxCurrencySpawnDuration = 1.5f;
    float _currencyFlyDelay = 0.3f;

    engine::Callback<> ActionButtonCallback;
    engine::Callback<> DoubleButtonCallback;
    engine::Callback<> PreButtonShowCallback;

    virtual bool HaveDoubleRewards() const = 0;
    virtual engine::tween::Sequence AnimateShowButton();
    engine::tween::Sequence AnimateHide(float delay);
    // After the loop has granted the second copy: the slots and amounts doubled, then the second fly-in.
    engine::tween::Sequence DoubleReward(bool doubleCoins);
    // The fly-ins of the rewards into their counters, multiplied.
    engine::tween::Sequence AnimateResultReward(int toMultiplier, bool animateCoins);
    // The pause between two icons of a fly-in of `count`: the spawn interval, or less so it spreads over at
    // most the maximum spread.
    float SpawnIntervalFor(int count) const;
    void ImmediateHide();
    // The screen is being left: its buttons take no more taps.
    void LockButtons();

    // Tests and pictures.
    bool IsDoubleButtonShown() const;
    bool IsButtonShown(const engine::Ref<engine::ui::Button>& button) const;
    int ShownRewardSlots() const;
    std::string SlotText(int index) const;
    std::string EventAmountText() const;
    bool IsRewardBarShown() const;
    // How many fly-ins the last AnimateResultReward made.
    int LastFlyInCount() const { return _lastFlyIns; }

protected:
    void Start() override;

    // Rules both views share: nothing to double without rewards; coins alone need coin doubling; otherwise
    // the mode's own switch.
    static bool HaveDoubleFor(const std::vector<SimpleGameItem>& rewards, bool modeSwitch);
    // Reward slot i shows reward i; the others are hidden. The coin (and hammer) slots are remembered.
    void SetUpRewardSlots(const std::vector<SimpleGameItem>& rewards);
    void SetUpEventItem(int eventCurrencyReward);
    void PrepareButtons(bool offerDouble);
    // The data the shared steps read.
    struct Shown {
        const std::vector<SimpleGameItem>* rewards = nullptr;
        int initialHard = 0, initialTown = 0, initialEvent = 0, hardSpawnCount = 0, eventReward = 0;
    };
    virtual Shown Current() const = 0;
    // Appended to `sequence`: the fly-in started on its own, then the pause and PreButtonShowCallback.
    void AppendRewardFlyIn(engine::tween::Sequence& sequence);

    engine::Ref<engine::Transform> _coinItem, _hammerItem;
    engine::Vec2 _doubleButtonSize{};
    TweenSlot _flyIn;
    int _lastFlyIns = 0;

    // Confetti over the screen, off until the entrance turns it on.
    static void AddConfetti(BaseWinResultView& view, engine::ui::ViewBuilder& b);
    // The entrance's start: the sound, input on, the fade in.
    void StartEntrance(engine::tween::Sequence& sequence);
    // The parts both views build in the same way, under `card`.
    static void BuildCommon(BaseWinResultView& view, engine::SceneObject& screen, engine::SceneObject& card, bool withHammers);
};

}  // namespace kinloom
