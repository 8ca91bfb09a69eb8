/*
 * Draws a month into a list of day cells and gives each cell its look and its tweens. ShowMonth
 * works out the day that falls on each cell, then goes through SetDateTexts and one of the
 * SetViewAs methods, which end in ShowState. ShowState is where the markers and the button's
 * interactivity change together, so the two can't disagree.
 */
#include "features/challenges/CalendarDayCell.h"

#include <string>
#include <utility>

#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/util/DateTimeExtension.h"

namespace kinloom {

namespace tw = engine::tween;

void CalendarDayCell::ShowMonth(const std::vector<CalendarDayCell*>& cells, int year, int month, const std::function<bool(int)>& isWon,
                                bool hasPass, const engine::DateTime& now) {
    if (month < 1 || month > 12 || year < 1) return;  // no such month to draw
    const int lead = static_cast<int>(engine::DateTime(year, month, 1).DayOfWeek());
    const int days = engine::DateTime::DaysInMonth(year, month);
    const int64_t endOfToday = DateTimeExtension::NewMaxTime(now).Ticks();
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        CalendarDayCell* cell = cells[static_cast<size_t>(i)];
        if (!cell) continue;
        // For a month starting on a Wednesday `lead` is 3, so cell 3 gets 3 - 3 + 1 = day 1 and
        // cells 0 to 2 get days below 1. With 31 days, cells from 34 on are hidden.
        const int day = i - lead + 1;
        const bool inMonth = day >= 1 && day <= days;
        // The blank cells before the 1st stay active, because a layout that skips inactive
        // children would pull the 1st to the front.
        cell->GetSceneObject().SetActive(i < lead + days);
        cell->SetDateTexts(inMonth ? day : 0);
        // The order decides: a won day stays won even in the future, and the pass opens days later
        // than today.
        if (!inMonth) cell->SetViewAsNone();
        else if (isWon(day)) cell->SetViewAsWon();
        else if (hasPass || engine::DateTime(year, month, day).Ticks() <= endOfToday) cell->SetViewAsUnlocked();
        else cell->SetViewAsLocked();
    }
}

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
    // The marker is already shown at this point; the caller has to grow it back to 1.
    won->GetTransform().SetLocalScale(0.5f);
    return &won->GetTransform();
}

// By default 0.3 + 0.1 + 0.2 = 0.6 seconds, and it scales the whole cell, not just a marker.
tw::Sequence CalendarDayCell::HighlightPulse() {
    engine::Transform& t = GetTransform();
    tw::Sequence s = tw::MakeSequence(*this);
    s.Append(tw::Scale(t, _highlightScaleUpValue, _highlightScaleUpDuration).SetEase(tw::Ease::OutSine));
    s.AppendInterval(_highlightScaleUpIdleDuration);
    s.Append(tw::Scale(t, 1.f, _highlightScaleNormalDuration).SetEase(tw::Ease::InSine));
    return s;
}

}  // namespace kinloom
