/*
 * Drives the main menu's stories tab as a player would and checks what it shows and what a press
 * leads to. The fixture starts the game with set advertisements, energy and level number, loads
 * the menu scene and keeps pointers to its manager and its tab. Tests change records, prices or
 * milestones first and open the menu afterwards, because the entries and the star bar take their
 * values at start-up. They then step frames and read the widgets, the popups, the saved files and
 * the active scene. Tables of cases begin each case with a fresh run on an emptied data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/challenges/ChallengeStarBar.h"
#include "features/challenges/ChallengeStarPersonalData.h"
#include "features/challenges/GameChallengeStarManager.h"
#include "features/stories_skins_shop/MenuStoryManager.h"
#include "features/stories_skins_shop/StoryItem.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "foundation/config/DataEditor.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/ui/InfoPopup.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"
#include "foundation/ui/rewards/SpawnEffect.h"
#include "foundation/ui/rewards/SpawnExplodeSpawner.h"
#include "game/EconomyDataService.h"
#include "game/GameCurrencyManager.h"
#include "game/GameShopManager.h"
#include "game/GameStoryManager.h"
#include "game/energy/EnergyRefillPopup.h"
#include "game/energy/GameEnergyManager.h"
#include "game/manager/RootFixture.h"
#include "game/progress/GameProgressManager.h"
#include "menu/ClaimRewardView.h"
#include "menu/MainMenuManager.h"
#include "menu/MainMenuScene.h"
#include "menu/MenuClaimRewardManager.h"
#include "menu/NoInternetPopup.h"
#include "platform/RVAdManager.h"
#include "support/ScreenShot.h"

using namespace kinloom;

namespace {

// The old main menu on the shipped configuration, opened by a player past the first levels, with its stories
// tab at hand.
class StoryTabTest : public RootTest {
protected:
    // A new run on an emptied data folder: each case starts without the last one's records and prefs.
    void Fresh() {
        // The run ends before the folder is emptied, so a file written while it ends is deleted
        // too. Restart has to come last, to find no earlier records or prefs.
        headless_.End();
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) std::filesystem::remove_all(entry.path());
        Restart();
    }
    GameManager& Ready(engine::Json ads = {{"fill", "none"}, {"duration_s", 0}}) {
        // Read before ads is moved into Behave, since the object can't be relied on after that.
        const bool fill = ads.value("fill", "") == "always";
        Behave("ads", std::move(ads));
        // Pulses are journalled from the start, so the root's haptics switch covers them.
        auto& root = Root();
        auto& journal = root.GetSceneObject().AddComponent<JournalHaptics>();
        journal.journal = &haptics;
        root._hapticManager = &journal;
        // Started() comes after the haptics manager is swapped, and the settings below apply to
        // the running game. The energy system is turned off so that energy only matters in the
        // tests that turn it on.
        auto& gm = Started();
        gm.AnalyticManager()->AddClient(&analytics);
        gm.ProgressManager()->SetLevelNumber(5, false);
        gm.EnergyManager()->SetIsUseEnergySystem(false);
        // Only a setup that fills has an advertisement to wait for; with "none" the wait would run
        // to its limit and fail.
        if (fill) {
            EXPECT_TRUE(StepUntil([&] { return gm.RVAdManager()->IsReady(); }));
        }
        return gm;
    }
    // The menu scene built, its start-up not run yet.
    MainMenuManager& Load() {
        // The menu and tab pointers belong to the scene loaded here. After Fresh() they are stale
        // until Load() or Open() sets them again. Tests call Load() alone when they need to attach
        // callbacks before the start-up runs.
        engine::SceneManager::Current().LoadScene(MainMenuScene::kSceneName);
        menu = GetEngine().GetWorld().FindFirstObjectOfType<MainMenuManager>(true);
        tab = menu->_storyManager.Get();
        return *menu;
    }
    MainMenuManager& Open() {
        Load();
        EXPECT_TRUE(StepUntil([&] { return menu->IsStartUpDone(); }, 60));
        return *menu;
    }
    void ShowTab(const char* nav = "nav_story") { menu->ActivateNavButton(menu->GetNavButton(nav)); }
    // Searches the classic entries first, then the graph ones. An id that no entry shows throws,
    // which ends the test with the id in the message.
    StoryItem& Entry(const std::string& id) {
        for (auto* list : {&tab->_classicStoryItems, &tab->_graphStoryItems})
            for (auto& item : *list)
                if (item->StoryId() == id) return *item;
        throw std::runtime_error("no entry for " + id);
    }
    // An entry has two buttons, one with a coin price and one without. The price decides which is
    // active, so it is looked up at each press.
    static engine::ui::Button& ShownButton(StoryItem& item) {
        return item._coinsActionButton->GetSceneObject().IsActiveSelf() ? *item._coinsActionButton : *item._actionButton;
    }
    static StoryPersonalData& Stories() { return PersonalDataManager::Instance().GetPersonalData<StoryPersonalData>(); }
    // Adds an empty record if the story has none, so it can be used to set up a story as well as
    // to read it.
    static StoryData& Record(const std::string& id) { return Stories().GetOrCreateData(id); }
    static std::string Text(const engine::Ref<engine::ui::Text>& t) { return t ? t->GetText() : std::string(); }
    template <class T>
    static bool Shown(const engine::Ref<T>& o) {
        // A scene object is asked directly and a component through its object. Only the object's
        // own active flag counts, so this can be true while a parent is hidden; a null reference
        // counts as not shown.
        if constexpr (std::is_same_v<T, engine::SceneObject>) return o && o->IsActiveSelf();
        else return o && o->GetSceneObject().IsActiveSelf();
    }
    // A popup is judged by its canvas group's alpha and not by its active flag, so one still
    // fading in counts only once it is more than half visible. Null counts as not shown.
    template <class Popup>
    static bool Shows(Popup* popup) {
        return popup && popup->_canvasGroup->GetAlpha() > 0.5f;
    }
    static bool InGameplay() {
        auto* s = engine::SceneManager::Current().GetActiveScene();
        return s && s->GetName() == "GameplayScene";
    }
    static int Bought() { return engine::Prefs::Current().GetInt("stories_bought", 0); }
    // Returns the live values by reference, so tests can change prices and rewards in place. It
    // needs General to be set and can't be used after a test has emptied it.
    static config::General& Economy() { return *DataEditor::Economy::General; }
    ChallengeStarBar& Bar() { return *tab->_starBarSequence._starBar; }
    // The tab's own stars, not the claim's coins.
    int FlyingStars() {
        int n = 0;
        // Several effects fly with the same component, so the stars are told apart by their
        // parent: the transform that the tab's star exploder spawns under.
        for (auto* effect : GetEngine().GetWorld().FindObjectsOfType<SpawnEffect>())
            n += effect->GetTransform().GetParent() == tab->_starBarSequence._starExploder->_parentTransform.Get() ? 1 : 0;
        return n;
    }
    float ContentY() { return tab->_contentRectTransform->GetAnchoredPosition().y; }

    // Lives as long as the test and so across the cases of one test; a case that looks for an
    // event has to clear the list first.
    RecordingClient analytics;
    std::vector<std::string> haptics;
    MainMenuManager* menu = nullptr;
    MenuStoryManager* tab = nullptr;
};

TEST_F(StoryTabTest, StartSetsTheBarFromTheCachedCountOnlyAfterAStoryAndBuildsTheListsBeforeItSaysReady) {
    struct Case {
        const char* name;
        const char* playedId;  // null: back from a main level
        int bar;
    };
    // The two wins make 5 stars while the cached count is 2. Coming from a story, the bar must
    // start at 2 so that the new stars can still fly in; coming from a main level it shows 5 at
    // once.
    for (const Case& c : {Case{"main level", nullptr, 5}, Case{"classic story", "story_1", 2}, Case{"graph story", "story_graph_1", 2}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        auto& gm = Ready();
        // The milestone of 10 is above the 5 stars collected, so no reward is waiting and the
        // notification stays off.
        gm.ChallengeStarManager()->SetMilestones({{"m1", 10, 10}});
        Stories().RecordWin("story_1", 3);
        Stories().RecordWin("story_2", 2);
        GameChallengeStarManager::SetCacheStarCount(2);
        if (c.playedId) gm.SetGameplayModeStory(c.playedId);
        Load();
        std::vector<std::string> journal;
        // Attached between the load and the start-up, so that the first notification is heard.
        // Each note also names the first entry of both lists; if the lists were filled later, the
        // ids would be wrong.
        tab->HasNotifChangedCallback.Add(*tab, [&] {
            journal.push_back(std::string(tab->HasNotif() ? "notif on" : "notif off") + " after " + tab->_classicStoryItems[0]->StoryId() + ", " +
                              tab->_graphStoryItems[0]->StoryId());
        });
        tab->MenuNavManagerInitializedCallback.Add(*tab, [&] { journal.push_back("ready"); });
        ASSERT_TRUE(StepUntil([&] { return menu->IsStartUpDone(); }, 60));
        // Order and number both matter: one notification with the lists already filled, then the
        // ready signal.
        EXPECT_EQ(journal, (std::vector<std::string>{"notif off after story_1, story_graph_1", "ready"}));
        EXPECT_TRUE(tab->IsMenuNavManagerInitialized());
        EXPECT_EQ(Bar().CurrentBarValue(), c.bar);
    }
}

TEST_F(StoryTabTest, AListShowsTheStoriesThatFitItsSlotsAndHidesTheSlotsLeftOver) {
    // The list has 8 slots. With 10 stories, s1 to s8 show and the last two find no slot; with 5,
    // the last three slots are hidden.
    for (const int count : {10, 5}) {
        SCOPED_TRACE(count);
        Fresh();
        auto& gm = Ready();
        std::vector<StoryLevel> classic;
        for (int i = 0; i < count; ++i) {
            StoryLevel level;
            level._storyId = "s" + std::to_string(i + 1);
            level._storyNumber = i + 1;
            level._title = "Story " + std::to_string(i + 1);
            classic.push_back(level);
        }
        gm.StoryManager()->SetLevels(classic, {});
        Open();
        ASSERT_EQ(tab->_classicStoryItems.size(), 8u);
        for (size_t i = 0; i < 8; ++i) {
            StoryItem& item = *tab->_classicStoryItems[i];
            EXPECT_EQ(item.GetSceneObject().IsActiveSelf(), static_cast<int>(i) < count) << i;
            if (static_cast<int>(i) < count) {
                EXPECT_EQ(item.StoryId(), "s" + std::to_string(i + 1));
            }
        }
        for (auto& item : tab->_graphStoryItems) EXPECT_FALSE(item->GetSceneObject().IsActiveSelf()) << "no graph stories";
    }
}

TEST_F(StoryTabTest, AnEntryShowsItsStoryStateRewardStarsAndPrice) {
    // How the player's record stands before the menu opens: no entry, only unlocked, or won with
    // the case's stars.
    enum class Kept { Locked, Unlocked, Won };
    struct Case {
        const char* name;
        const char* id;
        Kept kept;
        int stars;
        int price;
        bool remoteReward;
        // What shows.
        bool coinsButton, adMark, priceGroup, unlockedGroup, winGroup, regularIcon;
        const char* reward;
    };
    // The price picks the button: above 0 the coin button shows, at 0 the other one with the
    // advertisement mark. Once a story is unlocked or won, the mark and the price group go even if
    // the price is still 300. The big icon is expected only for a story that is unlocked but not
    // won.
    for (const Case& c : {
             Case{"locked, for coins", "story_1", Kept::Locked, 0, 300, true, true, true, true, true, false, true, "100"},
             Case{"locked, by advertisement", "story_1", Kept::Locked, 0, 0, true, false, true, true, true, false, true, "100"},
             Case{"locked graph story, for coins", "story_graph_1", Kept::Locked, 0, 400, true, true, true, true, true, false, true, "150"},
             Case{"unlocked, no remote reward", "story_2", Kept::Unlocked, 0, 300, false, true, false, false, true, false, false, nullptr},
             Case{"won, no remote reward", "story_2", Kept::Won, 2, 300, false, true, false, false, false, true, true, nullptr},
         }) {
        SCOPED_TRACE(c.name);
        Fresh();
        Ready();
        const bool graph = std::string(c.id).find("graph") != std::string::npos;
        (graph ? Economy().GraphStoryCoinCost : Economy().StoryCoinCost) = c.price;
        // Clearing the item id is how a case removes the remote reward; the entry then has to hide
        // its reward group.
        if (!c.remoteReward) (graph ? Economy().GraphStoryReward : Economy().StoryReward).id.clear();
        if (c.kept == Kept::Unlocked) Record(c.id).IsUnlocked = true;
        if (c.kept == Kept::Won) Stories().RecordWin(c.id, c.stars);
        Open();
        StoryItem& item = Entry(c.id);
        EXPECT_EQ(Shown(item._coinsActionButton), c.coinsButton);
        EXPECT_EQ(Shown(item._actionButton), !c.coinsButton);
        // The price text is filled in for each state, also when the group around it is hidden.
        EXPECT_EQ(Text(item._coinsValue), std::to_string(c.price));
        EXPECT_EQ(Shown(item._actionAdGO), c.adMark);
        EXPECT_EQ(Shown(item._coinsGO), c.priceGroup);
        EXPECT_EQ(Shown(item._unlockedGO), c.unlockedGroup);
        EXPECT_EQ(Shown(item._winGO), c.winGroup);
        EXPECT_EQ(Shown(item._regularIcon), c.regularIcon);
        EXPECT_EQ(Shown(item._bigIcon), !c.regularIcon);
        EXPECT_EQ(item.haveReward, c.reward != nullptr);
        EXPECT_EQ(Shown(item.rewardGO), c.reward != nullptr);
        if (c.reward) {
            EXPECT_EQ(Text(item._rewardItem->amount), c.reward);
        }
        EXPECT_EQ(item.LitStarCount(), c.stars);
        EXPECT_EQ(item.IconKey(), c.id) << "the catalogue's icon";
    }
}

TEST_F(StoryTabTest, AMissingRemoteEconomyIsLoggedAndReadAsAPriceOfNothingAndNoReward) {
    Ready();
    // Emptied after the game has started, so the start itself still has its values and only the
    // menu meets the missing ones. The capture follows, so that the log line must come from
    // opening the menu.
    DataEditor::Economy::General = {};
    engine::LogCapture log;
    Open();
    EXPECT_TRUE(log.Contains("No remote economy values"));
    StoryItem& item = Entry("story_1");
    EXPECT_TRUE(Shown(item._actionButton)) << "a price of 0: the advertisement";
    EXPECT_FALSE(item.haveReward);
}

TEST_F(StoryTabTest, StartingAStoryGoesThroughItsGates) {
    // What a press leads to: the energy refill popup, the no-internet popup, the shop's coins, the
    // info popup, nothing visible, or the story itself.
    enum class Ends { Refill, Offline, Shop, Info, Nothing, Starts };
    struct Case {
        const char* name;
        const char* id;
        bool unlocked;
        int price, coins;
        bool energyOut, online;
        const char* fill;
        const char* show;
        Ends ends;
        const char* placement;
    };
    // The energy check comes first. An open story then needs a connection, while one bought with
    // coins starts offline as well. The price is met exactly at 50 coins and missed at 49. A price
    // of 0 or below, as in the -5 case, means an advertisement, and only one watched to its end
    // unlocks the story.
    for (const Case& c : {
             Case{"no energy", "story_1", false, 50, 100, true, true, "none", "ok", Ends::Refill, nullptr},
             Case{"open story, offline", "story_1", true, 50, 100, false, false, "none", "ok", Ends::Offline, nullptr},
             Case{"open story, online", "story_1", true, 50, 100, false, true, "none", "ok", Ends::Starts, nullptr},
             Case{"49 coins for 50", "story_1", false, 50, 49, false, true, "none", "ok", Ends::Shop, nullptr},
             Case{"50 coins for 50, offline too", "story_1", false, 50, 50, false, false, "none", "ok", Ends::Starts, nullptr},
             Case{"no advertisement ready", "story_1", false, 0, 100, false, true, "none", "ok", Ends::Info, nullptr},
             Case{"advertisement watched", "story_1", false, 0, 100, false, true, "always", "ok", Ends::Starts, "unlock_story"},
             Case{"graph advertisement watched", "story_graph_1", false, -5, 100, false, true, "always", "ok", Ends::Starts, "unlock_story_graph"},
             Case{"advertisement closed early", "story_1", false, 0, 100, false, true, "always", "closed_early", Ends::Nothing, "unlock_story"},
             Case{"advertisement failed", "story_1", false, 0, 100, false, true, "always", "display_failed", Ends::Nothing, "unlock_story"},
         }) {
        SCOPED_TRACE(c.name);
        Fresh();
        // The recorder is a member of the fixture, so an unlock event from the previous case would
        // otherwise be found again.
        analytics.events.clear();
        auto& gm = Ready({{"fill", c.fill}, {"duration_s", 0}, {"show", {{"script", {c.show}}}}});
        Economy().StoryCoinCost = c.price;
        Economy().GraphStoryCoinCost = c.price;
        gm.CurrencyManager()->SetHardCurrency(c.coins, true);
        if (c.unlocked) Record(c.id).IsUnlocked = true;
        if (c.energyOut) {
            gm.EnergyManager()->SetIsUseEnergySystem(true);
            // Uses up whatever energy there is, so the case doesn't depend on the configured
            // maximum.
            ASSERT_TRUE(gm.EnergyManager()->RefreshAndUseEnergy(gm.EnergyManager()->CurrEnergy()));
        }
        Behave("reachability", {{"online", c.online}});
        int focused = 0;
        gm.FocusCoins.Add(gm, [&] { ++focused; });
        std::vector<std::vector<std::string>> told;
        gm.StoryManager()->UnlockedCallback.Add(gm, [&](const std::vector<std::string>& ids) { told.push_back(ids); });
        Open();
        ShowTab();
        Step(30);
        engine::LogCapture log;
        // Pulses from opening the menu and switching tabs are dropped, so the one left belongs to
        // the press.
        haptics.clear();
        ShownButton(Entry(c.id)).Press();
        EXPECT_EQ(haptics.size(), 1u) << "a light pulse per press";
        // The result is ignored on purpose: many cases never reach the gameplay scene. For them
        // the wait runs to its limit, which gives a popup time to fade in and a wrong start time
        // to show.
        StepUntil([] { return InGameplay(); }, 60 * 5);

        const bool starts = c.ends == Ends::Starts;
        // Covers both ways to unlock, coins and a watched advertisement. A story that was open
        // before starts without being paid for, so it gives no purchase count, callback or event.
        const bool paid = starts && !c.unlocked;
        EXPECT_EQ(InGameplay(), starts);
        EXPECT_EQ(Shows(gm.EnergyRefillPopup()), c.ends == Ends::Refill);
        EXPECT_EQ(Shows(gm.InfoPopup()), c.ends == Ends::Info);
        EXPECT_EQ(Shows(gm.NoInternetPopup()), c.ends == Ends::Offline);
        EXPECT_EQ(focused, c.ends == Ends::Shop ? 1 : 0) << "the shop with its no-coin effect";
        EXPECT_EQ(log.Contains("story_purchase"), c.ends == Ends::Shop);
        if (c.placement) {
            EXPECT_EQ(gm.RVAdManager()->CurrentPlacement(), c.placement);
        }
        // Only a positive price costs coins. 50 coins at a price of 50 leave 0, while a watched
        // advertisement at 0 or -5 leaves the full 100.
        const int spent = paid && c.price > 0 ? c.price : 0;
        EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), c.coins - spent);
        // Read from the prefs and not from the manager, with -1 as the default, so a balance that
        // was never stored can't pass as 0.
        EXPECT_EQ(engine::Prefs::Current().GetInt("PrefKey_HardCurrency", -1), c.coins - spent) << "saved at once";
        EXPECT_EQ(Bought(), paid ? 1 : 0);
        EXPECT_EQ(Record(c.id).IsUnlocked, c.unlocked || paid);
        EXPECT_EQ(told, paid ? std::vector<std::vector<std::string>>{{c.id}} : std::vector<std::vector<std::string>>{});
        const AnalyticEvent* unlock = analytics.Last("StoryUnlock");
        // Has to stop the test on a mismatch, because the block below reads through the pointer
        // when the story was paid for.
        ASSERT_EQ(unlock != nullptr, paid);
        if (paid) {
            EXPECT_EQ(unlock->params["levelNum"], 1);
            EXPECT_EQ(unlock->params["isOffer"], false);
            // The file itself is read, which shows that the unlock was saved and not only set in
            // memory.
            const engine::Json saved = engine::Json::parse(testsupport::ReadFile(engine::DataFolder::Path() / "Story.dat"));
            bool kept = false;
            for (const auto& story : saved["stories"]) kept = kept || (story["id"] == c.id && story["is_unlocked"] == true);
            EXPECT_TRUE(kept) << "saved: " << saved.dump();
        }
        if (starts) {
            EXPECT_EQ(gm.GameplayMode(), std::string(c.id) == "story_1" ? GameplayMode::StoryClassic : GameplayMode::StoryGraph);
            EXPECT_EQ(gm.StoryManager()->PlayStoryId(), c.id);
        }
    }
}

TEST_F(StoryTabTest, OfflineTheRetryStartsAgainFromTheEnergyCheck) {
    auto& gm = Ready();
    // An open story skips the payment, so the connection is the gate that stops it.
    Record("story_1").IsUnlocked = true;
    Behave("reachability", {{"online", false}});
    Open();
    ShowTab();
    Step(30);
    ShownButton(Entry("story_1")).Press();
    Step(60);
    ASSERT_TRUE(Shows(gm.NoInternetPopup()));
    gm.NoInternetPopup()->_actionButton->Press();
    Step(60);
    EXPECT_TRUE(Shows(gm.NoInternetPopup())) << "still offline";
    // Meanwhile the energy ran out: the retry stops at the refill popup.
    gm.EnergyManager()->SetIsUseEnergySystem(true);
    // With the connection back, a retry that only repeated the connection check would start the
    // story. The refill popup shows that the retry runs the gates from the beginning.
    ASSERT_TRUE(gm.EnergyManager()->RefreshAndUseEnergy(gm.EnergyManager()->CurrEnergy()));
    Behave("reachability", {{"online", true}});
    gm.NoInternetPopup()->_actionButton->Press();
    Step(60);
    EXPECT_TRUE(Shows(gm.EnergyRefillPopup()));
    EXPECT_FALSE(InGameplay());
    // The same popup's button is pressed once more. With energy no longer needed and the
    // connection up, the story starts at last.
    gm.EnergyManager()->SetIsUseEnergySystem(false);
    gm.NoInternetPopup()->_actionButton->Press();
    EXPECT_TRUE(StepUntil([] { return InGameplay(); }, 60 * 5));
}

TEST_F(StoryTabTest, TwoQuickPressesPayOnceAndLoadTheStoryOnce) {
    auto& gm = Ready();
    Economy().StoryCoinCost = 50;
    // One payment of 50 leaves 70 of the 120 coins, and a second would leave 20. There is enough
    // for either extra press, so a lack of coins can't be what stops them.
    gm.CurrencyManager()->SetHardCurrency(120, true);
    Open();
    ShowTab();
    Step(30);
    engine::LogCapture log;
    auto& button = ShownButton(Entry("story_1"));
    button.Press();
    // Two steps are few enough that the menu is still there while the story's scene is on its way.
    Step(2);
    // The same entry again, and another locked story, while the first one's scene is on its way.
    ShownButton(Entry("story_1")).Press();
    ShownButton(Entry("story_2")).Press();
    ASSERT_TRUE(StepUntil([] { return InGameplay(); }, 60 * 5));
    Step(60);
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), 70);
    EXPECT_EQ(Bought(), 1);
    // Counting the load line catches a second load of the same scene, which the active scene alone
    // wouldn't show.
    EXPECT_EQ(log.Count("loaded GameplayScene"), 1);
    EXPECT_FALSE(Record("story_2").IsUnlocked) << "nothing paid for a story that does not start";
    EXPECT_EQ(gm.StoryManager()->PlayStoryId(), "story_1");
}

TEST_F(StoryTabTest, BackFromAStoryTheFirstActivationScrollsToItThenPlaysTheStarsAndOpensTheBox) {
    auto& gm = Ready();
    // The 3 stars won against a cached count of 0 reach the first milestone exactly, so the box
    // opens, and the bar then runs from 3 towards 10.
    gm.ChallengeStarManager()->SetMilestones({{"m1", 3, 10}, {"m2", 10, 10}});
    Stories().RecordWin("story_6", 3);
    GameChallengeStarManager::SetCacheStarCount(0);
    gm.SetGameplayModeStory("story_6");
    Open();
    // Screen pixels; the canvas scales UI pixels by its factor.
    const float top = tab->_starBarSequence._scrollRectTransform->GetWorldRect().yMax();
    const float scale = menu->GetSceneObject().GetComponent<engine::Canvas>()->ScaleFactor();
    ShowTab();
    Step(4);
    EXPECT_EQ(FlyingStars(), 0) << "the stars wait for the scroll";
    Step(30);
    // The played story's entry sits 220 UI pixels under the top of the list's area.
    EXPECT_GT(ContentY(), 0);
    // The distance is measured in screen pixels and divided by the canvas scale to compare it with
    // the offset in UI pixels. At a scale of 2, for instance, 440 screen pixels are the expected
    // 220.
    EXPECT_NEAR((top - Entry("story_6").GetSceneObject().GetRectTransform()->GetPosition().y) / scale, MenuStoryManager::kScrollOffset, 1);
    EXPECT_EQ(FlyingStars(), 3);
    auto& claim = *menu->_claimRewardManager->_claimView;
    // The box has to be nearly opaque and must block raycasts before it is tapped, so the press
    // comes when a player could really make it.
    ASSERT_TRUE(StepUntil([&] { return claim._canvasGroup->GetAlpha() > 0.9f && claim._canvasGroup->GetBlocksRaycasts(); }, 60 * 5)) << "the milestone's box";
    EXPECT_EQ(claim.SourceType(), ClaimRewardView::RewardSourceType::Box);
    // Taken before the press, so the check sees only the coins this claim adds.
    const int coins = gm.CurrencyManager()->HardCurrency();
    claim._button->Press();
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), coins + EconomyDataService::GetStarReward()) << "one milestone";
    EXPECT_EQ(PersonalDataManager::Instance().GetPersonalData<ChallengeStarPersonalData>().LastClaimedStar(), 3) << "the claim is recorded on the tap";
    // The record is written on the tap, but the bar follows only when the claim's animation is
    // done, hence the longer wait.
    EXPECT_TRUE(StepUntil([&] { return Bar().LowerBound() == 3; }, 60 * 8)) << "the finish sets the bar on the next milestone";

    // A later activation leaves the list where it is and only plays new stars.
    const float scrolled = ContentY();
    // Leaving the tab and coming back makes the second activation. One more star was won in
    // between, so one star flies while the list stays where it was.
    ShowTab("nav_home");
    Stories().RecordWin("story_5", 1);
    ShowTab();
    Step(2);
    EXPECT_FLOAT_EQ(ContentY(), scrolled);
    EXPECT_EQ(FlyingStars(), 1);
}

TEST_F(StoryTabTest, WithoutAStoryToScrollToTheFirstActivationOnlyPlaysTheStars) {
    struct Case {
        const char* name;
        const char* playedId;
        bool fromStory;
    };
    // In the first case the story id is set without the story mode, so the id alone must not cause
    // a scroll. The next two are in story mode but name no entry in the lists.
    for (const Case& c : {Case{"back from a main level", "story_6", false}, Case{"no story id", "", true}, Case{"unknown story", "story_99", true},
                          Case{"the first entry: nothing to scroll", "story_1", true}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        auto& gm = Ready();
        Stories().RecordWin("story_2", 2);
        GameChallengeStarManager::SetCacheStarCount(0);
        if (c.fromStory) gm.SetGameplayModeStory(c.playedId);
        else gm.StoryManager()->SetPlayStoryId(c.playedId);
        Open();
        ShowTab();
        // The first story is a real target, so its stars may be held back by the scroll although
        // the list doesn't move; it gets 24 steps where the others get 3.
        Step(c.playedId == std::string("story_1") ? 24 : 3);
        EXPECT_EQ(ContentY(), 0);
        EXPECT_EQ(FlyingStars(), 2);
        // The tab counts as scrolled even if nothing moved, so a later activation won't try again.
        EXPECT_TRUE(tab->IsScrolled());
    }
}

TEST_F(StoryTabTest, RefreshesUpdateTheEntriesTheyConcern) {
    auto& gm = Ready();
    Open();
    // Unlocked behind the tab's back: only a refresh shows it.
    Record("story_2").IsUnlocked = true;
    Record("story_3").IsUnlocked = true;
    gm.StoryManager()->SetStoryIsUnlocked("story_4", true, false, true);
    EXPECT_FALSE(Shown(Entry("story_4")._coinsGO)) << "the unlocked ids' entries";
    EXPECT_TRUE(Shown(Entry("story_2")._coinsGO)) << "an id not told stays";
    gm.ShopManager()->SetIsUnlockStories(true, false);
    EXPECT_FALSE(Shown(Entry("story_2")._coinsGO));
    EXPECT_FALSE(Shown(Entry("story_3")._coinsGO)) << "turned on: every entry";
    Record("story_5").StarCount = 2;
    // The stars set on story_5 just before would show if turning the option off refreshed the
    // list; the entry has to stay as it was.
    gm.ShopManager()->SetIsUnlockStories(false, false);
    EXPECT_FALSE(Shown(Entry("story_5")._winGO)) << "turned off: nothing";

    gm.Localizer()->SetActiveLanguage(Language::French);
    Step(2);
    StoryItem& first = Entry("story_1");
    // The language changes while the tab is open, so title, button label and header must be
    // replaced in place, without a reload of the menu.
    EXPECT_EQ(Text(first._titleText.front()), "Le pique-nique d'été");
    EXPECT_EQ(ShownButton(first).GetSceneObject().FindChild("Label")->GetComponent<engine::ui::Text>()->GetText(), "Jouer");
    bool header = false;
    // Inactive objects are searched as well, so the header is found whether or not the tab is the
    // one showing.
    for (auto* text : GetEngine().GetWorld().FindObjectsOfType<engine::ui::Text>(true))
        header = header || text->GetText() == "Histoires classiques";
    EXPECT_TRUE(header) << "the tab's own texts";
}

TEST_F(StoryTabTest, TheTabOffScreenWithEveryStateAndTheStarBar) {
    // The backend is set before the game starts, so that everything from the first frame on is
    // drawn at the size of the picture.
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    auto& gm = Ready();
    // The first milestone is 6 and the story brings 2 stars, so the bar fills partly and no reward
    // box covers the tab.
    gm.ChallengeStarManager()->SetMilestones({{"m1", 6, 10}, {"m2", 12, 10}});
    // Three classic stories and a graph one, so that every state is on one screen.
    auto classic = gm.StoryManager()->GetLevels(StoryMode::Classic);
    auto graph = gm.StoryManager()->GetLevels(StoryMode::Graph);
    classic.resize(3);
    graph.resize(1);
    gm.StoryManager()->SetLevels(classic, graph);
    // A price of 0 gives the graph story its advertisement mark, while the classic ones keep their
    // coin price.
    Economy().GraphStoryCoinCost = 0;
    Record("story_2").IsUnlocked = true;
    Stories().RecordWin("story_3", 2);
    GameChallengeStarManager::SetCacheStarCount(0);
    gm.SetGameplayModeStory("story_3");
    // Makes the stories tab the one the menu opens with, so it is activated without a press on the
    // navigation.
    gm.SetMainMenuDefNavName("nav_story");
    Open();
    // Leaves time for the scroll and the flying stars to finish, so the picture shows the tab at
    // rest.
    Step(150);
    // Back from story 3, won with two stars: a story for coins, an unlocked one, the won one and a graph story
    // for an advertisement; the bar has filled with the two new stars.
    EXPECT_TRUE(Shown(Entry("story_1")._coinsGO));
    EXPECT_FALSE(Shown(Entry("story_2")._coinsGO));
    EXPECT_TRUE(Shown(Entry("story_3")._winGO));
    EXPECT_TRUE(Shown(Entry("story_graph_1")._actionAdGO));
    EXPECT_EQ(Bar().CurrentBarValue(), 2);
    // The states are checked one by one first, so a wrong state is reported by its own check and
    // not only as a different picture.
    testsupport::ExpectShot(GetEngine(), dir, "old_story_tab.png");
}

}  // namespace
