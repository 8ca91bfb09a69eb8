#pragma once
#include "engine/Ref.h"
#include "gameplay/BoardGameplayEntrancer.h"

namespace engine {
namespace ui {
class Button;
}
}  // namespace engine

namespace kinloom {

class ChallengeIntroPopup;
class CountdownBar;
class CountdownTimer;
class CurrencyView;

// The challenge's entrance after its intro card: the card's timer flies to the header while the card fades,
// the camera closes in on the first sublevel, the home button and coins grow in, the clues rise and the
// countdown bar drops into place, then the tray shows. It runs once per initial view.
class ChallengeGameplayEntrancer : public BoardGameplayEntrancer {
public:
    engine::Ref<engine::ui::Button> _homeButton;
    engine::Ref<CurrencyView> _hardCurrencyView;
    engine::Ref<CountdownBar> _countdownBar;
    engine::Ref<CountdownTimer> _dummyTimer;
    engine::Ref<CountdownTimer> _realTimer;
    engine::Ref<ChallengeIntroPopup> _introPopup;
    float _barUpDistance = 120;
    float _hintDownDistance = 430;
    float _hideDuration = 0.4f;
    float _transitionDuration = 0.6f;
    float _personShowDuration = 0.4f;

    void ConfigureInitialView() override;
    engine::tween::Sequence AnimateEntrance() override;
    bool IsExecuted() const { return _isExecuted; }

private:
    bool _isExecuted = false;
};

}  // namespace kinloom
