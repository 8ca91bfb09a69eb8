/*
 * Exercises the lobby's calendar section with the real services behind it: which day it selects,
 * when a play costs an advertisement, how the monthly pass is sold and how chests are handed out.
 * Each test prepares the configuration and the behaviour of the store or the advertisements first,
 * then boots the lobby, records wins through the service, opens the section and reads the window's
 * widgets. A manual clock sets today's date, and a subscription to the gameplay signal notes
 * launches while keeping the game in the lobby. The last tests draw the section off-screen and
 * compare pictures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LobbyFixture.h"
#include "analytics/AnalyticService.h"
#include "app/CurrencyService.h"
#include "app/DailyChallengeService.h"
#include "app/GameDataHolder.h"
#include "app/GameState.h"
#include "app/LocalReposService.h"
#include "app/RuntimeData.h"
#include "app/signals/LoadGameplaySignal.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/challenges/CalendarItemNew.h"
#include "foundation/assets/FillObject.h"
#include "features/challenges/CalendarWindow.h"
#include "features/challenges/DailyChallengeMonthProgress.h"
#include "features/challenges/DailyChallengePlayButton.h"
#include "features/challenges/GenericRewardWindow.h"
#include "features/challenges/PendingDailyPass.h"
#include "features/challenges/ProgressMilestone.h"
#include "features/challenges/StaticCalendarLocalizer.h"
#include "foundation/config/Profile.h"
#include "foundation/localisation/CultureInfo.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/AdInfoWindow.h"
#include "game/manager/RootFixture.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/LiveOpsWindow.h"
#include "liveops/BaseOfferPopup.h"
#include "liveops/OfferPopupService.h"
#include "lobby/CalendarSectionHandler.h"
#include "lobby/SettingsHandler.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/ads/AdMediation.h"
#include "support/FileText.h"
#include "support/OfferFixture.h"
#include "support/ScreenShot.h"

using namespace kinloom;
using engine::DateTime;

namespace {

DateTime D(int y, int m, int d) { return DateTime(y, m, d); }

// The lobby's calendar on a clock of the test's, with chests at 3, 10 and 27 wins and a pass offer whose
// product is the shipped monthly pass.
class CalendarSectionTest : public lobbytest::LobbyTest {
protected:
    // Everything here happens before Boot, so a test can still change or remove the configuration
    // file before the game reads it.
    CalendarSectionTest() {
        engine::Clock::SetGame(&clock);
        Today(2025, 3, 15);
        testsupport::WriteOfferConfig(dir / "game_config.json", {"DailyPass"});
        auto doc = nlohmann::ordered_json::parse(testsupport::ReadFile(dir / "game_config.json"));
        auto& m = doc["models"];
        const int milestones[] = {3, 10, 27};
        // Bounded by both lists: at most three entries are changed, and a shorter reward list is
        // left at its own length.
        for (size_t i = 0; i < m["MilestoneReward"].size() && i < 3; ++i) m["MilestoneReward"][i]["Milestone"] = milestones[i];
        m["MyStoreItem"].push_back({{"id", "si_pass"}, {"Name", "Pass"}, {"Price", {{"Type", 0}, {"ProductId", "kinloom.daily_pass"}}}});
        // The offer gets its price through this link: offer tlo_DailyPass, store item si_pass,
        // product kinloom.daily_pass.
        for (auto& offer : m["OfferTLO"])
            if (offer["id"] == "tlo_DailyPass") offer["StoreItem"] = "si_pass";
        testsupport::WriteFile(dir / "game_config.json", doc.dump());
        subscriptions.push_back(bus().Subscribe<LoadGameplaySignal>([this](const LoadGameplaySignal& s) {
            // The date is copied before the state is dropped on the next line. A signal without a
            // state still adds an entry, an empty one, so the size of the list counts launches.
            launched.push_back(Holder().State ? Holder().State->DailyChallengeDate : std::nullopt);
            Holder().State.reset();  // stays in the lobby
        }));
    }
    void TearDown() override {
        // The base tears the game down while the test's clock is still installed. The global
        // pointer is cleared afterwards, because the clock is a member and dies with the fixture.
        LobbyTest::TearDown();
        engine::Clock::SetGame(nullptr);
    }
    void Boot() {
        engine::Clock::SetGame(&clock);
        BootTo(3);
        // The recorder joins after the boot, so Count sees only events sent from here on.
        Lobby()->Resolve<AnalyticService>().AddClient(&analytics);
    }
    // Local noon of that day.
    void Today(int y, int m, int d) { clock.Set(DateTime(y, m, d, 12, 0, 0, 0, engine::DateTimeKind::Local).ToUniversalTime()); }
    void Open() {
        Ask(Type::Calendar);
        Step(3);
    }
    // Both ends are included: Win(2025, 2, 27, 28) records two wins.
    void Win(int y, int m, int from, int to) {
        for (int d = from; d <= to; ++d) Service().RecordWin(D(y, m, d));
    }
    // The lookups below go to the running game, so the tests use them after Boot. The calendar's
    // handler comes from the lobby's container, the other services from the global one.
    DailyChallengeService& Service() { return Global().Resolve<DailyChallengeService>(); }
    CalendarSectionHandler& Handler() { return Lobby()->Resolve<CalendarSectionHandler>(); }
    CalendarWindow& Window() { return *Root().CalendarWindow().Get(); }
    GameDataHolder& Holder() { return Global().Resolve<GameDataHolder>(); }
    CurrencyService& Wallet() { return Global().Resolve<CurrencyService>(); }
    // Empty when no cell is selected, so a test can compare with a date or with nullopt directly
    // and never reads a date that belongs to no selection.
    std::optional<DateTime> Selected() {
        return Window().SelectedItem() ? std::optional<DateTime>(Window().SelectedDate()) : std::nullopt;
    }
    bool AdMark() { return Window()._playButton->IsAdsGOActive(); }
    bool PlayShown() { return Window()._playButton->GetSceneObject().IsActiveSelf(); }
    // Each comparison adds 1 or 0, so the sum is the number of events with that name.
    int Count(const std::string& name) {
        int n = 0;
        for (const auto& e : analytics.events) n += e.name == name;
        return n;
    }
    // Null until the window is open, which lets a test wait on it with StepUntil.
    GenericRewardWindow* Reward() { return Root().GenericReward()->IsOpen() ? Root().GenericReward()->Get() : nullptr; }
    // The stored count of earlier days paid for with an advertisement; a player without the key
    // counts as 0.
    int Bought() { return engine::Prefs::Current().GetInt("daily_bought", 0); }

    engine::ManualClock clock;
    RecordingClient analytics;
    // One entry for each gameplay signal, holding the challenge date the game was about to start.
    std::vector<std::optional<DateTime>> launched;
    // Declared after the list its callback writes to, so it is destroyed before that list.
    std::vector<engine::Subscription> subscriptions;
};

// Each row a month of its own, so the rows do not see each other's wins.
TEST_F(CalendarSectionTest, OpeningSelectsTheDayToPlayNextAndMarksWhatCostsAnAdvertisement) {
    Boot();
    struct Case {
        const char* what;
        DateTime today;
        std::function<void()> setup;
        DateTime selected;
        bool adMark;
    };
    // In April the 14th and 15th are won, so the choice falls back to the 13th, which costs an
    // advertisement. In May the pass is owned and only the 31st is won, so the 30th is chosen
    // although today is the 10th, and it is free.
    const Case cases[] = {
        {"today, not won: today, free", D(2025, 3, 15), [] {}, D(2025, 3, 15), false},
        {"today won: the latest unwon earlier day", D(2025, 4, 15), [this] { Win(2025, 4, 14, 15); }, D(2025, 4, 13), true},
        {"with the pass: the month's latest unwon day, later days too", D(2025, 5, 10),
         [this] {
             Service().SetHasPass(5, 2025, true);
             Win(2025, 5, 31, 31);
         },
         D(2025, 5, 30), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The clock moves before the setup and the opening, since the selection depends on what
        // today is.
        Today(c.today.Year(), c.today.Month(), c.today.Day());
        c.setup();
        Open();
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_TRUE(PlayShown());
        EXPECT_EQ(AdMark(), c.adMark);
        EXPECT_EQ(Window()._monthText->GetText(), c.today.ToString("MMMM"));
        // Leaves the section, so that the next row's Open is a new opening that selects again.
        Ask(Type::Play);
        Step(3);
    }
    // The pass makes every date of its month free; without it only today is.
    for (int day : {1, 10, 31}) EXPECT_TRUE(Service().IsFreePlay(D(2025, 5, day))) << day;
    // The clock still stands on 10 May, so 13 April is not today, and no pass was given for April.
    EXPECT_FALSE(Service().IsFreePlay(D(2025, 4, 13)));
    // A won cell shows won, a later one locked.
    Today(2025, 4, 15);
    // The April wins of the second row are still recorded: the 14th is won, the 16th lies after
    // today, and the 13th is again the day to play.
    Open();
    EXPECT_EQ(Window().GetDateItem(14)->ViewState(), DailyChallengeCalItemState::Won);
    EXPECT_EQ(Window().GetDateItem(16)->ViewState(), DailyChallengeCalItemState::Locked);
    EXPECT_EQ(Window().GetDateItem(13)->ViewState(), DailyChallengeCalItemState::Selected);
}

TEST_F(CalendarSectionTest, MonthsGoBackFiveAndEarlierMonthsSelectTheirLatestUnwonDay) {
    Boot();
    Today(2025, 3, 15);
    // February 2025 has 28 days, so winning the 27th and 28th leaves the 26th as the latest unwon
    // one.
    Win(2025, 2, 27, 28);
    Win(2025, 1, 1, 31);
    Open();
    EXPECT_TRUE(Window()._prevButton->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(Window()._nextButton->GetSceneObject().IsActiveSelf()) << "the current month";
    Window()._prevButton->Press();
    EXPECT_EQ(Window().ShownMonth(), 2);
    EXPECT_EQ(Selected(), D(2025, 2, 26)) << "the latest unwon day up to the month's end";
    EXPECT_TRUE(AdMark());
    EXPECT_TRUE(Window()._nextButton->GetSceneObject().IsActiveSelf());
    // A wholly won month recommends the latest playable date overall, which lies in another month: the
    // calendar then selects nothing rather than that day number in the month it shows.
    Window()._prevButton->Press();
    EXPECT_EQ(Window().ShownMonth(), 1);
    EXPECT_EQ(Handler().GetRecommendedPlayDate(), Service().GetLatestPlayDate());
    EXPECT_EQ(Handler().GetRecommendedPlayDate(), D(2025, 3, 15));
    EXPECT_EQ(Selected(), std::nullopt);
    EXPECT_FALSE(PlayShown());
    // From January three presses lead through December and November to October 2024, five months
    // before March, where the button disappears.
    for (int i = 0; i < 3; ++i) Window()._prevButton->Press();
    EXPECT_EQ(Window().ShownMonth(), 10);
    EXPECT_EQ(Window().ShownYear(), 2024);
    EXPECT_FALSE(Window()._prevButton->GetSceneObject().IsActiveSelf()) << "five months back";
    // After a daily-challenge win the section opens on that win's month.
    Service().RecordWin(D(2024, 12, 5));
    // This date makes the next opening show December 2024 instead of the current month. Only the
    // 5th is won there, so the latest unwon day is the 31st.
    Service().SetAnimWonDate(D(2024, 12, 5));
    Ask(Type::Play);
    Step(3);
    Open();
    EXPECT_EQ(Window().ShownMonth(), 12);
    EXPECT_EQ(Selected(), D(2024, 12, 31));
    Service().ClearAnimWonDate();
}

// A launch leaves for the gameplay scene, so each test launches last.
TEST_F(CalendarSectionTest, TodayPlaysFreeWhileAnEarlierDayWithoutAnAdvertisementReadyOpensTheInformation) {
    // No advertisement ever becomes ready, which separates the free day from the one that needs a
    // paid start.
    Behave("ads", {{"fill", "none"}});
    Boot();
    Open();
    ASSERT_EQ(Selected(), D(2025, 3, 15));
    // An earlier day with no advertisement ready: the information window, nothing launched or counted.
    Window().GetDateItem(10)->_dateButton->Press();
    ASSERT_EQ(Selected(), D(2025, 3, 10));
    EXPECT_TRUE(AdMark());
    EXPECT_EQ(Window().GetDateItem(15)->ViewState(), DailyChallengeCalItemState::Unlocked) << "no longer selected";
    Window()._playButton->_button->Press();
    ASSERT_TRUE(StepUntil([&] { return Root().AdInfoWindow()->IsOpen(); }, 60));
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(Bought(), 0);
    EXPECT_EQ(Count("DailyChallengePlayPrev"), 0);

    // Back on today, which is free, so the missing advertisement no longer matters.
    Window().GetDateItem(15)->_dateButton->Press();
    EXPECT_FALSE(AdMark());
    Window()._playButton->_button->Press();
    // Checked without stepping a frame: a free play sends its signal during the press itself.
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], D(2025, 3, 15));
    EXPECT_TRUE(Service().GetMonthProgress(3, 2025).IsPlayed(D(2025, 3, 15))) << "the play is recorded";
}

TEST_F(CalendarSectionTest, AnEarlierDayPlaysAfterTheAdvertisementPaysOutAndIsCounted) {
    // The first advertisement is closed early and pays nothing, the second pays out. Both come
    // from one script, so the order of the two watch calls matters.
    Behave("ads", {{"fill", "always"}, {"duration_s", 0}, {"show", {{"script", {"closed_early", "ok"}}}}});
    Boot();
    Open();
    // Without this wait the press could find no advertisement ready and open the information
    // window instead of showing one.
    ASSERT_TRUE(StepUntil([] { return sdk::ads::AdLayer::Current().IsRewardedReady(); }));
    std::vector<std::string> placements;
    engine::Subscription shown = sdk::ads::AdMediation::Current().Rewarded.OnDisplayed.Subscribe(
        [&](const std::string&, const sdk::ads::AdInfo& info) { placements.push_back(info.Placement); });
    Window().GetDateItem(10)->_dateButton->Press();
    // Presses play, then waits until nothing is showing and another advertisement is ready, so the
    // second call starts under the same conditions as the first.
    const auto watch = [&] {
        Window()._playButton->_button->Press();
        return StepUntil([] { return !sdk::ads::AdMediation::Current().IsShowing() && sdk::ads::AdLayer::Current().IsRewardedReady(); });
    };
    ASSERT_TRUE(watch());
    EXPECT_TRUE(launched.empty()) << "closed early";
    EXPECT_EQ(Bought(), 0);
    ASSERT_TRUE(watch());
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], D(2025, 3, 10));
    EXPECT_EQ(Count("DailyChallengePlayPrev"), 1);
    EXPECT_EQ(Bought(), 1);
    auto& liveOps = LiveOpsSystem::Get<LiveOpsService>();
    // The live-ops profile may not be ready in this run; its counter is compared only when it is.
    if (liveOps.IsProfileReady()) {
        EXPECT_EQ(liveOps.Profile->Activity().DailyChallengeBought(), 1);
    }
    // The placement is noted on display, not on reward, so the show that was closed early appears
    // as well.
    EXPECT_EQ(placements, (std::vector<std::string>{"play_prev_daily_challenge", "play_prev_daily_challenge"}));
}

TEST_F(CalendarSectionTest, WithTheGateOnTodaysSecondStartNeedsAnAdvertisement) {
    // The lambda runs at once and returns the edited text, so the file is read completely before
    // it is written again. This must come before Boot.
    testsupport::WriteFile(dir / "game_config.json", [&] {
        auto doc = nlohmann::ordered_json::parse(testsupport::ReadFile(dir / "game_config.json"));
        doc["models"]["General"][0]["RVGateCalendarAfterPlay"] = true;
        return doc.dump();
    }());
    Behave("ads", {{"fill", "none"}});
    Boot();
    Open();
    EXPECT_FALSE(AdMark()) << "not started yet";
    Service().RecordPlay(D(2025, 3, 15));  // as its first start records it
    // The section is left and opened again, so the mark is worked out anew with the recorded play.
    Ask(Type::Play);
    Step(3);
    Open();
    EXPECT_EQ(Selected(), D(2025, 3, 15));
    // The day is still today and still unwon; having been started once is what makes it cost an
    // advertisement.
    EXPECT_TRUE(AdMark()) << "started once";
    Window()._playButton->_button->Press();
    ASSERT_TRUE(StepUntil([&] { return Root().AdInfoWindow()->IsOpen(); }, 60));
    EXPECT_TRUE(launched.empty());
}

// The header's language switch can happen while the month is shown: its name follows, as the play label does.
TEST_F(CalendarSectionTest, TheMonthShownTakesTheNewLanguage) {
    Boot();
    Open();
    ASSERT_EQ(Window()._monthText->GetText(), "March");
    Lobby()->Resolve<SettingsHandler>().OnLanguagePopupSelectLanguage(Language::French);
    Step(30);
    const CultureInfo french = CultureInfo::For(Language::French);
    // The expected name comes from the same French culture data, so the test does not spell it out
    // itself.
    EXPECT_EQ(Window()._monthText->GetText(), D(2025, 3, 1).ToString("MMMM", french.DateNames()));
    // If the culture data gave English names, the check above would pass with an unchanged label;
    // this one would not.
    EXPECT_NE(Window()._monthText->GetText(), "March");
}

TEST_F(CalendarSectionTest, ADateWithoutALevelFailsItsLaunchAndLeavesTheSection) {
    Boot();
    Open();
    // Emptied only after the section has opened, so the day is already selected and the launch is
    // the step that finds no level.
    Global().Resolve<LocalReposService>()._dailyChallengeLevels.clear();
    // Capturing starts before the press, so the launcher's message falls inside it.
    engine::LogCapture log;
    Window()._playButton->_button->Press();
    Step(3);
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(log.Contains("NoChallengeLevel")) << "the launcher says why";
    EXPECT_EQ(Selected(), D(2025, 3, 15));
    EXPECT_TRUE(PlayShown());
}

TEST_F(CalendarSectionTest, ThePassIsOfferedForTheMonthShownOnlyWhileItCanBeBought) {
    Boot();
    // The pass becomes buyable only after the store has answered, which takes some frames.
    ASSERT_TRUE(StepUntil([&] { return Service().IsIAPPassBuyable(D(2025, 3, 1)); }, 300)) << "the store is ready";
    auto& offers = LiveOpsSystem::Get<OfferPopupService>();
    // A wholly won month and a month whose pass is owned: nothing.
    Win(2025, 2, 1, 28);
    Service().SetHasPass(1, 2025, true);
    Open();
    for (int back : {1, 2}) {
        Window()._prevButton->Press();
        EXPECT_FALSE(Window()._iapPassButton->GetSceneObject().IsActiveSelf()) << back;
        // The button is hidden, so the handler is called directly: it has to refuse by itself,
        // leaving no month marked as being bought and no popup.
        Handler().OpenIapPass();
        Step(3);
        EXPECT_EQ(RuntimeData::BuyingPassMonth(), std::nullopt) << back;
        EXPECT_FALSE(offers.IsPopupVisible()) << back;
    }
    // Two presses undo the two steps back, from January to March, where the pass is for sale
    // again.
    Window()._nextButton->Press();
    Window()._nextButton->Press();
    ASSERT_TRUE(Window()._iapPassButton->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(Window()._iapPassPriceText->GetText(), "€2.99");
    Window()._iapPassButton->Press();
    ASSERT_TRUE(StepUntil([&] { return offers.IsPopupVisible(); }, 60)) << "the DailyPass offers show";
    EXPECT_EQ(RuntimeData::BuyingPassMonth(), D(2025, 3, 1));
    auto pending = PendingDailyPass::Read();
    ASSERT_TRUE(pending.has_value()) << "the purchase's month outlives the run";
    // The month is packed as year times 100 plus month: 2025 * 100 + 3 = 202503.
    EXPECT_EQ(pending->MonthYear, 202503);
    EXPECT_EQ(pending->ProductId, "kinloom.daily_pass");
}

// Without a configuration of the test's: the shipped one sells the monthly pass and sets the chests at 5, 12, 20.
TEST_F(CalendarSectionTest, TheShippedConfigurationOffersTheMonthlyPass) {
    // The fixture's constructor wrote this file; removing it before Boot makes the game fall back
    // to the shipped configuration.
    std::filesystem::remove(dir / "game_config.json");
    Boot();
    ASSERT_TRUE(StepUntil([&] { return Service().IsIAPPassBuyable(D(2025, 3, 1)); }, 300)) << "the store is ready";
    EXPECT_EQ(Service().GetActiveProductId(), "kinloom.daily_pass");
    // These differ from the fixture's 3, 10 and 27, so they also show that the test's own file is
    // out of play.
    EXPECT_EQ(Service().GetAllMilestones(), (std::vector<int>{5, 12, 20}));
    Open();
    ASSERT_TRUE(Window()._iapPassButton->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(Window()._iapPassPriceText->GetText(), "€2.99");
    Window()._iapPassButton->Press();
    auto& offers = LiveOpsSystem::Get<OfferPopupService>();
    ASSERT_TRUE(StepUntil([&] { return offers.IsPopupVisible(); }, 60)) << "the DailyPass offer shows";
    EXPECT_EQ(RuntimeData::BuyingPassMonth(), D(2025, 3, 1));
    // The month being bought is held statically and outlives the fixture, so it is cleared for the
    // tests that run after this one in the same process.
    RuntimeData::SetBuyingPassMonth(std::nullopt);
}

// The offer sells the pass through the store; once bought every day of the month shown plays, the days after
// today included, and the offer closes. A cancelled purchase leaves the month locked and the offer open.
TEST_F(CalendarSectionTest, ThePassBoughtFromItsOfferUnlocksEveryDayOfTheMonthShown) {
    std::filesystem::remove(dir / "game_config.json");
    // The first purchase is cancelled and the second goes through, in the order the two halves of
    // the test need.
    Behave("store", {{"purchase", {{"script", {"cancel", "buy"}}}}});
    Boot();
    ASSERT_TRUE(StepUntil([&] { return Service().IsIAPPassBuyable(D(2025, 3, 1)); }, 300)) << "the store is ready";
    Open();
    // Counts the visible cells in the given state. Empty references and hidden cells are left out,
    // so only days of the month shown are counted.
    auto days = [&](DailyChallengeCalItemState state) {
        int n = 0;
        for (const auto& item : Window()._dateItems)
            n += item.Get() && item->GetSceneObject().IsActiveSelf() && item->ViewState() == state;
        return n;
    };
    ASSERT_EQ(days(DailyChallengeCalItemState::Locked), 16) << "16 to 31 March";
    auto& offers = LiveOpsSystem::Get<OfferPopupService>();
    // The session's offers first.
    while (StepUntil([&] { return offers.IsPopupVisible(); }, 30)) offers.DestroyCurrentPopup();
    Window()._iapPassButton->Press();
    ASSERT_TRUE(StepUntil([&] { return offers.IsPopupVisible(); }, 60));
    engine::SceneObject& popup = offers.CurrentPopup()->GetSceneObject();
    auto* month = engine::ui::FindInView<engine::ui::Text>(popup, "PassMonth");
    ASSERT_NE(month, nullptr);
    // The label is read after a few frames, so text written over it once the popup has appeared
    // would be noticed.
    Step(5);
    EXPECT_EQ(month->GetText(), "Unlocks all March daily challenges") << "also after the label's first frame";
    auto* buy = engine::ui::FindInView<engine::ui::Button>(popup, "Panel/Slot/Button");
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(engine::ui::FindInView<engine::ui::Text>(popup, "Panel/Slot/Button/Price/PriceText")->GetText(), "€2.99");

    engine::LogCapture log;
    buy->Press();
    // Gives the store time to answer; a cancelled purchase changes nothing that could be waited
    // for.
    Step(60);
    EXPECT_TRUE(offers.IsPopupVisible()) << "cancelled: the offer stays";
    EXPECT_FALSE(Service().IsIAPPassBought(D(2025, 3, 1)));
    EXPECT_EQ(days(DailyChallengeCalItemState::Locked), 16);

    buy->Press();
    buy->Press();  // a second tap while the store answers buys nothing more
    ASSERT_TRUE(StepUntil([&] { return Service().IsIAPPassBought(D(2025, 3, 1)); }, 120)) << "bought";
    Step(10);
    EXPECT_FALSE(offers.IsPopupVisible());
    // The 16 cells from before are unlocked in the window that is already open, without leaving
    // the section.
    EXPECT_EQ(days(DailyChallengeCalItemState::Locked), 0);
    EXPECT_FALSE(Window()._iapPassButton->GetSceneObject().IsActiveSelf()) << "nothing more to buy";
    EXPECT_TRUE(Service().IsFreePlay(D(2025, 3, 31)));
    EXPECT_FALSE(Service().IsIAPPassBought(D(2025, 4, 1))) << "the pass of the month bought for only";
    // The note of the purchase's month is removed once the pass has been granted.
    EXPECT_FALSE(PendingDailyPass::Read().has_value());
    RuntimeData::SetBuyingPassMonth(std::nullopt);
}

// The pass offer's month labels name the month being bought, in the player's language.
TEST_F(CalendarSectionTest, ThePassOffersLabelsNameTheMonthBeingBought) {
    Boot();
    auto& offer = engine::SceneObject::CreateUI("PassOffer");
    // The object is inactive while it is put together, so the localizer first becomes active when
    // its label list is complete.
    offer.SetActive(false);
    auto& text = engine::SceneObject::CreateUI("Title", &offer).AddComponent<engine::ui::Text>();
    text.SetText("{0} PASS");
    auto& month = offer.AddComponent<StaticCalendarLocalizer>();
    // The text holds the pattern when the localizable is attached and plain words afterwards, so
    // the checks can tell a filled-in month from an untouched label.
    month.tmpLocalizables.push_back(&TextLocalizable::Attach(text, "daily_pass_offer.title"));
    text.SetText("Monthly pass");
    RuntimeData::SetBuyingPassMonth(std::nullopt);
    offer.SetActive(true);
    EXPECT_EQ(text.GetText(), "Monthly pass") << "no month being bought: the label stays";
    // The label is filled in on activation, so each change of month or language below happens
    // while the offer is hidden and shows when it is activated again.
    offer.SetActive(false);
    RuntimeData::SetBuyingPassMonth(D(2025, 3, 1));
    offer.SetActive(true);
    EXPECT_EQ(text.GetText(), "March PASS");
    offer.SetActive(false);
    Lobby()->Resolve<SettingsHandler>().OnLanguagePopupSelectLanguage(Language::French);
    Step(30);
    offer.SetActive(true);
    EXPECT_EQ(text.GetText(), "mars PASS");
    RuntimeData::SetBuyingPassMonth(std::nullopt);
}

TEST_F(CalendarSectionTest, WithTheStoreNotReadyThePassCannotBeBought) {
    // The store's start fails, so no product ever becomes available, although the configuration
    // does sell the pass.
    Behave("store", {{"init", {{"fail", true}}}});
    Boot();
    // Time for the store to have become ready if it could, so that the checks do not pass merely
    // by being early.
    Step(60);
    Open();
    EXPECT_FALSE(Service().IsIAPPassBuyable(D(2025, 3, 1)));
    EXPECT_FALSE(Window()._iapPassButton->GetSceneObject().IsActiveSelf());
    // Called past the hidden button, to show that the handler checks the store itself.
    Handler().OpenIapPass();
    Step(3);
    EXPECT_EQ(RuntimeData::BuyingPassMonth(), std::nullopt);
}

// The chest of the first reached milestone, once, even when the section is asked for twice while the window
// is made; the next reached chest waits for the next opening.
TEST_F(CalendarSectionTest, AReachedChestIsHandedOutOncePerOpeningInMilestoneOrder) {
    Boot();
    // Ten wins reach the chests at 3 and 10 but not the one at 27, so two are due at the same
    // time.
    Win(2025, 3, 1, 10);
    const int coins = Wallet().HardCurrency();
    Ask(Type::Calendar);
    Ask(Type::Calendar);  // a double tap
    ASSERT_TRUE(StepUntil([&] { return Reward() != nullptr; }, 60));
    // A copy, because the rewards are still needed after the window has moved on.
    const std::vector<SimpleGameItem> rewards = Reward()->Rewards();
    ASSERT_FALSE(rewards.empty());
    int chestCoins = 0;
    // Only coins change the balance compared below; rewards of other kinds add 0 to the sum.
    for (const auto& r : rewards) chestCoins += r.Type == GameItemType::Coin ? r.Count : 0;
    ASSERT_TRUE(StepUntil([&] { return Count("ClaimDailyChallengeChest") > 0; }, 120)) << "claimed once the window has shown";
    EXPECT_EQ(Wallet().HardCurrency(), coins + chestCoins);
    const auto& claim = analytics.Last("ClaimDailyChallengeChest")->params;
    // Chests are numbered from 0, so this is the one at 3 wins.
    EXPECT_EQ(claim["chestIndex"], 0);
    EXPECT_EQ(claim["chestMonth"], 3);
    EXPECT_EQ(claim["chestYear"], 2025);
    EXPECT_TRUE(Service().GetMonthProgress(3, 2025).IsChestClaimed(0));
    EXPECT_NE(testsupport::ReadFile(dir / "DailyChallenge.dat").find("true"), std::string::npos) << "saved";
    EXPECT_FALSE(Service().CanClaimChest(D(2025, 3, 1), 0));
    EXPECT_TRUE(Service().CanClaimChest(D(2025, 3, 1), 1)) << "the second waits";
    Reward()->continueButton->Press();
    // The claim goes on after the button is pressed; the window's state is checked only when it
    // has ended.
    ASSERT_TRUE(StepUntil([&] { return !Handler().ClaimRunning(); }, 120));
    // Still one after the double request and the closed window: neither handed out the second
    // chest.
    EXPECT_EQ(Count("ClaimDailyChallengeChest"), 1);
    EXPECT_EQ(Selected(), D(2025, 3, 15)) << "the month shown again, its day selected";
    EXPECT_EQ(Window()._countText->GetText(), "10/27");

    Ask(Type::Play);
    Step(3);
    // Leaving and opening again is what releases the chest at 10 wins, without any further win.
    Open();
    ASSERT_TRUE(StepUntil([&] { return Count("ClaimDailyChallengeChest") == 2; }, 180));
    EXPECT_EQ(analytics.Last("ClaimDailyChallengeChest")->params["chestIndex"], 1);
}

TEST_F(CalendarSectionTest, TheCrownBarCountsWinsAgainstTheLastChest) {
    Boot();
    Win(2025, 3, 1, 2);
    // The gap on the 3rd and 4th shows that wins are added up rather than counted as a streak: 2 +
    // 2 = 4.
    Win(2025, 3, 5, 6);
    Open();
    EXPECT_EQ(Window()._countText->GetText(), "4/27");
    const float width = Window().progressBarWidth;
    const int at[] = {3, 10, 27};
    for (int i = 0; i < 3; ++i) {
        ProgressMilestone& marker = *Window()._milestones[static_cast<size_t>(i)];
        EXPECT_EQ(marker.text->GetText(), std::to_string(at[i]));
        // Markers stand in proportion to the last chest: 3 wins at a ninth of the width, 27 at its
        // full width.
        EXPECT_FLOAT_EQ(marker.GetSceneObject().GetRectTransform()->GetAnchoredPosition().x, width * at[i] / 27.f);
    }
    // Four wins fill 4/27, about 0.148 of the bar.
    EXPECT_NEAR(Window().crownProgress->FillAmount(), 4 / 27.f, 1e-5);
}

}  // namespace

namespace {

// Off-screen, every text drawn: the month with won days, crowns against the chests, the pass price and the
// play button; then the reward window with a reached chest's rewards.
TEST_F(CalendarSectionTest, TheCalendarAndAChestOffScreen) {
    // The drawing backend is exchanged before Boot, so the whole lobby is built and drawn at 720
    // by 1280.
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    Boot();
    ASSERT_TRUE(StepUntil([&] { return Service().IsIAPPassBuyable(D(2025, 3, 1)); }, 300));
    // Two wins stay below the first chest at 3, so no reward window covers the calendar in the
    // first picture.
    Win(2025, 3, 3, 4);
    Open();
    Step(60);
    EXPECT_EQ(Window()._iapPassPriceText->GetText(), "€2.99");
    EXPECT_TRUE(PlayShown());
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_calendar_section.png");
    Ask(Type::Play);
    Step(40);  // the footer's switch ends
    // The third win reaches that chest, and the next opening hands it out.
    Win(2025, 3, 7, 7);
    Open();
    ASSERT_TRUE(StepUntil([&] { return Count("ClaimDailyChallengeChest") > 0; }, 180));
    // The claim is counted when the window has shown; another second lets it settle for the
    // picture.
    Step(60);
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_calendar_chest.png");
}

// February 2026 starts on a Sunday and fills four rows; the pass offer over it.
TEST_F(CalendarSectionTest, FebruaryAndThePassOfferOffScreenInEnglishAndKorean) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    Today(2026, 2, 4);  // before the yearly calendar event
    Boot();
    ASSERT_TRUE(StepUntil([&] { return Service().IsIAPPassBuyable(D(2026, 2, 1)); }, 300));
    // Two separate wins put won cells around an unwon one and stay below the first chest at 3, so
    // no reward window gets in the way.
    Win(2026, 2, 1, 1);
    Win(2026, 2, 3, 3);
    auto& offers = LiveOpsSystem::Get<OfferPopupService>();
    Open();
    Step(60);
    // English comes first because the lobby starts in it; the switch to Korean then happens with
    // the calendar open.
    for (const auto& [language, suffix] : {std::pair{Language::English, "en"}, std::pair{Language::Korean, "ko"}}) {
        SCOPED_TRACE(suffix);
        if (language != Language::English) {
            Lobby()->Resolve<SettingsHandler>().OnLanguagePopupSelectLanguage(language);
            // The longer wait gives the texts time to change before the picture is taken.
            Step(120);
        }
        testsupport::ExpectShot(GetEngine(), dir, std::string("lobby_calendar_february_2026_") + suffix + ".png");
        Window()._iapPassButton->Press();
        ASSERT_TRUE(StepUntil([&] { return offers.IsPopupVisible(); }, 60));
        Step(60);
        testsupport::ExpectShot(GetEngine(), dir, std::string("lobby_pass_offer_") + suffix + ".png");
        // The offer is removed after each language, or it would cover the calendar in the next
        // picture.
        offers.DestroyCurrentPopup();
        Step(60);
    }
}

}  // namespace
