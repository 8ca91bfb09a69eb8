#pragma once
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "features/challenges/DailyChallengeCalItemState.h"

namespace engine {
class SceneObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

// One day cell of the lobby's calendar: the day number and one of four state markers; a tap is reported.
class CalendarItemNew : public engine::Component {
public:
    std::vector<engine::Ref<engine::ui::Text>> _dateTexts;
    engine::Ref<engine::SceneObject> _dateLockedGO;
    engine::Ref<engine::SceneObject> _dateUnlockedGO;
    engine::Ref<engine::SceneObject> _dateSelectedGO;
    engine::Ref<engine::SceneObject> _dateWonGO;
    engine::Ref<engine::ui::Button> _dateButton;
    float _highlightScaleUpValue = 1.5f;
    float _highlightScaleUpDuration = 0.3f;
    float _highlightScaleUpIdleDuration = 0.1f;
    float _highlightScaleNormalDuration = 0.2f;
    // The day of the month shown; 0 for an empty cell.
    int Day = 0;
    engine::Callback<CalendarItemNew&> DateClickedCallback;

    void SetDateTexts(int day);
    void SetViewAsNone() { Show(DailyChallengeCalItemState::None); }
    void SetViewAsLocked() { Show(DailyChallengeCalItemState::Locked); }
    void SetViewAsUnlocked() { Show(DailyChallengeCalItemState::Unlocked); }
    void SetViewAsSelected() { Show(DailyChallengeCalItemState::Selected); }
    void SetViewAsWon() { Show(DailyChallengeCalItemState::Won); }
    void SetViewState(DailyChallengeCalItemState state) { Show(state); }
    DailyChallengeCalItemState ViewState() const { return state; }
    void AnimateWon();
    void AnimateSelectHighlight();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Show(DailyChallengeCalItemState value);
    DailyChallengeCalItemState state = DailyChallengeCalItemState::None;
    engine::tween::Sequence _itemTween;
};

}  // namespace kinloom
