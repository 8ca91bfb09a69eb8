/*
 * Starts the whole game core, opens the old main menu and works it through its buttons, then
 * checks tabs, header, level path, popups, scene changes and screenshots. Order carries much of
 * the meaning: state that the menu reads while starting is set between Started() and Open(), and
 * replacement components go in after the scene is loaded but before frames are stepped. Open()
 * stores the menu pointer that Nav() and Listen() use; tests that need to act before the start-up
 * ends load the scene and fill that pointer themselves. Several tests call Restart() for each case
 * so that one case's state does not reach the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/Canvas.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Button.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"
#include "features/challenges/DailyChallengeOfferPopup.h"
#include "features/challenges/GameDailyChallengeManager.h"
#include "menu/MenuChallengeManager.h"
#include "menu/MenuDailyChallengeManager.h"
#include "features/stories_skins_shop/MenuShopManager.h"
#include "features/stories_skins_shop/MenuSkinManager.h"
#include "features/stories_skins_shop/MenuStoryManager.h"
#include "features/race/RaceCooldownPopup.h"
#include "features/race/RaceOfferPopup.h"
#include "features/race/RaceProgressPopup.h"
#include "features/race/RaceResultPopup.h"
#include "features/town/TownManager.h"
#include "game/CurrencyView.h"
#include "game/GameCurrencyManager.h"
#include "game/GameShopManager.h"
#include "game/energy/EnergyRefillPopup.h"
#include "game/energy/EnergyView.h"
#include "game/energy/GameEnergyManager.h"
#include "game/manager/RootFixture.h"
#include "game/progress/GameProgressManager.h"
#include "menu/HomeManager.h"
#include "menu/HomePlayButton.h"
#include "menu/HomeProgressNode.h"
#include "menu/MainMenuBannerHandler.h"
#include "menu/MainMenuManager.h"
#include "menu/MainMenuScene.h"
#include "liveops/BaseOfferPopup.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/OfferPopupService.h"
#include "liveops/RemoteShop.h"
#include "menu/MenuNavButton.h"
#include "menu/SettingPopup.h"
#include "platform/GameCloudSaveManager.h"
#include "platform/IdleAdService.h"
#include "sdk/savedgames/SavedGames.h"
#include "support/OfferPopupRoad.h"
#include "support/ScreenShot.h"

using namespace kinloom;

namespace {

// A town whose load ends only when the test says so; the home tab waits for it.
class LateTown : public TownManager {
public:
    // Does nothing, so the town does not report itself ready; the home tab stays uninitialised
    // until Finish() raises the callback it waits for.
    void Initialize() override {}
    void Finish() { InitializedCallback.Invoke(); }
};

// A stories tab that always has something new.
class NewsyStories : public MenuStoryManager {
public:
    // With news always present, the dot depends only on whether the tab is open.
    bool HasNotif() const override { return true; }
};

// The game core started on the shipped configuration, then the old main menu opened.
class MainMenuSceneTest : public RootTest {
protected:
    // May be called again within a test to come back to the menu. Each call replaces `menu`, so
    // references taken from the earlier one must not be kept.
    MainMenuManager& Open() {
        engine::SceneManager::Current().LoadScene(MainMenuScene::kSceneName);
        menu = Find<MainMenuManager>();
        EXPECT_TRUE(StepUntil([&] { return menu->IsStartUpDone(); }, 60));
        return *menu;
    }
    template <class T>
    T* Find() {
        // Gives null when the world holds no such object.
        return GetEngine().GetWorld().FindFirstObjectOfType<T>(true);
    }
    // Dereferences the result unchecked, so the name has to be one of the menu's own buttons.
    MenuNavButton& Nav(const std::string& name) { return *menu->GetNavButton(name); }
    // Every tab manager's activation changes, as "<tab> on|off".
    void Listen(std::vector<std::string>& journal) {
        // Buttons without a manager are skipped. The button's name is copied into the callback but
        // the journal is held by reference, and only changes from this call on are recorded, so a
        // test calls it after the opening tab has shown.
        for (auto& b : menu->_navButtons)
            if (IMenuNavManager* m = menu->GetMenuNavManager(*b))
                m->MenuActiveChangedCallback.Add(*menu, [&journal, name = b->_navName](bool on) { journal.push_back(name + (on ? " on" : " off")); });
    }
    // A missing text reads as empty, so a comparison fails with a message instead of crashing.
    std::string Text(const engine::Ref<engine::ui::Text>& t) { return t ? t->GetText() : std::string(); }
    MainMenuManager* menu = nullptr;
};

TEST_F(MainMenuSceneTest, StartUpInitialisesTheTabsInOrderAndReportsReadyLast) {
    // Open() would step through the whole start-up, so the scene is loaded by hand and the
    // callbacks are attached before the first frame.
    auto& gm = Started();
    engine::SceneManager::Current().LoadScene(MainMenuScene::kSceneName);
    menu = Find<MainMenuManager>();
    std::vector<std::string> journal;
    auto note = [&](IMenuNavManager* m, std::string name) {
        // The suffix is what proves that ready comes last: a tab that initialised after the flag
        // was set would be noted as "skins after ready", for example, and the list below would not
        // match.
        m->MenuNavManagerInitializedCallback.Add(*menu, [&journal, &gm, name] { journal.push_back(name + (gm.MenuReady ? " after ready" : "")); });
    };
    note(menu->_homeManager.Get(), "home");
    note(menu->_challengeManager.Get(), "challenge");
    note(menu->_storyManager.Get(), "story");
    note(menu->_menuShopManager.Get(), "shop");
    note(menu->_menuSkinManager.Get(), "skins");
    note(menu->_menuDailyChallengeManager.Get(), "daily challenge");
    EXPECT_FALSE(gm.MenuReady);
    ASSERT_TRUE(StepUntil([&] { return menu->IsStartUpDone(); }, 60));
    EXPECT_EQ(journal, (std::vector<std::string>{"home", "challenge", "story", "shop", "skins", "daily challenge"}));
    EXPECT_TRUE(gm.MenuReady);
    // The flag and the cover are separate steps; the cover needs further frames to go away.
    Step(60);
    EXPECT_FALSE(gm.IsScreenTransitionActive()) << "the cover goes once the home tab is ready";
}

TEST_F(MainMenuSceneTest, ALateHomeTabKeepsTheCoverUpAndIgnoresTapsUntilItIsReady) {
    auto& gm = Root();
    std::vector<std::string> journal;
    // Haptics and tab changes write to the same journal, so one list shows both what happened and
    // in which order. The component is put in place before Started().
    auto& haptics = gm.GetSceneObject().AddComponent<JournalHaptics>();
    haptics.journal = &journal;
    gm._hapticManager = &haptics;
    Started();
    engine::SceneManager::Current().LoadScene(MainMenuScene::kSceneName);
    menu = Find<MainMenuManager>();
    HomeManager& home = *menu->_homeManager;
    // Swapped in before any frame has run, so the home tab's initialisation meets this town and
    // not the scene's own.
    auto& town = home._townManager->GetSceneObject().AddComponent<LateTown>();
    home._townManager = &town;
    ASSERT_TRUE(StepUntil([&] { return menu->IsStartUpDone(); }, 60));
    EXPECT_TRUE(gm.MenuReady) << "the start-up goes on without the home tab";
    Listen(journal);
    // The same number of frames is enough to lift the cover at the end of the test, so a cover
    // still up here is waiting, not just slow.
    Step(120);
    EXPECT_FALSE(home.IsMenuNavManagerInitialized());
    EXPECT_TRUE(gm.IsScreenTransitionActive()) << "the cover waits for the home tab";

    Nav("nav_home")._button->Press();
    // Exactly one entry also rules out any "off" line: the tap did not begin a tab change that
    // then stopped halfway.
    EXPECT_EQ(journal, (std::vector<std::string>{"haptic"})) << "a tab that is not ready only pulses";
    EXPECT_TRUE(Nav("nav_home").IsActive) << "the look set at start stays";

    journal.clear();
    town.Finish();
    // No frame is stepped after Finish(), so the tab has to open within the callback itself.
    ASSERT_FALSE(journal.empty());
    // Only the last entry is compared, because the other tabs are told off before the opened one
    // is told on.
    EXPECT_EQ(journal.back(), "nav_home on") << "the tab opens once it is ready";
    Step(120);
    EXPECT_FALSE(gm.IsScreenTransitionActive());
}

TEST_F(MainMenuSceneTest, ATabsDotHidesWhileThatTabIsOpen) {
    Started();
    engine::SceneManager::Current().LoadScene(MainMenuScene::kSceneName);
    menu = Find<MainMenuManager>();
    auto& stories = menu->_storyManager->GetSceneObject().AddComponent<NewsyStories>();
    // The menu reads its story manager through this field, so it is repointed before the start-up
    // uses it.
    menu->_storyManager = &stories;
    ASSERT_TRUE(StepUntil([&] { return menu->IsStartUpDone(); }, 60));
    EXPECT_TRUE(Nav("nav_story").NotifActive()) << "news on a closed tab";
    Nav("nav_story")._button->Press();
    EXPECT_FALSE(Nav("nav_story").NotifActive()) << "the open tab shows no dot";
    Nav("nav_home")._button->Press();
    EXPECT_TRUE(Nav("nav_story").NotifActive()) << "closed again, the dot is back";
}

TEST_F(MainMenuSceneTest, TheCloudCopyIsSavedOnceTheCoverIsGoneWhenSignedIn) {
    for (bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn);
        Restart();
        auto& gm = Started();
        auto& services = sdk::savedgames::GameServices::Current();
        services.Initialize();
        ASSERT_TRUE(StepUntil([&] { return gm.CloudSaveManager()->IsReady(); }));
        gm.CloudSaveManager()->SetIsCloudSaveLoggedIn(signedIn);
        const auto copy = services.PathOf(GameCloudSaveManager::kSavedGameName);
        // Removes any copy that exists already, so a file found later must have been written after
        // the menu opened.
        std::filesystem::remove(copy);
        Open();
        Step(120);
        // The save is tied to the cover's going. Stopping here if it is still up keeps the
        // signed-out case from passing merely because the moment had not come yet.
        ASSERT_FALSE(gm.IsScreenTransitionActive());
        EXPECT_EQ(std::filesystem::exists(copy), signedIn);
    }
}

TEST_F(MainMenuSceneTest, TheOpeningTabIsTheOneTheLastScreenChose) {
    struct Case {
        const char* chosen;
        const char* opened;
    };
    // The last name matches no button, which must fall back to the home tab.
    for (const Case& c : {Case{"nav_challenge", "nav_challenge"}, Case{"nav_story", "nav_story"}, Case{"nav_nowhere", "nav_home"}}) {
        SCOPED_TRACE(c.chosen);
        Restart();
        Started().SetMainMenuDefNavName(c.chosen);
        Open();
        for (auto& b : menu->_navButtons) {
            // Checking every button, not only the expected one, shows that exactly one tab is
            // open.
            EXPECT_EQ(b->IsActive, b->_navName == c.opened) << b->_navName;
            // The shop tab has no content of its own.
            if (b->IsSection()) {
                EXPECT_EQ(b->_linkedGOs.front()->IsActiveSelf(), b->_navName == c.opened) << b->_navName;
            }
        }
    }
}

TEST_F(MainMenuSceneTest, TheRaceOfferWaitsForAHigherLevelThanTheHomeScreenLastShowed) {
    auto& gm = Started();
    auto& daily = *gm.DailyChallengeManager();
    Open();
    // Read after the first opening, since that opening may itself move the counter. With a value
    // of n here, the second opening must leave n and the third, one level higher, must give n + 1.
    const int counter = daily.OfferCompleteLevelCounter();
    Open();
    EXPECT_FALSE(menu->CanShowRaceOffer()) << "the same level again";
    EXPECT_EQ(daily.OfferCompleteLevelCounter(), counter);
    gm.ProgressManager()->SetLevelNumber(gm.ProgressManager()->LevelNumber() + 1, false);
    Open();
    EXPECT_TRUE(menu->CanShowRaceOffer()) << "back with a higher level";
    EXPECT_EQ(daily.OfferCompleteLevelCounter(), counter + 1);
}

TEST_F(MainMenuSceneTest, TheProgressionModeChoosesBetweenTheChallengeAndSkinsTabs) {
    struct Case {
        ProgressionMode mode;
        bool challenge;
    };
    // One of the two tabs is always visible and the other hidden: BlendHard shows skins, Normal
    // and Time show the challenge.
    for (const Case& c : {Case{ProgressionMode::BlendHard, false}, Case{ProgressionMode::Normal, true}, Case{ProgressionMode::Time, true}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Restart();
        Started().ProgressManager()->SetProgressionMode(c.mode);
        Open();
        EXPECT_EQ(Nav("nav_challenge").GetSceneObject().IsActiveSelf(), c.challenge);
        EXPECT_EQ(Nav("nav_skin").GetSceneObject().IsActiveSelf(), !c.challenge);
    }
}

TEST_F(MainMenuSceneTest, TappingTabs) {
    Started();
    Open();
    std::vector<std::string> journal;
    Listen(journal);

    // Again on the open home tab: every other tab hears off, then home on.
    Nav("nav_home")._button->Press();
    // Pressing the open tab still runs the full round in button order. Home gets no "off" of its
    // own, so its manager hears only the final "on".
    const std::vector<std::string> again{"nav_shop off", "nav_challenge off", "nav_skin off", "nav_story off", "nav_daily_challenge off", "nav_home on"};
    EXPECT_EQ(journal, again);

    journal.clear();
    Nav("nav_story")._button->Press();
    EXPECT_TRUE(Nav("nav_story").IsActive);
    EXPECT_FALSE(Nav("nav_home").IsActive);
    EXPECT_TRUE(Nav("nav_story")._linkedGOs.front()->IsActiveSelf());
    EXPECT_FALSE(Nav("nav_home")._linkedGOs.front()->IsActiveSelf());
    EXPECT_EQ(journal.back(), "nav_story on");
    EXPECT_FALSE(Nav("nav_story").NotifActive()) << "the open tab shows no dot";

    // A button without content only tells its manager.
    journal.clear();
    // Emptying the list makes the shop such a button. Its press must then leave the story tab open
    // and send no "off" to the others.
    Nav("nav_shop")._linkedGOs.clear();
    Nav("nav_shop")._button->Press();
    EXPECT_EQ(journal, (std::vector<std::string>{"nav_shop on"}));
    EXPECT_TRUE(Nav("nav_story").IsActive);
    EXPECT_FALSE(Nav("nav_shop").IsActive);
}

TEST_F(MainMenuSceneTest, TheHeaderFollowsTheWalletTheEnergyAndTheSettings) {
    auto& gm = Started();
    auto& wallet = *gm.CurrencyManager();
    // Set before Open() so that the energy view, used further down, is visible.
    gm.EnergyManager()->SetIsUseEnergySystem(true);
    Open();
    EXPECT_EQ(Text(menu->_hardCurrencyView->_currencyText), std::to_string(wallet.HardCurrency())) << "set at once at start";
    const int coins = wallet.HardCurrency();
    wallet.AddHardCurrency(50, false);
    Step();
    // One frame after the change the text must not yet be at the final amount; 120 frames later it
    // must have arrived.
    EXPECT_NE(Text(menu->_hardCurrencyView->_currencyText), std::to_string(coins + 50)) << "a change counts up";
    Step(120);
    EXPECT_EQ(Text(menu->_hardCurrencyView->_currencyText), std::to_string(coins + 50));

    EXPECT_TRUE(menu->_energyView->GetSceneObject().IsActiveSelf());
    menu->_energyView->_plusButton->Press();
    Step(60);
    // Half opacity is the line between open and closed, so the check does not depend on the exact
    // end of the fade.
    EXPECT_GT(gm.EnergyRefillPopup()->_canvasGroup->GetAlpha(), 0.5f) << "the plus opens the refill popup";

    menu->_settingButton->Press();
    Step(60);
    EXPECT_GT(gm.SettingPopup()->_canvasGroup->GetAlpha(), 0.5f);

    // Makes sure the panel was visible first; otherwise finding it hidden afterwards would prove
    // nothing. The change is then expected without a frame in between.
    EXPECT_TRUE(menu->_noAdsPanel->IsActiveSelf());
    gm.ShopManager()->SetNoAds(true, false);
    EXPECT_FALSE(menu->_noAdsPanel->IsActiveSelf()) << "hidden once no-ads is owned";

    gm.SetSoundFlag(false);
    EXPECT_EQ(engine::Audio::Current().MasterVolume(), 0.f);
    gm.SetSoundFlag(true);
    EXPECT_EQ(engine::Audio::Current().MasterVolume(), 1.f);
}

// Large amounts stay on one line inside their pills.
TEST_F(MainMenuSceneTest, TheHeaderCountersKeepLargeAmountsOnOneLineInsideTheirPills) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    Started();
    Open();
    auto& fonts = GetEngine().Module<engine::FontSet>();
    for (int amount : {2000, 419, 99999}) {
        for (CurrencyView* view : {menu->_hardCurrencyView.Get(), menu->_townCurrencyView.Get()}) {
            ASSERT_NE(view, nullptr);
            // Sets the text without counting up, so one frame is enough before measuring.
            view->ImmediateValue(amount);
            Step();
            const engine::ui::Text& text = *view->_currencyText;
            ASSERT_EQ(Text(view->_currencyText), std::to_string(amount));
            const engine::Vec2 box = text.GetRectTransform()->GetRect().Size();
            // Lays the text out again with the view's own string, style and box, which tells how
            // many lines it takes and whether it fits, without reading pixels.
            const engine::TextLayout layout = engine::LayoutText(fonts, text.GetText(), text.GetStyle(), box);
            SCOPED_TRACE(view->GetSceneObject().GetName() + " " + std::to_string(amount));
            EXPECT_EQ(layout.lines.size(), 1u);
            EXPECT_TRUE(layout.fits);
            EXPECT_LE(layout.size.x, box.x + 0.5f);
        }
    }
    // The loop leaves 99999 in both counters, so the amounts for the picture are set again.
    menu->_hardCurrencyView->ImmediateValue(2000);
    menu->_townCurrencyView->ImmediateValue(419);
    Step();
    // This local directory hides the fixture's member of the same name.
    testsupport::TempDir dir;
    testsupport::ExpectShot(GetEngine(), dir, "old_menu_header_2000_419.png");
}

TEST_F(MainMenuSceneTest, TheHeaderButtonsOpenTheShopAtTheirPlacements) {
    Started();
    Open();
    // Offers that open on arrival are closed first, so the popup seen later can only come from the
    // button pressed here.
    ASSERT_TRUE(testsupport::CloseArrivalOffers([this] { Step(); }));
    engine::LogCapture log;
    menu->_addHardCurrencyButton->Press();
    EXPECT_TRUE(log.Contains("Enter main_shop from add_coins"));
    kinloom::LiveOpsSystem::Get<kinloom::RemoteShopService>().remoteShop.CloseShop();
    Step();
    // The no-ads button offers the shipped no-ads pack in its popup instead of the shop.
    auto& offers = kinloom::LiveOpsSystem::Get<kinloom::OfferPopupService>();
    menu->_noAdsButton->Press();
    ASSERT_TRUE(StepUntil([&] { return offers.IsPopupVisible(); }, 60));
    // The popup object's name contains the offer's id, which shows that the right pack was opened
    // and not just any offer.
    EXPECT_EQ(offers.CurrentPopup()->GetSceneObject().GetName(), "OfferPopup tlo_no_ads");
    EXPECT_FALSE(log.Contains("Enter main_shop from header-noads"));
}

TEST_F(MainMenuSceneTest, TheOneSecondTickBringsBackTheEnergyThatGrew) {
    const engine::DateTime t0(2026, 5, 1, 9, 0, 0, engine::DateTimeKind::Utc);
    engine::ManualClock clock{t0};
    // Installed before Started(), so the core runs on the manual clock from the beginning.
    engine::Clock::SetGame(&clock);
    auto& energy = *Started().EnergyManager();
    energy.SetIsUseEnergySystem(true);
    // One unit is spent so that there is room for one to grow back.
    ASSERT_TRUE(energy.RefreshAndUseEnergy(1));
    const int left = energy.CurrEnergy();
    Open();
    // One refill time plus a second makes exactly one unit due. The clock stands still otherwise,
    // so no second unit can follow.
    clock.Set(t0 + engine::TimeSpan::FromSeconds(energy.EnergyConfigRepo().PerEnergyRefillDuration() + 1));
    // Seventy frames are a little more than a second, enough for at least one tick to fall in
    // them.
    Step(70);
    EXPECT_EQ(energy.CurrEnergy(), left + 1);
    // The clock is a local variable, so the global pointer to it is cleared before it goes out of
    // scope.
    engine::Clock::SetGame(nullptr);
}

TEST_F(MainMenuSceneTest, TheEnergyViewShowsOnlyWithTheEnergySystem) {
    for (bool on : {false, true}) {
        Restart();
        Started().EnergyManager()->SetIsUseEnergySystem(on);
        Open();
        EXPECT_EQ(menu->_energyView->GetSceneObject().IsActiveSelf(), on);
    }
}

TEST_F(MainMenuSceneTest, TheLevelPathAroundTheCurrentLevel) {
    struct Case {
        int level;
        std::vector<std::string> shown;  // node by node; "" hidden
        bool playCursor;
    };
    // Slot 5 holds the current level, and slot i shows level + i - 5, hidden when that is below 1.
    // At level 3, slot 2 would be 0 and stays hidden, slot 3 shows 1 and slot 7 shows 5.
    const Case cases[] = {
        {1, {"", "", "", "", "", "1", "2", "3"}, true},
        {3, {"", "", "", "1", "2", "3", "4", "5"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Restart();
        Started().ProgressManager()->SetLevelNumber(c.level, false);
        Open();
        auto& home = *menu->_homeManager;
        // The loop indexes the nodes by the expected list, so differing sizes must stop the test
        // before it reads past the end.
        ASSERT_EQ(home._nodes.size(), c.shown.size());
        for (size_t i = 0; i < c.shown.size(); ++i) {
            HomeProgressNode& node = *home._nodes[i];
            EXPECT_EQ(node.GetSceneObject().IsActiveSelf(), !c.shown[i].empty()) << i;
            if (c.shown[i].empty()) continue;
            const auto& normal = node._nodes.front();
            EXPECT_EQ(Text(normal._text), c.shown[i]) << i;
            // Only the current level's node glows; its neighbours are visible with the glow image
            // disabled.
            EXPECT_EQ(normal._nodeGlowImage->IsEnabled(), i == HomeManager::kCurrentNode) << i;
        }
        EXPECT_EQ(Text(home._playButton->_levelText), "Lv. " + std::to_string(c.level));
        EXPECT_EQ(home._playFingerCursor->IsActiveSelf(), c.playCursor);
    }
}

TEST_F(MainMenuSceneTest, PlayStartsTheLevelUnlessTheEnergyIsOut) {
    struct Case {
        bool energySystem;
        int energy;
        bool starts;
    };
    // Empty energy blocks the start only while the energy system is on, hence the first case,
    // which starts with 0.
    for (const Case& c : {Case{false, 0, true}, Case{true, 0, false}, Case{true, 2, true}}) {
        SCOPED_TRACE(std::to_string(c.energySystem) + " " + std::to_string(c.energy));
        Restart();
        auto& gm = Started();
        auto& energy = *gm.EnergyManager();
        energy.SetIsUseEnergySystem(c.energySystem);
        // Spent now, so nothing grows back during the test.
        ASSERT_TRUE(energy.RefreshAndUseEnergy(energy.CurrEnergy() - c.energy));
        // Leaves another mode set on purpose, so that a start has to change it back to Default to
        // pass.
        gm.SetGameplayModeChallenge(3);
        Open();
        Step(60);
        menu->_homeManager->_playButton->_button->Press();
        // The result is ignored because the blocked case is meant to run out of time; the checks
        // below decide. The active scene is tested for null as there may be none during a change.
        StepUntil([] { auto* s = engine::SceneManager::Current().GetActiveScene(); return s && s->GetName() == "GameplayScene"; }, 60 * 5);
        auto* scene = engine::SceneManager::Current().GetActiveScene();
        EXPECT_EQ(scene && scene->GetName() == "GameplayScene", c.starts);
        EXPECT_EQ(energy.CurrEnergy(), c.energy) << "play spends no energy";
        EXPECT_EQ(IdleAdService::InLevel(), c.starts);
        if (c.starts) EXPECT_EQ(gm.GameplayMode(), GameplayMode::Default);
        else EXPECT_GT(gm.EnergyRefillPopup()->_canvasGroup->GetAlpha(), 0.5f);
    }
}

TEST_F(MainMenuSceneTest, ALevelThatDoesNotLoadInTimeLiftsTheCurtainAndStaysOnTheMenu) {
    auto& gm = Started();
    ProgressLevelHandler table;
    // The table's only entry names a level that does not exist, so the load cannot succeed.
    table._ftueLevelsData.push_back(ProgressLevelData(ProgressNodeType::Normal, std::string("no_such_level"), 0, 0, false, 0, 0, 1));
    gm.ProgressManager()->SetTable(ProgressionMode::Normal, table);
    // With the energy system on, an empty store could stop the press before any level is loaded.
    gm.EnergyManager()->SetIsUseEnergySystem(false);
    Open();
    // Shortened so that the 180 frames stepped after the press outlast it and the give-up path is
    // reached.
    menu->_homeManager->_levelLoadBound = 1;
    Step(60);
    engine::LogCapture capture;
    menu->_homeManager->_playButton->_button->Press();
    Step(60 * 3);
    EXPECT_EQ(engine::SceneManager::Current().GetActiveScene()->GetName(), "MainMenuScene");
    EXPECT_FALSE(gm.IsScreenTransitionActive());
    EXPECT_GT(capture.Count(engine::LogLevel::Error, "could not be loaded"), 0);
}

// On a landscape screen the header keeps its items together, centred as on a phone held upright, and each
// tab's dot stays by its icon however wide the tab bar stretches its buttons.
TEST_F(MainMenuSceneTest, TheHeaderAndTheTabDotsHoldTogetherOnALandscapeScreen) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({1280, 720}));
    Started();
    Open();
    EXPECT_TRUE(testsupport::CloseArrivalOffers([this] { Step(); }));
    Step(30);
    // Here 0.5625, so the 720 units of an upright phone's width come to 405 pixels.
    const float unit = 720.f / 1280.f;  // screen pixels per canvas unit, the canvas matching the height
    // Starts beyond any real position, so the first item sets both edges.
    float left = 1e9f, right = -1e9f;
    for (engine::SceneObject* item : {&menu->_energyView->GetSceneObject(), &menu->_townCurrencyView->GetSceneObject(),
                                      &menu->_hardCurrencyView->GetSceneObject(), menu->_noAdsPanel.Get(),
                                      &menu->_settingButton->GetSceneObject()}) {
        const engine::Rect r = item->GetRectTransform()->GetWorldRect();
        left = std::min(left, r.xMin());
        right = std::max(right, r.xMax());
    }
    EXPECT_LE(right - left, 720 * unit + 1) << "the header's items spread over " << right - left << " px";
    // The middle of a 1280-pixel screen is 640, with 40 units, or 22.5 pixels, of leeway.
    EXPECT_NEAR((left + right) / 2, 640, 40 * unit) << "the header's items stand in the middle";
    for (auto& nav : menu->_navButtons) {
        SCOPED_TRACE(nav->_navName);
        // Switched on by hand, so each tab's dot can be measured whether or not it has news. The
        // allowed distance to the icon is 60 units, or 33.75 pixels, sideways only.
        nav->_notifGO->SetActive(true);
        const engine::Rect dot = nav->_notifGO->GetRectTransform()->GetWorldRect();
        const engine::Rect icon = nav->_iconRectTransform->GetWorldRect();
        EXPECT_LE(std::abs(dot.Center().x - icon.Center().x), 60 * unit) << "the dot floats off its icon";
    }
    Nav("nav_daily_challenge")._button->Press();
    Step(30);
    testsupport::TempDir shots;
    testsupport::ExpectShot(GetEngine(), shots, "old_menu_daily_1280x720.png");
    Nav("nav_home")._button->Press();
    Step(30);
    testsupport::ExpectShot(GetEngine(), shots, "old_menu_home_1280x720.png");
}

TEST_F(MainMenuSceneTest, TheHomeTabOffScreen) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    auto& gm = Started();
    gm.EnergyManager()->SetIsUseEnergySystem(true);
    // Level 3 gives a path with five visible nodes and no finger cursor, as in the level path
    // test.
    gm.ProgressManager()->SetLevelNumber(3, false);
    Open();
    // Lets the cover go and the opening movements settle before the picture is compared.
    Step(90);
    testsupport::ExpectShot(GetEngine(), dir, "old_main_menu_home.png");
}

}  // namespace

TEST_F(MainMenuSceneTest, TheRacePopupsAndTheDailyChallengeOfferStartHiddenAndTheirButtonsReachTheMenu) {
    // Out of energy, the offer's play stops at the refill popup and the menu stays.
    auto& energy = *Started().EnergyManager();
    energy.SetIsUseEnergySystem(true);
    ASSERT_TRUE(energy.RefreshAndUseEnergy(energy.CurrEnergy()));
    // Listens before the scene is loaded, because the popup views are built while it opens.
    engine::LogCapture log;
    Open();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "ViewBuilder"), 0) << "every popup's view closes what it opens";
    struct Case {
        const char* what;
        MenuPopup* popup;
        engine::Ref<engine::ui::Button> button;
        bool shownAfter;
    };
    // Each popup appears in two rows or more where it has two buttons, one row for each button.
    // The rows where it stays up are those whose hiding depends on a later result, not on the
    // press itself.
    const std::vector<Case> cases{
        {"race offer join: the menu hides it only after a join", menu->_raceOfferPopup.Get(), menu->_raceOfferPopup->_button, true},
        {"race offer close", menu->_raceOfferPopup.Get(), menu->_raceOfferPopup->_closeButton, false},
        {"race progress close", menu->_raceProgressPopup.Get(), menu->_raceProgressPopup->_closeButton, false},
        {"race result close", menu->_raceResultPopup.Get(), menu->_raceResultPopup->_button, false},
        {"race cooldown skip: open until the skip is granted", menu->_raceCooldownPopup.Get(), menu->_raceCooldownPopup->_button, true},
        {"race cooldown close", menu->_raceCooldownPopup.Get(), menu->_raceCooldownPopup->_closeButton, false},
        {"daily-challenge offer play: the menu hides it", menu->_dailyChallengeOfferPopup.Get(), menu->_dailyChallengeOfferPopup->_button, false},
        {"daily-challenge offer close", menu->_dailyChallengeOfferPopup.Get(), menu->_dailyChallengeOfferPopup->_closeButton, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.popup && c.button);
        EXPECT_FALSE(c.popup->IsShow());
        EXPECT_EQ(c.popup->_canvasGroup->GetAlpha(), 0.f) << "hidden at start";
        int shows = 0;
        // Counts how often showing is reported, so a popup that announced itself twice would be
        // caught. The counter lives only for this row, which is why the callback is disconnected
        // at its end.
        auto counted = c.popup->ShowCallback.Add(*menu, [&shows] { ++shows; });
        c.popup->AnimateShow();
        Step(60);
        EXPECT_EQ(shows, 1);
        c.button->Press();
        Step(60);
        EXPECT_EQ(c.popup->IsShow(), c.shownAfter);
        // The flag and the visible opacity are checked separately, so a popup cannot count as
        // closed while still on screen.
        EXPECT_EQ(c.popup->_canvasGroup->GetAlpha() > 0.5f, c.shownAfter);
        counted.Disconnect();
        // Two rows leave their popup open, and the next row for the same popup expects it hidden,
        // so it is put away without waiting for an animation.
        c.popup->CompleteHide();
    }
}

TEST_F(MainMenuSceneTest, TheBannerFollowsTheTabsOnlyAfterTheOpeningTabShowed) {
    Started();
    Open();
    auto& banner = *menu->_bannerHandler;
    EXPECT_EQ(banner.LastBannerMenu(), "") << "the opening tab is shown before the banner listens";
    Nav("nav_story")._button->Press();
    // The name changes within the press; no frame is needed.
    EXPECT_EQ(banner.LastBannerMenu(), "Story");
    Nav("nav_shop")._button->Press();
    EXPECT_EQ(banner.LastBannerMenu(), "Story") << "the shop keeps the tab's placement";
    Nav("nav_challenge")._button->Press();
    // The value was "Story" just before, so the empty name here is a placement really applied,
    // unlike the one at the opening, which means none was applied yet.
    EXPECT_EQ(banner.LastBannerMenu(), "");
}
