/*
 * Plays headless from a December start until a level deals a candy-cane slot, then follows that
 * slot through its solve icon, a wrong and a right drop, a picture and the win. The steps build on
 * each other: the drop check fills the first slot, PlayToWin fills the remaining ones, and only
 * the tap on the win's action leads to the menu where the balance is compared. Level and slot
 * pointers belong to the level on screen, so they are fetched again after each return from the
 * menu.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/DateTime.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "features/seasonal/GameXmas23Manager.h"
#include "features/seasonal/PersonSlotXmas23Model.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "gameplay/WinResultView.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"
#include "level/tray/PersonDrawer.h"
#include "menu/HomeManager.h"
#include "menu/HomePlayButton.h"
#include "menu/MainMenuManager.h"
#include "support/EventSlotPlay.h"
#include "support/OldRoad.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"
#include "support/WindowTest.h"
#include "support/OfferPopupRoad.h"

using namespace kinloom;

namespace {

constexpr uint64_t kSeed = 20231210;

// Wins the level on screen and comes back into the next one from the menu's play button.
void WinAndPlayNext(menutest::OldRoadRun& run) {
    WinResultView* win = testsupport::PlayToWin(run);
    ASSERT_TRUE(win) << "the level is won";
    run.Tap(run.ScreenOf(win->_actionButton));
    MainMenuManager* menu = nullptr;
    // The menu is looked up anew on each step, because it does not exist until its scene has
    // loaded; the start-up check runs only once the lookup has found it.
    ASSERT_TRUE(run.StepUntil([&] { return (menu = run.Find<MainMenuManager>()) && menu->IsStartUpDone(); }, 60 * 30));
    // Offers are closed before the play button is tapped, so that none lies over it.
    ASSERT_TRUE(testsupport::CloseArrivalOffers(run));
    ASSERT_TRUE(run.TapWhenShown(run.Find<HomePlayButton>()->_button));
    ASSERT_TRUE(run.StepUntilPlayable());
}

// On 10 December 2023 the old generation's levels carry candy-cane slots: a right drop on one adds a candy cane
// to the level's reward, a wrong one adds nothing and twitches the border, the solve icon hides the cane, and
// the win pays the canes into the balance.
TEST(CandyCaneRoadTest, ALevelOnTenDecemberPaysACandyCanePerRightDropOnItsCandySlots) {
    testsupport::TempDir dir;
    const auto data = dir / "data", config = dir / "old_config.json";
    std::filesystem::create_directories(data);
    menutest::WriteOldGenerationConfig(config);
    // Noon is taken in the machine's own time zone and then converted, so the local date is 10
    // December wherever the test runs.
    engine::ManualClock clock(engine::DateTime(2023, 12, 10, 12, 0, 0, engine::DateTimeKind::Local).ToUniversalTime());
    menutest::OldRoadRun run(data, config, testsupport::kWindowSize, kSeed, &clock);
    ASSERT_TRUE(run.StepUntilPlayable());
    GameXmas23Manager* xmas = GameManager::Current()->Xmas23Manager();
    ASSERT_TRUE(xmas && xmas->IsEventOngoing());

    Level* level = run.PlayableLevel();
    // At most five levels are won in search of a candy slot. The search runs again for each new
    // level, and the loop ends as soon as one is found.
    for (int tries = 0; tries < 5 && testsupport::SlotsWithModel(*level, PersonSlotXmas23Model::kModelName).empty(); ++tries) {
        ASSERT_NO_FATAL_FAILURE(WinAndPlayNext(run));
        level = run.PlayableLevel();
    }
    std::vector<PersonSlot*> candy = testsupport::SlotsWithModel(*level, PersonSlotXmas23Model::kModelName);
    ASSERT_FALSE(candy.empty()) << "the remainder brings a candy-cane slot within a few levels";
    // The picture shows two: a level this small deals one, so a second slot takes the look by hand.
    if (candy.size() == 1)
        for (const auto& other : level->GetPuttableSlots())
            if (other.Get() != candy.front()) {
                // The slot changed by hand goes to the back of the list, so the checks below still
                // use the dealt slot at the front.
                other->SetModelActive(PersonSlotXmas23Model::kModelName);
                candy.push_back(other.Get());
                break;
            }
    // Exactly two: a level with no other puttable slot, or one that deals three, stops here.
    ASSERT_EQ(candy.size(), 2u);
    PersonSlot& slot = *candy.front();
    auto* model = slot.GetModelByType<PersonSlotXmas23Model>();
    // Compares addresses: the candy model must be the one the slot is showing, not merely one it
    // owns.
    ASSERT_EQ(slot.ActiveModel().Get(), model);

    level->SetSlotsSolveIconEnabled(true);
    EXPECT_TRUE(model->_solveIconRenderer->IsEnabled());
    EXPECT_FALSE(model->_currencyRenderer->IsEnabled()) << "the solve icon takes the cane's place";
    // Switched off again so that the cane is back for the drops and the picture.
    level->SetSlotsSolveIconEnabled(false);
    EXPECT_TRUE(model->_currencyRenderer->IsEnabled());

    ASSERT_NO_FATAL_FAILURE(testsupport::ExpectWrongThenRightDrop(run, *level, slot, model->_borderRenderer->GetTransform()));
    // The offscreen backend is set only now, and the two steps after it draw the level into it
    // before the picture is taken.
    run.GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({540, 960}));
    run.Step(2);
    testsupport::ExpectShot(run.GetEngine(), dir, "candy_cane_level.png");

    // Read just before the win, so whatever the player already holds cancels out. With two candy
    // slots the balance must end at before + 2, the slot changed by hand paying like the dealt
    // one.
    const int before = GameManager::Current()->CurrencyManager()->EventCurrency();
    const int canes = static_cast<int>(candy.size());
    WinResultView* win = testsupport::PlayToWin(run);
    ASSERT_TRUE(win);
    // Checked while the win view is up, before the tap that leaves the level.
    EXPECT_EQ(level->EventCurrencyReward(), canes) << "every candy slot was filled by a right drop";
    run.Tap(run.ScreenOf(win->_actionButton));
    ASSERT_TRUE(run.StepUntil([&] { auto* m = run.Find<MainMenuManager>(); return m && m->IsStartUpDone(); }, 60 * 30));
    EXPECT_EQ(GameManager::Current()->CurrencyManager()->EventCurrency(), before + canes) << "the win pays the canes";
}

}  // namespace
