#include <gtest/gtest.h>

#include <optional>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticManager.h"
#include "app/FullLoadingView.h"
#include "app/HomePopupData.h"
#include "app/RuntimeData.h"
#include "engine/Application.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"
#include "features/race/GameRaceManager.h"
#include "features/seasonal/GameXmas23Manager.h"
#include "foundation/config/DataEditor.h"
#include "game/GameCurrencyManager.h"
#include "game/GameShopManager.h"
#include "game/manager/RootFixture.h"
#include "game/progress/GameProgressManager.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/BaseOfferPopup.h"
#include "liveops/OfferPopupService.h"
#include "platform/AdMediationManager.h"
#include "platform/AppOpenAdManager.h"
#include "platform/BannerAdManager.h"
#include "platform/IAPManager.h"
#include "platform/IntAdManager.h"
#include "platform/RVAdManager.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/core/EventLog.h"
#include "sdk/core/PlatformSettings.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "foundation/PopupShots.h"

using namespace kinloom;
using sdk::ads::AdLayer;
using sdk::ads::AdMediation;

namespace {

// Passed as the placement of resume shows, and also the key under which the app-open manager keeps
// its cooldown, so both uses must have the same text.
constexpr const char* kResume = "app_open_resume";

// The game manager with S2's ad stand-ins (settings by sdk.json), a device clock that stands still unless the
// test moves it, and offers at both interstitial placements.
class AdGatesTest : public RootTest {
protected:
    // The body runs after the members are built, so the address of clock is already valid here.
    // The document is written now so that a test can still replace it before the game starts.
    AdGatesTest() {
        engine::Clock::SetGame(&clock);
        WriteDocument([](engine::Json&) {});
    }
    // The engine keeps a pointer to the member clock, so it has to be taken back before that
    // member is destroyed.
    ~AdGatesTest() override { engine::Clock::SetGame(nullptr); }

    // The shipped configuration with one popup offer at "BeforeInterstitial" and "AfterInterstitial".
    void WriteDocument(const std::function<void(engine::Json& doc)>& change) {
        // Each call begins again from the shipped file, so a second call replaces the first one's
        // changes and does not add to them.
        engine::Json doc = engine::Json::parse(testsupport::ReadFile(std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json"));
        auto& m = doc["models"];
        // The store item, popup and offer lists are replaced whole, which leaves tlo_ad as the one
        // offer in the document. The ids form a chain: placement, event, offer, then store item
        // and popup.
        m["MyStoreItem"] = engine::Json::parse(
            R"([{"id": "si_pack", "Name": "Pack", "Price": {"Type": 1, "Items": [{"ItemId": "item_coins", "Count": 50}]},
                 "Reward": [{"ItemId": "item_hammers", "Count": 5}]}])");
        m["TLOPopupUI"] = engine::Json::parse(R"([{"id": "popup_ui", "Name": "Popup", "Asset": "TLOPopup"}])");
        m["OfferTLO"] = engine::Json::parse(R"([{"id": "tlo_ad", "Name": "Around ads", "StoreItem": "si_pack", "PopupUI": "popup_ui", "Priority": 1}])");
        // Appended, not assigned, so the shipped live events stay in place.
        m["LiveGameEvent"].push_back(engine::Json::parse(R"({"id": "ev_ads", "Name": "Ads", "StartTime": 1600000000, "Offers": ["tlo_ad"]})"));
        // Both placements point at the same event, so the same offer can come up before and after
        // an interstitial. Frequency and SessionLimit are 0 and the tests expect a before-offer at
        // each try in a row.
        m["PopupEventPlacement"] = engine::Json::parse(
            R"([{"id": "pl_before", "PlacementName": "BeforeInterstitial", "Events": ["ev_ads"], "Frequency": 0, "MaxPopups": 1, "SessionLimit": 0},
                {"id": "pl_after", "PlacementName": "AfterInterstitial", "Events": ["ev_ads"], "Frequency": 0, "MaxPopups": 1, "SessionLimit": 0}])");
        m["OfferPopupSettings"][0]["EventPlacements"] = {"pl_before", "pl_after"};
        // Runs last, so a test's edit wins over the fixture's own entries.
        change(doc);
        testsupport::WriteFile(dir / "game_config.json", doc.dump());
    }
    // Replaces the whole file of remote values. The game notices nothing until its next fetch, so
    // call this before the start or follow it with FetchRemoteConfigs.
    static void Remote(const engine::Json& values) { testsupport::WriteFile(engine::DataFolder::Path() / sdk::RemoteConfig::kFileName, values.dump()); }

    // Started with ads of that fill, the mediation SDK up and, when ads fill, an interstitial and an
    // app-open ad loaded. `show` scripts the outcomes of the shows.
    GameManager& Ready(const std::string& fill = "always", std::vector<std::string> show = {}) {
        // With a duration of 0 a shown ad ends by itself within the next frames, so tests can wait
        // for its end without calling CloseAd.
        engine::Json ads{{"fill", fill}, {"duration_s", 0}};
        if (!show.empty()) ads["show"] = {{"script", show}};
        Behave("ads", ads);
        // Listening from the start, so the first fetch's reports are heard too.
        Root().AnalyticManager()->AddClient(&analytics);
        // Behaviour and listener are in place before this line because the start itself begins
        // loading ads and fetching the configuration.
        auto& gm = Started();
        // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and cannot be
        // used in a function that returns a reference.
        EXPECT_TRUE(StepUntil([&] { return gm.MediationManager()->IsInitialized(); }));
        // With any other fill the ads may never load, and waiting for them would only run into the
        // step limit.
        if (fill == "always") {
            EXPECT_TRUE(StepUntil([&] { return AdsLoaded(gm); }));
        }
        return gm;
    }
    static bool AdsLoaded(GameManager& gm) {
        // Asks the ad layer for the first two formats and the game's own manager for the app-open
        // ad. It does not ask the interstitial manager of the chosen waterfall mode, so a test
        // that switches modes has to wait for that one too.
        return AdLayer::Current().IsInterstitialReady() && AdLayer::Current().IsRewardedReady() && gm.AppOpenAdManager()->IsReady();
    }
    static OfferPopupService& Popups() { return LiveOpsSystem::Get<OfferPopupService>(); }
    // Tells whether there was a popup to close, so one call can both move the flow on and serve as
    // the check that an offer was up.
    static bool ClosePopup() {
        if (!Popups().CurrentPopup()) return false;
        Popups().DestroyCurrentPopup();
        return true;
    }
    int Count(const std::string& name) const {
        // Counts since the events were last cleared, so a test with several shows compares against
        // a count taken beforehand.
        return static_cast<int>(std::count_if(analytics.events.begin(), analytics.events.end(), [&](const AnalyticEvent& e) { return e.name == name; }));
    }
    static std::vector<engine::Json> Revenue() { return sdk::EventLog::Current().LinesOf("liveops.jsonl"); }
    // Runs no frame: routines already waiting go on only at the next Step.
    void Advance(double seconds) { clock.Advance(engine::TimeSpan::FromSeconds(seconds)); }
    void Focus(bool focus) { GetEngine().GetApplication().NotifyFocus(focus); }

    // Begins at the real time and then stays there, so an offset such as 89 or 90 seconds is exact
    // however long the test takes to run.
    engine::ManualClock clock{engine::Clock::System().UtcNow()};
    // Outlives a Restart along with its events, which is why tests that restart and then compare
    // absolute counts clear it first.
    RecordingClient analytics;
};

// --- gates -------------------------------------------------------------------------------------------------

TEST_F(AdGatesTest, IntAdShowableAsOneTable) {
    auto& gm = Ready();
    auto& general = *DataEditor::Economy::General;
    struct Case {
        const char* name;
        GameplayMode mode;
        // The level handed to IsIntAdShowable, while current is the level the progress manager
        // holds. Rows give them different values to show which one a mode looks at.
        int completed;
        int current;
        bool noAds, tempNoAds, defaultsOnly, cooldown, startCooldown;
        bool expected;
    };
    const GameplayMode D = GameplayMode::Default, C = GameplayMode::Challenge, S = GameplayMode::StoryClassic;
    // The start level is 6. Default mode looks at the level passed in: 6 passed with 1 current
    // shows, 5 passed with 9 current does not. The other modes look at the current level, so
    // Challenge with 9 passed and 5 current stays closed. The defaults-only switch lifts level and
    // cooldown for those modes, but not no-ads.
    const std::vector<Case> cases{
        {"default at the start level", D, 6, 1, false, false, false, false, false, true},
        {"default below it", D, 5, 9, false, false, false, false, false, false},
        {"no-ads", D, 9, 9, true, false, false, false, false, false},
        {"no-ads beats defaults only", C, 9, 9, true, false, true, false, false, false},
        {"cooldown", D, 9, 9, false, false, false, true, false, false},
        {"start cooldown", D, 9, 9, false, false, false, false, true, false},
        {"challenge tests the current level, not the one passed", C, 9, 5, false, false, false, false, false, false},
        {"story at a current level of 6", S, 1, 6, false, false, false, false, false, true},
        {"defaults only: in the cooldown", C, 1, 1, false, false, true, true, false, true},
        {"defaults only: below the start level", S, 1, 1, false, false, true, false, false, true},
        {"defaults only leaves Default mode alone", D, 1, 1, false, false, true, false, false, false},
        // Last: temporary no-ads runs on for a day.
        {"temporary no-ads", D, 9, 9, false, true, false, false, false, false},
        {"temporary no-ads beats defaults only", C, 9, 9, false, true, true, false, false, false},
    };
    IntAdManager& manager = *gm.IntAdManager();
    auto& prefs = engine::Prefs::Current();
    for (const Case& c : cases) {
        gm.ShopManager()->SetNoAds(c.noAds, false);
        // Temporary no-ads cannot be switched off again here, so its rows stand last, and the
        // check keeps the second of them from adding another day.
        if (c.tempNoAds && !gm.CurrencyManager()->IsTempNoAds()) gm.CurrencyManager()->AddTemporaryNoAdsDays(1);
        ASSERT_EQ(gm.CurrencyManager()->IsTempNoAds(), c.tempNoAds) << c.name;
        general.IntCDDefaultsOnly = c.defaultsOnly;
        gm.ProgressManager()->SetLevelNumber(c.current, false);
        Advance(1000);  // out of any earlier cooldown
        // Must follow the Advance above, or the 1000 seconds would outlast the cooldown that this
        // starts.
        if (c.cooldown) manager.RecordPlay();
        general.InterstitialStartHours = 24;
        // A first login 3600 seconds ago is one hour into the 24 start hours, so the gate is
        // closed. Rows without a start cooldown delete the key, so an earlier row's value cannot
        // leak into them.
        if (c.startCooldown) prefs.SetString(IntAdManager::kFirstLoginTimeKey, std::to_string(engine::DateTime::UtcNow().ToUnixSeconds() - 3600));
        else prefs.DeleteKey(IntAdManager::kFirstLoginTimeKey);
        EXPECT_EQ(gm.IsIntAdShowable(c.mode, c.completed), c.expected) << c.name;
    }
}

TEST_F(AdGatesTest, TheFirstLoginGateReadsItsPreferenceWarily) {
    auto& gm = Ready();
    IntAdManager& manager = *gm.IntAdManager();
    auto& prefs = engine::Prefs::Current();
    const int64_t now = engine::DateTime::UtcNow().ToUnixSeconds();
    struct Case {
        const char* name;
        // No value means the key is deleted, which is a different case from a key with unreadable
        // text.
        std::optional<std::string> firstLogin;
        int startHours;
        bool expected;
    };
    // Worked in seconds: 10 hours is 36000, inside the 86400 of 24 hours, so the cooldown holds;
    // 30 hours is 108000 and it is over. The last value still fits a signed 64-bit integer but is
    // no possible date, so parsing the number is not enough to accept it. A missing or unusable
    // value counts as no cooldown.
    for (const Case& c : std::vector<Case>{
             {"10 hours ago, 24 start hours", std::to_string(now - 10 * 3600), 24, true},
             {"30 hours ago", std::to_string(now - 30 * 3600), 24, false},
             {"no start hours", std::to_string(now - 10 * 3600), 0, false},
             {"no first login", std::nullopt, 24, false},
             {"not a number", std::string("yesterday"), 24, false},
             {"beyond any calendar", std::string("9000000000000000000"), 24, false},
         }) {
        DataEditor::Economy::General->InterstitialStartHours = c.startHours;
        if (c.firstLogin) prefs.SetString(IntAdManager::kFirstLoginTimeKey, *c.firstLogin);
        else prefs.DeleteKey(IntAdManager::kFirstLoginTimeKey);
        EXPECT_EQ(manager.IsStartCooldown(), c.expected) << c.name;
    }
}

TEST_F(AdGatesTest, AManagerThatIsNotReadyClosesTheGateExceptForDefaultsOnly) {
    auto& gm = Ready("none");
    // Far above the start level, so a closed gate in the next check can only come from the missing
    // ad.
    gm.ProgressManager()->SetLevelNumber(20, false);
    EXPECT_FALSE(gm.IsIntAdShowable(GameplayMode::Default, 20));
    // Outside Default mode this switch answers before readiness is asked, so the gate says yes
    // with nothing loaded. The flow below therefore has to cope with a show that cannot happen.
    DataEditor::Economy::General->IntCDDefaultsOnly = true;
    EXPECT_TRUE(gm.IsIntAdShowable(GameplayMode::Challenge, 20));
    // And the interstitial flow then shows nothing, but goes on.
    int finished = 0;
    gm.TryShowInterstitial("challenge_win", [&] { ++finished; }).Forget();
    // Closes whatever offer is up at each round. The number of offers is not the point here, so
    // the result of ClosePopup is ignored.
    for (int i = 0; i < 4; ++i) {
        Step(2);
        ClosePopup();
    }
    Step(5);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(AdMediation::Current().IsShowing());
    EXPECT_EQ(Count("InterstitialShow"), 0);
}

TEST_F(AdGatesTest, TheOtherGates) {
    auto& gm = Ready();
    IntAdManager& manager = *gm.IntAdManager();
    // Fixed for the whole table, so a first login stored as the present moment lies inside the
    // start hours and a deleted key means no start cooldown.
    DataEditor::Economy::General->InterstitialStartHours = 24;
    auto& prefs = engine::Prefs::Current();
    // Without this the menu column would be false in each row, whatever the level.
    gm.BannerAdManager()->SetIsEnabledOnMenu(true);
    struct Case {
        const char* name;
        int level;
        bool noAds, tempNoAds, startCooldown;
        // The expected answers. The challenge banner is asked with level 1 each time and is still
        // true at current level 1, so it has no start level; in this table only no-ads turns it
        // off.
        bool unlocked, menuBanner, gameBanner, challengeBanner;
    };
    for (const Case& c : std::vector<Case>{
             {"level 1", 1, false, false, false, false, false, false, true},
             {"banner start level", 2, false, false, false, false, true, true, true},
             {"interstitial start level", 6, false, false, false, true, true, true, true},
             {"start cooldown", 6, false, false, true, false, true, true, true},
             {"temporary no-ads leaves banners", 6, false, true, false, true, true, true, true},
             {"no-ads", 6, true, false, false, true, false, false, false},
         }) {
        gm.ShopManager()->SetNoAds(c.noAds, false);
        if (c.tempNoAds) gm.CurrencyManager()->AddTemporaryNoAdsDays(1);
        // The no-ads row comes right after the temporary one and the clock does not move between
        // them, so the granted day is still running there. That is why noAds appears in the
        // expected value.
        ASSERT_EQ(gm.CurrencyManager()->IsTempNoAds(), c.tempNoAds || c.noAds) << c.name;
        gm.ProgressManager()->SetLevelNumber(c.level, false);
        if (c.startCooldown) prefs.SetString(IntAdManager::kFirstLoginTimeKey, std::to_string(engine::DateTime::UtcNow().ToUnixSeconds()));
        else prefs.DeleteKey(IntAdManager::kFirstLoginTimeKey);
        EXPECT_EQ(gm.IsIntAdsUnlocked(), c.unlocked) << c.name;
        EXPECT_EQ(gm.IsBannerAdMenuShowable(), c.menuBanner) << c.name;
        EXPECT_EQ(gm.IsBannerAdGameShowable(GameplayMode::Default, c.level), c.gameBanner) << c.name;
        EXPECT_EQ(gm.IsBannerAdGameShowable(GameplayMode::Challenge, 1), c.challengeBanner) << c.name;
    }
    // The start cooldown used in the table and the cooldown after a played ad are separate gates:
    // setting the first login does not set this one.
    EXPECT_FALSE(manager.IsCooldown()) << "never played";
    gm.ShopManager()->SetNoAds(false, false);
    // The current level is still 6 from the last row, so the refusal of level 1 below must come
    // from the argument.
    EXPECT_TRUE(gm.IsBannerAdMenuShowable(2));
    EXPECT_FALSE(gm.IsBannerAdMenuShowable(1)) << "the override, not the current level";
    gm.BannerAdManager()->SetIsEnabledOnMenu(false);
    EXPECT_FALSE(gm.IsBannerAdMenuShowable(9));

    // Joins the boot numbers that may show an ad into one string. It stops at 9 so that each boot
    // stays a single digit and the string can be read without separators.
    auto boots = [&] {
        std::string out;
        for (int boot = 1; boot <= 9; ++boot)
            if (gm.IsAppOpenBootShowable(boot)) out += std::to_string(boot);
        return out;
    };
    // First ad at boot 4, then every second boot: 4, 6 and 8. Boot 9 is 5 after the start, which
    // the step of 2 does not divide.
    EXPECT_EQ(boots(), "468");
    // A remote step of 0 or less must not divide: only the start boot.
    Remote({{"appopen_boot_step", 0}});
    sdk::RemoteConfig::Current().SetConfigSettings({0, 0});
    gm.FetchRemoteConfigs();
    // The fetch completes in later frames, so the new step has to be waited for before the boots
    // are listed again.
    ASSERT_TRUE(StepUntil([&] { return gm.AppOpenAdBootStep() == 0; }));
    EXPECT_EQ(boots(), "4");
    gm.ShopManager()->SetNoAds(true, false);
    EXPECT_EQ(boots(), "");

    // No-ads is still on from the check above, so this also shows that the review prompt does not
    // depend on it.
    std::string review;
    for (int level = 3; level <= 7; ++level)
        if (gm.IsStoreReviewShowable(level)) review += std::to_string(level);
    EXPECT_EQ(review, "5");
}

// --- the interstitial flow ----------------------------------------------------------------------------------

TEST_F(AdGatesTest, OffersComeBeforeEveryInterstitialAndAfterOnTheFirstFourthAndSeventhTry) {
    // One entry for each try marked Ok or Failed, in their order: Ok, Failed, Ok, Ok. The NoAds
    // and NotReady tries never reach the mediation and use up none, so changing the tries below
    // means changing this list as well.
    auto& gm = Ready("always", {"ok", "display_failed", "ok", "ok"});
    enum class Ad { NoAds, Ok, Failed, NotReady };
    struct Try {
        Ad ad;
        bool after;
    };
    // No-ads ends before the after-offers are tried, so it counts no try.
    const std::vector<Try> tries{{Ad::NoAds, false}, {Ad::Ok, true},       {Ad::NotReady, false}, {Ad::Failed, false},
                                 {Ad::NotReady, true}, {Ad::Ok, false},   {Ad::NotReady, false}, {Ad::Ok, true}};
    // A manager without units, never ready, in the control group's slot.
    gm._intWaterfallControlAdManager = std::make_unique<IntAdManager>("NeverReady");
    int n = 0;
    for (const Try& t : tries) {
        const std::string name = "try " + std::to_string(n++);
        gm.ShopManager()->SetNoAds(t.ad == Ad::NoAds, false);
        // Mode 1 selects the never-ready manager placed in the control slot above; mode 0 goes
        // back to the plain one.
        gm.SetIntWaterfallMode(t.ad == Ad::NotReady ? 1 : 0);
        if (t.ad == Ad::Ok || t.ad == Ad::Failed) {
            // The previous show used up its ad, so the next one has to be loaded before the flow
            // asks for it.
            ASSERT_TRUE(StepUntil([&] { return AdsLoaded(gm); })) << name;
        }
        const int shown = Count("InterstitialShow"), failed = Count("InterstitialShowFail");
        int finished = 0;
        // The flow runs on its own over the following frames, and the test follows it through the
        // callback and the popups.
        gm.TryShowInterstitial("game_win", [&] { ++finished; }).Forget();
        Step(2);
        EXPECT_EQ(finished, 0) << name << ": not before the offers have closed";
        EXPECT_TRUE(ClosePopup()) << name << ": the before-offers";
        Step(2);
        // Ends at the callback or at an after-offer, whichever comes first, so rows with and
        // without after-offers share the same steps.
        ASSERT_TRUE(StepUntil([&] { return finished > 0 || Popups().CurrentPopup(); })) << name;
        EXPECT_EQ(ClosePopup(), t.after) << name << ": the after-offers";
        Step(5);
        EXPECT_EQ(finished, 1) << name;
        EXPECT_EQ(Count("InterstitialShow") - shown, t.ad == Ad::Ok ? 1 : 0) << name;
        EXPECT_EQ(Count("InterstitialShowFail") - failed, t.ad == Ad::Failed ? 1 : 0) << name;
    }
    // Eight tries less the one under no-ads. The tries that brought up no after-offer are counted
    // too, and this count is what decides the first, fourth and seventh.
    EXPECT_EQ(RuntimeData::HomePopupData().GetPlacementCount("AfterInterstitial"), 7);
}

TEST_F(AdGatesTest, TheAfterOffersWaitUntilTheInterstitialHasClosed) {
    // Ready would set the duration back to 0, so this test starts the game itself. It does not
    // attach the recorder either, so Count would stay at 0 here.
    Behave("ads", {{"fill", "always"}, {"duration_s", 1}});
    auto& gm = Started();
    ASSERT_TRUE(StepUntil([&] { return AdsLoaded(gm); }));
    int finished = 0;
    gm.TryShowInterstitial("game_win", [&] { ++finished; }).Forget();
    Step(2);
    ASSERT_TRUE(ClosePopup());
    ASSERT_TRUE(StepUntil([] { return AdMediation::Current().IsShowing(); }));
    Step(10);
    EXPECT_EQ(Popups().CurrentPopup(), nullptr) << "no offer under the ad";
    EXPECT_EQ(finished, 0);
    // The ad stays up until it is closed here, which lets the frames before this line prove that
    // the flow is really waiting.
    ASSERT_TRUE(AdMediation::Current().CloseAd());
    ASSERT_TRUE(StepUntil([] { return Popups().CurrentPopup() != nullptr; }));
    ClosePopup();
    Step(2);
    EXPECT_EQ(finished, 1);
}

// A show the ad layer refuses (nothing loaded, or another ad up) must not leave the resume ads held back.
TEST_F(AdGatesTest, ARefusedShowEndsItsPauseAndItsFlowOnce) {
    for (const bool rewardedUp : {false, true}) {
        const char* name = rewardedUp ? "a rewarded ad up" : "nothing loaded";
        Restart();
        engine::Clock::SetGame(&clock);
        analytics.events.clear();
        auto& gm = Ready(rewardedUp ? "always" : "none");
        if (rewardedUp) {
            // No frame is stepped between this show and the interstitial's, so the rewarded ad
            // still holds the screen when the second request arrives.
            ASSERT_TRUE(gm.RVAdManager()->Show("revive", [] {}));
        }
        int hidden = 0;
        EXPECT_FALSE(gm.IntAdManager()->Show("game_return", [&] { ++hidden; })) << name;
        // The callback has already run when Show returns, before any frame is stepped. A caller
        // that waits for it goes on even though the show was refused.
        EXPECT_EQ(hidden, 1) << name;
        EXPECT_EQ(Count("InterstitialShowFail"), 1) << name;
        // The rewarded ad holds a pause of its own until it ends. Once it is gone, a pause still
        // set could only be one the refused show left behind.
        ASSERT_TRUE(StepUntil([] { return !AdMediation::Current().IsShowing(); })) << name;
        EXPECT_FALSE(gm.appOpenPaused) << name;
        // The app-open manager refuses before its start, so it holds nothing back either.
        if (!rewardedUp) {
            // Unlike the interstitial manager, a refused app-open show does not run its callback:
            // hidden stays at the 1 left by the interstitial above. A caller has to go by the
            // returned false.
            EXPECT_FALSE(gm.AppOpenAdManager()->Show(kResume, [&] { ++hidden; }));
            EXPECT_FALSE(gm.appOpenPaused);
            EXPECT_EQ(hidden, 1);
        }
    }
}

TEST_F(AdGatesTest, TheAppOpenAdLoadsAgainAfterAFailedLoad) {
    // The interstitial format's loads in order: the layer's unit, the waterfall's six tiers, then the app-open
    // unit, whose first load fails.
    Behave("ads", {{"fill", "always"}, {"duration_s", 0}, {"load", {{"script", {"ok", "ok", "ok", "ok", "ok", "ok", "ok", "fail"}}}}});
    // Ready is not used because it waits for the app-open ad, which is exactly what the eighth
    // script entry keeps from loading.
    auto& gm = Started();
    ASSERT_TRUE(StepUntil([&] { return AdLayer::Current().IsInterstitialReady(); }));
    Step(5);
    ASSERT_FALSE(gm.AppOpenAdManager()->IsReady()) << "the first load failed";
    // Allows 300 frames, about 5 seconds, for the manager to ask again by itself.
    EXPECT_TRUE(StepUntil([&] { return gm.AppOpenAdManager()->IsReady(); }, 60 * 5));
}

// --- resume app-open advertisement ---------------------------------------------------------------------------

class ResumeTest : public AdGatesTest {
protected:
    // Removes each obstacle to a resume ad except the time away: level 7 is enough, no first login
    // means no start cooldown, and 1000 seconds end any cooldown left from the start.
    GameManager& ResumeReady(const std::string& fill = "always") {
        auto& gm = Ready(fill);
        gm.ProgressManager()->SetLevelNumber(7, false);
        engine::Prefs::Current().DeleteKey(IntAdManager::kFirstLoginTimeKey);
        Advance(1000);
        return gm;
    }
    // Away for `seconds`, back, and the routine's waits stepped through. True when an app-open ad showed.
    bool AwayAndBack(double seconds) {
        // A difference of counts, so it can be called several times in one test.
        const int before = Count("IntOpenShow");
        Focus(false);
        Advance(seconds);
        Focus(true);
        // 200 frames are a little over 3 seconds, enough for the routine to pass its waits and
        // reach the show.
        Step(200);
        return Count("IntOpenShow") > before;
    }
    engine::ui::Text* LoadingText(GameManager& gm) { return gm.LoadingView()->_loadingText1.Get(); }
};

TEST_F(ResumeTest, NothingAtTheFirstFocusGainOfARun) {
    auto& gm = ResumeReady();
    // Focus is gained without having been lost, so there is no time away to measure.
    Focus(true);
    Step(200);
    EXPECT_EQ(Count("IntOpenShow"), 0);
    EXPECT_FALSE(gm.LoadingView()->IsShown());
}

TEST_F(ResumeTest, TheRulesOfTheResumeAdvertisement) {
    struct Case {
        const char* name;
        std::function<void(GameManager&)> whileAway;
        double away;
        bool shows;
    };
    auto nothing = [](GameManager&) {};
    // The minimum time away is 90 seconds and includes the 90th: 90 shows, 89 does not. The
    // remaining rows stay away for 200 seconds, so only the rule they name can hold the ad back.
    const std::vector<Case> cases{
        {"level 7 after 90 s", nothing, 90, true},
        {"89 s", nothing, 89, false},
        {"level 6: the interstitial gate's start level is not enough", [](GameManager& gm) { gm.ProgressManager()->SetLevelNumber(6, false); }, 200, false},
        {"no-ads", [](GameManager& gm) { gm.ShopManager()->SetNoAds(true, false); }, 200, false},
        {"temporary no-ads", [](GameManager& gm) { gm.CurrencyManager()->AddTemporaryNoAdsDays(1); }, 200, false},
        {"interstitial cooldown", [](GameManager& gm) { gm.IntAdManager()->RecordPlay(); }, 200, false},
        {"app-open cooldown", [](GameManager& gm) { gm.AppOpenAdManager()->RecordPlay(kResume); }, 200, false},
        {"interstitial start cooldown", [](GameManager&) {
             DataEditor::Economy::General->InterstitialStartHours = 24;
             engine::Prefs::Current().SetString(IntAdManager::kFirstLoginTimeKey, std::to_string(engine::DateTime::UtcNow().ToUnixSeconds()));
         }, 200, false},
        {"an ad, purchase or app-open ad in progress", [](GameManager& gm) { gm.PauseOpenAds(); }, 200, false},
    };
    for (const Case& c : cases) {
        Restart();
        engine::Clock::SetGame(&clock);
        analytics.events.clear();
        auto& gm = ResumeReady();
        Focus(false);
        Advance(c.away);
        // Done after the clock has moved, so a play recorded here is brand new at the return.
        // Recorded before the 200 seconds, it would be older than the 45 second cooldown and would
        // block nothing.
        c.whileAway(gm);
        Focus(true);
        Step(200);
        EXPECT_EQ(Count("IntOpenShow"), c.shows ? 1 : 0) << c.name;
    }
}

TEST_F(ResumeTest, TheLoadingViewCoversTheSplashWaitThenTheAdAndItsEndRestartsTheInterstitialCooldown) {
    auto& gm = ResumeReady();
    // The log may already hold lines, so the check at the end looks for exactly one more.
    const size_t revenue = Revenue().size();
    Focus(false);
    Advance(120);
    Focus(true);
    Step(20);  // past the 0.15 s wait
    EXPECT_TRUE(gm.LoadingView()->IsShown());
    ASSERT_NE(LoadingText(gm), nullptr);
    EXPECT_EQ(LoadingText(gm)->GetText(), "Ad may show while we load");
    // Off before the ad, so the cooldown found afterwards must have been started by the ad's end.
    EXPECT_FALSE(gm.IntAdManager()->IsCooldown());
    ASSERT_TRUE(StepUntil([&] { return Count("IntOpenShow") == 1; }));
    const AnalyticEvent* shown = analytics.Last("IntOpenShow");
    EXPECT_EQ(shown->params["placement"], kResume);
    EXPECT_EQ(shown->params["networkName"], "local");
    ASSERT_TRUE(StepUntil([&] { return !gm.LoadingView()->IsShown(); }));
    EXPECT_FALSE(gm.appOpenPaused);
    EXPECT_TRUE(gm.IntAdManager()->IsCooldown()) << "an app-open end restarts the interstitial cooldown";
    EXPECT_EQ(Count("InterstitialShow"), 0) << "not counted as a plain interstitial";
    const auto lines = Revenue();
    ASSERT_EQ(lines.size(), revenue + 1);
    // The app-open ad uses a unit of the interstitial format and its revenue is logged under that
    // type; the placement is what tells the two apart.
    EXPECT_EQ(lines.back()["args"]["type"], "interstitial");
    EXPECT_EQ(lines.back()["args"]["placement"], kResume);
}

TEST_F(ResumeTest, TheResumeLoadingViewDrawnOffScreen) {
    // Set before the game starts, so the views are built with a backend that can be read back as a
    // picture.
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({540, 960}));
    auto& gm = ResumeReady();
    Focus(false);
    Advance(120);
    Focus(true);
    Step(60);  // shown and faded in, inside the splash wait
    ASSERT_TRUE(gm.LoadingView()->IsShown());
    auto png = popuptest::Shot(GetEngine(), dir, "resume_loading.png");
    ASSERT_TRUE(png);
    // In a picture 960 rows high this is row 518, a little below the middle row 480. More than two
    // colours in that row are taken as the text being drawn there.
    EXPECT_GT(popuptest::ColoursInRow(png.get(), png->h * 54 / 100), 2) << "the text below the middle";
    auto& fonts = GetEngine().Module<engine::FontSet>();
    engine::ui::Text* text = LoadingText(gm);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->GetSceneObject().IsActiveInHierarchy());
    // A colour count cannot tell letters from placeholder boxes, so the fonts are asked whether
    // they have a glyph for each character.
    EXPECT_TRUE(engine::MissingGlyphs(fonts, text->GetText(), text->GetStyle()).empty());
}

TEST_F(ResumeTest, AManagerNotReadyAfterTheSplashOnlyHidesTheLoadingView) {
    auto& gm = ResumeReady("none");
    engine::LogCapture log;
    Focus(false);
    Advance(120);
    Focus(true);
    Step(20);
    // The view comes up before the manager's readiness is asked, so the branch for a manager that
    // is not ready has to take it down again.
    EXPECT_TRUE(gm.LoadingView()->IsShown());
    Step(200);
    EXPECT_FALSE(gm.LoadingView()->IsShown());
    EXPECT_TRUE(log.Contains("[AppFocus] NotReady"));
    EXPECT_FALSE(gm.appOpenPaused);
}

// Takes the request and is never reported on screen, as an ad network that hangs.
class SilentAppOpenAdManager : public AppOpenAdManager {
public:
    // Skips the readiness check that would otherwise end the routine before it asks for a show.
    bool IsReady() const override { return true; }
    bool Show(const std::string& placement, std::function<void()> hidden, const engine::Json& data) override {
        ++shows;
        return AppOpenAdManager::Show(placement, std::move(hidden), data);
    }
    int shows = 0;
};

TEST_F(ResumeTest, AnAppOpenAdNeverOnScreenHidesTheLoadingViewAfterTenSeconds) {
    auto& gm = ResumeReady();
    auto silent = std::make_unique<SilentAppOpenAdManager>();
    // Taken before the move, which empties silent but leaves the object at the same address, so
    // the counter can still be read once the game owns it.
    SilentAppOpenAdManager& manager = *silent;
    // The assignment destroys the manager that was there, so no pointer to it may be kept past
    // this line.
    gm._appOpenAdManager = std::move(silent);
    engine::LogCapture log;
    Focus(false);
    Advance(120);
    Focus(true);
    ASSERT_TRUE(StepUntil([&] { return manager.shows == 1; }));
    // 540 frames are 9 seconds. The wait below allows 180 more, up to about 12 seconds, so the
    // limit of 10 falls between the two checks.
    Step(60 * 9);
    EXPECT_TRUE(gm.LoadingView()->IsShown()) << "still waiting inside the 10 s";
    ASSERT_TRUE(StepUntil([&] { return !gm.LoadingView()->IsShown(); }, 60 * 3));
    EXPECT_TRUE(log.Contains("No app-open ad on screen after 10 s"));
    // The game goes on: the loading view comes and goes again for another call.
    gm.ShowLoading();
    Step(30);
    EXPECT_TRUE(gm.LoadingView()->IsShown());
}

TEST_F(AdGatesTest, TheSplashWaitIsKeptWithinTenSeconds) {
    // Pairs of remote value and delay in use: -2 is raised to 0, 4 and 10 pass unchanged, 60 is
    // cut to 10.
    for (const auto& [remote, expected] : std::vector<std::pair<double, float>>{{-2, 0.f}, {4, 4.f}, {10, 10.f}, {60, 10.f}}) {
        Restart();
        engine::Clock::SetGame(&clock);
        // The boot step of 7 differs from the built-in 2 and serves as a marker: once it reads 7,
        // the fetched values have been applied.
        Remote({{"appopen_splash_duration", remote}, {"appopen_boot_step", 7}});
        auto& gm = Ready();
        ASSERT_TRUE(StepUntil([&] { return gm.AppOpenAdBootStep() == 7; })) << remote;
        EXPECT_FLOAT_EQ(gm.AppOpenAdSplashWaitDelay(), expected) << remote;
    }
}

TEST_F(ResumeTest, AnEndedRewardedAdPutsTheResumeIntoItsCooldown) {
    auto& gm = ResumeReady();
    // Away long enough, watching a rewarded ad elsewhere, and back as it closes.
    Focus(false);
    Advance(100);
    // The 100 seconds away exceed the minimum of 90, so if no resume ad shows, the reason is the
    // cooldown that this ad's end starts.
    ASSERT_TRUE(gm.RVAdManager()->Show("revive", [] {}));
    // Waits for the pause to end as well, or the pause and not the cooldown could be what holds
    // the resume ad back.
    ASSERT_TRUE(StepUntil([&] { return !AdMediation::Current().IsShowing() && !gm.appOpenPaused; }));
    EXPECT_TRUE(gm.AppOpenAdManager()->IsCooldown(kResume));
    Focus(true);
    Step(200);
    EXPECT_EQ(Count("IntOpenShow"), 0);
}

TEST_F(ResumeTest, ANegativeMinimumPauseSwitchesResumeAdsOff) {
    // Written again before the start, since the game reads the document only as it comes up.
    WriteDocument([](engine::Json& doc) { doc["models"]["ExperimentConfigs"][0]["AppResumeMinPause"] = -1; });
    auto& gm = ResumeReady();
    gm.FetchRemoteConfigs();
    Step(30);
    // The negative value arrives as it is. Only 0 counts as unset in this field, and then the
    // remote value would be used.
    ASSERT_EQ(gm.AppOpenAdMinPauseDuration(), -1);
    EXPECT_FALSE(AwayAndBack(100000));
}

TEST_F(AdGatesTest, EveryPauseSignalHoldsBackTheResumeAdUntilItsEnd) {
    auto& gm = Ready();
    sdk::ads::AdInfo info;
    auto* i = gm.AppOpenPauseSource();
    auto* rv = gm.RVAdManager();
    auto* ao = gm.AppOpenAdManager();
    // Invoke needs a pointer of the product type, and the pause handler makes no use of which
    // product it is.
    const sdk::store::Product* none = nullptr;
    struct Signal {
        const char* name;
        std::function<void()> raise;
        bool paused;
    };
    // The rows run in order on one flag and depend on it. It is a switch and not a counter: a
    // purchase and an app-open ad both start, and the single app-open end clears it. Each row that
    // expects false follows one that set the flag, so it cannot pass by accident.
    const std::vector<Signal> table{
        {"interstitial started", [&] { i->GlobalStartCallback.Invoke(i); }, true},
        {"interstitial ended", [&] { i->GlobalEndCallback.Invoke(i, info); }, false},
        {"interstitial started", [&] { i->GlobalStartCallback.Invoke(i); }, true},
        {"interstitial failed to show", [&] { i->GlobalShowFailCallback.Invoke(i, info); }, false},
        {"rewarded started", [&] { rv->GlobalStartCallback.Invoke(rv); }, true},
        {"rewarded ended", [&] { rv->GlobalEndCallback.Invoke(rv, info); }, false},
        {"rewarded shown", [&] { rv->GlobalShowCallback.Invoke(rv, info); }, true},
        {"rewarded failed to show", [&] { rv->GlobalShowFailCallback.Invoke(rv, info); }, false},
        {"purchase started", [&] { IAPManager::OnPurchaseStart().Invoke(none); }, true},
        {"purchase failed", [&] { IAPManager::OnPurchaseFailure().Invoke(sdk::store::PurchaseFailureReason{}); }, false},
        {"purchase started", [&] { IAPManager::OnPurchaseStart().Invoke(none); }, true},
        {"app-open started", [&] { ao->GlobalStartCallback.Invoke(ao); }, true},
        {"app-open ended", [&] { ao->GlobalEndCallback.Invoke(ao, info); }, false},
        {"app-open started", [&] { ao->GlobalStartCallback.Invoke(ao); }, true},
        {"app-open failed to show", [&] { ao->GlobalShowFailCallback.Invoke(ao, info); }, false},
    };
    for (const Signal& s : table) {
        s.raise();
        EXPECT_EQ(gm.appOpenPaused, s.paused) << s.name;
    }
    // The manager chosen later by the waterfall mode does not pause.
    gm.SetIntWaterfallMode(2);
    ASSERT_NE(gm.IntAdManager(), i);
    gm.IntAdManager()->GlobalStartCallback.Invoke(gm.IntAdManager());
    EXPECT_FALSE(gm.appOpenPaused);
    EXPECT_EQ(gm.AppOpenPauseSource(), i);
}

// --- remote tuning ---------------------------------------------------------------------------------------------

TEST_F(AdGatesTest, EveryRemoteKeyReachesItsTarget) {
    // The ad values differ from the built-in ones, such as start level 6, boots from 4 in steps of
    // 2 and a cooldown of 45, so a key that is not applied shows up.
    Remote({{"experiment_name", "ads_test"}, {"experiment_cohort", "b"}, {"interstitial_cooldown", 33.5},
            {"interstitial_reset_after_rv", true}, {"int_start_level_android", 9}, {"banner_menu_enabled", true},
            {"appopen_boot_start_count", 3}, {"appopen_boot_step", 5}, {"appopen_min_pause_duration", 40.0},
            {"appopen_splash_duration", 1.5}, {"race_payment_type", 40}, {"xmas23_start_date", 5}, {"xmas23_duration", 10}});
    auto& gm = Ready();
    ASSERT_TRUE(StepUntil([&] { return gm.IntAdStartLevelNumber() == 9; }));
    // The cooldown goes to the managers of all three modes, not just the one in use, so a later
    // change of mode keeps it.
    for (int mode : {0, 1, 2}) EXPECT_FLOAT_EQ(gm.IntAdManagerOfMode(mode)->CooldownInterval(), 33.5f) << mode;
    // The app-open manager has no key of its own here and takes the interstitial's cooldown.
    EXPECT_FLOAT_EQ(gm.AppOpenAdManager()->CooldownInterval(), 33.5f);
    EXPECT_TRUE(gm.IsResetIntAfterRV());
    EXPECT_TRUE(gm.BannerAdManager()->IsEnabledOnMenu());
    EXPECT_EQ(gm.AppOpenAdBootStartCount(), 3);
    EXPECT_EQ(gm.AppOpenAdBootStep(), 5);
    EXPECT_FLOAT_EQ(gm.AppOpenAdMinPauseDuration(), 40.f);
    EXPECT_FLOAT_EQ(gm.AppOpenAdSplashWaitDelay(), 1.5f);
    EXPECT_EQ(gm.RaceManager()->_paymentType, PaymentType::Ads);
    ASSERT_TRUE(gm.Xmas23Manager());
    // The start value is a day of December 2023 and the end is exclusive: day 5 plus 10 days gives
    // the 15th.
    EXPECT_EQ(gm.Xmas23Manager()->EventStart(), engine::DateTime(2023, 12, 5));
    EXPECT_EQ(gm.Xmas23Manager()->EventEnd(), engine::DateTime(2023, 12, 15)) << "the 14th is the last day";
    // The cohort once per run, however often the configuration is fetched.
    gm.FetchRemoteConfigs();
    Step(30);
    // Ready has already caused one fetch, so without the once-per-run rule the second would make
    // this 2.
    ASSERT_EQ(Count("CohortStart"), 1);
    EXPECT_EQ(analytics.Last("CohortStart")->params, (engine::Json{{"experimentName", "ads_test"}, {"experimentCohort", "b"}}));
}

TEST_F(AdGatesTest, LiveOpsExperimentValuesWinWhereTheyAreSet) {
    struct Case {
        const char* name;
        int cooldown, unlock, minPause;
        float expectCooldown;
        int expectUnlock;
        float expectMinPause;
    };
    // The remote values are 33, 9 and 40. Cooldown and unlock level count as set from 1 upward; 0
    // and below fall back to the remote value. The minimum pause differs: only 0 falls back, and
    // -5 is kept because a negative value switches resume ads off.
    for (const Case& c : std::vector<Case>{{"set", 20, 8, -5, 20, 8, -5},
                                           {"at their limits", 1, 1, 3, 1, 1, 3},
                                           {"unset", 0, 0, 0, 33, 9, 40},
                                           {"out of range", -3, -1, 0, 33, 9, 40}}) {
        Restart();
        engine::Clock::SetGame(&clock);
        WriteDocument([&](engine::Json& doc) {
            auto& x = doc["models"]["ExperimentConfigs"][0];
            x["InterstitialCooldown"] = c.cooldown;
            x["InterstitialUnlockLevel"] = c.unlock;
            x["AppResumeMinPause"] = c.minPause;
        });
        Remote({{"interstitial_cooldown", 33}, {"int_start_level_android", 9}, {"appopen_min_pause_duration", 40}});
        auto& gm = Ready();
        // Fetched again now that the live-ops profile is loaded.
        gm.FetchRemoteConfigs();
        // The built-in level is 6 and no row expects 6, so any other value means a fetch has
        // arrived. The 30 frames after it give the second fetch time to take effect.
        ASSERT_TRUE(StepUntil([&] { return gm.IntAdStartLevelNumber() != 6; })) << c.name;
        Step(30);
        EXPECT_FLOAT_EQ(gm.IntAdManager()->CooldownInterval(), c.expectCooldown) << c.name;
        EXPECT_FLOAT_EQ(gm.AppOpenAdManager()->CooldownInterval(), c.expectCooldown) << c.name;
        EXPECT_EQ(gm.IntAdStartLevelNumber(), c.expectUnlock) << c.name;
        EXPECT_FLOAT_EQ(gm.AppOpenAdMinPauseDuration(), c.expectMinPause) << c.name;
    }
}

TEST_F(AdGatesTest, NoCohortWithoutAName) {
    // A cohort alone is not reported, neither by the fetch at the start nor by the repeated one
    // below.
    Remote({{"experiment_cohort", "b"}});
    auto& gm = Ready();
    Step(30);
    gm.FetchRemoteConfigs();
    Step(30);
    EXPECT_EQ(Count("CohortStart"), 0);
}

TEST_F(AdGatesTest, ARemoteValueOfTheWrongTypeKeepsTheCurrentOneWithALogLine) {
    // The boot step is the one valid value and serves as the marker that the fetch was applied. It
    // also shows that a bad key does not stop the others from being read.
    Remote({{"int_start_level_android", "nine"}, {"appopen_boot_step", 3}, {"interstitial_cooldown", true}});
    // Opened before the game starts, because the first fetch already writes the lines looked for
    // below.
    engine::LogCapture log;
    auto& gm = Ready();
    ASSERT_TRUE(StepUntil([&] { return gm.AppOpenAdBootStep() == 3; }));
    EXPECT_EQ(gm.IntAdStartLevelNumber(), 6);
    EXPECT_FLOAT_EQ(gm.IntAdManager()->CooldownInterval(), 45.f);
    EXPECT_TRUE(log.Contains("int_start_level_android"));
    EXPECT_TRUE(log.Contains("interstitial_cooldown"));
}

// --- advertisement callbacks -------------------------------------------------------------------------------------

TEST_F(AdGatesTest, ShowsAndFailuresAreReportedWithPlacementAndNetwork) {
    // The outcomes in the order of the shows below: interstitial, rewarded, interstitial,
    // app-open.
    auto& gm = Ready("always", {"ok", "ok", "display_failed", "display_failed"});
    IntAdManager& inter = *gm.IntAdManager();
    RVAdManager& rv = *gm.RVAdManager();
    ASSERT_TRUE(inter.Show("game_win"));
    ASSERT_TRUE(StepUntil([&] { return Count("InterstitialShow") == 1 && !AdMediation::Current().IsShowing(); }));
    EXPECT_EQ(analytics.Last("InterstitialShow")->params,
              (engine::Json{{"placement", "game_win"}, {"showCount", 1}, {"networkName", "local"}}));
    // Needed before each further show: a request with nothing loaded is refused and would leave
    // its script entry to the next one.
    ASSERT_TRUE(StepUntil([&] { return AdsLoaded(gm); }));
    ASSERT_TRUE(rv.Show("revive", [] {}));
    ASSERT_TRUE(StepUntil([&] { return Count("RVShow") == 1 && !AdMediation::Current().IsShowing(); }));
    EXPECT_EQ(analytics.Last("RVShow")->params, (engine::Json{{"placement", "revive"}, {"showCount", 1}, {"networkName", "local"}}));
    ASSERT_TRUE(StepUntil([&] { return AdsLoaded(gm); }));
    ASSERT_TRUE(inter.Show("game_lose"));
    ASSERT_TRUE(StepUntil([&] { return Count("InterstitialShowFail") == 1; }));
    // A failure carries placement and network but no showCount, since it does not count as a show.
    EXPECT_EQ(analytics.Last("InterstitialShowFail")->params, (engine::Json{{"placement", "game_lose"}, {"networkName", "local"}}));
    ASSERT_TRUE(StepUntil([&] { return AdsLoaded(gm); }));
    ASSERT_TRUE(gm.AppOpenAdManager()->Show(kResume));
    ASSERT_TRUE(StepUntil([&] { return Count("IntOpenShowFail") == 1; }));
    EXPECT_EQ(analytics.Last("IntOpenShowFail")->params, (engine::Json{{"placement", kResume}, {"networkName", "local"}}));

    // Load failures carry nothing; each format reports its own, for its own units only.
    auto& m = AdMediation::Current();
    auto& settings = sdk::PlatformSettings::Current();
    // Interstitial and app-open units come through the same signal, so each manager has to compare
    // the unit with its own. The unknown unit at the end must match neither, which keeps the
    // counts at 1.
    m.Interstitial.OnLoadFailed.Invoke(settings.Get("ads", "InterstitialUnitAndroid"), {});
    m.Interstitial.OnLoadFailed.Invoke(settings.Get("ads", "AppOpenUnitAndroid"), {});
    m.Rewarded.OnLoadFailed.Invoke(settings.Get("ads", "RewardedUnitAndroid"), {});
    m.Interstitial.OnLoadFailed.Invoke("someone_elses_unit", {});
    for (const char* name : {"InterstitialLoadFail", "IntOpenLoadFail", "RVLoadFail"}) {
        EXPECT_EQ(Count(name), 1) << name;
        EXPECT_EQ(analytics.Last(name)->params, engine::Json::object()) << name;
    }
}

TEST_F(AdGatesTest, EveryDisplayReachesAnalyticsWithItsCountAndOneRevenue) {
    auto& gm = Ready("always", {"ok", "ok", "display_failed"});
    auto& settings = sdk::PlatformSettings::Current();
    // Waits for the next ads as well as for the end of this one, so the following show cannot be
    // refused.
    auto idle = [&] { return !AdMediation::Current().IsShowing() && AdsLoaded(gm); };
    ASSERT_TRUE(gm.IntAdManager()->Show("game_win"));
    ASSERT_TRUE(StepUntil(idle));
    ASSERT_TRUE(gm.RVAdManager()->Show("revive", [] {}));
    ASSERT_TRUE(StepUntil(idle));
    ASSERT_TRUE(gm.IntAdManager()->Show("game_lose"));
    ASSERT_TRUE(StepUntil([&] { return Count("InterstitialShowFail") == 1; }));
    // A few more frames, so that a second report arriving late would still be caught by the counts
    // below.
    Step(10);

    EXPECT_EQ(analytics.Last("InterstitialShow")->params,
              (engine::Json{{"placement", "game_win"}, {"showCount", 1}, {"networkName", "local"}}));
    EXPECT_EQ(analytics.Last("RVShow")->params, (engine::Json{{"placement", "revive"}, {"showCount", 1}, {"networkName", "local"}}));
    EXPECT_EQ(gm.IntAdManager()->ShowCount(), 1) << "a display failure counts nothing";
    ASSERT_EQ(Count("TrackAdRevenue"), 2) << "one per ad on screen, none for the failure";
    std::vector<std::string> units;
    for (const AnalyticEvent& e : analytics.events) {
        if (e.name != "TrackAdRevenue") continue;
        units.push_back(e.params["adUnitId"]);
        EXPECT_DOUBLE_EQ(e.params["adInfo"]["revenue"].get<double>(), 0.002);
    }
    // Compares the order too: the interstitial was shown first. The units are the ad layer's own,
    // since the layer did the showing.
    EXPECT_EQ(units, (std::vector<std::string>{settings.Get("ads", "LayerInterstitialUnit"), settings.Get("ads", "LayerRewardedUnit")}));
    // Events of these names must not be sent at all, so adding one later has to change this list
    // on purpose.
    for (const char* none : {"InterstitialLoad", "InterstitialEnd", "InterstitialClick", "RVLoad", "RVEnd", "RVClick", "InterstitialLoadFail"})
        EXPECT_EQ(Count(none), 0) << none;
}

// Each remote waterfall mode has a manager that shows: the plain one, the control group over the plain units
// and the waterfall over its tiers; each interstitial is counted and reported once, whichever shows it.
TEST_F(AdGatesTest, EveryWaterfallModeShowsInterstitialsCountedOnce) {
    auto& gm = Ready();
    for (int mode : {0, 1, 2}) {
        gm.SetIntWaterfallMode(mode);
        // Read after the mode is set, since the mode decides which manager this returns.
        IntAdManager* manager = gm.IntAdManager();
        ASSERT_TRUE(StepUntil([&] { return manager->IsReady() && AdsLoaded(gm); })) << mode;
        const int shows = Count("InterstitialShow"), revenue = Count("TrackAdRevenue"), count = manager->ShowCount();
        bool finished = false;
        gm.TryShowInterstitial("game_win", [&] { finished = true; }).Forget();
        // Closing inside the condition handles offers both before and after the ad without knowing
        // whether this try brings any.
        ASSERT_TRUE(StepUntil([&] {
            ClosePopup();
            return finished;
        })) << mode;
        EXPECT_EQ(Count("InterstitialShow"), shows + 1) << mode;
        EXPECT_EQ(Count("TrackAdRevenue"), revenue + 1) << mode;
        // Each manager keeps its own show count, so the reported showCount is compared with this
        // manager's and not with a total over the modes.
        EXPECT_EQ(manager->ShowCount(), count + 1) << mode;
        EXPECT_EQ(analytics.Last("InterstitialShow")->params["showCount"], count + 1) << mode;
    }
}

TEST_F(AdGatesTest, EndsRecordRevenueAndRestartTheirCooldowns) {
    Remote({{"interstitial_reset_after_rv", true}});
    auto& gm = Ready();
    ASSERT_TRUE(StepUntil([&] { return gm.IsResetIntAfterRV(); }));
    struct Case {
        const char* name;
        std::function<bool()> show;
        const char* type;
        bool intCooldown, resumeCooldown;
    };
    // An app-open end restarts the interstitial cooldown but not its own. Only the rewarded end
    // starts both, and the interstitial half of that depends on the remote flag set above.
    const std::vector<Case> cases{
        {"interstitial", [&] { return gm.IntAdManager()->Show("game_win"); }, "interstitial", true, false},
        {"app-open", [&] { return gm.AppOpenAdManager()->Show(kResume); }, "interstitial", true, false},
        {"rewarded", [&] { return gm.RVAdManager()->Show("revive", [] {}); }, "rewarded", true, true},
    };
    for (const Case& c : cases) {
        // Ends the cooldowns left by the row before, or the check on IsCooldown would see the old
        // ones.
        Advance(1000);
        ASSERT_TRUE(StepUntil([&] { return AdsLoaded(gm); })) << c.name;
        ASSERT_FALSE(gm.IntAdManager()->IsCooldown()) << c.name;
        const size_t before = Revenue().size();
        ASSERT_TRUE(c.show()) << c.name;
        // The revenue line and the end of the pause may come in different frames, so both are
        // waited for before the cooldowns are read.
        ASSERT_TRUE(StepUntil([&] { return Revenue().size() == before + 1 && !gm.appOpenPaused; })) << c.name;
        EXPECT_EQ(Revenue().back()["args"]["type"], c.type) << c.name;
        EXPECT_EQ(gm.IntAdManager()->IsCooldown(), c.intCooldown) << c.name;
        EXPECT_EQ(gm.AppOpenAdManager()->IsCooldown(kResume), c.resumeCooldown) << c.name;
    }
}

TEST_F(AdGatesTest, WithoutTheResetFlagARewardedEndLeavesTheInterstitialCooldown) {
    auto& gm = Ready();
    Advance(1000);
    ASSERT_TRUE(gm.RVAdManager()->Show("revive", [] {}));
    ASSERT_TRUE(StepUntil([&] { return !AdMediation::Current().IsShowing() && !gm.appOpenPaused; }));
    // The flag is off unless the remote configuration sets it. The resume cooldown below starts
    // regardless, so the flag governs the interstitial side alone.
    EXPECT_FALSE(gm.IntAdManager()->IsCooldown());
    EXPECT_TRUE(gm.AppOpenAdManager()->IsCooldown(kResume));
}

}  // namespace
