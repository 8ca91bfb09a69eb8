/*
 * Plays main levels to their end in the gameplay scene and checks what the end does to the wallet,
 * the progress, the saved prefs, the ads and the reported events. A test that scripts ads does so
 * before the core starts; then the core starts, a level asset is chosen and the scene opens, and
 * rewards are set on the open level before it is won. WinIt and LoseIt carry the run to the win
 * view or the revive offer, where the test presses the view's own buttons. Results are compared
 * with balances, counts or pointers recorded beforehand.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include <algorithm>

#include "app/HomePopupData.h"
#include "app/RuntimeData.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenPoints.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/config/DataEditor.h"
#include "foundation/ui/InfoPopup.h"
#include "game/EconomyDataService.h"
#include "game/GameCurrencyManager.h"
#include "game/GameShopManager.h"
#include "game/energy/GameEnergyManager.h"
#include "game/energy/EnergyRefillPopup.h"
#include "gameplay/BaseReviveView.h"
#include "gameplay/FailResultView.h"
#include "gameplay/GameplaySceneFixture.h"
#include "gameplay/ReviveService.h"
#include "gameplay/WinResultView.h"
#include "level/board/PersonSlot.h"
#include "level/generator/LevelGeneratorManager.h"
#include "platform/IntAdManager.h"
#include "platform/RVAdManager.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/core/EventLog.h"
#include "support/OfferPopupRoad.h"

using namespace kinloom;

namespace {

// A main level played to its end in the gameplay scene: a win with its rewards, or a loss with the revive
// offer.
class LevelEndTest : public gameplaytest::GameplaySceneTest {
protected:
    static constexpr int kLevel = kFixtureLevel;

    // Ads of that fill, shown for no time, answering the show script.
    static void Ads(const std::string& fill, std::vector<std::string> show = {}) {
        engine::Json ads{{"fill", fill}, {"duration_s", 0}};
        if (!show.empty()) ads["show"] = {{"script", show}};
        Behave("ads", ads);
    }
    // The menu the level goes back to, as a bare scene.
    void RegisterMenu() {
        GetEngine().GetRegistry().AddScene("MainMenuScene", [](engine::Scene&) { engine::SceneObject::Create("Menu"); });
    }
    // The menu is registered first, so a test that goes home finds a scene of that name to load,
    // and the level has to be chosen before Open. The default asset has one sublevel, so a single
    // solve wins it. The manager returned belongs to this start: after Restart, call Begin again
    // and use the new reference.
    GameManager& Begin(const char* level = gameplaytest::kOneSublevel) {
        RegisterMenu();
        auto& gm = StartCore();
        UseLevel(gameplaytest::AssetOf(level));
        Open();
        return gm;
    }
    // Looked up on each call and not kept in a field, so the reference suits the scene now open,
    // after a Restart too. The view must be in the scene by then; the same holds for Fail and
    // Revive.
    WinResultView& Win() { return *Find<WinResultView>(); }
    FailResultView& Fail() { return *Find<FailResultView>(); }
    BaseReviveView& Revive() { return *Find<BaseReviveView>(); }
    GameCurrencyManager& Wallet() { return *Root().CurrencyManager(); }
    // Stepped until `done`, closing the offers an interstitial shows before it as the player would.
    bool StepPastOffers(const std::function<bool()>& done, int maxFrames) {
        return testsupport::StepUntilPastOffers([this] { Step(); }, done, maxFrames);
    }
    // Solved, and stepped until the win's continue button has come.
    void WinIt() {
        SolveSublevel();
        ASSERT_TRUE(StepPastOffers([&] { return Win().IsButtonShown(Win()._actionButton); }, 60 * 20));
    }
    // Lives out, and stepped until the revive offer is up.
    void LoseIt() {
        // With a single life left, one wrong drop is the loss, whatever number of lives the level
        // started with.
        Lvl().SetLife(1);
        DragWrong();
        // The offer has to accept presses and its fade-in has to be all but finished before a test
        // may tap one of its buttons. An ASSERT that fails here returns from this helper only.
        ASSERT_TRUE(StepUntil([&] { return Revive().TakesInput() && Revive().GroupAlpha() > 0.99f; }, 60 * 10));
        Step(120);
    }
    static void Tap(const engine::Ref<engine::ui::Button>& button) {
        ASSERT_TRUE(button);
        button->Press();
    }
    static std::string ActiveScene() {
        auto* scene = engine::SceneManager::Current().GetActiveScene();
        return scene ? scene->GetName() : std::string();
    }
    // The default branch covers whatever else is passed, so a type such as Hint would read the
    // event currency as well; call it with Coin, Hammer or Event.
    int Balance(GameItemType type) {
        switch (type) {
            case GameItemType::Coin: return Wallet().HardCurrency();
            case GameItemType::Hammer: return Wallet().TownCurrency();
            default: return Wallet().EventCurrency();
        }
    }
};

TEST_F(LevelEndTest, ContinueGrantsEveryRewardAdvancesOneLevelOnceAndGoesHome) {
    Begin();
    Lvl().SetRewards({SimpleGameItem::Coins(40), SimpleGameItem::Hammers(3)});
    GameItem slotReward;
    slotReward.SetEventCurrency(5);
    Lvl().AddReward(slotReward);
    const int coins = Balance(GameItemType::Coin), hammers = Balance(GameItemType::Hammer), events = Balance(GameItemType::Event);
    // Set to something other than the home tab, so that reading nav_home after the continue proves
    // that the continue changed it.
    Root().SetMainMenuDefNavName("nav_skin");
    WinIt();
    EXPECT_EQ(Balance(GameItemType::Coin), coins) << "nothing is granted while the result shows";

    // Three taps before the scene changes: one level and one grant.
    for (int i = 0; i < 3; ++i) Tap(Win()._actionButton);
    EXPECT_EQ(Root().ProgressManager()->LevelNumber(), kLevel + 1);
    EXPECT_EQ(Balance(GameItemType::Coin), coins + 40);
    EXPECT_EQ(Balance(GameItemType::Hammer), hammers + 3);
    EXPECT_EQ(Balance(GameItemType::Event), events + 5);
    EXPECT_EQ(Root().MainMenuDefNavName(), "nav_home");
    EXPECT_EQ(RuntimeData::HomePopupData().ComingFromLevelType, GameplayMode::Default);
    // Saved at once: the prefs file on disk holds the next level.
    const engine::Json prefs = engine::Json::parse(testsupport::ReadFile(dir / engine::Prefs::kFileName));
    // The key is searched for in the dumped text, wherever it sits in the JSON. The pattern has no
    // space after the colon, so it relies on dump() writing compact output.
    EXPECT_EQ(prefs.dump().find("\"PrefKey_LevelLinear\":" + std::to_string(kLevel + 1)) != std::string::npos, true) << prefs.dump();
    EXPECT_TRUE(StepUntil([] { return ActiveScene() == "MainMenuScene"; }, 60 * 10));
}

// A win that pays only event currency still has it on disk at once: nothing else saves the wallet after it.
TEST_F(LevelEndTest, EventCurrencyAloneIsOnDiskRightAfterTheWin) {
    Begin();
    // Clearing the list leaves the event currency set on the next line as the reward under test,
    // so a save made for coins or hammers cannot hide a missing one.
    Lvl().SetRewards(std::vector<SimpleGameItem>{});
    Lvl()._eventCurrencyReward = 7;
    const int events = Balance(GameItemType::Event);
    WinIt();
    Tap(Win()._actionButton);
    EXPECT_EQ(Balance(GameItemType::Event), events + 7);
    // The file is read with no frame stepped since the tap, so the save has to happen within the
    // press itself.
    const engine::Json prefs = engine::Json::parse(testsupport::ReadFile(dir / engine::Prefs::kFileName));
    EXPECT_NE(prefs.dump().find("\"PrefKey_EventCurrency\":" + std::to_string(events + 7)), std::string::npos) << prefs.dump();
}

// A copy of this run (forked) wins, is paid its event currency and is killed at once; the next run, on what it
// left on disk, holds the currency.
TEST_F(LevelEndTest, ARunKilledRightAfterAWinThatPaidEventCurrencyHoldsItInTheNextRun) {
    // The fast style forks and runs the statement in the child straight from the current state,
    // with the level already open. The threadsafe style would start the test program anew and run
    // this test again up to the statement.
    GTEST_FLAG_SET(death_test_style, "fast");
    Begin();
    Lvl().SetRewards(std::vector<SimpleGameItem>{});
    Lvl()._eventCurrencyReward = 7;
    const int events = Balance(GameItemType::Event);
    // The statement runs in a forked child; this process only looks at how the child ended.
    // SIGKILL cannot be caught, so no destructor or exit handler gets to save anything late. If
    // the balance did not rise by 7, the child leaves by _Exit(3) instead, which is not a kill,
    // and the expectation fails.
    EXPECT_EXIT(
        {
            WinIt();
            Tap(Win()._actionButton);
            if (Balance(GameItemType::Event) != events + 7) std::_Exit(3);
            ::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // The child worked on its own copy of memory, so the balance here is unchanged; what the two
    // processes share is the directory on disk.
    EXPECT_EQ(Balance(GameItemType::Event), events) << "this run never won";
    const std::string left = engine::Json::parse(testsupport::ReadFile(dir / engine::Prefs::kFileName)).dump();
    EXPECT_NE(left.find("\"PrefKey_LevelLinear\":" + std::to_string(kLevel + 1)), std::string::npos) << "the won level, once";
    // Ended as a kill ends it: no quit, no save of this run's own state.
    headless_.End();
    // The next run reads the prefs that the child wrote. As this process never held the 7, a
    // balance of events + 7 can only have come from the file.
    Restart();
    Begin();
    EXPECT_EQ(Balance(GameItemType::Event), events + 7);
}

// Each row is a run of its own with two payments: the double button pays its share when the video
// pays out, then Continue pays the level's rewards. Both are measured against balances taken
// before the win.
TEST_F(LevelEndTest, TheDoubleRewardByVideo) {
    struct Case {
        const char* name;
        bool doubleCoins;
        std::vector<std::string> show;  // the video's outcome; empty: no video ready
        int coins, hammers, events;      // granted before continue (the double's own share)
        bool reported;
        bool standIn = false;  // nothing scripted: the stand-in's own five-second ads
    };
    // With coin doubling on, the video pays 40, 3 and 5, and Continue brings the totals to 80, 6
    // and 10. With it off, the video pays the 3 hammers alone, so the totals are 40, 6 and 5: the
    // setting holds back the event currency as well as the coins. The three rows whose video does
    // not pay end at 40, 3 and 5.
    const Case cases[] = {
        {"coin doubling off", false, {"ok"}, 0, 3, 0, true},
        {"coin doubling on", true, {"ok"}, 40, 3, 5, true},
        {"no video ready", true, {}, 0, 0, 0, false},
        {"the video fails", true, {"display_failed"}, 0, 0, 0, false},
        {"closed before the reward", true, {"closed_early"}, 0, 0, 0, false},
        {"the stand-in's own video", true, {"ok"}, 40, 3, 5, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        recorder.events.clear();
        // The result interstitial shows before the win's buttons, then the video.
        std::vector<std::string> shows = c.show;
        // The win's interstitial draws from the same script as the video, so it needs an outcome
        // of its own in front: {"display_failed"} becomes {"ok", "display_failed"}. Without it the
        // interstitial would use up the outcome meant for the video.
        if (!shows.empty()) shows.insert(shows.begin(), "ok");
        if (c.standIn) Behave("ads", engine::Json::object());
        else Ads(c.show.empty() ? "none" : "always", shows);
        // Begin is not used here because the economy setting has to be changed between the start
        // of the core and the opening of the level.
        auto& gm = StartCore();
        DataEditor::Economy::General->LevelCanDoubleCoins = c.doubleCoins;
        ASSERT_EQ(EconomyDataService::CanDoubleLevelCoins(), c.doubleCoins);
        UseLevel(gameplaytest::AssetOf(gameplaytest::kOneSublevel));
        Open();
        Lvl().SetRewards({SimpleGameItem::Coins(40), SimpleGameItem::Hammers(3)});
        GameItem slotReward;
        slotReward.SetEventCurrency(5);
        Lvl().AddReward(slotReward);
        if (!c.show.empty()) {
            ASSERT_TRUE(StepUntil([&] { return gm.RVAdManager()->IsReady(); }));
        }
        const int coins = Balance(GameItemType::Coin), hammers = Balance(GameItemType::Hammer), events = Balance(GameItemType::Event);
        const int interstitials = gm.IntAdManager()->ShowCount();
        WinIt();
        EXPECT_EQ(gm.IntAdManager()->ShowCount() - interstitials, c.show.empty() ? 0 : 1) << "the win's interstitial";
        ASSERT_TRUE(Win().IsDoubleButtonShown());
        Tap(Win()._doubleButton);
        StepUntil([] { return !sdk::ads::AdMediation::Current().IsShowing(); });
        Step(60);
        EXPECT_EQ(Balance(GameItemType::Coin) - coins, c.coins);
        EXPECT_EQ(Balance(GameItemType::Hammer) - hammers, c.hammers);
        EXPECT_EQ(Balance(GameItemType::Event) - events, c.events);
        EXPECT_EQ(Count("UseDoubleLevelReward"), c.reported ? 1 : 0);
        // A used double leaves the row: Continue stands alone, no blank button beside it.
        EXPECT_EQ(Win()._doubleButton->GetSceneObject().IsActiveSelf(), !c.reported);
        if (c.reported) {
            const auto& item = recorder.Last("UseDoubleLevelReward")->params;
            // The event names what the double paid, not the level's full reward, so its coins are
            // 0 when coin doubling is off although the hammers were doubled.
            EXPECT_EQ(item["itemReward"]["hard_currency"], c.doubleCoins ? 40 : 0) << item.dump();
        }
        if (c.show.empty()) {
            EXPECT_GT(gm.InfoPopup()->_canvasGroup->GetAlpha(), 0.5f) << "the no-video notice";
        }
        // Continue grants the level's rewards once more: a doubled item twice in all.
        Tap(Win()._actionButton);
        EXPECT_EQ(Balance(GameItemType::Coin) - coins, c.coins + 40);
        EXPECT_EQ(Balance(GameItemType::Hammer) - hammers, c.hammers + 3);
        EXPECT_EQ(Balance(GameItemType::Event) - events, c.events + 5);
    }
}

// The revive offer keeps the board the player would play on in sight: no slot of the stage lies under its cards.
TEST_F(LevelEndTest, TheReviveOfferLeavesTheBoardInSight) {
    Begin(gameplaytest::kTwoSublevels);
    LoseIt();
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    std::vector<engine::Rect> cards;
    // Either card may be missing or inactive and is then skipped; the check after the loop insists
    // on one at least, or the slots would be compared with nothing.
    for (const char* name : {"Card", "ActionsCard"})
        if (auto* card = engine::ui::FindInView(Revive().GetSceneObject(), name); card && card->IsActiveInHierarchy()) {
            const engine::RectTransform& rect = *card->GetRectTransform();
            const engine::Rect r = rect.GetRect();
            engine::Vec2 low, high;
            // Two opposite corners are enough for an upright rectangle: corners at (100, 200) and
            // (500, 600) on the screen give a card at (100, 200) that is 400 wide and 400 high.
            ASSERT_TRUE(engine::ui::LocalToScreenPoint(rect, {r.x, r.y}, low) && engine::ui::LocalToScreenPoint(rect, {r.x + r.width, r.y + r.height}, high));
            cards.push_back({low.x, low.y, high.x - low.x, high.y - low.y});
        }
    ASSERT_FALSE(cards.empty());
    int slots = 0;
    for (const auto& slot : Lvl().PersonSlots()) {
        if (!slot || slot->ActiveSublevel().Get() != Lvl().ActiveSublevel().Get()) continue;
        ++slots;
        // The slot's position is brought to screen coordinates, the same space as the cards. It is
        // this one point that is tested, not the slot's whole area.
        const engine::Vec3 at = camera->WorldToScreenPoint(slot->GetTransform().GetPosition());
        for (const auto& card : cards) EXPECT_FALSE(card.Contains({at.x, at.y})) << slot->GetSceneObject().GetName() << " under the offer";
    }
    EXPECT_GT(slots, 0);
}

TEST_F(LevelEndTest, ARevivePlaysOnInTheSameSublevelWithTheCardsLeft) {
    // By coins, with exactly the price.
    Begin(gameplaytest::kTwoSublevels);
    // Kept as an address to compare later: the revive must go on in this very sublevel and not in
    // a rebuilt one.
    Sublevel* sublevel = Lvl().ActiveSublevel().Get();
    const size_t cards = Tray().DrawerPersons().size();
    LoseIt();
    const int cost = ReviveService::GetReviveCost();
    ASSERT_GT(cost, 0);
    EXPECT_EQ(Revive()._coinsButtonCost->GetText(), "🪙 " + std::to_string(cost)) << "the price reads as coins";
    Wallet().SetHardCurrency(cost, true);
    Tap(Revive()._coinsButton);
    Step(60);
    EXPECT_EQ(Wallet().HardCurrency(), 0);
    // The loss took the last life, so the lives after a revive are the addition alone.
    EXPECT_EQ(Lvl().LifeCount(), manager->_reviveLifeAddition);
    EXPECT_FALSE(Lvl().IsCompleted);
    EXPECT_EQ(Lvl().ActiveSublevel().Get(), sublevel);
    EXPECT_EQ(Tray().DrawerPersons().size(), cards);
    EXPECT_TRUE(Find<PersonDragger>()->IsEnabled());
    EXPECT_LT(Revive().GroupAlpha(), 0.01f);
    ASSERT_EQ(Count("UseRevive"), 1);
    EXPECT_EQ(recorder.Last("UseRevive")->params["itemCost"]["hard_currency"], cost);
    // The play goes on: a right drop is taken.
    Person& card = *Tray().DrawerPersons().front();
    Drag(card, *SlotOf(card.ID()));
    EXPECT_EQ(card.Slot().Get(), SlotOf(card.ID()));
}

TEST_F(LevelEndTest, TooFewCoinsOpenTheShopAndKeepTheOffer) {
    Begin();
    LoseIt();
    Wallet().SetHardCurrency(ReviveService::GetReviveCost() - 1, true);
    engine::LogCapture log;
    Tap(Revive()._coinsButton);
    Step(30);
    EXPECT_EQ(Wallet().HardCurrency(), ReviveService::GetReviveCost() - 1);
    // IsCompleted stays true on a lost level until a revive succeeds, so here it means that the
    // loss still stands.
    EXPECT_TRUE(Lvl().IsCompleted);
    EXPECT_GT(Revive().GroupAlpha(), 0.99f);
    EXPECT_EQ(Count("UseRevive"), 0);
    EXPECT_TRUE(log.Contains("[Shop] Enter main_shop from revive"));
}

TEST_F(LevelEndTest, AVideoReviveUsesOneOfTheVideoRevives) {
    for (const bool standIn : {false, true}) {
        SCOPED_TRACE(standIn ? "the stand-in's own five-second video" : "a scripted video");
        Restart();
        recorder.events.clear();
        if (standIn) Behave("ads", engine::Json::object());
        else Ads("always", {"ok"});
        auto& gm = Begin();
        ASSERT_TRUE(StepUntil([&] { return gm.RVAdManager()->IsReady(); }));
        Wallet().SetHardCurrency(0, true);
        LoseIt();
        const int before = ReviveService::AdReviveCount();
        ASSERT_GT(before, 0);
        ASSERT_TRUE(Revive().IsAdsButtonShown()) << "a poorer player is offered the video";
        Tap(Revive()._adsButton);
        StepUntil([] { return !sdk::ads::AdMediation::Current().IsShowing(); });
        Step(60);
        EXPECT_EQ(ReviveService::AdReviveCount(), before - 1);
        EXPECT_FALSE(Lvl().IsCompleted);
        EXPECT_EQ(Lvl().LifeCount(), manager->_reviveLifeAddition);
        ASSERT_EQ(Count("UseRevive"), 1);
        EXPECT_EQ(recorder.Last("UseRevive")->params["itemCost"]["hard_currency"], 0);
    }
}

TEST_F(LevelEndTest, DeclinedWithEnergyThenARetryAtZeroEnergyOpensTheRefill) {
    auto& gm = Begin();
    auto& energy = *gm.EnergyManager();
    energy.SetIsUseEnergySystem(true);
    // Leaves exactly one unit: from 5, say, 4 are used. Declining the revive then costs that last
    // unit, which is what brings the retry to zero energy.
    ASSERT_TRUE(energy.RefreshAndUseEnergy(energy.CurrEnergy() - 1));
    manager->InitBalancyRemoteConfig();
    LoseIt();
    ASSERT_TRUE(Revive().IsCancelUseEnergy());
    Tap(Revive()._cancelEnergyButton);
    ASSERT_TRUE(StepUntil([&] { return Fail().ButtonsShown(); }, 60 * 10));
    EXPECT_EQ(energy.CurrEnergy(), 0);
    EXPECT_EQ(Count("DeclineRevive"), 1);
    // The level's address and the count of starts are both kept, so a level rebuilt or merely
    // reported as started by the refused retry would show.
    Level* lost = &Lvl();
    const int starts = Count("LevelStart");
    Tap(Fail()._actionButton);
    Step(60);
    EXPECT_GT(gm.EnergyRefillPopup()->_canvasGroup->GetAlpha(), 0.5f);
    EXPECT_EQ(&Lvl(), lost) << "the level is not built again";
    EXPECT_EQ(Count("LevelStart"), starts);
    EXPECT_TRUE(Fail().ButtonsShown());
}

// The fail view's buttons come after the "game_lose" interstitial attempt, or after the result delay when none
// may show.
TEST_F(LevelEndTest, TheFailButtonsAfterTheInterstitialOrTheDelay) {
    for (const bool showable : {false, true}) {
        SCOPED_TRACE(showable ? "an interstitial showable" : "none showable");
        Restart();
        Ads(showable ? "always" : "none");
        auto& gm = Begin();
        if (showable) {
            ASSERT_TRUE(StepUntil([&] { return gm.IsIntAdShowable(GameplayMode::Default, kLevel); }, 60 * 120));
        }
        LoseIt();
        Tap(Revive()._cancelButton);
        ASSERT_TRUE(StepUntil([&] { return Fail().GroupAlpha() > 0.99f; }, 60 * 10));
        StepPastOffers([&] { return Fail().ButtonsShown(); }, 60 * 10);
        ASSERT_TRUE(Fail().ButtonsShown());
        // One comparison covers both rows: with an ad showable the placement must be game_lose,
        // and with none it must be something else.
        EXPECT_EQ(gm.IntAdManager()->CurrentPlacement() == "game_lose", showable);
    }
}

TEST_F(LevelEndTest, ARetryReportsAStartRefreshesTheCapsAndBuildsTheLevelWholeAgain) {
    StartCore();
    // A level built from its record, as the remote level list does.
    UseLevel(gameplaytest::AssetOf(gameplaytest::kTwoSublevels));
    Open();
    ASSERT_TRUE(StepUntil([&] { return Find<PersonDragger>()->IsEnabled(); }));
    const size_t cards = Tray().DrawerPersons().size();
    ASSERT_GE(cards, 3u);
    // One card played onto its slot first: the retry must not bring back the played board. A parent, so that
    // the child left in the tray still has a slot that refuses it.
    const std::string placedId = "F1";
    Person* placed = nullptr;
    for (auto& p : Tray().DrawerPersons())
        if (p && p->ID() == placedId) placed = p.Get();
    ASSERT_NE(placed, nullptr);
    Drag(*placed, *SlotOf(placedId));
    ASSERT_EQ(Tray().DrawerPersons().size(), cards - 1);
    Wallet().SetHardCurrency(0, true);
    LoseIt();
    ASSERT_TRUE(Revive().IsAdsButtonShown());
    // The level's one video revive used; then a revive by coins.
    ReviveService::DecreaseAdWatch();
    Wallet().SetHardCurrency(ReviveService::GetReviveCost(), true);
    Tap(Revive()._coinsButton);
    Step(60);
    // Emptied again so that coins cannot be the reason for the missing video button: the allowance
    // used up above is then the one left.
    Wallet().SetHardCurrency(0, true);
    LoseIt();
    EXPECT_FALSE(Revive().IsAdsButtonShown()) << "the level's video revives are used up";
    Tap(Revive()._cancelButton);
    ASSERT_TRUE(StepUntil([&] { return Fail().ButtonsShown(); }, 60 * 10));
    const int starts = Count("LevelStart");
    Level* lost = &Lvl();
    Tap(Fail()._actionButton);
    Tap(Fail()._actionButton);
    // Polled while the level is being replaced, so the pointer is tested for null before it is
    // compared with the old one. The enabled dragger marks the new level as ready for play.
    ASSERT_TRUE(StepUntil([&] { return manager->CurrentLevel() && manager->CurrentLevel() != lost && Find<PersonDragger>()->IsEnabled(); }, 60 * 20));
    EXPECT_EQ(Count("LevelStart"), starts + 1);
    EXPECT_EQ(ReviveService::AdReviveCount(), ReviveService::GetReviveCap()) << "the level cap comes back";
    EXPECT_EQ(Tray().DrawerPersons().size(), cards) << "every card back in the tray";
    const auto& back = Tray().DrawerPersons();
    EXPECT_TRUE(std::any_of(back.begin(), back.end(), [&](const auto& p) { return p && p->ID() == placedId; }));
    ASSERT_NE(SlotOf(placedId), nullptr);
    EXPECT_TRUE(SlotOf(placedId)->IsPuttable()) << "its slot is empty again";
    EXPECT_EQ(Lvl().LifeCount(), 3);
}

TEST_F(LevelEndTest, QuitShowsTheReturnInterstitialAndReportsAbandonBeforeTheMenuButTheFailHomeDoesNeither) {
    Ads("always");
    auto& gm = Begin();
    gm.EnergyManager()->SetIsUseEnergySystem(false);
    ASSERT_TRUE(StepUntil([&] { return gm.IsIntAdShowable(GameplayMode::Default, kLevel); }, 60 * 120));
    const int shown = Count("InterstitialShow");
    Tap(manager->_homeButton);
    // Counted with no frame stepped since the tap: the event goes out within the press, before the
    // interstitial and the menu.
    EXPECT_EQ(Count("LevelAbandoned"), 1);
    EXPECT_NE(ActiveScene(), "MainMenuScene") << "reported before the menu loads";
    StepPastOffers([] { return sdk::ads::AdMediation::Current().IsShowing(); }, 60 * 10);
    EXPECT_EQ(gm.IntAdManager()->CurrentPlacement(), "game_return");
    EXPECT_GE(Count("InterstitialShow"), shown);

    // The fail view's home button: neither.
    Restart();
    recorder.events.clear();
    Ads("always");
    auto& again = Begin();
    ASSERT_TRUE(StepUntil([&] { return again.IsIntAdShowable(GameplayMode::Default, kLevel); }, 60 * 120));
    LoseIt();
    Tap(Revive()._cancelButton);
    ASSERT_TRUE(StepPastOffers([&] { return Fail().ButtonsShown(); }, 60 * 10));
    StepUntil([] { return !sdk::ads::AdMediation::Current().IsShowing(); });
    // Taken once the losing interstitial is over, so any later rise would be the home button's
    // doing.
    const int afterLose = Count("InterstitialShow");
    Tap(Fail()._homeButton);
    EXPECT_TRUE(StepUntil([] { return ActiveScene() == "MainMenuScene"; }, 60 * 10));
    EXPECT_EQ(Count("LevelAbandoned"), 0);
    EXPECT_EQ(Count("InterstitialShow"), afterLose);
}

}  // namespace
