/*
 * Plays the December 2023 calendar through the real menu by taps, and checks what is paid and what
 * the buttons and windows show. The first run claims two boxes and then repeats the screens in
 * Japanese; the second starts from the same data folder and must find both boxes claimed. One
 * manual clock and one seed serve both runs. Windows fade and advertisements load over many
 * frames, so a tap is preceded by a wait for the state it needs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/seasonal/GameXmas23Manager.h"
#include "features/seasonal/MenuXmas23Manager.h"
#include "features/seasonal/Xmas23CalClaimView.h"
#include "features/seasonal/Xmas23Calendar.h"
#include "features/seasonal/Xmas23CalendarFlow.h"
#include "foundation/util/DateTimeExtension.h"
#include "foundation/util/IntExtension.h"
#include "game/CurrencyView.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "foundation/localisation/Language.h"
#include "menu/HomeManager.h"
#include "menu/MainMenuManager.h"
#include "support/FileText.h"
#include "support/OldRoad.h"
#include "support/ScreenShot.h"
#include "support/SeventhDay.h"
#include "support/TempDir.h"
#include "support/WindowTest.h"
#include "support/OfferPopupRoad.h"

using namespace kinloom;

namespace {

constexpr uint64_t kSeed = 20231210;

// Built as local time and then converted, so it is noon on 10 December in whatever time zone the
// machine uses.
engine::DateTime TenDecember() { return engine::DateTime(2023, 12, 10, 12, 0, 0, engine::DateTimeKind::Local).ToUniversalTime(); }

// A player past level 1, today's login reward taken; rewarded advertisements always fill.
void PrepareChristmasPlayer(const std::filesystem::path& data) {
    std::filesystem::create_directories(data);
    // Written before a run exists, since the run starts from this folder. The last claim carries
    // the same moment as the clock's start, which is what makes today's login reward count as
    // taken.
    testsupport::WriteFile(data / engine::Prefs::kFileName,
                           engine::Json{{"PrefKey_LevelLinear", 3}, {"PrefKey_DailyReward_ClaimCount", 1},
                                        {"PrefKey_DailyReward_LastClaimTimestamp", DateTimeExtension::ToEpoch(TenDecember())}}
                               .dump());
    testsupport::WriteFile(data / sdk::SdkSettings::kFileName, R"({"ads": {"fill": "always", "duration_s": 1}})");
}

bool Visible(const engine::Ref<engine::ui::Button>& b) { return menutest::OldRoadRun::IsShown(b); }

// Headless, by taps on 10 December at noon: the calendar button, box 10, Collect x2 after the advertisement,
// the coins and candy canes counted in; box 9 after an advertisement; the button then counts to 11 December.
TEST(AdventRoadTest, TodaysBoxDoubledThenYesterdaysAfterAnAdvertisementThenTheButtonCountsDown) {
    testsupport::TempDir dir;
    const auto data = dir / "data", config = dir / "old_config.json";
    PrepareChristmasPlayer(data);
    menutest::WriteOldGenerationConfig(config);
    // Declared outside both blocks because each run keeps to this one clock through a pointer, so
    // it has to outlive them and its time carries over to the second run.
    engine::ManualClock clock(TenDecember());
    {
        menutest::OldRoadRun run(data, config, testsupport::kWindowSize, kSeed, &clock);
        // Limits are counted in steps, so 60 * 30 allows 1800 of them; reaching the limit fails
        // the test instead of hanging it.
        ASSERT_TRUE(run.StepUntil([&] { return run.MenuReady(); }, 60 * 30));
        run.Step(120);
        auto* home = run.Find<HomeManager>();
        // Stops here if a part is absent, as the references below are taken without a further
        // check.
        ASSERT_TRUE(home && home->_xmas23CalButton && home->_xmas23CalendarFlow);
        Xmas23CalButton& button = *home->_xmas23CalButton;
        Xmas23CalendarFlow& flow = *home->_xmas23CalendarFlow;
        GameXmas23Manager& xmas = *GameManager::Current()->Xmas23Manager();
        GameCurrencyManager& wallet = *GameManager::Current()->CurrencyManager();
        EXPECT_TRUE(button.GetSceneObject().IsActiveSelf());
        EXPECT_EQ(button._descText->GetText(), "READY");
        EXPECT_TRUE(button._notifGO->IsActiveSelf());
        // Offers shown on arrival would cover the menu, so they are closed before the picture and
        // the first tap.
        ASSERT_TRUE(testsupport::CloseArrivalOffers(run));
        // The pictures need a backend that really draws, and the two steps let it render before
        // the first one is taken.
        run.GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
        run.Step(2);
        testsupport::ExpectShot(run.GetEngine(), dir, "advent_home_buttons.png");

        ASSERT_TRUE(run.TapWhenShown(button._button));
        Xmas23Calendar& window = *flow._window;
        // The window fades in, and the test is for nearly 1 because the alpha is an animated
        // float. The extra steps give the boxes time to settle before one is tapped.
        ASSERT_TRUE(run.StepUntil([&] { return window._canvasGroup->GetAlpha() > 0.99f; }, 120));
        run.Step(45);
        ASSERT_TRUE(run.TapWhenShown(window.GetItemView(10)->_claimFreeButton));
        Xmas23CalClaimView& view = *flow._claimView;
        ASSERT_TRUE(view.IsShow);
        // The gift is copied and both balances are noted before the tap, so later changes to the
        // view cannot alter what is expected.
        const GameItem gift = view.Reward;
        const int coins = wallet.HardCurrency(), canes = wallet.EventCurrency();
        // The button grows into place, and a scale near 1 means that its entrance is over.
        ASSERT_TRUE(run.StepUntil([&] { return Visible(view._collectButton) && view._collectButton->GetTransform().GetLocalScale().x > 0.99f; }, 60 * 6));
        ASSERT_TRUE(run.StepUntil([] { return testsupport::RewardedLoaded(); }, 600));
        ASSERT_TRUE(run.TapWhenShown(view._collectDoubleButton));
        // Waits for the view to be both closed and faded out, as the sums are compared right
        // after. The long limit covers the advertisement and the counting.
        ASSERT_TRUE(run.StepUntil([&] { return !view.IsShow && view._canvasGroup->GetAlpha() < 0.01f; }, 60 * 15)) << "paid after the advertisement";
        // Exactly twice the gift is due: with 100 coins before and a gift of 50, the wallet must
        // hold 200.
        EXPECT_EQ(wallet.HardCurrency(), coins + 2 * gift.HardCurrency());
        EXPECT_EQ(wallet.EventCurrency(), canes + 2 * gift.EventCurrency());
        // A gift may hold only one of the currencies, so a counter is compared only if its
        // currency was paid.
        if (gift.HardCurrency() > 0) EXPECT_EQ(view._hardCurrencyView->CurrentValue(), wallet.HardCurrency());
        if (gift.EventCurrency() > 0) EXPECT_EQ(view._candyCaneCurrencyView->CurrentValue(), wallet.EventCurrency());
        EXPECT_EQ(run.Find<MainMenuManager>()->_hardCurrencyView->CurrentValue(), wallet.HardCurrency()) << "the header";
        EXPECT_EQ(xmas.GetCalendarDayState(10), Xmas23CalDayState::Claimed);

        ASSERT_TRUE(run.StepUntil([&] { return window.IsShow && window._canvasGroup->GetAlpha() > 0.99f; }, 120)) << "the window again";
        run.Step(45);
        EXPECT_EQ(window.GetItemView(10)->ViewState(), Xmas23CalDayState::Claimed);
        // The previous advertisement has been used, so another has to be loaded before box 9 can
        // be tapped.
        ASSERT_TRUE(run.StepUntil([] { return testsupport::RewardedLoaded(); }, 600));
        ASSERT_TRUE(run.TapWhenShown(window.GetItemView(9)->_claimAdsButton));
        ASSERT_TRUE(run.StepUntil([&] { return view.IsShow; }, 60 * 5)) << "box 9 after its advertisement";
        ASSERT_TRUE(run.StepUntil([&] { return Visible(view._collectButton) && view._collectButton->GetTransform().GetLocalScale().x > 0.99f; }, 60 * 6));
        // The plain button this time: the advertisement was the price for opening the missed day.
        ASSERT_TRUE(run.TapWhenShown(view._collectButton));
        ASSERT_TRUE(run.StepUntil([&] { return window.IsShow && window._canvasGroup->GetAlpha() > 0.99f; }, 60 * 10));
        EXPECT_EQ(xmas.GetCalendarDayState(9), Xmas23CalDayState::Claimed);
        ASSERT_TRUE(run.TapWhenShown(window._closeButton));
        run.Step(90);
        // The text counts down, so both sides are read with no step between them; a frame in
        // between could change the second.
        EXPECT_EQ(button._descText->GetText(), IntExtension::FormatTime(xmas.GetNextCalendarClaimCooldown()));
        EXPECT_TRUE(button._descTimeIcon->IsActiveSelf());
        EXPECT_FALSE(button._notifGO->IsActiveSelf());

        // The same screens in Japanese.
        GameManager::Current()->OnLanguagePopupSelectLanguage(Language::Japanese);
        // Gives the labels time to change language before the picture is taken.
        run.Step(60);
        testsupport::ExpectShot(run.GetEngine(), dir, "advent_home_buttons_ja.png");
        ASSERT_TRUE(run.TapWhenShown(button._button));
        ASSERT_TRUE(run.StepUntil([&] { return window._canvasGroup->GetAlpha() > 0.99f; }, 120));
        run.Step(45);
        // Box 11 is still in the future, and its label must be translated all the same, with the
        // number placed before the word.
        EXPECT_EQ(window.GetItemView(11)->_dayText->GetText(), "11日目");
        testsupport::ExpectShot(run.GetEngine(), dir, "advent_calendar_ja.png");
        run.Quit();
    }
    {
        // Uses the same folder, configuration and seed, and nothing is prepared anew, so the
        // claimed days can come only from what the first run stored.
        menutest::OldRoadRun run(data, config, testsupport::kWindowSize, kSeed, &clock);
        ASSERT_TRUE(run.StepUntil([&] { return run.MenuReady(); }, 60 * 30));
        GameXmas23Manager& xmas = *GameManager::Current()->Xmas23Manager();
        EXPECT_EQ(xmas.GetCalendarDayState(9), Xmas23CalDayState::Claimed) << "kept over a restart";
        EXPECT_EQ(xmas.GetCalendarDayState(10), Xmas23CalDayState::Claimed);
    }
}

}  // namespace
