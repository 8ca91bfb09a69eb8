#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/ui/Button.h"
#include "features/events/CalEventClaimView.h"
#include "features/events/CalendarEventWindow.h"
#include "features/events/CalendarMenuManager.h"
#include "features/events/CalendarTutorialPopup.h"
#include "features/events/CalendarWelcomeWindow.h"
#include "features/events/EventWindow.h"
#include "gameplay/WinResultView.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"
#include "level/tray/PersonDrawer.h"
#include "menu/HomeManager.h"
#include "menu/MainMenuManager.h"
#include "support/FileText.h"
#include "support/OldRoad.h"
#include "support/OfferPopupRoad.h"

namespace testsupport {

// The shipped old-generation configuration with the lantern festival running since the start of today (UTC).
// Its days are UTC dates: a start an hour back falls on yesterday in the first hour of a day, and day 1 is
// then a missed day, not today's free gift.
inline void WriteFestivalNowConfig(const std::filesystem::path& file) {
    menutest::WriteOldGenerationConfig(file);
    engine::Json doc = engine::Json::parse(ReadFile(file));
    constexpr int64_t kDay = 86400;
    const int64_t start = engine::DateTime::UtcNow().ToUnixSeconds() / kDay * kDay;
    bool moved = false;
    for (auto& e : doc["models"]["LiveGameEvent"])
        if (e.value("EventData", "") == "cny") {
            e["StartTime"] = start;
            e["EndTime"] = start + 25 * kDay;
            moved = true;
        }
    EXPECT_TRUE(moved) << "the shipped configuration has the lantern festival";
    WriteFile(file, doc.dump());
}

// The puttable slots of the level whose active look is the model of that name.
inline std::vector<kinloom::PersonSlot*> SlotsWithModel(kinloom::Level& level, const std::string& modelName) {
    std::vector<kinloom::PersonSlot*> slots;
    for (const auto& slot : level.GetPuttableSlots())
        if (slot && slot->ActiveModel() && slot->ActiveModel()->ModelName() == modelName) slots.push_back(slot.Get());
    return slots;
}

// A card of the active tray that the slot takes (right) or refuses (wrong); none when there is none.
inline kinloom::Person* CardFor(kinloom::Level& level, kinloom::PersonSlot& slot, bool right) {
    kinloom::Sublevel* active = level.ActiveSublevel().Get();
    if (!active || !active->GetPersonDrawer()) return nullptr;
    for (const auto& card : active->GetPersonDrawer()->DrawerPersons())
        if (card && slot.IsPersonPossible(*card) == right) return card.Get();
    return nullptr;
}

// Right drops until the win's action shows; the win view, or none.
inline kinloom::WinResultView* PlayToWin(menutest::OldRoadRun& run) {
    auto* win = run.Find<kinloom::WinResultView>();
    auto shown = [&] { return win && win->IsButtonShown(win->_actionButton); };
    for (int moves = 0; moves < 100 && !shown(); ++moves) {
        if (!run.Play(run.NextMove(true), 60)) run.Step(30);
        win = run.Find<kinloom::WinResultView>();
    }
    return run.StepUntil(shown, 60 * 20) ? win : nullptr;
}

// On an event slot: a wrong drop twitches `border` up to 1.25 and pays nothing; a right one then pays one event
// currency into the level's reward.
inline void ExpectWrongThenRightDrop(menutest::OldRoadRun& run, kinloom::Level& level, kinloom::PersonSlot& slot,
                                     engine::Transform& border) {
    kinloom::Person* wrong = CardFor(level, slot, false);
    ASSERT_TRUE(wrong);
    run.Drag(run.DragPath(*wrong, slot));
    float highest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        run.Step();
        highest = std::max(highest, border.GetLocalScale().x);
    }
    EXPECT_NEAR(highest, 1.25f, 0.02f) << "the border twitches";
    EXPECT_EQ(level.EventCurrencyReward(), 0) << "a wrong drop pays nothing";
    run.Step(60);
    kinloom::Person* right = CardFor(level, slot, true);
    ASSERT_TRUE(right);
    ASSERT_TRUE(run.Play({right, &slot}, 90));
    EXPECT_EQ(level.EventCurrencyReward(), 1) << "one event currency for the right drop";
}

// The window of that type while it shows, or none.
template <class W>
W* ShowingWindow(menutest::OldRoadRun& run) {
    W* w = run.Find<W>();
    return w && w->IsActive() ? w : nullptr;
}

// The first home after a win during the festival, as a player walks it: the welcome's button, today's gift of
// the calendar, the claim's collect into the event town, the town's tutorial closed and the town's close back
// home. `taps`, when given, gets those five points.
// The offers closed before the welcome go to `offers` when given.
inline void PassCalendarWelcome(menutest::OldRoadRun& run, kinloom::MainMenuManager& menu, std::vector<engine::Vec2>* taps = nullptr,
                                std::vector<ClosedOffer>* offers = nullptr) {
    auto tap = [&](const engine::Ref<engine::ui::Button>& button) {
        if (taps) taps->push_back(run.ScreenOf(button));
        run.Tap(run.ScreenOf(button));
    };
    ASSERT_TRUE(testsupport::StepUntilPastOffers(run, [&] { return ShowingWindow<kinloom::CalendarWelcomeWindow>(run); }, 60 * 10, offers)) << "the festival welcomes";
    run.Step(60);
    tap(ShowingWindow<kinloom::CalendarWelcomeWindow>(run)->_actionButton);
    ASSERT_TRUE(run.StepUntil([&] { return ShowingWindow<kinloom::CalendarEventWindow>(run); }, 60 * 10)) << "then shows its calendar";
    run.Step(80);
    // Today's gift: the first day whose free claim shows.
    kinloom::CalendarCalDayItem* today = nullptr;
    for (const auto& item : ShowingWindow<kinloom::CalendarEventWindow>(run)->_dayItems)
        if (auto* day = item.Get(); !today && day && day->_claimFreeButton && day->_claimFreeButton->GetSceneObject().IsActiveInHierarchy()) today = day;
    ASSERT_TRUE(today) << "a day's gift is free";
    tap(today->_claimFreeButton);
    ASSERT_TRUE(run.StepUntil([&] { return ShowingWindow<kinloom::CalEventClaimView>(run); }, 60 * 10)) << "its gift";
    run.Step(360);
    tap(ShowingWindow<kinloom::CalEventClaimView>(run)->_collectButton);
    ASSERT_TRUE(run.StepUntil([&] { return menu._homeManager->IsOnEventTown(); }, 60 * 10)) << "collected, the event town";
    run.Step(90);
    // The town's first showing explains it first.
    if (auto* tutorial = ShowingWindow<kinloom::CalendarTutorialPopup>(run)) {
        tap(tutorial->_closeButton);
        EXPECT_TRUE(run.StepUntil([&] { return !ShowingWindow<kinloom::CalendarTutorialPopup>(run); }, 60 * 5)) << "the tutorial closes";
        run.Step(30);
    }
    auto* town = run.Find<kinloom::CalendarMenuManager>();
    ASSERT_TRUE(town && town->_closeButton);
    tap(town->_closeButton);
    ASSERT_TRUE(run.StepUntil([&] { return !menu._homeManager->IsOnEventTown(); }, 60 * 10)) << "closed, back home";
}

}  // namespace testsupport
