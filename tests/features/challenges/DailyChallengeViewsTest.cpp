/*
 * Builds the calendars, the chest bar and the pass popup without the rest of the game and reads
 * back what they would show. The calendar tests turn the cells into strings of seven letters, so a
 * month compares as six short rows and one table of expectations serves both calendars. The bar
 * tests compare fill width, count text and node sprites at given win counts. Animations advance
 * only through Step, so each number of steps is chosen to land inside or just past a phase.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "features/challenges/CalendarItemNew.h"
#include "features/challenges/CalendarWindow.h"
#include "features/challenges/DailyChallengeBar.h"
#include "features/challenges/DailyChallengeBarMilestone.h"
#include "features/challenges/DailyChallengeCalItem.h"
#include "features/challenges/DailyChallengeCalendar.h"
#include "features/challenges/DailyChallengePassPopup.h"
#include "support/GameEngineFixture.h"

using namespace kinloom;
using engine::DateTime;

namespace {

// A grid of 42 cells, each with its four markers, its label and its tap, on a game clock set to a day.
class DailyCalendarViewTest : public testsupport::GameEngineFixture {
protected:
    DailyCalendarViewTest() {
        engine::Clock::SetGame(&clock);
        engine::BuildHold hold;  // the cells wire their taps once built
        auto& root = engine::SceneObject::CreateUI("Calendar");
        calendar = &root.AddComponent<DailyChallengeCalendar>();
        calendar->_monthText = &engine::SceneObject::CreateUI("Month", &root).AddComponent<engine::ui::Text>();
        // Six rows of seven are the most a month needs: 31 days from a Saturday take 6 + 31 = 37
        // cells, two of them in the sixth row.
        for (int i = 0; i < 42; ++i) {
            auto& cell = engine::SceneObject::CreateUI("Day" + std::to_string(i), &root);
            auto& item = cell.AddComponent<DailyChallengeCalItem>();
            item._dateButton = &cell.AddComponent<engine::ui::Button>();
            item._dateTexts.push_back(&engine::SceneObject::CreateUI("Date", &cell).AddComponent<engine::ui::Text>());
            for (auto* field : {&item._dateLockedGO, &item._dateUnlockedGO, &item._dateSelectedGO, &item._dateWonGO})
                *field = &engine::SceneObject::CreateUI("Marker", &cell);
            calendar->_dateItems.push_back(&item);
        }
        calendar->Initialize();
        // The tests below count on 10 February 2026 as today; without a pass, the days after it
        // are locked.
        Today(2026, 2, 10);
    }
    // The clock is a member, so the global pointer to it has to be cleared before the member is
    // destroyed.
    ~DailyCalendarViewTest() override { engine::Clock::SetGame(nullptr); }
    // The clock is set in universal time but the calendar day is meant locally. Noon local time
    // gives the wanted date in whatever zone the test runs.
    void Today(int y, int m, int d) { clock.Set(DateTime(y, m, d, 12, 0, 0, 0, engine::DateTimeKind::Local).ToUniversalTime()); }
    DailyChallengeCalItem& Cell(int i) { return *calendar->_dateItems[static_cast<size_t>(i)]; }
    // The cells as the player reads them: "." hidden, "_" empty, then L(ocked), U(nlocked), S(elected), W(on).
    std::string Row(int from, int count = 7) {
        std::string out;
        // The state's numeric value picks the letter, so the order of the enum's values matters
        // here: 0 gives "_", 3 gives "S". A hidden cell reads "." whatever its state.
        for (int i = from; i < from + count; ++i) {
            DailyChallengeCalItem& c = Cell(i);
            if (!c.GetSceneObject().IsActiveSelf()) out += '.';
            else out += "_LUSW"[static_cast<int>(c.State())];
        }
        return out;
    }

    engine::ManualClock clock;
    DailyChallengeCalendar* calendar = nullptr;
};

// In February 2026 cell i holds day i + 1: the won 3rd and 9th are the third letter of row 0 and
// the second of row 1, and the locks begin at the 11th, the fourth letter of row 1. In January the
// four leading cells shift this, so the 31st sits in cell 34, the last of row 4.
TEST_F(DailyCalendarViewTest, AMonthStartsOnItsWeekdayAndShowsItsDaysWonOpenOrLocked) {
    struct Case {
        const char* what;
        int month, year;
        std::vector<int> won;
        bool pass;
        std::vector<std::string> rows;  // six rows of seven
    };
    const Case cases[] = {
        // February 2026 starts on a Sunday and, 28 days long, fills exactly four rows; today is the 10th.
        {"February from Sunday, today the 10th", 2, 2026, {3, 9}, false,
         {"UUWUUUU", "UWULLLL", "LLLLLLL", "LLLLLLL", ".......", "......."}},
        {"with the pass every day opens", 2, 2026, {3}, true, {"UUWUUUU", "UUUUUUU", "UUUUUUU", "UUUUUUU", ".......", "......."}},
        // January 2026 starts on a Thursday: four empty cells lead.
        {"an earlier month is open throughout", 1, 2026, {31}, false, {"____UUU", "UUUUUUU", "UUUUUUU", "UUUUUUU", "UUUUUUW", "......."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int resets = 0;
        // The connection ends with the loop body. It must not outlive the counter it refers to,
        // and one reset has to count once.
        auto connection = calendar->ResetCallback.Add(*calendar, [&] { ++resets; }).Scoped();
        calendar->ResetView(c.month, c.year, c.won, c.pass);
        for (int r = 0; r < 6; ++r) EXPECT_EQ(Row(r * 7), c.rows[static_cast<size_t>(r)]) << "row " << r;
        EXPECT_EQ(resets, 1);
        EXPECT_EQ(calendar->CalDate(), DateTime(c.year, c.month, 1));
    }
    // These checks read what the last case left on show, January 2026, so a case added at the end
    // would change them. Cell 4 is the Thursday on which that month starts.
    EXPECT_EQ(calendar->_monthText->GetText(), "January");
    EXPECT_EQ(Cell(4)._dateTexts[0]->GetText(), "1");
    EXPECT_EQ(Cell(0)._dateTexts[0]->GetText(), "") << "an empty cell shows no day";
}

// The old tab's calendar and the lobby's calendar window draw the same month the same way.
TEST_F(DailyCalendarViewTest, BothCalendarsDrawAMonthFromOneGrid) {
    auto& window = CalendarWindow::Build(engine::SceneObject::CreateUI("CalendarSection"));
    // The two calendars have different cell types and different names for the state, so the caller
    // passes in how to read it. With fewer than 42 cells the rows come out short and fail the
    // comparison, and nothing is read past the end.
    auto rows = [](const auto& cells, auto stateOf) {
        std::vector<std::string> out(6);
        for (size_t i = 0; i < 42 && i < cells.size(); ++i)
            out[i / 7] += !cells[i]->GetSceneObject().IsActiveSelf() ? '.' : "_LUSW"[static_cast<int>(stateOf(*cells[i]))];
        return out;
    };
    struct Case {
        const char* what;
        int month, year;
        std::set<int> won;
        bool pass;
        std::vector<std::string> rows;
    };
    // Today is 10 February 2026.
    const Case cases[] = {
        {"a month from Sunday fills four rows", 2, 2026, {}, false, {"UUUUUUU", "UUULLLL", "LLLLLLL", "LLLLLLL", ".......", "......."}},
        {"31 days from Saturday reach the sixth row, locked ahead of today", 8, 2026, {}, false,
         {"______L", "LLLLLLL", "LLLLLLL", "LLLLLLL", "LLLLLLL", "LL....."}},
        {"with the pass a later month opens", 8, 2026, {31}, true, {"______U", "UUUUUUU", "UUUUUUU", "UUUUUUU", "UUUUUUU", "UW....."}},
        {"an earlier month from Saturday", 3, 2025, {1}, false, {"______W", "UUUUUUU", "UUUUUUU", "UUUUUUU", "UUUUUUU", "UU....."}},
    };
    // August 2026 has six empty cells before the 1st, so the 30th and 31st fall in cells 35 and 36
    // and open the sixth row. Cells before the month read "_" and cells after it ".", a difference
    // both calendars must keep.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old calendar takes the won days as a vector, the window takes them as a set; both
        // are filled from the same case.
        calendar->ResetView(c.month, c.year, std::vector<int>(c.won.begin(), c.won.end()), c.pass);
        CalendarWindow::Data data;
        data.Month = c.month;
        data.Year = c.year;
        data.WonDays = c.won;
        data.HasPass = c.pass;
        window.SetUp(data);
        EXPECT_EQ(rows(calendar->_dateItems, [](const DailyChallengeCalItem& i) { return i.State(); }), c.rows) << "old tab";
        EXPECT_EQ(rows(window._dateItems, [](const CalendarItemNew& i) { return i.ViewState(); }), c.rows) << "lobby";
    }
}

TEST_F(DailyCalendarViewTest, SelectingADayThenAnotherShowsTheFirstOpenAgainAndOnlyPlayableDaysTakeTaps) {
    calendar->ResetView(2, 2026, {3}, false);
    std::vector<DateTime> selected;
    calendar->DateSelectedCallback.Add(*calendar, [&](DateTime d) { selected.push_back(d); });
    // The test stands in for the calendar's owner here: a tap is reported through
    // DateClickedCallback, and this listener turns it into a selection, which DateSelectedCallback
    // then reports.
    calendar->DateClickedCallback.Add(*calendar, [&](DailyChallengeCalItem& item) { calendar->SelectDateItem(&item); });
    Cell(4)._dateButton->Press();  // the 5th
    Cell(6)._dateButton->Press();  // the 7th
    EXPECT_EQ(Row(0), "UUWUUUS");
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[1], DateTime(2026, 2, 7));
    Cell(2)._dateButton->Press();   // won
    Cell(20)._dateButton->Press();  // the 21st, locked
    EXPECT_EQ(selected.size(), 2u) << "a won or locked day takes no tap";
    // This overload takes the day of the month. A day the month lacks also clears the earlier
    // selection, so the 7th reads as open again below.
    calendar->SelectDateItem(31);
    EXPECT_EQ(calendar->SelectedItem(), nullptr) << "no 31st in February: nothing selected";
    EXPECT_EQ(Row(0), "UUWUUUU");
}

// A bar of three chests at 3, 10 and 27 wins over a 480-pixel track, in equal thirds.
class DailyBarViewTest : public testsupport::GameEngineFixture {
protected:
    DailyBarViewTest() {
        auto& root = engine::SceneObject::CreateUI("Bar");
        bar = &root.AddComponent<DailyChallengeBar>();
        auto& fill = engine::SceneObject::CreateUI("Fill", &root);
        bar->_barRectTransform = fill.GetRectTransform();
        bar->_countText = &engine::SceneObject::CreateUI("Count", &root).AddComponent<engine::ui::Text>();
        const int ends[] = {3, 10, 27};
        for (int i = 0; i < 3; ++i) {
            auto& o = engine::SceneObject::CreateUI("Milestone", &root);
            auto& m = o.AddComponent<DailyChallengeBarMilestone>();
            m._chestImage = &engine::SceneObject::CreateUI("Chest", &o).AddComponent<engine::ui::Image>();
            m._nodeImage = &engine::SceneObject::CreateUI("Node", &o).AddComponent<engine::ui::Image>();
            // The two sprites have to differ, since Active() tells a lit node only by comparing
            // the sprite on show with the active one.
            m._nodeActiveSprite = engine::Sprite::Shape("shape/circle");
            m._nodeInactiveSprite = engine::Sprite::Shape("shape/ring?w=6");
            // Each segment starts one win after the chest before it, giving 1 to 3, 4 to 10 and 11
            // to 27. All are 160 pixels wide, so a win is worth 160/3, 160/7 or 160/17 pixels
            // depending on its segment.
            m._startValue = i == 0 ? 1 : ends[i - 1] + 1;
            m._endValue = ends[i];
            m._startWidth = 160.f * static_cast<float>(i);
            m.goalWidth = 160.f * static_cast<float>(i + 1);
            m.CalculateWidth();
            bar->_milestones.push_back(&m);
        }
    }
    float Width() { return bar->BarWidth(); }
    bool Active(int i) { return bar->GetBarMilestone(i)->_nodeImage->GetSprite() == bar->GetBarMilestone(i)->_nodeActiveSprite; }
    // A claimed chest has its image disabled, so false means claimed.
    bool Chest(int i) { return bar->GetBarMilestone(i)->_chestImage->IsEnabled(); }
    DailyChallengeBar* bar = nullptr;
};

TEST_F(DailyBarViewTest, TheFillGrowsWithinEachChestsSegmentAndTheNodesLightAtTheirCounts) {
    struct Case {
        int wins;
        float width, animFrom;
        bool n0, n1, n2;
    };
    // Four wins fill the first segment and one seventh of the second: 160 + 160/7. The animFrom
    // width is that of one win fewer, so at 27 it is 480 - 160/17. At 31 both counts lie past the
    // last chest and the fill stays at 480.
    for (const Case& c : {Case{0, 0, 0, false, false, false}, Case{1, 160.f / 3, 0, false, false, false},
                          Case{3, 160, 160.f * 2 / 3, true, false, false}, Case{4, 160 + 160.f / 7, 160, true, false, false},
                          Case{27, 480, 480 - 160.f / 17, true, true, true}, Case{31, 480, 480, true, true, true}}) {
        SCOPED_TRACE(c.wins);
        bar->UpdateViewImmediate(c.wins, {});
        EXPECT_NEAR(Width(), c.width, 1e-3f);
        EXPECT_EQ(bar->_countText->GetText(), std::to_string(c.wins));
        EXPECT_EQ(Active(0), c.n0);
        EXPECT_EQ(Active(1), c.n1);
        EXPECT_EQ(Active(2), c.n2);
        // No wins are left out, as there is no count below zero to start from.
        if (c.wins > 0) {
            bar->UpdateViewAnimFromImmediate(c.wins, {});
            EXPECT_NEAR(Width(), c.animFrom, 1e-3f) << "one win short";
            EXPECT_EQ(bar->_countText->GetText(), std::to_string(c.wins - 1));
        }
    }
    // A claimed-flag list shorter than the chests shows the chests it has no flag for.
    bar->UpdateViewImmediate(12, {true});
    EXPECT_FALSE(Chest(0));
    EXPECT_TRUE(Chest(1));
    EXPECT_TRUE(Chest(2));
}

TEST_F(DailyBarViewTest, TheEntranceFillsFromEmptyAndAStepToANewCountTakesTwoTenths) {
    // Ten wins complete the second chest, so the fill ends at two thirds of the track, 320 pixels.
    bar->AnimateBarEntrance(10, {});
    EXPECT_EQ(bar->_countText->GetText(), "0");
    EXPECT_EQ(bar->GetBarMilestone(1)->GetTransform().GetLocalScale().x, 0) << "nodes 1 and 2 pop in after 0.2 s";
    Step(19);
    EXPECT_NEAR(Width(), 320, 1e-3f) << "filled in 0.3 s";
    Step(12);
    EXPECT_EQ(bar->_countText->GetText(), "10") << "once the last node is in";
    EXPECT_NEAR(bar->GetBarMilestone(2)->GetTransform().GetLocalScale().x, 1, 1e-3f);

    // The eleventh win is the first of the 17 in the last segment and adds 160/17, about 9.4
    // pixels.
    bar->AnimateBarTo(11);
    // Six steps are about half of the 0.2 s, so the width must lie strictly between its two ends.
    // The seven steps further down carry it just past the end.
    Step(6);
    EXPECT_GT(Width(), 320);
    EXPECT_LT(Width(), 320 + 160.f / 17);
    EXPECT_EQ(bar->_countText->GetText(), "10") << "the count follows the fill";
    Step(7);
    EXPECT_NEAR(Width(), 320 + 160.f / 17, 1e-3f);
    EXPECT_EQ(bar->_countText->GetText(), "11");
}

class DailyPassPopupTest : public testsupport::GameEngineFixture {};

TEST_F(DailyPassPopupTest, NamesTheMonthShowsTheThirdLineOnlyWithInterstitialsAndRunsItsHideOnce) {
    auto& popup = DailyChallengePassPopup::Build(engine::SceneObject::CreateUI("Popups"));
    int hidden = 0;
    // Both rounds use the same popup, so the second also shows that the third line comes back and
    // that the new hide callback is run.
    for (const bool desc3 : {false, true}) {
        popup.AnimateShow(DateTime(2026, 5, 1), desc3, [&] { ++hidden; });
        Step(40);
        EXPECT_EQ(popup._titleText->GetText(), "MAY PASS");
        EXPECT_EQ(popup._desc1Text->GetText(), "Unlocks all May daily challenges");
        EXPECT_EQ(popup._desc3GO->IsActiveSelf(), desc3);
        popup.AnimateHide();
        Step(40);
        // The animated hide has already run the callback; hiding again at once must not run it a
        // second time.
        popup.HideImmediate();
        EXPECT_EQ(hidden, desc3 ? 2 : 1) << "once per showing";
    }
    EXPECT_EQ(popup.IAPPassId(), "kinloom.daily_pass");
}

// The longest month's three lines, two of them wrapped, each have a row of their own: none is drawn over the next.
TEST_F(DailyPassPopupTest, EveryLineOfTheLongestMonthFitsItsOwnRow) {
    auto& popup = DailyChallengePassPopup::Build(engine::SceneObject::CreateUI("Popups"));
    popup.AnimateShow(DateTime(2026, 9, 1), true, [] {});
    Step(40);
    // The rects are read directly below, so the layout has to be brought up to date with the
    // month's texts first.
    engine::ui::LayoutRebuilder::ForceRebuild(*popup._contentRectTransform);
    float above = 0;
    // The lines must be listed from top to bottom, because each is compared with the one before
    // it.
    for (auto* line : {&popup._desc1Text, &popup._desc2Text, &popup._desc3Text}) {
        engine::ui::Text& text = *line->Get();
        const engine::RectTransform& rect = *text.GetSceneObject().GetRectTransform();
        const engine::Rect r = rect.GetRect();
        // The y axis points up: r.y is the rect's lower edge relative to its pivot, so this sum is
        // the line's bottom and adding the height gives its top.
        const float bottom = rect.GetTransform().GetLocalPosition().y + r.y;
        EXPECT_LE(text.GetPreferredHeight(), r.height) << text.GetText();
        // The first line has nothing above it, and the starting 0 is no real edge, so it is not
        // compared.
        if (line != &popup._desc1Text) {
            EXPECT_LE(bottom + r.height, above) << text.GetText() << " starts below the line above";
        }
        above = bottom;
    }
}

}  // namespace
