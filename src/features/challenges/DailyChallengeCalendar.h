#pragma once
#include <functional>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Ref.h"

namespace engine {
class RectTransform;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class DailyChallengeCalItem;

// The month grid of the daily challenge: seven day cells a row from Sunday, the month's name and the
// previous and next buttons. It shows what its owner computes and reports taps.
class DailyChallengeCalendar : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _monthText;
    engine::Ref<engine::ui::Button> _prevButton, _nextButton;
    // In reading order.
    std::vector<engine::Ref<DailyChallengeCalItem>> _dateItems;
    std::vector<engine::Ref<engine::RectTransform>> _resetRebuildTransforms;
    // The weekday row over the grid, Sunday first.
    std::vector<engine::Ref<engine::ui::Text>> _dayNameTexts;

    engine::Callback<> ResetCallback;
    engine::Callback<DailyChallengeCalItem&> DateClickedCallback;
    engine::Callback<engine::DateTime> DateSelectedCallback;
    engine::Callback<> PrevClickedCallback;
    engine::Callback<> NextClickedCallback;

    // Every cell's tap and the two month buttons.
    void Initialize();
    // The month: its name in the running language's culture, its days after the first's weekday, each won,
    // open (the pass, or not after today) or locked; the rest hidden. Then `onReset` and ResetCallback.
    void ResetView(int month, int year, const std::vector<int>& wonDays, bool hasPass, std::function<void()> onReset = {});
    // The month's and the weekdays' names in the running language's culture.
    void Localize();
    DailyChallengeCalItem* GetDateItem(int day) const;
    void SelectDateItem(int day);
    // The previous selection shows open again; the item becomes the selection and its date is raised.
    void SelectDateItem(DailyChallengeCalItem* item);
    void SetPrevButtonActive(bool value);
    void SetNextButtonActive(bool value);

    int Month() const { return _month; }
    int Year() const { return _year; }
    // The first day of the shown month.
    engine::DateTime CalDate() const { return engine::DateTime(_year, _month, 1); }
    DailyChallengeCalItem* SelectedItem() const { return _selectedItem.Get(); }

private:
    int _month = 1;
    int _year = 2000;
    engine::Ref<DailyChallengeCalItem> _selectedItem;
};

}  // namespace kinloom
