/*
 * Runs the gameplay scene's start, win, interstitial and quit flows against real services and
 * checks which offer windows open, in what order, and how many interstitials start. The fixture
 * boots the global scope, then builds a gameplay scope whose lifetime bounds the flows and the
 * window handler. A test sets the level number, starts a flow as a task and steps frames until the
 * task ends, closing or accepting windows on the way. Interstitials are counted from the bus
 * signal, and game time is moved by hand so that a cooldown does not hide the result under test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../app/TestScenes.h"
#include "app/CurrencyService.h"
#include "app/GameDataHolder.h"
#include "app/GameService.h"
#include "app/HapticService.h"
#include "app/LocalReposService.h"
#include "app/PowerUpService.h"
#include "app/ProductService.h"
#include "app/ProgressService.h"
#include "app/SkinService.h"
#include "app/StoryService.h"
#include "game/StoryState.h"
#include "app/signals/IntAdStartedSignal.h"
#include "engine/MessageBus.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/audio/Haptics.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "foundation/localisation/LocalizerService.h"
#include "lobby/UIRoot.h"
#include "platform/IntAdService.h"
#include "scene_gameplay/BoosterUnlockWindow.h"
#include "scene_gameplay/LevelGenericWindowHandler.h"
#include "scene_gameplay/LevelSceneFlowHandler.h"
#include "scene_gameplay/SkinOfferWindow.h"
#include "scene_gameplay/StoryOfferWindow.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/core/SdkSettings.h"
#include "support/GameEngineFixture.h"

namespace {

using namespace kinloom;

// The level flows and the window handler over the run's real services, with interstitials that fill, a gameplay
// registry of their own and a won main level in the holder.
class LevelFlowsTest : public testsupport::GameEngineFixture {
protected:
    // The order of setup matters. The clock is installed before the boot, the ad settings go in
    // before the SDK starts loading, and the UI root is constructed before the flows and the
    // handler that receive it.
    LevelFlowsTest() {
        engine::Clock::SetGame(&clock);
        sdk::SdkSettings::Current().SetSection("ads", {{"fill", "always"}, {"duration_s", 0}});
        global = apptest::LoadTestBootAlone(GetEngine().GetRegistry());
        StoryLevel story;
        story._storyId = "story_offered";
        story._storyNumber = 1;
        story._title = "The Lighthouse";
        story._iconSprite = "story_1";
        // The list is replaced, not extended, so a story offered in these tests can be checked by
        // this one id.
        global->Resolve<LocalReposService>()._levelPrefabs = {story};
        sdk::ads::AdMediation::Current().InitializeSdk();
        // Frames are stepped until the first interstitial has loaded. This is an EXPECT because
        // the fatal ASSERT macros return from the function and cannot be used in a constructor.
        EXPECT_TRUE(StepUntil([] { return sdk::ads::AdLayer::Current().IsInterstitialReady(); }));
        // A child of the global scope. Both flow objects take its lifetime, so ending that
        // lifetime cancels a waiting flow without touching the global services.
        scope = std::make_unique<engine::di::LifetimeScope>("Gameplay", global);
        auto& root = engine::SceneObject::CreateUI("Root");
        root.AddComponent<engine::Canvas>();
        uiRoot = &root.AddComponent<UIRoot>();
        uiRoot->parent = &root;
        uiRoot->context = RootContext::Game;
        uiRoot->Construct(scope.get());

        // The test and the holder share this state, which lets a test see later whether a launch
        // has put a different one in the holder.
        state = std::make_shared<GameState>();
        state->LevelState = GameplayState::Playing;
        global->Resolve<GameDataHolder>().State = state;

        LevelSceneFlowHandler::Deps deps{uiRoot, &global->Resolve<GameDataHolder>(), &global->Resolve<PowerUpService>(),
                                         &Progress(), &Ads(), &global->Resolve<SkinService>(), &global->Resolve<StoryService>(),
                                         &global->Resolve<LocalizerService>(), &Product(), &Wallet()};
        flows = std::make_unique<LevelSceneFlowHandler>(deps, scope->GetLifetime());
        LevelGenericWindowHandler::Services services;
        services.uiRoot = uiRoot;
        services.productService = &Product();
        services.skinService = &global->Resolve<SkinService>();
        services.storyService = &global->Resolve<StoryService>();
        services.progressService = &Progress();
        services.currencyService = &Wallet();
        services.powerUpService = &global->Resolve<PowerUpService>();
        services.intAdService = &Ads();
        services.gameDataHolder = &global->Resolve<GameDataHolder>();
        services.gameService = &global->Resolve<GameService>();
        services.hapticService = &global->Resolve<HapticService>();
        generic = std::make_unique<LevelGenericWindowHandler>(services, scope->GetLifetime());
        // Makes the handler resolvable from the gameplay scope, while the fixture's unique_ptr
        // keeps ownership.
        scope->RegisterInstance(*generic);
        // Counts interstitials that really started, so a request that shows nothing leaves the
        // count alone.
        interstitials = engine::MessageBus::Current().Subscribe<IntAdStartedSignal>([this](const IntAdStartedSignal&) { ++started; });
        // Moves game time well past the interstitial cooldown, so each test begins with an
        // advertisement allowed.
        clock.Advance(engine::TimeSpan::FromSeconds(1000));
    }
    // The global game clock points at a member of this fixture, so it is taken out here, before
    // the members are destroyed.
    ~LevelFlowsTest() override { engine::Clock::SetGame(nullptr); }
    // The scene's scope ends before the engine, as an unloading scene's does.
    void TearDown() override {
        // The flows and the handler are destroyed later, with the fixture, so their lifetime has
        // already ended by then.
        scope.reset();
        GameEngineFixture::TearDown();
    }

    ProgressService& Progress() { return global->Resolve<ProgressService>(); }
    ProductService& Product() { return global->Resolve<ProductService>(); }
    CurrencyService& Wallet() { return global->Resolve<CurrencyService>(); }
    IntAdService& Ads() { return global->Resolve<IntAdService>(); }
    // The level just won: the win has already moved the number on.
    void Won(int level) { Progress().SetLevelNumber(level + 1, false); }
    // A null handle counts as not open, so callers can poll a window before it has ever been
    // requested.
    template <class T>
    bool Open(AddressableUI<T>* handle) { return handle && handle->IsOpen(); }
    // Runs the task until done, closing every offer window it opens; true when the offer window of `which`
    // was among them.
    bool RunClosingOffers(engine::Task<>& task, bool& skin, bool& story) {
        // The condition runs once per step and does the closing itself. The flags are both result
        // and guard: each window is closed once, and a flag already true on entry means that kind
        // of window is left alone. Passing the same flags to two flows therefore collects the
        // offers of both, but a second offer of the same kind would stay open and hold its flow
        // until the limit.
        return StepUntil([&] {
            // The skin offer is closed through its button, so the window itself must be open as
            // well as its handle. The story offer is hidden directly.
            if (Open(uiRoot->SkinOffer()) && uiRoot->SkinOffer()->Get()->IsOpen() && !skin) {
                skin = true;
                uiRoot->SkinOffer()->Get()->_closeButton->Press();
            }
            if (Open(uiRoot->StoryOffer()) && !story) {
                story = true;
                uiRoot->StoryOffer()->Get()->AnimateHide();
            }
            return task.IsDone();
        }, 900);
    }

    engine::ManualClock clock{engine::Clock::System().UtcNow()};
    engine::di::LifetimeScope* global = nullptr;
    std::unique_ptr<engine::di::LifetimeScope> scope;
    UIRoot* uiRoot = nullptr;
    std::shared_ptr<GameState> state;
    std::unique_ptr<LevelSceneFlowHandler> flows;
    std::unique_ptr<LevelGenericWindowHandler> generic;
    engine::Subscription interstitials;
    int started = 0;
};

// Level 15 is on both schedules (skins from 15 every 15, stories from 10 every 5).
TEST_F(LevelFlowsTest, ASkinAndStoryLevelOffersTheSkinBeforeTheStoryAfterAndNoInterstitial) {
    // Won(15) leaves the progress at 16, so the flows have to judge the schedules by the level
    // before the current one.
    Won(15);
    // Shows that an interstitial could run at this level, so the zero count at the end comes from
    // the offers and not from a cooldown or an empty ad unit.
    ASSERT_TRUE(Ads().IsIntAdShowable(GameplayMode::Default, 15));
    bool skin = false, story = false;
    engine::Task<> end = flows->LevelEndFlow();
    ASSERT_TRUE(RunClosingOffers(end, skin, story));
    EXPECT_TRUE(skin);
    EXPECT_FALSE(story);
    // The flags carry over from the first flow: the story was still false after LevelEndFlow, so
    // if it turns true now, this flow offered it.
    engine::Task<> after = flows->AfterVictory();
    ASSERT_TRUE(RunClosingOffers(after, skin, story));
    EXPECT_TRUE(story);
    EXPECT_EQ(started, 0);
}

// The levels follow the two schedules: 7 is on neither, 10 and 20 are story levels only, and 15 is
// on both, since the next skin level after it is 30. All cases share one fixture, so what one
// leaves behind is still there for the next.
TEST_F(LevelFlowsTest, WinInterstitialsAndTheirOffersByLevelAndNoAds) {
    struct Case {
        const char* name;
        int level;
        bool noAds, tempNoAds;
        int interstitials;
        bool skin, story;
    };
    for (const Case& c : {Case{"a plain level shows the win interstitial", 7, false, false, 1, false, false},
                          Case{"a story level shows none", 10, false, false, 0, false, true},
                          Case{"no-ads: none, the offers still come", 15, true, false, 0, true, true},
                          Case{"temporary no-ads: the same", 20, false, true, 0, false, true}}) {
        // Set on every pass, so the third case's no-ads is off again for the fourth. The temporary
        // days are not taken back, which is why that case has to stay last.
        Product().SetNoAds(c.noAds, false);
        if (c.tempNoAds) Wallet().AddTemporaryNoAdsDays(1);
        // Clears the cooldown an earlier case may have started. The 1000 seconds are far less than
        // the one day just granted, so temporary no-ads still holds.
        clock.Advance(engine::TimeSpan::FromSeconds(1000));
        started = 0;
        Won(c.level);
        bool skin = false, story = false;
        engine::Task<> end = flows->LevelEndFlow();
        ASSERT_TRUE(RunClosingOffers(end, skin, story)) << c.name;
        engine::Task<> after = flows->AfterVictory();
        ASSERT_TRUE(RunClosingOffers(after, skin, story)) << c.name;
        EXPECT_EQ(started, c.interstitials) << c.name;
        EXPECT_EQ(skin, c.skin) << c.name;
        EXPECT_EQ(story, c.story) << c.name;
        // The placement is checked only where an interstitial was expected; in the other cases it
        // would say nothing about this win.
        if (c.interstitials) {
            EXPECT_EQ(Ads().CurrentPlacement(), "game_win") << c.name;
        }
        // Lets an advertisement still on screen finish, so the next case does not begin underneath
        // it.
        StepUntil([] { return !sdk::ads::AdMediation::Current().IsShowing(); });
    }
}

// With nothing scripted, what a player meets: the win waits out the stand-in's own five-second card, and the
// unit loads again with the stand-in's default fill.
TEST_F(LevelFlowsTest, TheStandInsOwnInterstitialHoldsTheWinForItsFiveSeconds) {
    // An empty section drops the fixture's constant fill and zero duration in favour of the
    // defaults. The interstitial loaded during setup is already there to be shown.
    sdk::SdkSettings::Current().SetSection("ads", engine::Json::object());
    auto& mediation = sdk::ads::AdMediation::Current();
    Won(7);
    ASSERT_TRUE(Ads().IsIntAdShowable(GameplayMode::Default, 7));
    engine::Task<> end = flows->LevelEndFlow();
    // Waits for the card to be up first, so the four seconds below are counted from its appearance
    // and not from the call.
    ASSERT_TRUE(StepUntil([&] { return mediation.IsShowing(); }, 60));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Ads().CurrentPlacement(), "game_win");
    // The engine steps 60 frames a second, so this is 240 frames, one second short of the card's
    // five.
    Step(60 * 4);
    EXPECT_TRUE(mediation.IsShowing()) << "still up at 4 s";
    EXPECT_FALSE(end.IsDone());
    bool skin = false, story = false;
    // Level 7 is on neither offer schedule, so here the helper only steps frames until the flow
    // ends.
    ASSERT_TRUE(RunClosingOffers(end, skin, story));
    EXPECT_FALSE(mediation.IsShowing());
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(StepUntil([] { return sdk::ads::AdLayer::Current().IsInterstitialReady(); })) << "loaded again";
}

// The offers come once the interstitial has closed, and the flow ends 400 ms after them.
TEST_F(LevelFlowsTest, TheInterstitialFlowEnds400MillisecondsAfterItsOffers) {
    // Stays at -1 unless the hidden event arrives, which the ASSERT_GE below relies on.
    double closed = -1;
    // Ties the handler to this test. Declared after the variable the handler writes to, it is
    // destroyed first, so the handler is not left with a dangling reference.
    engine::Lifetime owner;
    sdk::ads::AdMediation::Current().Interstitial.OnHidden.Add(
        owner, [&](const std::string&, const sdk::ads::AdInfo&) { closed = GetTime().TimeSeconds(); });
    engine::Task<> flow = flows->ShowInterstitialFlow("game_lose");
    ASSERT_TRUE(StepUntil([&] { return flow.IsDone(); }, 120));
    ASSERT_GE(closed, 0) << "the interstitial closed before the flow ended";
    // Measured from the hidden event, so the length of the advertisement does not matter. The
    // tolerance of 0.04 s is a little over two frames of 1/60 s.
    EXPECT_NEAR(GetTime().TimeSeconds() - closed, 0.4, 0.04);
    EXPECT_EQ(started, 1);
}

// Giving up leaves at once: the quit interstitial is asked for in the same call.
TEST_F(LevelFlowsTest, GivingUpRequestsTheQuitInterstitialAtOnce) {
    // Nothing was won here, so the number is set directly instead of through Won, which would add
    // one.
    Progress().SetLevelNumber(9, false);
    engine::Task<> quit = flows->LevelQuitFlow();
    // No frame is stepped after the call, so the request must come from the part of the flow that
    // runs before its first wait.
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Ads().CurrentPlacement(), "game_return");
    EXPECT_TRUE(StepUntil([&] { return quit.IsDone(); }, 5));
}

// Runs the start flow twice at the same level: the first run opens the unlock window and waits for
// the claim, the second must end without a window.
TEST_F(LevelFlowsTest, APowerUpUnlocksAtItsLevelOnceWithOneFreeUse) {
    // Solve unlocks at main level 4.
    Progress().SetLevelNumber(4, false);
    // Starting from zero makes the 1 checked later exactly the free use and nothing left over.
    Wallet().SetSolveCurrency(0, false);
    engine::Task<> start = flows->LevelStartFlow();
    ASSERT_TRUE(StepUntil([&] { return Open(uiRoot->BoosterUnlock()); }, 30));
    // A full second of frames shows that the flow waits for the button and does not run on after a
    // delay.
    Step(60);
    EXPECT_FALSE(start.IsDone()) << "play waits for the claim";
    uiRoot->BoosterUnlock()->Get()->_claimButton->Press();
    EXPECT_TRUE(StepUntil([&] { return start.IsDone(); }, 3)) << "the flow goes on as the hide starts";
    EXPECT_EQ(Wallet().SolveCurrency(), 1);
    EXPECT_EQ(engine::Prefs::Current().GetInt("PrefKey_PowerupUnlockShown_Solve", 0), 1);

    // The first window must be gone before the second run, or the last check could not tell an old
    // window from a new one.
    StepUntil([&] { return !Open(uiRoot->BoosterUnlock()); }, 60);
    engine::Task<> again = flows->LevelStartFlow();
    Step(5);
    EXPECT_TRUE(again.IsDone());
    EXPECT_FALSE(Open(uiRoot->BoosterUnlock()));
}

// A flow still waiting on its window when the scene goes ends with it and never comes back.
TEST_F(LevelFlowsTest, AFlowWaitingWhenTheSceneEndsNeverResumes) {
    Won(15);
    engine::Task<> end = flows->LevelEndFlow();
    ASSERT_TRUE(StepUntil([&] { return Open(uiRoot->SkinOffer()); }, 60));
    // Ends only the lifetime. The scope object and the window stay alive, so the test can still
    // hide the window and try to wake the flow.
    scope->GetLifetime().End();
    Step();
    EXPECT_TRUE(end.IsCanceled());
    // Hiding the window is what the flow was waiting for, so a flow that was still listening would
    // go on from here.
    uiRoot->SkinOffer()->Get()->AnimateHide();
    Step(60);
    EXPECT_FALSE(end.IsCompletedSuccessfully());
    EXPECT_EQ(started, 0);
}

// Calls the handler directly with the offered skin, while the win flow is still waiting on the
// open window.
TEST_F(LevelFlowsTest, AcceptingTheSkinOfferOwnsItUsesItAndRestartsTheCooldown) {
    Won(15);
    engine::Task<> end = flows->LevelEndFlow();
    // The window can be open before its skin is set, and the next line dereferences that skin, so
    // both are waited for.
    ASSERT_TRUE(StepUntil([&] { return Open(uiRoot->SkinOffer()) && uiRoot->SkinOffer()->Get()->OfferedSkin; }, 60));
    const SimpleBaseSkin& skin = *uiRoot->SkinOffer()->Get()->OfferedSkin;
    auto& skins = global->Resolve<SkinService>();
    // Not owned and no cooldown beforehand, so the checks after the call prove that accepting
    // changed both.
    ASSERT_FALSE(skins.IsSkinOwned(skin.SkinType(), skin.ID));
    ASSERT_FALSE(Ads().IsCooldown());
    generic->AcceptSkinOffer(skin);
    EXPECT_TRUE(skins.IsSkinOwned(skin.SkinType(), skin.ID));
    const SimpleBaseSkin* inUse = nullptr;
    // The test does not fix which type of skin is offered, so the skin in use is looked up by that
    // type. A type without a case leaves the pointer null and stops the test.
    switch (skin.SkinType()) {
        case SkinType::Frame: inUse = skins.GetSkinFrame(); break;
        case SkinType::Background: inUse = skins.GetSkinBackground(); break;
        case SkinType::Panel: inUse = skins.GetSkinPanel(); break;
        default: break;
    }
    ASSERT_NE(inUse, nullptr);
    EXPECT_EQ(inUse->ID, skin.ID) << "put in use at once";
    EXPECT_TRUE(Ads().IsCooldown());
    // The test presses no close button, so the flow can end only if accepting the offer closes the
    // window.
    EXPECT_TRUE(StepUntil([&] { return end.IsDone(); }, 300)) << "the claim and the hide close the window";
}

// Every story bought: either button of the offer starts the story at once, unlocked, with no advertisement
// and no haptic.
TEST_F(LevelFlowsTest, WithEveryStoryBoughtEitherStoryButtonLaunchesTheStoryAtOnce) {
    Product().SetIsUnlockStories(true, false);
    for (bool adsButton : {false, true}) {
        // A launch replaces the state in the holder, so each pass needs a fresh one. The fixture's
        // pointer also keeps the old state alive, so the new one cannot reuse its address and the
        // comparison below stays meaningful.
        state = std::make_shared<GameState>();
        state->LevelState = GameplayState::Finished;
        global->Resolve<GameDataHolder>().State = state;
        Won(10);
        engine::Task<> after = flows->AfterVictory();
        ASSERT_TRUE(StepUntil([&] { return Open(uiRoot->StoryOffer()); }, 60));
        StoryOfferWindow& window = *uiRoot->StoryOffer()->Get();
        EXPECT_FALSE(window.IsUsingAd);
        // Drops pulses made while the window opened, so the empty list below speaks only for the
        // button.
        engine::Haptics::Current().ClearPulses();
        (adsButton ? window._adsButton : window._actionButton)->onClick.Invoke();
        // Read with no step after the click, so the launch has to happen inside the click handler
        // itself.
        auto* launched = global->Resolve<GameDataHolder>().State.get();
        ASSERT_NE(launched, state.get()) << "a new request";
        EXPECT_EQ(launched->Mode, GameplayMode::StoryClassic);
        ASSERT_TRUE(launched->StoryLevel);
        EXPECT_EQ(launched->StoryLevel->StoryId(), "story_offered");
        EXPECT_NE(global->Resolve<StoryService>().GetStoryLevelState("story_offered"), StoryState::Locked);
        EXPECT_TRUE(engine::Haptics::Current().Pulses().empty());
        EXPECT_EQ(started, 0);
        EXPECT_EQ(window._canvasGroup->GetAlpha(), 0.f) << "hidden at once; the new scene ends the flow";
    }
}

}  // namespace
