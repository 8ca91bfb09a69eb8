/*
 * Plays one festival level and the way home in a single scripted run, following the same currency
 * through the level's reward, the wallet's balance and the town button's counter. The run, its
 * level and the managers reached through GameManager::Current() share one game state, so each step
 * relies on the one before it. The amounts are read at set moments: the balance before the win and
 * again in the menu, the waiting amount before the welcome is passed and after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/DateTime.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "features/events/CalendarTownButton.h"
#include "features/events/GameCalendarManager.h"
#include "features/events/PersonSlotCalendarModel.h"
#include "game/CurrencyView.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "gameplay/WinResultView.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"
#include "level/tray/PersonDrawer.h"
#include "menu/MainMenuManager.h"
#include "support/EventSlotPlay.h"
#include "support/OldRoad.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"
#include "support/WindowTest.h"

using namespace kinloom;

namespace {

constexpr uint64_t kSeed = 20240208;

// On 8 February 2024 the lantern festival runs: the first level carries festive slots that show the event's
// glyph, a wrong drop on one pays nothing, a right one pays one event currency, the win pays them all and the
// home screen's event town button counts them.
TEST(CalendarSlotRoadTest, FestiveSlotsPayOneEventCurrencyForEachRightDropAndTheTownButtonCountsThem) {
    testsupport::TempDir dir;
    const auto data = dir / "data", config = dir / "old_config.json";
    std::filesystem::create_directories(data);
    menutest::WriteOldGenerationConfig(config);
    // Local noon is converted to universal time, so the local date is 8 February in whatever time
    // zone the machine uses. The run takes the clock's address, so the clock is declared first and
    // outlives it.
    engine::ManualClock clock(engine::DateTime(2024, 2, 8, 12, 0, 0, engine::DateTimeKind::Local).ToUniversalTime());
    menutest::OldRoadRun run(data, config, testsupport::kWindowSize, kSeed, &clock);
    ASSERT_TRUE(run.StepUntilPlayable());
    GameCalendarManager* calendar = GameManager::Current()->CalendarManager();
    ASSERT_TRUE(calendar && calendar->IsEventOngoing());

    Level* level = run.PlayableLevel();
    std::vector<PersonSlot*> festive = testsupport::SlotsWithModel(*level, PersonSlotCalendarModel::kModelName);
    ASSERT_FALSE(festive.empty()) << "a level during the festival carries an event slot";
    // The reward expected below is 2, so a level with one festive slot gets a second: the first
    // other puttable slot takes the model and the break stops there. A level that starts with
    // three fails the count.
    if (festive.size() == 1)
        for (const auto& other : level->GetPuttableSlots())
            if (other.Get() != festive.front()) {
                other->SetModelActive(PersonSlotCalendarModel::kModelName);
                festive.push_back(other.Get());
                break;
            }
    ASSERT_EQ(festive.size(), 2u);
    PersonSlot& slot = *festive.front();
    auto* model = slot.GetModelByType<PersonSlotCalendarModel>();
    EXPECT_EQ(model->_decorRenderer->GetSprite(), engine::Sprite::Emoji("🏮")) << "the event's glyph, loaded by its key";

    // A fatal assertion inside a helper only returns from that helper; the macro ends this test as
    // well.
    ASSERT_NO_FATAL_FAILURE(testsupport::ExpectWrongThenRightDrop(run, *level, slot, model->_borderRenderer->GetTransform()));

    // The festive slot beside a normal one, after the right drop's animations.
    run.GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({540, 960}));
    run.Step(2);
    testsupport::ExpectShot(run.GetEngine(), dir, "CalendarSlotRoadTest_festive_slot.png");
    run.Step(90);

    // Read after the first right drop, yet the full 2 is still expected on top: a drop raises the
    // level's reward, and the wallet gets it with the win.
    const int before = GameManager::Current()->CurrencyManager()->EventCurrency();
    WinResultView* win = testsupport::PlayToWin(run);
    ASSERT_TRUE(win);
    EXPECT_EQ(level->EventCurrencyReward(), 2) << "both festive slots were filled by right drops";
    run.Tap(run.ScreenOf(win->_actionButton));
    ASSERT_TRUE(run.StepUntil([&] { auto* m = run.Find<MainMenuManager>(); return m && m->IsStartUpDone(); }, 60 * 30));
    const int balance = GameManager::Current()->CurrencyManager()->EventCurrency();
    EXPECT_EQ(balance, before + 2) << "the win pays the festive slots' currency";
    // The counter starts below the balance by what the home screen's fly-in still brings in, once the
    // festival's welcome, its calendar and the event town it leads to are closed.
    GameCurrencyManager* wallet = GameManager::Current()->CurrencyManager();
    CalendarTownButton* button = nullptr;
    // The predicate also stores the button it finds, so the pointer is set once the wait succeeds.
    ASSERT_TRUE(run.StepUntil([&] { return (button = run.Find<CalendarTownButton>()) && button->_currencyView; }, 60 * 5))
        << "the home screen has the event town's button";
    run.Step(30);
    // With an empty wallet before the level, the balance is 2, 2 wait and the counter reads 0.
    EXPECT_EQ(button->_currencyView->CurrentValue() + wallet->EventCurrencyAdd(), balance);
    EXPECT_EQ(wallet->EventCurrencyAdd(), 2) << "the level's event currency waits for its fly-in";

    auto* menu = run.Find<MainMenuManager>();
    ASSERT_NO_FATAL_FAILURE(testsupport::PassCalendarWelcome(run, *menu));
    EXPECT_GE(wallet->EventCurrency(), balance) << "day 1's gift of the calendar may add to it";
    // Compares with the wallet's current value, not the saved balance, which a gift may have
    // outgrown.
    ASSERT_TRUE(run.StepUntil([&] { return button->_currencyView->CurrentValue() == wallet->EventCurrency(); }, 60 * 10))
        << "back home, the fly-in brings the counter up to the balance";
    EXPECT_EQ(wallet->EventCurrencyAdd(), 0) << "and the amount is shown";
    EXPECT_TRUE(button->_notifGO->IsActiveSelf()) << "with its dot";
}

}  // namespace
