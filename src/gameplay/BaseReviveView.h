#pragma once
#include <cstdint>
#include <string>

#include "engine/Callback.h"
#include "engine/Ref.h"
#include "foundation/localisation/L10NData.h"
#include "gameplay/GroupView.h"

namespace engine {
class SceneObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class OneShotAudioPlayer;

// The revive offer after a loss: lives for coins or for a video, a greyed video button counting down while a
// video revive waits out its time limit, and giving up (spending energy when it is on). Each button only
// raises its callback; the play loop decides.
class BaseReviveView : public GroupView {
public:
    enum class ButtonState { None = 0, Coins = 1, Ads = 2, CoinsAndAds = 3, CoinsAndTimeoutAds = 4, CoinsIfCanAfford = 5 };
    // Which of the coins, advertisement and waiting advertisement buttons a state shows for a balance.
    struct ShownButtons {
        bool coins = false, ads = false, waiting = false;
    };
    static ShownButtons ButtonsFor(ButtonState state, int coinBalance, int reviveCost);

    engine::Ref<engine::ui::Button> _coinsButton;
    engine::Ref<engine::ui::Text> _coinsButtonCost;
    engine::Ref<engine::ui::Button> _adsButton;
    engine::Ref<engine::ui::Text> _adsButtonText;
    engine::Ref<engine::ui::Button> adInactiveButton;
    engine::Ref<engine::ui::Text> adTime;
    engine::Ref<engine::SceneObject> cancelButtonObj;
    engine::Ref<engine::SceneObject> cancelButtonEnergyButton;
    engine::Ref<engine::ui::Button> _cancelButton;
    engine::Ref<engine::ui::Button> _cancelEnergyButton;
    L10NData descriptionText{"Lifes.revive.desc", "Get more lives and keep playing where you left off."};
    engine::Ref<engine::ui::Text> _descriptionLabel;
    engine::Ref<OneShotAudioPlayer> _reviveOneShotPlayer;

    float _showDuration = 0.4f;
    float _actionButtonDelay = 0.4f;
    float _actionButtonDuration = 0.45f;
    float _cancelButtonDelay = 0.8f;
    float _cancelButtonDuration = 0.4f;
    float _hideDuration = 0.4f;

    engine::Callback<> ActionCallback;
    engine::Callback<> AdsCallback;
    engine::Callback<> CancelCallback;
    engine::Callback<> CancelEnergyCallback;

    void SetButtonState(ButtonState state) { _buttonState = state; }
    ButtonState GetButtonState() const { return _buttonState; }
    void SetButtonTime(int64_t refreshTime) { adRefresh = refreshTime; }
    // The coin button's price, with its coin mark: a bare number read as nothing to pay.
    void SetActionButtonCost(int coins);
    void SetAdsButtonText(const std::string& text);
    void SetDescriptionText();
    void SetDescriptionText(int duration);
    void SetIsCancelUseEnergy(bool useEnergy);
    bool IsCancelUseEnergy() const { return _isCancelUseEnergy; }
    // The balance the coin price is compared with when only a poorer player is offered the video.
    void SetCoinBalance(int coins) { _coinBalance = coins; }
    void SetButtons(ButtonState state);

    virtual engine::tween::Sequence AnimateShow();
    virtual engine::tween::Sequence AnimateHide();
    // The revive was taken; `value` is the new life count.
    engine::tween::Sequence AnimateAction(int value);
    void ImmediateHide();

    // Whether a button object is on (tests and pictures).
    bool IsCoinsButtonShown() const;
    bool IsAdsButtonShown() const;
    bool IsAdInactiveButtonShown() const;
    std::string AdTimeText() const;

    // The card over the board, hidden, under `canvas`; the kind T is the scene's choice.
    template <class T>
    static T& Build(engine::SceneObject& canvas, const std::string& name) {
        auto& view = MakeObject<T>(canvas, name);
        BuildInto(view);
        return view;
    }

protected:
    void Start() override;
    void Update() override;

private:
    template <class T>
    static T& MakeObject(engine::SceneObject& canvas, const std::string& name);
    static void BuildInto(BaseReviveView& view);

    bool _isCancelUseEnergy = false;
    ButtonState _buttonState = ButtonState::None;
    int64_t adRefresh = 0;
    int lastSecond = -1;
    int _coinBalance = 0;
    int _descriptionDuration = -1;  // the seconds its description names, -1 when it names none
};

// The default revive view.
class DefReviveView : public BaseReviveView {};
// The revive view of levels where a revive adds time.
class TimerReviveView : public BaseReviveView {};

}  // namespace kinloom

#include "engine/SceneObject.h"

template <class T>
T& kinloom::BaseReviveView::MakeObject(engine::SceneObject& canvas, const std::string& name) {
    auto& root = engine::SceneObject::CreateUI(name, &canvas);
    return root.AddComponent<T>();
}
