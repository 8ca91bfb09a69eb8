/*
 * Exercises the root GameManager from creation through Initialize to the popups and focus events
 * that follow. Where stored preferences or live-ops configuration matter, a case writes them
 * first, then gets the root, then calls Initialize, because they are read during start-up.
 * Live-ops readiness may arrive only after further engine steps, so such cases wait with StepUntil
 * before checking its effects. The RootTest cases share fixture helpers, while the missing-prefab
 * case runs on a bare engine.
 */
#include <gtest/gtest.h>

#include "analytics/AnalyticManager.h"
#include "app/FullLoadingView.h"
#include "app/RuntimeData.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "features/challenges/DailyChallengePassPopup.h"
#include "features/challenges/GameDailyChallengeManager.h"
#include "features/events/GameCalendarManager.h"
#include "features/race/GameRaceManager.h"
#include "features/stories_skins_shop/MiniShopPopup.h"
#include "features/stories_skins_shop/PurchaseFailView.h"
#include "features/stories_skins_shop/PurchaseSuccessView.h"
#include "features/stories_skins_shop/SkinOfferPopup.h"
#include "features/stories_skins_shop/StoryOfferPopup.h"
#include "foundation/localisation/LanguagePopup.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/ui/InfoPopup.h"
#include "game/GameCurrencyManager.h"
#include "game/energy/EnergyRefillPopup.h"
#include "game/energy/GameEnergyManager.h"
#include "game/progress/GameProgressManager.h"
#include "gameplay/UnlockPopup.h"
#include "liveops/GameInventoryManager.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"
#include "menu/NoInternetPopup.h"
#include "menu/SettingPopup.h"
#include "platform/CloudSyncConflictPopup.h"
#include "platform/CloudSyncResultPopup.h"
#include "platform/IntAdManager.h"
#include "platform/QuickBreakWindow.h"
#include "game/manager/RootFixture.h"
#include "support/ScreenShot.h"
#include "support/EngineFixture.h"

using namespace kinloom;

namespace {

// --- creation ------------------------------------------------------------------------------------------

TEST_F(RootTest, InstanceMakesTheRootOnceAndKeepsItAcrossSceneLoads) {
    // The scene holds one plain object and no root, so a GameManager found after the load has to
    // be the one made before it.
    GetEngine().GetRegistry().AddScene("Elsewhere", [](engine::Scene&) { engine::SceneObject::Create("Thing"); });
    GameManager* first = GameManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GameManager::Instance(), first);
    GetEngine().GetScenes().LoadScene("Elsewhere");
    Step(2);
    EXPECT_EQ(GameManager::Instance(), first);
    // Comparing pointers would not reveal a second root that Instance() does not return; counting
    // the objects in the world does.
    EXPECT_EQ(GetWorld().FindObjectsOfType<GameManager>(true).size(), 1u);
}

// A plain TEST, not TEST_F, keeps the fixture's registrations out, so the prefab lookup has
// nothing to find.
TEST(RootWithoutPrefab, InstanceLogsTheMissingPrefabAndGivesNothing) {
    testsupport::HeadlessEngine bare;  // nothing registered
    engine::LogCapture log;
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("Failed to load prefab from Resources folder: SingletonClassPrefab"));
}

TEST_F(RootTest, InstanceWhileTheNewerGenerationRunsLogsAndStillAnswers) {
    // The flag is set through a static call and is not tied to this root, so it is put back at the
    // end. The checks are EXPECT, not ASSERT, so that a failed one still reaches that reset.
    RuntimeData::SetRedesign(true);
    engine::LogCapture log;
    GameManager* gm = GameManager::Instance();
    EXPECT_NE(gm, nullptr);
    EXPECT_EQ(GameManager::Instance(), gm);
    // Two calls give two errors: the message is logged per call, not just when the root is made.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Get Instance"), 2);
    RuntimeData::SetRedesign(false);
}

TEST_F(RootTest, ASecondInitializeDoesNothing) {
    auto& gm = Root();
    gm.Initialize();
    // Written between the two calls on purpose. A stored 0 turns sound off when it is read, so a
    // flag that is still true afterwards shows the second Initialize did not read it.
    engine::Prefs::Current().SetInt("PrefKey_SoundFlag", 0);
    gm.Initialize();
    EXPECT_TRUE(gm.SoundFlag());
    EXPECT_TRUE(gm.IsInitialized());
}

TEST_F(RootTest, CreateInstanceThenInitializeStartsTheLiveOpsServiceOnce) {
    // The newer start-up starts the service itself, then hands over.
    DataEditor::Init();
    LiveOpsSystem::Get<LiveOpsService>().Initialize();
    GameManager* gm = GameManager::CreateInstance();
    ASSERT_NE(gm, nullptr);
    // Capturing begins after the service's own start, so a repeat-start message could come only
    // from Initialize or the steps that follow it.
    engine::LogCapture log;
    gm->Initialize();
    EXPECT_TRUE(StepUntil([&] { return gm->LiveOpsInitialized(); }));
    EXPECT_FALSE(log.Contains("the service has started already"));
    EXPECT_EQ(gm->LiveOpsReadyRuns(), 1);
}

// --- stages ---------------------------------------------------------------------------------------------

TEST_F(RootTest, SoundAndVibrationFlagsComeFromTheirStoredValues) {
    struct Case {
        std::optional<int> stored;
        bool on;
    };
    // A missing key counts as on, and so does 1; 0 and 2 are off, so a non-zero value is not
    // enough. The unset case comes first, before an earlier pass has written either key.
    for (const Case& c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
        // A second Initialize on the same root does nothing, so each stored value needs a fresh
        // start to be read.
        Restart();
        if (c.stored) {
            engine::Prefs::Current().SetInt("PrefKey_SoundFlag", *c.stored);
            engine::Prefs::Current().SetInt("PrefKey_VibrateFlag", *c.stored);
        }
        auto& gm = Root();
        gm.Initialize();
        // On failure, -1 in the message stands for the unset key.
        EXPECT_EQ(gm.SoundFlag(), c.on) << (c.stored ? *c.stored : -1);
        EXPECT_EQ(gm.VibrateFlag(), c.on) << (c.stored ? *c.stored : -1);
        EXPECT_EQ(gm.HapticManager()->IsHapticEnabled(), c.on);
    }
}

TEST_F(RootTest, TheConfigurationStartsTheWaitingManagersAndAppliesItsRemoteValues) {
    WriteConfig([](engine::Json& x) {
        x["ProgressionType"] = 10;
        x["EnergyIsActive"] = 1;
        x["DailyChallengeHasLevelIntAd"] = 1;
        x["IntWaterfallEnabled"] = 2;
    });
    // Holding back the live-ops init leaves a window after Initialize in which the managers can be
    // seen still waiting; without it the three checks below could depend on timing.
    Behave("liveops", {{"init", {{"delay", 500}}}});
    auto& gm = Root();
    gm.Initialize();
    EXPECT_FALSE(gm.RaceManager()->IsInitialized());
    EXPECT_FALSE(gm.CalendarManager()->IsInitialized());
    EXPECT_FALSE(gm.LiveOpsInitialized());
    ASSERT_TRUE(StepUntil([&] { return gm.LiveOpsInitialized(); }));
    EXPECT_TRUE(gm.RaceManager()->IsInitialized());
    EXPECT_TRUE(gm.CalendarManager()->IsInitialized());
    EXPECT_EQ(gm.ProgressManager()->ProgressionMode(), ProgressionMode::BlendChallenge);
    EXPECT_TRUE(gm.EnergyManager()->IsUseEnergySystem());
    EXPECT_TRUE(gm.DailyChallengeManager()->HasLevelIntAd());
    EXPECT_EQ(gm.IntAdManager(), gm.IntAdManagerOfMode(2));
    EXPECT_EQ(gm.InventoryManager()->GetInventoryCount(GameItemType::Coin), gm.CurrencyManager()->HardCurrency());
}

TEST_F(RootTest, AnUndefinedRemoteProgressionModeKeepsTheCurrentOne) {
    WriteConfig([](engine::Json& x) {
        // The value 10 selects BlendChallenge in the case above, but 7 matches no mode and leaves
        // Normal in place.
        x["ProgressionType"] = 7;
        x["EnergyIsActive"] = 0;
    });
    auto& gm = Started();
    EXPECT_EQ(gm.ProgressManager()->ProgressionMode(), ProgressionMode::Normal);
    EXPECT_FALSE(gm.EnergyManager()->IsUseEnergySystem());
}

TEST_F(RootTest, TheWaterfallModePicksTheInterstitialManager) {
    auto& gm = Root();
    // Modes 1 and 2 have their own managers and other values fall back to 0. Because 3 follows 2,
    // the loop also shows that an unknown mode returns to manager 0 instead of keeping the
    // previous choice.
    for (int mode : {0, 1, 2, 3, -1}) {
        gm.SetIntWaterfallMode(mode);
        EXPECT_EQ(gm.IntAdManager(), gm.IntAdManagerOfMode(mode == 1 || mode == 2 ? mode : 0)) << mode;
    }
    // If modes shared one manager, the comparisons in the loop would pass whichever was picked.
    EXPECT_NE(gm.IntAdManagerOfMode(1), gm.IntAdManagerOfMode(0));
    EXPECT_NE(gm.IntAdManagerOfMode(2), gm.IntAdManagerOfMode(1));
}

TEST_F(RootTest, AnalyticsClientsJoinInTheOrderAttributionGamePublisherMobile) {
    auto& gm = Started();
    // Clients may join over several steps, so the order is compared only once four are present.
    ASSERT_TRUE(StepUntil([&] { return gm.AnalyticManager()->Clients().size() == 4; }));
    std::vector<AnalyticType> types;
    for (auto* c : gm.AnalyticManager()->Clients()) types.push_back(c->Type());
    EXPECT_EQ(types, (std::vector<AnalyticType>{AnalyticType::Attribution, AnalyticType::Game, AnalyticType::Publisher,
                                                 AnalyticType::Mobile}))
        << "the scene data's attribution client first";
}

TEST_F(RootTest, AConfigurationReadyBeforeTheLiveOpsStepIsAppliedInsideInitializeOnce) {
    WriteConfig([](engine::Json& x) { x["IntWaterfallEnabled"] = 2; });
    // As the newer start-up does: the models prepared by the configuration's hooks, the service started.
    DataEditor::Init();
    auto& service = LiveOpsSystem::Get<LiveOpsService>();
    service.Initialize();
    // Both conditions must hold before the root is created, so that Initialize finds the
    // configuration ready and need not wait for the event.
    ASSERT_TRUE(StepUntil([&] { return service.IsSmartObjectsReady && service.IsProfileReady(); }));
    GameManager* gm = GameManager::CreateInstance();
    gm->Initialize();
    // Applied before the app-open pause signals chose their interstitial manager.
    EXPECT_EQ(gm->LiveOpsReadyRuns(), 1);
    EXPECT_TRUE(gm->LiveOpsInitialized());
    EXPECT_EQ(gm->AppOpenPauseSource(), gm->IntAdManagerOfMode(2));
    // The ready event coming again changes nothing.
    service.OnSmartObjectsInitialized.Invoke();
    EXPECT_EQ(gm->LiveOpsReadyRuns(), 1);
}

TEST_F(RootTest, EveryAppWidePopupIsHiddenAfterInitialize) {
    auto& gm = Root();
    gm.Initialize();
    Step(2);
    std::vector<engine::Component*> views{gm.InfoPopup(), gm.SettingPopup(), gm.CloudSyncResultPopup(), gm.CloudSyncConflictPopup(),
                                          gm.LanguagePopup(), gm.UnlockPopup(), gm.SkinOfferPopup(), gm.StoryOfferPopup(),
                                          gm.NoInternetPopup(), gm.DailyChallengePassPopup(), gm.EnergyRefillPopup(),
                                          gm.MiniShopPopup(), gm.LoadingView(), gm.PurchaseFailView(),
                                          gm.PurchaseSuccessView(), gm.QuickBreakWindow()};
    for (engine::Component* view : views) {
        ASSERT_NE(view, nullptr);
        // Hidden means both transparent and not blocking raycasts; a popup with alpha 0 that still
        // blocked them would swallow touches meant for the screen beneath.
        auto* group = view->GetSceneObject().GetComponent<engine::CanvasGroup>();
        ASSERT_NE(group, nullptr) << view->GetSceneObject().GetName();
        EXPECT_EQ(group->GetAlpha(), 0.f) << view->GetSceneObject().GetName();
        EXPECT_FALSE(group->GetBlocksRaycasts()) << view->GetSceneObject().GetName();
    }
    EXPECT_FALSE(gm.IsScreenTransitionActive());
}

// The notice a player gets when no advertisement is ready reads as one, with a labelled button.
TEST_F(RootTest, TheNoVideoNoticeShowsItsMessageAndALabelledButton) {
    // The offscreen backend is set before the root is made, giving the screenshot below a 720 by
    // 1280 surface to read.
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    auto& gm = Root();
    gm.Initialize();
    Step(2);
    auto* popup = gm.InfoPopup();
    ASSERT_NE(popup, nullptr);
    popup->AnimateShow();
    // Gives the show animation time to run before the texts and the picture are taken.
    Step(30);
    EXPECT_EQ(popup->_contentText->GetText(), "No video is ready right now. Please try again later.");
    EXPECT_EQ(popup->_buttonText->GetText(), "OK");
    testsupport::TempDir dir;
    testsupport::ExpectShot(GetEngine(), dir, "old_no_video_notice.png");
    // Its rows are translated: a language change reads them again.
    struct Case {
        Language language;
        const char* message;
        const char* ok;
    };
    for (const Case& c : {Case{Language::Japanese, "現在視聴できる動画がありません。後でもう一度お試しください。", "了解"},
                          Case{Language::German, "Gerade ist kein Video bereit. Bitte versuche es später erneut.", "ALLES KLAR"}}) {
        SCOPED_TRACE(std::string(LanguageName(c.language)));
        // The popup stays open and is not shown again, so its texts have to follow the language
        // change by themselves. The change may finish in a later step, hence the wait and the two
        // extra steps before reading them.
        gm.Localizer()->SetActiveLanguage(c.language);
        ASSERT_TRUE(StepUntil([&] { return gm.Localizer()->ActiveLanguage() == c.language; }));
        Step(2);
        EXPECT_EQ(popup->_contentText->GetText(), c.message);
        EXPECT_EQ(popup->_buttonText->GetText(), c.ok);
    }
}

TEST_F(RootTest, AFocusLossStoresItsTimeBeforeAppFocusIsRaised) {
    auto& gm = Root();
    std::vector<std::pair<bool, bool>> seen;  // focus, pause time known
    // The handler records what a listener sees at the moment of the event. Losing focus must give
    // {false, true}; raising the event before storing the time would give {false, false}.
    // Regaining focus gives {true, true}, as the stored time is still there.
    gm.AppFocus.Add(gm, [&](bool focus) { seen.emplace_back(focus, gm.LastPauseTime().has_value()); });
    EXPECT_FALSE(gm.LastPauseTime());
    GetEngine().GetApplication().NotifyFocus(false);
    GetEngine().GetApplication().NotifyFocus(true);
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{false, true}, {true, true}}));
}

}  // namespace
