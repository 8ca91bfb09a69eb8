/*
 * Draws one month into a fixed set of cells and relays taps to its owner. A tap only raises
 * DateClickedCallback; the selection itself changes through SelectDateItem and is dropped by
 * ResetView. The stored month and year feed both the heading and the dates that are raised, so
 * ResetView comes before any selection.
 */
#include "features/challenges/DailyChallengeCalendar.h"

#include <algorithm>

#include "app/Clock.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "features/challenges/DailyChallengeCalItem.h"
#include "foundation/localisation/Localizable.h"
#include "foundation/localisation/LocalizerBase.h"
#include "foundation/util/DateTimeExtension.h"

namespace kinloom {

void DailyChallengeCalendar::Initialize() {
    for (auto& ref : _dateItems)
        if (auto* item = ref.Get()) item->DateClickedCallback.Add(*this, [this](DailyChallengeCalItem& i) { DateClickedCallback.Invoke(i); });
    if (auto* b = _prevButton.Get()) b->onClick.Add(*this, [this] { PrevClickedCallback.Invoke(); });
    if (auto* b = _nextButton.Get()) b->onClick.Add(*this, [this] { NextClickedCallback.Invoke(); });
}

void DailyChallengeCalendar::Localize() {
    LocalizerBase* localizer = Localizable::GetRunningLocalizer();
    const CultureInfo culture = localizer ? localizer->GetCultureInfo() : CultureInfo{};
    if (auto* t = _monthText.Get()) t->SetText(CalDate().ToString("MMMM", culture.DateNames()));
    // The bound of seven keeps surplus text references from reading past the week's names.
    for (size_t i = 0; i < _dayNameTexts.size() && i < 7; ++i)
        if (auto* t = _dayNameTexts[i].Get()) t->SetText(culture.DateNames().daysShort[i]);
}

void DailyChallengeCalendar::ResetView(int month, int year, const std::vector<int>& wonDays, bool hasPass, std::function<void()> onReset) {
    // Clamped before Localize, which builds a date from these fields: month 13 becomes 12 and year
    // 0 becomes 1.
    _month = std::clamp(month, 1, 12);
    _year = std::max(year, 1);
    // Forgotten without a redraw, or the next selection would turn a cell of the new month back to
    // unlocked.
    _selectedItem = nullptr;
    Localize();

    std::vector<CalendarDayCell*> cells;
    // A missing cell goes in as null, so the others keep their place in the grid.
    for (const auto& ref : _dateItems) cells.push_back(ref.Get());
    CalendarDayCell::ShowMonth(cells, _year, _month, [&](int day) { return std::find(wonDays.begin(), wonDays.end(), day) != wonDays.end(); },
                               hasPass, Clock::Now());
    for (auto& rect : _resetRebuildTransforms)
        if (rect) engine::ui::LayoutRebuilder::ForceRebuild(*rect);
    if (onReset) onReset();
    ResetCallback.Invoke();
}

DailyChallengeCalItem* DailyChallengeCalendar::GetDateItem(int day) const {
    for (const auto& ref : _dateItems)
        if (ref && ref->Day == day) return ref.Get();
    return nullptr;
}

void DailyChallengeCalendar::SelectDateItem(int day) {
    // Unlike GetDateItem, this accepts only a cell that is active. A day without one clears the
    // selection.
    for (const auto& ref : _dateItems)
        if (ref && ref->Day == day && ref->GetSceneObject().IsActiveSelf()) return SelectDateItem(ref.Get());
    SelectDateItem(nullptr);
}

void DailyChallengeCalendar::SelectDateItem(DailyChallengeCalItem* item) {
    // Choosing the selected cell again passes through unlocked back to selected and raises its
    // date once more.
    if (auto* previous = _selectedItem.Get()) previous->SetViewAsUnlocked();
    _selectedItem = nullptr;
    if (!item) return;
    item->SetViewAsSelected();
    // Stored before the callback, so a listener that asks for SelectedItem() gets the new cell.
    _selectedItem = item;
    DateSelectedCallback.Invoke(engine::DateTime(_year, _month, item->Day));
}

void DailyChallengeCalendar::SetPrevButtonActive(bool value) {
    if (auto* b = _prevButton.Get()) b->GetSceneObject().SetActive(value);
}

void DailyChallengeCalendar::SetNextButtonActive(bool value) {
    if (auto* b = _nextButton.Get()) b->GetSceneObject().SetActive(value);
}

}  // namespace kinloom
