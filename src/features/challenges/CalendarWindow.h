#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/DisposeBag.h"
#include "engine/Ref.h"
#include "engine/di/LifetimeScope.h"

namespace engine {
class MessageBus;
class SceneObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class CalendarItemNew;
class CalendarSectionHandler;
class DailyChallengePlayButton;
class FillObject;
class Localizable;
class LocalizerService;
class ProgressMilestone;

// The lobby's daily-challenge calendar: a month grid of day cells, the crown bar with its chest markers, the
// pass button and the play button. It is passive: the calendar section fills it and hears every tap.
class CalendarWindow : public engine::Component, public engine::di::Injectable {
public:
    struct Data {
        int Month = 1;
        int Year = 1;
        std::set<int> WonDays;
        bool HasPass = false;
        int CurrentCrowns = 0;
        int GoalCrowns = 0;
        std::vector<int> Milestones;
        bool Buyable = false;
        std::string Price;
        bool IsFreePlay = false;
        bool Prev = false;
        bool Next = false;
    };

    static constexpr const char* PlayButtonId = "daily_challenge.play_button_2";
    static constexpr const char* PlayButtonDefault = "PLAY<br>{0}";

    engine::Ref<engine::ui::Text> _monthText;
    engine::Ref<engine::ui::Button> _prevButton;
    engine::Ref<engine::ui::Button> _nextButton;
    std::vector<engine::Ref<CalendarItemNew>> _dateItems;  // seven a row, Sunday first
    std::vector<engine::Ref<engine::ui::Text>> _dayNameTexts;  // over the columns, Sunday first
    engine::Ref<engine::ui::Button> _iapPassButton;
    engine::Ref<engine::ui::Text> _iapPassPriceText;
    engine::Ref<DailyChallengePlayButton> _playButton;
    engine::Ref<engine::ui::Text> _countText;
    float progressBarWidth = 0;
    std::vector<engine::Ref<ProgressMilestone>> _milestones;
    engine::Ref<FillObject> crownProgress;
    std::vector<engine::Ref<Localizable>> _localizables;
    engine::Callback<engine::DateTime> DateSelectedCallback;

    void Inject(engine::di::Resolver& resolver) override;

    void SetUp(const Data& data);
    void SelectDateItem(int day, bool freePlay);
    void SelectDateItem(CalendarItemNew* item, bool freePlay);
    // The first cell showing that day (hidden ones included), or nullptr.
    CalendarItemNew* GetDateItem(int day) const;
    CalendarItemNew* SelectedItem() const { return _selectedItem.Get(); }
    // The selected cell's date, or the game clock's now with none selected.
    engine::DateTime SelectedDate() const;
    void UpdatePlayButton(bool isFreePlay);
    int ShownMonth() const { return _month; }
    int ShownYear() const { return _year; }

    void OnDateItemClicked(CalendarItemNew& item);
    void OnPrevClicked();
    void OnNextClicked();
    void OnPassClicked();
    void OnPlayClicked();

    // Lays the window out in the lobby's calendar section.
    static CalendarWindow& Build(engine::SceneObject& section);
    static constexpr int kCells = 42;  // six weeks of seven days
    static constexpr int kMarkers = 3;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SetCalendar(const Data& data);
    void SetProgress(const Data& data);
    void SetButtons(const Data& data);
    void Localize();
    void SetMonthText();

    CalendarSectionHandler* calendarHandler = nullptr;
    LocalizerService* localizerService = nullptr;
    engine::MessageBus* onLanguageChanged = nullptr;
    int _month = 1;
    int _year = 1;
    engine::Ref<CalendarItemNew> _selectedItem;
    bool freePlay = false;
    engine::DisposeBag disposables;
};

}  // namespace kinloom
