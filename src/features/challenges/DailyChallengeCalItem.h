#pragma once
#include <string>

#include "features/challenges/CalendarDayCell.h"
#include "foundation/ui/TweenSlot.h"

namespace kinloom {

// One day cell of the daily-challenge calendar: the day number, one marker per state, and its tap.
class DailyChallengeCalItem : public CalendarDayCell {
public:
    engine::Ref<engine::ui::Text> _dayNameText;

    engine::Callback<DailyChallengeCalItem&> DateClickedCallback;

    void SetDayNameText(const std::string& text);
    DailyChallengeCalItemState State() const { return ShownState(); }
    // The won marker grows from half its size as the cell turns won.
    engine::tween::Tween AnimateWon();
    engine::tween::Tween AnimateSelectHighlight();

protected:
    void Awake() override;

private:
    TweenSlot _itemTween;
};

}  // namespace kinloom
