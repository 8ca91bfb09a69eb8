/*
 * Checks the powerup buttons, their description panel, the purchase popup, the unlock popup and
 * the overlay shown before an interstitial, on a bare canvas. MakeBar starts the core, builds the
 * bar and the purchase popup and starts a level; a test then sets the wallet with Own, presses
 * buttons or calls the bar, and steps frames for what is animated or waits on an ad. Outcomes are
 * read from the wallet, the armed powerup, the button faces, the recorded events and the log. The
 * free boosters by video need a reset of their allowance first, as it starts at zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/AnalyticManager.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include <cstdlib>
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/config/EconomySchema.h"
#include "foundation/ui/InfoPopup.h"
#include "game/EconomyDataService.h"
#include "game/GameCurrencyManager.h"
#include "game/GamePowerupManager.h"
#include "game/manager/RootFixture.h"
#include "gameplay/BoosterPurchaseView.h"
#include "gameplay/BoosterService.h"
#include "gameplay/Countdowner.h"
#include "gameplay/GameplayUtil.h"
#include "gameplay/PowerupButton.h"
#include "gameplay/PowerupDescPanel.h"
#include "gameplay/PowerupManager.h"
#include "gameplay/PowerupUnlockPopup.h"
#include "gameplay/PreIntAdView.h"
#include "liveops/BaseOfferBannerHolder.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/RemoteShop.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/ads/AdMediation.h"
#include "support/PngImage.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

// The bar on a canvas of its own, with the purchase popup and, for timed levels, a level clock.
class PowerupBarTest : public RootTest {
protected:
    struct Options {
        ProgressionMode mode = ProgressionMode::Normal;
        GameplayMode gameplay = GameplayMode::Default;
        // High enough for the buttons to be open by default: Solve opens at 4, Eraser at 8, and
        // Freeze, used in timed levels, is open at 20.
        int progressLevel = 50;
        bool timed = false;
        // Read only for a timed level: it decides whether the bar gets the object for the freeze's
        // burst, and with it half a second more of frozen time.
        bool shotParts = true;
    };
    // The popup and the clock are handed to the bar before Initialize and the level start comes
    // last, so both run on a bar that is fully wired. Calling it again after Restart replaces the
    // pointers kept in the fixture.
    PowerupManager& MakeBar(Options o) {
        gm = &Started();
        analytics.events.clear();
        gm->AnalyticManager()->AddClient(&analytics);
        canvas = &engine::SceneObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        bar = &PowerupManager::Build(*canvas);
        view = &BoosterPurchaseView::Build(*canvas);
        bar->boosterPurchaseView = view;
        if (o.timed) {
            clock = &Create("Clock").AddComponent<Countdowner>();
            clock->SetTimeLeft(60);
            bar->_countdowner = clock;
            if (o.shotParts) {
                auto& burst = engine::SceneObject::CreateUI("FreezeBurst", canvas);
                burst.GetRectTransform()->SetAnchoredPosition({0, 400});
                bar->_freezeExplodeRectTransform = burst.GetRectTransform();
            }
        }
        Step();
        bar->Initialize();
        // The powerups open by progressLevel, not by the 7 before it: Freeze is usable here at 20,
        // while a later call with 10 for both finds it locked.
        bar->HandleLevelStart(o.mode, o.gameplay, 7, o.progressLevel, 1);
        return *bar;
    }
    GameCurrencyManager& Wallet() { return *gm->CurrencyManager(); }
    // Sets all four balances the bar can be paid from, so none of them carries over from an
    // earlier step or table row.
    void Own(int solves, int erasers, int freezes, int coins) {
        Wallet().SetSolveCurrency(solves, false);
        Wallet().SetEraserCurrency(erasers, false);
        Wallet().SetFreezeCurrency(freezes, false);
        Wallet().SetHardCurrency(coins, false);
    }
    PowerupButton& ButtonOf(PowerupType type) { return *bar->GetPowerupButton(type); }
    // A button has a separate pressable part for its idle and its active face. Pressing the idle
    // one arms the powerup, uses it or opens the purchase popup; pressing the active one disarms
    // it.
    void TapIdle(PowerupType type) { ButtonOf(type)._idleButton->Press(); }
    void TapActive(PowerupType type) { ButtonOf(type)._activeButton->Press(); }
    int Events(const std::string& name) const {
        int n = 0;
        for (const auto& e : analytics.events) n += e.name == name;
        return n;
    }

    GameManager* gm = nullptr;
    engine::SceneObject* canvas = nullptr;
    PowerupManager* bar = nullptr;
    BoosterPurchaseView* view = nullptr;
    Countdowner* clock = nullptr;
    RecordingClient analytics;
};

// The answer is a pair: the means of payment and whether the player can pay by it. Too few coins
// turn to the advertisement, unless only coins are allowed; then the type stays HardCurrency and
// the second half is false.
TEST_F(PowerupBarTest, PaymentTakesAnOwnedPowerupThenCoinsThenTheAdvertisement) {
    MakeBar({});
    // In the normal progression Solve costs 150 coins and Eraser 100.
    struct Case {
        const char* name;
        PowerupType type;
        int solves, erasers, freezes, coins;
        bool coinsOnly;
        std::pair<PaymentType, bool> payment;
    };
    // The rows sit on the edges of the prices: 150 coins buy a Solve and 149 do not, 100 buy an
    // Eraser and 99 do not. The fourth row owns 3 erasers and still pays coins for a Solve, as
    // only the matching powerup counts. An owned powerup is used even when only coins are allowed,
    // as the Freeze row shows.
    const std::vector<Case> cases{
        {"an owned solve", PowerupType::Solve, 1, 0, 0, 0, false, {PaymentType::SolveCurrency, true}},
        {"an owned eraser before coins", PowerupType::Eraser, 0, 2, 0, 500, false, {PaymentType::EraserCurrency, true}},
        {"an owned freeze", PowerupType::Freeze, 0, 0, 1, 0, true, {PaymentType::FreezeCurrency, true}},
        {"coins that just suffice", PowerupType::Solve, 0, 3, 0, 150, false, {PaymentType::HardCurrency, true}},
        {"too few coins", PowerupType::Solve, 0, 0, 0, 149, false, {PaymentType::Ads, true}},
        {"too few coins, coins only", PowerupType::Eraser, 0, 0, 0, 99, true, {PaymentType::HardCurrency, false}},
        {"enough coins, coins only", PowerupType::Eraser, 0, 0, 0, 100, true, {PaymentType::HardCurrency, true}},
    };
    for (const Case& c : cases) {
        Own(c.solves, c.erasers, c.freezes, c.coins);
        bar->SetIsPaymentHardCurrencyOnly(c.coinsOnly);
        EXPECT_EQ(bar->GetPaymentRet(c.type), c.payment) << c.name;
    }
    engine::LogCapture log;
    bar->GetPaymentRet(PowerupType::None);
    EXPECT_TRUE(log.Contains("Powerup payment type undefined!"));
}

TEST_F(PowerupBarTest, ButtonFacesFollowTheUnlockLevelTheDailyChallengeAndTheArmedType) {
    MakeBar({.progressLevel = 5});
    // Solve unlocks at level 4, Eraser at 8; Freeze belongs to the timed progressions only.
    EXPECT_EQ(ButtonOf(PowerupType::Solve).State(), PowerupButtonState::Idle);
    EXPECT_EQ(ButtonOf(PowerupType::Eraser).State(), PowerupButtonState::Locked);
    EXPECT_EQ(ButtonOf(PowerupType::Eraser)._lockLevelText->GetText(), "Lv. 8");
    EXPECT_FALSE(ButtonOf(PowerupType::Freeze).GetSceneObject().IsActiveSelf());
    // The daily challenge is entered with a progress level of 1, below both unlock levels, and
    // still both buttons are open.
    bar->HandleLevelStart(ProgressionMode::Normal, GameplayMode::DailyChallenge, 3, 1, 2);
    for (PowerupType t : {PowerupType::Solve, PowerupType::Eraser}) EXPECT_EQ(ButtonOf(t).State(), PowerupButtonState::Idle) << ToString(t);

    Own(1, 1, 0, 0);
    bar->HandleLevelStart(ProgressionMode::Normal, GameplayMode::Default, 9, 9, 1);
    EXPECT_TRUE(ButtonOf(PowerupType::Solve)._powerupCurrencyGO->IsActiveSelf());
    EXPECT_EQ(ButtonOf(PowerupType::Solve)._powerupCurrencyText->GetText(), "1");
    EXPECT_FALSE(ButtonOf(PowerupType::Solve)._plusGO->IsActiveSelf());
    PowerupDescPanel& panel = *bar->_descPanel;
    const auto panelY = [&] { return panel._rectTransform->GetAnchoredPosition().y; };
    EXPECT_FLOAT_EQ(panelY(), panel.HiddenY());

    // Each step goes on from the state the one before left. No value in armed means that nothing
    // is armed, and a null title that the panel must be hidden.
    struct Tap {
        const char* name;
        std::function<void()> tap;
        std::optional<PowerupType> armed;
        const char* title;
        const char* desc;
    };
    const std::vector<Tap> steps{
        {"solve armed", [&] { TapIdle(PowerupType::Solve); }, PowerupType::Solve, "Hint", "Fills an empty slot with the right person"},
        {"eraser armed over it", [&] { TapIdle(PowerupType::Eraser); }, PowerupType::Eraser, "Eraser", "Solves an open clue for you"},
        {"eraser disarmed", [&] { TapActive(PowerupType::Eraser); }, std::nullopt, nullptr, nullptr},
    };
    for (const Tap& s : steps) {
        s.tap();
        Step(30);
        EXPECT_EQ(bar->ActivePowerup(), s.armed) << s.name;
        // An empty optional equals no type, so after the disarming step both buttons are expected
        // to be idle; with Eraser armed over Solve, Solve has to fall back to idle by itself.
        for (PowerupType t : {PowerupType::Solve, PowerupType::Eraser})
            EXPECT_EQ(ButtonOf(t).State(), s.armed == t ? PowerupButtonState::Active : PowerupButtonState::Idle) << s.name << " " << ToString(t);
        if (s.title) {
            EXPECT_FLOAT_EQ(panelY(), panel.endValueDistance) << s.name;
            EXPECT_EQ(panel._titleText->GetText(), s.title) << s.name;
            EXPECT_EQ(panel._descText->GetText(), s.desc) << s.name;
        } else {
            EXPECT_FLOAT_EQ(panelY(), panel.HiddenY()) << s.name;
        }
    }
    EXPECT_EQ(Wallet().SolveCurrency(), 1) << "arming spends nothing";
}

// The frozen time is 10 seconds, or 10.5 when the burst object is there. The second tap comes half
// a second into the freeze and must cost nothing.
TEST_F(PowerupBarTest, FreezeStopsTheClockForItsSecondsAndNotAgainWhileFrozen) {
    struct Case {
        bool shotParts;
        float frozenFor;
    };
    bool first = true;
    for (Case c : {Case{true, 10.5f}, Case{false, 10.f}}) {
        if (!first) Restart();
        first = false;
        MakeBar({.mode = ProgressionMode::Time, .progressLevel = 20, .timed = true, .shotParts = c.shotParts});
        Own(0, 0, 2, 0);
        std::vector<float> set;
        // Keeps a value only if it exceeds the last one kept. The count-down from 10.5 through
        // 10.48 adds nothing, so one freeze leaves one entry, while seconds added on top of a
        // running freeze would bring a second.
        clock->FreezeTimeLeftChanged.Add(*clock, [&](float left) {
            if (set.empty() || left > set.back()) set.push_back(left);
        });
        TapIdle(PowerupType::Freeze);
        ASSERT_TRUE(StepUntil([&] { return clock->FreezeTimeLeft() > 0; })) << c.shotParts;
        ASSERT_FALSE(set.empty());
        EXPECT_NEAR(set.front(), c.frozenFor, 1e-4) << c.shotParts;
        EXPECT_EQ(Wallet().FreezeCurrency(), 1) << c.shotParts;
        EXPECT_TRUE(bar->_freezeEffectGO->IsActiveSelf()) << "the frost shows while frozen";
        Step(30);
        TapIdle(PowerupType::Freeze);
        Step(60);
        EXPECT_EQ(Wallet().FreezeCurrency(), 1) << "a tap while frozen does nothing";
        EXPECT_EQ(set.size(), 1u);
        EXPECT_EQ(Events("UseFreeze"), 1);
        EXPECT_FALSE(bar->ActivePowerup().has_value());
    }
}

// Each booster is tried twice, one coin short and then with 5 coins more than its price. The price
// and the amount come from the economy settings, so the test holds when those are changed.
TEST_F(PowerupBarTest, ABoosterBoughtWithCoinsIsAddedAndArmedAndTooFewCoinsOpenTheShop) {
    MakeBar({.mode = ProgressionMode::Time, .progressLevel = 20, .timed = true});
    struct Case {
        GameItemType booster;
        PowerupType type;
        const char* placement;
    };
    for (Case c : {Case{GameItemType::Hint, PowerupType::Solve, "solve_buy"}, Case{GameItemType::Eraser, PowerupType::Eraser, "eraser_buy"},
                   Case{GameItemType::Freeze, PowerupType::Freeze, "freeze_buy"}}) {
        auto settings = EconomyDataService::GetBoosterSettings(c.booster);
        ASSERT_TRUE(settings);
        Own(0, 0, 0, settings->Cost - 1);
        // PurchaseBooster is called directly, with no tap to open the popup, so the popup is shown
        // by hand; otherwise there would be nothing to stay open or to close.
        view->SetActive(true);
        {
            engine::LogCapture log;
            bar->PurchaseBooster(c.booster);
            EXPECT_TRUE(log.Contains(std::string("[Shop] Enter main_shop from ") + c.placement)) << c.placement;
        }
        LiveOpsSystem::Get<RemoteShopService>().remoteShop.CloseShop();
        EXPECT_TRUE(view->IsShown()) << c.placement;
        EXPECT_EQ(Wallet().HardCurrency(), settings->Cost - 1) << c.placement;
        EXPECT_EQ(Wallet().GetPowerupCurrency(c.type), 0) << c.placement;

        Own(0, 0, 0, settings->Cost + 5);
        bar->PurchaseBooster(c.booster);
        EXPECT_FALSE(view->IsShown()) << c.placement;
        EXPECT_EQ(Wallet().HardCurrency(), 5) << c.placement;
        EXPECT_EQ(Wallet().GetPowerupCurrency(c.type), settings->Amount) << c.placement;
        EXPECT_EQ(bar->ActivePowerup(), c.type) << c.placement;
        EXPECT_EQ(ButtonOf(c.type).State(), PowerupButtonState::Active) << c.placement;
        bar->StopAndReset();
    }
    Own(0, 0, 0, 1000);
    bar->PurchaseBooster(GameItemType::Coin);
    EXPECT_EQ(Wallet().HardCurrency(), 1000) << "any other booster does nothing";
}

// A placement is a stem for the powerup and an ending for the mode: get_tip, get_eraser or
// get_freeze, then nothing, _story, _story_graph or _daily_challenge. The function is static, so
// no bar is built.
TEST_F(PowerupBarTest, TheAdvertisementPlacementsByPowerupAndMode) {
    struct Case {
        PowerupType type;
        GameplayMode mode;
        const char* placement;
    };
    const std::vector<Case> cases{
        {PowerupType::Solve, GameplayMode::Default, "get_tip"},
        {PowerupType::Solve, GameplayMode::StoryClassic, "get_tip_story"},
        {PowerupType::Solve, GameplayMode::StoryGraph, "get_tip_story_graph"},
        {PowerupType::Solve, GameplayMode::DailyChallenge, "get_tip_daily_challenge"},
        {PowerupType::Eraser, GameplayMode::Default, "get_eraser"},
        {PowerupType::Eraser, GameplayMode::StoryClassic, "get_eraser_story"},
        {PowerupType::Eraser, GameplayMode::StoryGraph, "get_eraser_story_graph"},
        {PowerupType::Eraser, GameplayMode::DailyChallenge, "get_eraser_daily_challenge"},
        {PowerupType::Freeze, GameplayMode::Default, "get_freeze"},
        {PowerupType::Freeze, GameplayMode::StoryClassic, "get_freeze_story"},
        {PowerupType::Freeze, GameplayMode::StoryGraph, "get_freeze_story_graph"},
        {PowerupType::Freeze, GameplayMode::DailyChallenge, "get_freeze_daily_challenge"},
    };
    for (const Case& c : cases) EXPECT_EQ(PowerupManager::GetPowerupAdPlacement(c.type, c.mode), c.placement);
    // One half without a placement is enough to be undefined: a known powerup in the Challenge
    // mode, or None in a known mode.
    for (auto [type, mode] : {std::pair{PowerupType::Solve, GameplayMode::Challenge}, std::pair{PowerupType::None, GameplayMode::Default}}) {
        engine::LogCapture log;
        EXPECT_EQ(PowerupManager::GetPowerupAdPlacement(type, mode), "");
        EXPECT_TRUE(log.Contains("Powerup ad placement undefined!"));
    }
}

// Each advertisement answers with the next outcome of the script.
TEST_F(PowerupBarTest, AnAdvertisementGrantsOneBoosterOnlyWhenItPaysOut) {
    // Four outcomes for four watches: the first two must grant nothing, the third pays for a Solve
    // and the fourth for a Freeze.
    Behave("ads", {{"fill", "always"}, {"duration_s", 0}, {"show", {{"script", {"closed_early", "display_failed", "ok", "ok"}}}}});
    MakeBar({.mode = ProgressionMode::Time, .progressLevel = 20, .timed = true});
    BoosterService::TrySetRefreshReviveCap();
    ASSERT_TRUE(StepUntil([] { return sdk::ads::AdLayer::Current().IsRewardedReady(); }));
    Own(0, 0, 0, 0);
    TapIdle(PowerupType::Solve);
    ASSERT_TRUE(view->IsShown());
    ASSERT_TRUE(view->adButton->GetSceneObject().IsActiveSelf());
    // Waits for two things: the advertisement is over, and the next one is loaded. Without the
    // second, the next press could find none ready.
    const auto watch = [&] {
        view->adButton->Press();
        return StepUntil([] { return !sdk::ads::AdMediation::Current().IsShowing() && sdk::ads::AdLayer::Current().IsRewardedReady(); });
    };
    // An advertisement that did not pay out leaves the allowance at 2; it drops when the reward
    // comes, not when the video starts.
    for (const char* outcome : {"closed early", "failed to display"}) {
        ASSERT_TRUE(watch()) << outcome;
        EXPECT_EQ(Wallet().SolveCurrency(), 0) << outcome;
        EXPECT_TRUE(view->IsShown()) << outcome;
        EXPECT_FALSE(bar->ActivePowerup().has_value()) << outcome;
        EXPECT_EQ(BoosterService::GetRVsLeft(GameItemType::Hint), 2) << outcome;
    }
    ASSERT_TRUE(watch());
    EXPECT_EQ(Wallet().SolveCurrency(), 1);
    EXPECT_EQ(bar->ActivePowerup(), PowerupType::Solve);
    EXPECT_FALSE(view->IsShown());
    EXPECT_EQ(BoosterService::GetRVsLeft(GameItemType::Hint), 1);
    EXPECT_EQ(Events("GetSolve"), 1);

    bar->StopAndReset();
    // Unlike Solve, which is armed and stays in the wallet until used, Freeze is spent as soon as
    // it is won. Its allowance is its own: 2 goes to 1 here, whatever the Solves used.
    TapIdle(PowerupType::Freeze);
    ASSERT_TRUE(view->IsShown());
    ASSERT_TRUE(watch());
    EXPECT_EQ(Wallet().FreezeCurrency(), 0) << "the freeze won is spent at once";
    EXPECT_TRUE(StepUntil([&] { return clock->FreezeTimeLeft() > 0; }));
    EXPECT_EQ(Events("UseFreeze"), 1);
    EXPECT_EQ(BoosterService::GetRVsLeft(GameItemType::Freeze), 1);
}

// The level scene can end while the advertisement plays: what the player watched for is still theirs.
TEST_F(PowerupBarTest, AnAdvertisementThatPaysOutAfterTheBarHasGoneStillAddsItsPowerup) {
    // One second long, unlike the instant ones above, so there is time to take the bar away while
    // it shows.
    Behave("ads", {{"fill", "always"}, {"duration_s", 1}});
    MakeBar({.mode = ProgressionMode::Time, .progressLevel = 20, .timed = true});
    BoosterService::TrySetRefreshReviveCap();
    ASSERT_TRUE(StepUntil([] { return sdk::ads::AdLayer::Current().IsRewardedReady(); }));
    Own(0, 0, 0, 0);
    TapIdle(PowerupType::Freeze);
    ASSERT_TRUE(view->adButton->GetSceneObject().IsActiveSelf());
    view->adButton->Press();
    Step();
    ASSERT_TRUE(sdk::ads::AdMediation::Current().IsShowing());
    // The bar and the purchase popup sit on this canvas, the clock on an object of its own, so
    // both have to be destroyed. `view`, `bar` and `clock` must not be used from here on.
    engine::Destroy(*canvas);
    engine::Destroy(clock->GetSceneObject());
    ASSERT_TRUE(StepUntil([] { return !sdk::ads::AdMediation::Current().IsShowing(); }, 300));
    Step(5);
    EXPECT_EQ(Wallet().FreezeCurrency(), 1) << "kept, since there is no level clock to freeze";
    EXPECT_EQ(engine::Prefs::Current().GetInt("PrefKey_FreezeCurrency", -1), 1) << "saved";
    EXPECT_EQ(BoosterService::GetRVsLeft(GameItemType::Freeze), 1);
    EXPECT_EQ(Events("GetFreeze"), 1);
    EXPECT_EQ(Events("UseFreeze"), 0);
}

TEST_F(PowerupBarTest, TheFreeBoosterAllowanceStartsAtZeroAndOffersItselfOnlyToThoseWhoCannotPay) {
    MakeBar({});
    for (GameItemType t : {GameItemType::Hint, GameItemType::Eraser, GameItemType::Freeze, GameItemType::Coin})
        EXPECT_EQ(BoosterService::GetRVsLeft(t), 0) << ToString(t);
    const auto adOffered = [&] { return view->adButton->GetSceneObject().IsActiveSelf(); };
    Own(0, 0, 0, 0);
    TapIdle(PowerupType::Solve);
    ASSERT_TRUE(view->IsShown());
    EXPECT_FALSE(adOffered()) << "no allowance before the first reset";
    EXPECT_EQ(view->cost->GetText(), "150");
    EXPECT_TRUE(view->offerArea->Area()->IsActiveSelf()) << "the shipped booster placement has banner offers";

    BoosterService::TrySetRefreshReviveCap();
    EXPECT_EQ(BoosterService::GetRVsLeft(GameItemType::Eraser), 2);
    TapIdle(PowerupType::Solve);
    EXPECT_TRUE(adOffered());
    // Exactly the price of a Solve, the least that makes the player able to pay and so takes the
    // advertisement away.
    Own(0, 0, 0, 150);
    TapIdle(PowerupType::Solve);
    EXPECT_TRUE(view->IsShown()) << "coins alone never pay on a tap";
    EXPECT_FALSE(adOffered()) << "a player who can pay is not offered the advertisement";

    // With an empty wallet the missing offer can only come from the allowance: two uses take 2
    // down to 0, and a third goes on to -1.
    Own(0, 0, 0, 0);
    BoosterService::DecreaseAdWatch(GameItemType::Hint);
    BoosterService::DecreaseAdWatch(GameItemType::Hint);
    TapIdle(PowerupType::Solve);
    EXPECT_FALSE(adOffered()) << "the cap is used up";
    BoosterService::DecreaseAdWatch(GameItemType::Hint);
    EXPECT_EQ(BoosterService::GetRVsLeft(GameItemType::Hint), -1) << "no lower bound";
    EXPECT_EQ(BoosterService::GetRVsLeft(GameItemType::Eraser), 2);
    // The reset restores the full allowance and does not add to what is left: from -1 the count
    // returns to 2, as the last check shows.
    BoosterService::TrySetRefreshReviveCap();
    TapIdle(PowerupType::Solve);
    EXPECT_TRUE(adOffered());

    // Offline: no advertisement is ready, so the information popup answers and nothing changes.
    view->adButton->Press();
    Step(30);
    EXPECT_GT(gm->InfoPopup()->_canvasGroup->GetAlpha(), 0.9f);
    EXPECT_TRUE(view->IsShown());
    EXPECT_EQ(Wallet().SolveCurrency(), 0);
    EXPECT_EQ(BoosterService::GetRVsLeft(GameItemType::Hint), 2);
}

TEST_F(PowerupBarTest, ABoosterWithoutASpriteKeepsTheIconItHad) {
    MakeBar({});
    view->SetActive(true);
    view->SetUp(GameItemType::Eraser, 100, 0, true);
    ASSERT_TRUE(StepUntil([&] { return view->boosterIcon->GetSprite().key == engine::Sprite::Emoji("🧽").key; }));
    EXPECT_EQ(view->description->GetText(), "Solves an open clue for you");
    // None brings no sprite; the 30 frames give a late change of icon time to show up before the
    // check.
    view->SetUp(GameItemType::None, 100, 0, true);
    Step(30);
    EXPECT_EQ(view->boosterIcon->GetSprite().key, engine::Sprite::Emoji("🧽").key);
    EXPECT_EQ(view->cost->GetText(), "100");
}

TEST_F(PowerupBarTest, TheUnlockPopupGrantsItsPowerupOnceAndFliesTheIconToTheButton) {
    MakeBar({});
    auto& util = Create("Util").AddComponent<GameplayUtil>();
    auto& popup = PowerupUnlockPopup::Build(*canvas);
    util._powerupUnlockPopup = &popup;
    util._effectParentTransform = &canvas->GetTransform();
    Own(0, 0, 0, 0);
    GamePowerupManager& catalogue = *gm->PowerupManager();
    // An unlock is pending at level 4 until it is claimed; the same query must give null after the
    // claim.
    ASSERT_NE(catalogue.GetUnlockedPowerup(ProgressionMode::Normal, GameplayMode::Default, 4), nullptr);
    const PowerupData& solve = *catalogue.GetData(PowerupType::Solve);
    PowerupButton& button = ButtonOf(PowerupType::Solve);
    engine::SceneObject& icon = button.IconImage()->GetSceneObject();

    util.ConfigurePowerupUnlockInitialView();
    util.AnimateShowPowerupUnlockPopup(&solve, &button);
    Step(70);
    EXPECT_FLOAT_EQ(popup._canvasGroup->GetAlpha(), 1);
    EXPECT_EQ(popup._nameText->GetText(), "Hint");
    EXPECT_EQ(popup._descText->GetText(), "Hint unlocked! It fills 1 empty slot with the right person.");
    EXPECT_FALSE(icon.IsActiveSelf()) << "the button's icon waits for the one that flies in";
    const int layerChildren = canvas->GetTransform().ChildCount();

    popup._claimButton->Press();
    Step();
    EXPECT_EQ(Wallet().SolveCurrency(), 1);
    EXPECT_EQ(engine::Prefs::Current().GetInt("PrefKey_SolveCurrency", -1), 1) << "saved at once";
    EXPECT_EQ(catalogue.GetUnlockedPowerup(ProgressionMode::Normal, GameplayMode::Default, 4), nullptr);
    EXPECT_EQ(canvas->GetTransform().ChildCount(), layerChildren + 1) << "a copy of the popup's icon flies";
    // The claim has already begun to hide the popup. Two more hides, one of either kind, must not
    // run the grant again, so the balance stays at 1.
    popup.ImmediateHide();
    popup.AnimateHide();
    Step(90);
    EXPECT_EQ(Wallet().SolveCurrency(), 1) << "the start of hide runs once";
    EXPECT_TRUE(icon.IsActiveSelf());
    EXPECT_EQ(canvas->GetTransform().ChildCount(), layerChildren);
}

// The unlock popup comes in like the other old popups: an even fade over its first 0.3 s while the card rises
// from below to the middle.
TEST_F(PowerupBarTest, TheUnlockPopupFadesInEvenlyWhileItsCardRises) {
    MakeBar({});
    auto& popup = PowerupUnlockPopup::Build(*canvas);
    popup.AnimateShow(*gm->PowerupManager()->GetData(PowerupType::Solve), nullptr);
    EXPECT_EQ(popup._popupTransform->GetAnchoredPosition(), (engine::Vec2{0, -120}));
    // Nine frames at 60 a second are 0.15 s, so an even fade stands at one half; an eased one
    // could be off by more than the 0.1 allowed.
    Step(9);  // half of the fade
    EXPECT_NEAR(popup._canvasGroup->GetAlpha(), 0.5f, 0.1f);
    Step(60);
    EXPECT_FLOAT_EQ(popup._canvasGroup->GetAlpha(), 1);
    EXPECT_EQ(popup._popupTransform->GetAnchoredPosition(), (engine::Vec2{0, 0}));
}

TEST_F(PowerupBarTest, ThePreInterstitialOverlayEntersInOnePointEightSeconds) {
    gm = &Started();
    auto& canvasObject = engine::SceneObject::CreateUI("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    PreIntAdView& overlay = PreIntAdView::Build(canvasObject);
    Step();
    auto show = overlay.AnimateShow();
    EXPECT_NEAR(show.Duration(), 1.8f, 1e-4);
    EXPECT_TRUE(overlay._canvasGroup->GetBlocksRaycasts());
    // 110 frames are about 1.83 s, just past the 1.8 s of the entry.
    Step(110);
    EXPECT_FLOAT_EQ(overlay._contentCanvasGroup->GetAlpha(), 1);
    // Hiding takes input away in the call itself, while the fade needs frames: the raycast flag is
    // read before the Step and the alpha after it.
    overlay.AnimateHide();
    EXPECT_FALSE(overlay._canvasGroup->GetBlocksRaycasts()) << "input off at once";
    Step(30);
    EXPECT_FLOAT_EQ(overlay._canvasGroup->GetAlpha(), 0);
}

// The bar with an armed, an idle and a locked button over its description panel; the purchase popup with and
// without its advertisement; the unlock popup. Each is drawn off-screen, not blank, every text with its glyphs.
TEST_F(PowerupBarTest, TheBarAndItsPopupsOffScreen) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({540, 960}));
    // No ad fills, and the popup offers one all the same: the button follows the allowance and the
    // coins, not whether a video is ready.
    Behave("ads", {{"fill", "none"}});
    gm = &Started();
    auto& backdrop = engine::SceneObject::CreateUI("Backdrop");
    backdrop.AddComponent<engine::Canvas>();
    engine::ui::ViewBuilder(backdrop).Image("Board", engine::Color::FromBytes(250, 240, 224)).Stretch();
    MakeBar({.mode = ProgressionMode::Time, .progressLevel = 10, .timed = true});
    BoosterService::TrySetRefreshReviveCap();
    Own(2, 0, 0, 40);
    // At progress level 10 in the timed mode, Freeze is still locked and Eraser open, so with
    // Solve armed one picture holds all three faces.
    bar->HandleLevelStart(ProgressionMode::Time, GameplayMode::Default, 10, 10, 1);
    TapIdle(PowerupType::Solve);
    Step(40);
    ASSERT_EQ(ButtonOf(PowerupType::Freeze).State(), PowerupButtonState::Locked);
    ASSERT_EQ(ButtonOf(PowerupType::Eraser).State(), PowerupButtonState::Idle);

    testsupport::TempDir dir;
    // When set, the variable names the directory the pictures are kept in; otherwise they go to
    // the temporary one.
    const char* keep = std::getenv("KINLOOM_KEEP_SHOTS");
    auto& fonts = GetEngine().Module<engine::FontSet>();
    // More than 100 colours rule out a blank picture. Texts that are empty or inactive are passed
    // over, as they draw no glyphs. A failed ASSERT leaves the lambda only, and the test goes on
    // to the next picture.
    const auto shoot = [&](const std::string& name) {
        const std::string file = keep ? std::string(keep) + "/" + name : (dir / name).string();
        ASSERT_TRUE(GetEngine().Module<engine::RenderSystem>().SaveScreenshot(file)) << name;
        auto png = testsupport::PngImage::Load(file);
        ASSERT_FALSE(png.Empty()) << name;
        EXPECT_GT(png.ColourCount(3), 100u) << name;
        for (auto* text : GetEngine().GetWorld().FindObjectsOfType<engine::ui::Text>()) {
            if (!text->GetText().empty() && text->GetSceneObject().IsActiveInHierarchy()) {
                EXPECT_TRUE(engine::MissingGlyphs(fonts, text->GetText(), text->GetStyle()).empty()) << name << ": " << text->GetText();
            }
        }
    };
    shoot("powerup_bar.png");

    bar->StopAndReset();
    // 40 coins cannot pay for an Eraser, so this picture has the advertisement button; the 400
    // further down can, and the button goes.
    Own(0, 0, 0, 40);
    TapIdle(PowerupType::Eraser);
    Step(30);
    ASSERT_TRUE(view->adButton->GetSceneObject().IsActiveSelf());
    shoot("booster_purchase_ad.png");
    Own(0, 0, 0, 400);
    TapIdle(PowerupType::Eraser);
    Step(30);
    ASSERT_FALSE(view->adButton->GetSceneObject().IsActiveSelf());
    shoot("booster_purchase.png");
    view->SetActive(false);

    auto& util = Create("Util").AddComponent<GameplayUtil>();
    auto& popup = PowerupUnlockPopup::Build(*canvas);
    util._powerupUnlockPopup = &popup;
    Step();
    util.AnimateShowPowerupUnlockPopup(gm->PowerupManager()->GetData(PowerupType::Eraser), &ButtonOf(PowerupType::Eraser));
    Step(70);
    shoot("powerup_unlock.png");
}

}  // namespace
