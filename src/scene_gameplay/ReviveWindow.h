/*
 * Declares the revive popup: the state set through SetUp and SetButtonState is kept in private
 * fields, which AnimateShow and the per-frame Update turn into visible buttons and a countdown.
 */
#pragma once
#include <cstdint>

#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "gameplay/BaseReviveView.h"
#include "scene_gameplay/GameplayWindow.h"
#include "scene_gameplay/ReviveType.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace kinloom {

// The revive offer when the lives or the time ran out: coins, a rewarded advertisement (greyed with its countdown
// while the advertisement revive waits), or giving up.
class ReviveWindow : public GameplayWindow {
public:
    using ReviveType = kinloom::ReviveType;
    using ButtonState = BaseReviveView::ButtonState;
    static constexpr const char* kKey = "ReviveView";
    // Passed as the fallback for a missing title and shown as it stands when there is no
    // localizer.
    static constexpr const char* kTitleDefault = "out_of_x_title";

    engine::Ref<engine::ui::Button> _coinsButton;
    engine::Ref<engine::ui::Text> _coinsButtonCost;
    engine::Ref<engine::ui::Button> _adsButton;
    // Stands in for _adsButton while the advertisement waits; adTime is its label.
    engine::Ref<engine::ui::Button> adInactiveButton;
    engine::Ref<engine::ui::Text> adTime;
    engine::Ref<engine::ui::Text> title;
    engine::Ref<engine::ui::Text> description;
    engine::Ref<engine::SceneObject> timeObj;
    engine::Ref<engine::SceneObject> starObj;
    engine::Ref<engine::SceneObject> lifesObj;
    engine::Ref<engine::ui::Button> _closeButton;
    // Seconds for the steps of AnimateShow, which run in this order; _hideDuration serves both
    // AnimateHide and AnimateAction.
    float _showFadeDuration = 0.4f;
    float _showActionButtonDelay = 0.4f;
    float _showActionButtonDuration = 0.45f;
    float _showCancelButtonDelay = 0.8f;
    float _showCancelButtonDuration = 0.4f;
    float _hideDuration = 0.4f;

    // Only stores the state. The buttons follow at the next AnimateShow, so call this before it.
    void SetButtonState(ButtonState state) { _buttonState = state; }
    ButtonState GetButtonState() const { return _buttonState; }
    void SetUp(int currentCoins, int64_t refreshTime, ReviveType type, int reviveSeconds);
    virtual engine::tween::Sequence AnimateShow();
    virtual engine::tween::Sequence AnimateHide();
    engine::tween::Sequence AnimateAction();
    ReviveType GetReviveType() const { return reviveType; }

    static void Build(engine::SceneObject& root);

protected:
    void Awake() override;
    void Update() override;
    void ShowTranslatedTexts() override;

private:
    void SetButtons(ButtonState state, int coins);

    ButtonState _buttonState = ButtonState::None;
    int _currentHardCurrency = 0;
    int _reviveSeconds = 0;
    // Epoch seconds at which the advertisement is available again; 0 turns the countdown off.
    int64_t adRefresh = 0;
    // The engine second last handled by Update; -1 matches no real second, so the first countdown
    // frame always writes the text.
    int lastSecond = -1;
    ReviveType reviveType = ReviveType::Lifes;
};

}  // namespace kinloom
