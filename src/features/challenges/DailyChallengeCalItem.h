#pragma once
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "features/challenges/DailyChallengeCalItemState.h"
#include "foundation/ui/TweenSlot.h"

namespace engine {
class SceneObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

// One day cell of the daily-challenge calendar: the day number, one marker per state, and its tap.
class DailyChallengeCalItem : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _dayNameText;
    std::vector<engine::Ref<engine::ui::Text>> _dateTexts;
    engine::Ref<engine::SceneObject> _dateLockedGO, _dateUnlockedGO, _dateSelectedGO, _dateWonGO;
    engine::Ref<engine::ui::Button> _dateButton;
    float _highlightScaleUpValue = 1.5f;
    float _highlightScaleUpDuration = 0.3f;
    float _highlightScaleUpIdleDuration = 0.1f;
    float _highlightScaleNormalDuration = 0.2f;

    // The day shown; 0 for an empty cell.
    int Day = 0;
    engine::Callback<DailyChallengeCalItem&> DateClickedCallback;

    void SetDayNameText(const std::string& text);
    // Stores the day and writes it into every date label (an empty cell shows none).
    void SetDateTexts(int day);
    void SetViewAsNone() { SetViewState(DailyChallengeCalItemState::None); }
    void SetViewAsLocked() { SetViewState(DailyChallengeCalItemState::Locked); }
    void SetViewAsUnlocked() { SetViewState(DailyChallengeCalItemState::Unlocked); }
    void SetViewAsSelected() { SetViewState(DailyChallengeCalItemState::Selected); }
    void SetViewAsWon() { SetViewState(DailyChallengeCalItemState::Won); }
    // Exactly the state's marker shows (none for None).
    void SetViewState(DailyChallengeCalItemState state);
    DailyChallengeCalItemState State() const { return _state; }
    // The won marker grows from half its size as the cell turns won.
    engine::tween::Tween AnimateWon();
    engine::tween::Tween AnimateSelectHighlight();

protected:
    void Awake() override;

private:
    DailyChallengeCalItemState _state = DailyChallengeCalItemState::None;
    TweenSlot _itemTween;
};

}  // namespace kinloom
