#include "features/challenges/CalendarDayCell.h"

#include <string>
#include <utility>

#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace kinloom {

namespace tw = engine::tween;

void CalendarDayCell::SetDateTexts(int day) {
    Day = day;
    const std::string text = day > 0 ? std::to_string(day) : std::string();
    for (const auto& t : _dateTexts)
        if (engine::ui::Text* label = t.Get()) label->SetText(text);
}

void CalendarDayCell::ShowState(DailyChallengeCalItemState state) {
    state_ = state;
    const std::pair<engine::Ref<engine::SceneObject>&, DailyChallengeCalItemState> markers[] = {
        {_dateLockedGO, DailyChallengeCalItemState::Locked},
        {_dateUnlockedGO, DailyChallengeCalItemState::Unlocked},
        {_dateSelectedGO, DailyChallengeCalItemState::Selected},
        {_dateWonGO, DailyChallengeCalItemState::Won}};
    for (const auto& [marker, shownIn] : markers)
        if (engine::SceneObject* go = marker.Get()) go->SetActive(shownIn == state);
    // Only a day that can be played takes a tap.
    if (engine::ui::Button* b = _dateButton.Get())
        b->SetInteractable(state == DailyChallengeCalItemState::Unlocked || state == DailyChallengeCalItemState::Selected);
}

engine::Transform* CalendarDayCell::ShowWonSmall() {
    ShowState(DailyChallengeCalItemState::Won);
    engine::SceneObject* won = _dateWonGO.Get();
    if (!won) return nullptr;
    won->GetTransform().SetLocalScale(0.5f);
    return &won->GetTransform();
}

tw::Sequence CalendarDayCell::HighlightPulse() {
    engine::Transform& t = GetTransform();
    tw::Sequence s = tw::MakeSequence(*this);
    s.Append(tw::Scale(t, _highlightScaleUpValue, _highlightScaleUpDuration).SetEase(tw::Ease::OutSine));
    s.AppendInterval(_highlightScaleUpIdleDuration);
    s.Append(tw::Scale(t, 1.f, _highlightScaleNormalDuration).SetEase(tw::Ease::InSine));
    return s;
}

}  // namespace kinloom
