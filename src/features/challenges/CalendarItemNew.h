#pragma once
#include "features/challenges/CalendarDayCell.h"

namespace kinloom {

// One day cell of the lobby's calendar: the day number and one of four state markers; a tap is reported.
class CalendarItemNew : public CalendarDayCell {
public:
    engine::Callback<CalendarItemNew&> DateClickedCallback;

    DailyChallengeCalItemState ViewState() const { return ShownState(); }
    void AnimateWon();
    void AnimateSelectHighlight();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::tween::Sequence _itemTween;
};

}  // namespace kinloom
