#pragma once
#include <functional>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "features/challenges/DailyChallengeCalItemState.h"

namespace engine {
class SceneObject;
class Transform;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

// What the day cells of both calendars share: the day number in every date label, one marker per state with
// only a playable day taking taps, the won marker's growth and the highlight's pulse. Each cell keeps its own
// tap report and how it holds its running tween.
class CalendarDayCell : public engine::Component {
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

    // Stores the day and writes it into every date label (an empty cell shows none).
    void SetDateTexts(int day);
    void SetViewAsNone() { ShowState(DailyChallengeCalItemState::None); }
    void SetViewAsLocked() { ShowState(DailyChallengeCalItemState::Locked); }
    void SetViewAsUnlocked() { ShowState(DailyChallengeCalItemState::Unlocked); }
    void SetViewAsSelected() { ShowState(DailyChallengeCalItemState::Selected); }
    void SetViewAsWon() { ShowState(DailyChallengeCalItemState::Won); }
    void SetViewState(DailyChallengeCalItemState state) { ShowState(state); }

    // A month drawn into a grid of cells, seven a row, Sunday first: empty cells up to the weekday of the 1st,
    // one cell per day (won; else playable with the pass or up to the end of today; else locked), and the
    // cells after the last day hidden. Missing cells are skipped.
    static void ShowMonth(const std::vector<CalendarDayCell*>& cells, int year, int month, const std::function<bool(int day)>& isWon,
                          bool hasPass, const engine::DateTime& now);

protected:
    // Exactly the state's marker shows (none for None).
    void ShowState(DailyChallengeCalItemState state);
    DailyChallengeCalItemState ShownState() const { return state_; }
    // Turns the cell won with its marker at half its size; the marker, to grow back, or none.
    engine::Transform* ShowWonSmall();
    // Up to the highlight scale, a pause, back to 1.
    engine::tween::Sequence HighlightPulse();

private:
    DailyChallengeCalItemState state_ = DailyChallengeCalItemState::None;
};

}  // namespace kinloom
