/*
 * Plays the old town screen in a headless run and checks what the player sees, pays and keeps. A
 * test sets up the game with Start, edits the saved record if it needs to, and loads the menu with
 * Open, which hands back the screen's TownManager. It then presses buttons or calls the handlers
 * directly, steps frames at 60 to the second, and reads back the views, the balances, the record
 * and the recorded analytics. The configuration and the record have to be in place before Open,
 * because the screen builds its towns from them. Restart gives a new game over the same data
 * folder, so pointers taken before it must be fetched again.
 */
#include <cmath>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "analytics/AnalyticManager.h"
#include "app/RuntimeData.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/seasonal/EventItem.h"
#include "features/seasonal/EventManager.h"
#include "features/seasonal/EventItemSpawner.h"
#include "features/town/TownBaseTutorialStep.h"
#include "features/town/TownCameraManager.h"
#include "features/town/TownTutorialManager.h"
#include "features/town/Building.h"
#include "features/town/BuildingChoiceItem.h"
#include "features/town/BuildingDescView.h"
#include "features/town/BuildingModel.h"
#include "features/town/Town.h"
#include "features/town/TownChoiceView.h"
#include "features/town/TownDetailView.h"
#include "features/town/TownLockBar.h"
#include "features/town/TownLot.h"
#include "features/town/TownManager.h"
#include "features/town/TownManagerService.h"
#include "features/town/TownPerson.h"
#include "features/town/TownPersonFactory.h"
#include "features/town/TownPersonalData.h"
#include "features/town/AddPersonButton.h"
#include "features/town/CostTypeButton.h"
#include "features/town/RecommendPlayPopup.h"
#include "features/town/TownBirthChoiceItem.h"
#include "features/town/TownPersonSlot.h"
#include "features/town/TownCompleteView.h"
#include "features/town/TownFireworkSpawner.h"
#include "game/CurrencyView.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/ui/InfoPopup.h"
#include "foundation/ui/TopRibbonCloseButton.h"
#include "foundation/ui/rewards/SpawnEffect.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"
#include "foundation/ui/rewards/SpawnExplodeSpawner.h"
#include "features/town/GameTownManager.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "game/energy/GameEnergyManager.h"
#include "game/manager/RootFixture.h"
#include "game/progress/GameProgressManager.h"
#include "features/town/TownBuildButton.h"
#include "menu/HomeManager.h"
#include "menu/MainMenuManager.h"
#include "engine/audio/AudioSource.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "menu/MainMenuScene.h"
#include "support/FileText.h"
#include "sdk/ads/AdLayer.h"
#include "support/ScreenShot.h"

using namespace kinloom;

namespace {

// The live record is handed out by reference: a test that writes through it before Open decides
// which towns, buildings and persons the screen loads. Reading it later shows what the screen has
// put there.
TownPersonalData& Record() { return PersonalDataManager::Instance().GetPersonalData<TownPersonalData>(); }
// The two flags are complete and claimed, in that order, followed by the buildings' data and the
// number of births. A finished town made here has no building entries and no births, yet it still
// counts as done and opens the town after it.
TownData Finished(const std::string& id) { return TownData(id, true, true, {}, 0); }

// The old main menu on the shipped configuration and the shipped towns (three and the placeholder).
class OldTownTest : public RootTest {
protected:
    // `change` edits the shipped configuration's models before the game starts.
    GameManager& Start(int completedLevels, const std::function<void(engine::Json& models)>& change = {}) {
        // The shipped file is parsed and a copy is written into the test's own folder, so `change`
        // can reprice things for one test and leave the resource as it is. The copy must be
        // written before Started(), or the edits come too late for the game.
        engine::Json doc = engine::Json::parse(testsupport::ReadFile(std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json"));
        if (change) change(doc["models"]);
        testsupport::WriteFile(dir / "game_config.json", doc.dump());
        GameManager& gm = Started();
        // With energy out of play, starting a level from the screen does not hang on an energy
        // balance.
        gm.EnergyManager()->SetIsUseEnergySystem(false);
        // The level number is the one to be played next, one past those completed: 14 completed
        // levels give level 15, which is still short of the 15 the first town asks for.
        gm.ProgressManager()->SetLevelNumber(completedLevels + 1, false);
        // The recording client belongs to the fixture and not to the game, so its events survive a
        // Restart. Tests rely on this to count an event over two runs; a test that loops over
        // cases clears the events where it needs a fresh count.
        gm.AnalyticManager()->AddClient(&analytics);
        return gm;
    }
    // Opens the menu; `before` runs once the scene is built and before the home tab starts.
    TownManager& Open(const std::function<void(TownManager&)>& before = {}) {
        // The scene's objects exist as soon as this returns, but no frame has run yet. That gap is
        // where `before` can still change the town's keys, steps or callbacks.
        engine::SceneManager::Current().LoadScene(MainMenuScene::kSceneName);
        menu = GetEngine().GetWorld().FindFirstObjectOfType<MainMenuManager>(true);
        TownManager& town = *menu->_homeManager->_townManager;
        // The tutorial's own tests keep its steps; the others play a town whose tutorial is over.
        if (!withTutorial) town._tutorialManager->_steps.clear();
        // The hook runs after the steps are cleared. The other way round, a step that a test puts
        // in here would be wiped out before the screen starts.
        if (before) before(town);
        // Both conditions are needed: the menu can be up while neighbouring towns are still
        // loading. It is an EXPECT because the ASSERT macros return without a value and cannot be
        // used in a function that returns a reference.
        EXPECT_TRUE(StepUntil([&] { return menu->IsStartUpDone() && town.IsReady(); }, 120));
        return town;
    }
    // Usable only after Open has set `menu`. After a Restart the old pointer is stale until Open
    // runs again.
    HomeManager& Home() { return *menu->_homeManager; }
    // One entry for each place in the row, with "-" where no town has been made. The index in the
    // result is therefore the town's position, which lets a test tell a skipped town from a
    // shorter list.
    static std::vector<std::string> Made(const TownManager& town) {
        std::vector<std::string> ids;
        for (const auto& t : town.Towns()) ids.push_back(t ? t->TownId : "-");
        return ids;
    }
    // The building must exist in the town and have a site. The EXPECT lines name the building id
    // in the log when that does not hold.
    static TownLot& LotOf(Town& town, const std::string& buildingId) {
        Building* b = town.GetBuilding(buildingId);
        EXPECT_NE(b, nullptr) << buildingId;
        TownLot* lot = town.GetTownLot(b);
        EXPECT_NE(lot, nullptr) << buildingId;
        return *lot;
    }
    // Every slot of the building filled by somebody who fits it.
    void Fill(Building& building) {
        // The factory makes a person to each slot's requirement, and the data goes straight into
        // the building. No birth is charged or counted and nobody leaves the bar, which later
        // checks on BirthCount and on the bar depend on.
        TownPersonFactory factory(GetEngine().GetRandom());
        for (size_t i = 0; i < building.PersonReqs.size(); ++i)
            building.SetPersonData(static_cast<int>(i), factory.CreateData(building.PersonReqs[i]));
    }
    // Hidden items are passed over, so a null result means the model is not on offer now, even if
    // an item for it was used earlier. The upgrade test uses this to show that the model already
    // built is no longer listed.
    static BuildingChoiceItem* ItemFor(TownManager& town, const std::string& model) {
        for (auto& item : town._buildingChoiceView->Items())
            if (item && item->GetSceneObject().IsActiveSelf() && item->Model() && item->Model()->ModelName == model) return item.Get();
        return nullptr;
    }
    // Each comparison adds 0 or 1, so an event that was never sent gives 0.
    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : analytics.events) n += e.name == event;
        return n;
    }
    // Opens the build balloon of the site and presses its build button.
    void PressBuild(TownManager& town, TownLot& lot) {
        // The site's balloon must be closed beforehand, since a second tap on the same site closes
        // it. The 30 frames let the balloon open before its action is called. The action is called
        // whether or not the slots are filled, so it can also test a refusal.
        town.HandleSelectTownLot(&lot);
        Step(30);
        town.OnBuildDescViewAction();
        Step(30);
    }

    // The choice's close ribbon has slid in.
    static bool ChoiceCloseShown(TownManager& town) {
        // The whole chain of parents counts here, so the button also reads as not shown while the
        // choice around it is hidden.
        return town._buildingChoiceView->_closeButton->GetSceneObject().IsActiveInHierarchy();
    }
    // With 100 hammers and an advertisement ready, the cottage's premium model picked on its price.
    TownLot& PickVillaByAdvertisement(GameManager& gm, TownManager& town) {
        // Without this wait the pick could find no advertisement ready and end in the notice
        // instead of a running advertisement.
        EXPECT_TRUE(StepUntil([] { return sdk::ads::AdLayer::Current().IsRewardedReady(); }, 600));
        Home().OpenTownMenu();
        Step(60);
        TownLot& house2 = LotOf(*town.FocusTown(), "house2");
        Fill(*house2.Building);
        // A round 100 lets the callers write the balance they expect as 100 less the building's
        // own price.
        gm.CurrencyManager()->SetTownCurrency(100, false);
        PressBuild(town, house2);
        BuildingChoiceItem* villa = ItemFor(town, "villa");
        EXPECT_NE(villa, nullptr);
        // The pick only starts the advertisement. The site comes back while its reward is still
        // pending, so the caller either waits for the build or removes the screen first.
        if (villa) villa->PickCallback.Invoke(*villa);
        return house2;
    }

    RecordingClient analytics;
    MainMenuManager* menu = nullptr;
    // Has to be set before Open, which empties the tutorial's steps when this is false.
    bool withTutorial = false;
};

// Loading has two stages: the latest unclaimed town alone, at which point the controller announces
// it is initialized, and then its neighbours, after which it is ready. The callback is the one
// place where the state between the two can be seen.
TEST_F(OldTownTest, TheLatestTownLoadsAloneFirstThenTheOthersAroundItAndTheControllerIsReadyWhenAllHaveEnded) {
    struct Case {
        std::vector<TownData> record;
        const char* latest;
        int position;
        std::vector<std::string> madeWhenReady;
    };
    // `position` is the latest town's place in the row of four. With three finished towns the
    // latest is town3 at place 2, so places 1 and 3 are made and town1, two places away, is not.
    const Case cases[] = {
        {{}, "town1", 0, {"town1", "town2", "-", "-"}},
        {{Finished("town1")}, "town2", 1, {"town1", "town2", "town3", "-"}},
        // Complete but not claimed is still the latest.
        {{Finished("town1"), TownData("town2", true, false, {}, 0)}, "town2", 1, {"town1", "town2", "town3", "-"}},
        // All claimed: the last real town, never the placeholder.
        {{Finished("town1"), Finished("town2"), Finished("town3")}, "town3", 2, {"-", "town2", "town3", "town4"}},
    };
    // The cases share a data folder, so each record here repeats or extends the one before it. The
    // case with an empty record has to stay first, or an earlier case's finished towns could show
    // through.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.latest + std::to_string(c.record.size()));
        Restart();
        Start(20);
        for (const TownData& d : c.record) Record().AddOrUpdateTownData(d);
        std::vector<std::string> madeAtInit;
        // This start value and the `true` below are ones the checks reject, so the test fails if
        // the callback never runs.
        float x = -1;
        bool readyAtInit = true;
        // The callback has to be added inside the hook: by the time Open returns, the
        // initialization it reports is over.
        TownManager& town = Open([&](TownManager& t) {
            t.InitializedCallback.Add(t, [&] {
                madeAtInit = Made(t);
                readyAtInit = t.IsReady();
                if (Town* f = t.FocusTown()) x = f->GetTransform().GetLocalPosition().x;
            });
        });
        std::vector<std::string> alone(4, "-");
        alone[static_cast<size_t>(c.position)] = c.latest;
        EXPECT_EQ(madeAtInit, alone) << "the latest town comes alone";
        EXPECT_FALSE(readyAtInit);
        // Towns stand 60 units apart along x by place in the row, not by order of loading: town3
        // at place 2 is at 120 although it was the first to be made.
        EXPECT_FLOAT_EQ(x, 60.f * static_cast<float>(c.position));
        ASSERT_TRUE(town.IsReady());
        EXPECT_EQ(town.FocusTown()->TownId, c.latest);
        EXPECT_EQ(Made(town), c.madeWhenReady) << "one neighbour each side";
        // Neighbours are made ahead but kept inactive, so only the town in focus is shown. Places
        // without a town are null and are passed over.
        for (const auto& t : town.Towns())
            if (t) EXPECT_EQ(t->GetSceneObject().IsActiveSelf(), t.Get() == town.FocusTown()) << t->TownId;
    }
}

// The controller is built by hand on a bare canvas with just its keys and its parent, so it can be
// destroyed while towns are still coming without a menu around it.
TEST_F(OldTownTest, TheTownsStillLoadingEndWithTheController) {
    Start(20);
    auto& root = engine::SceneObject::CreateUI("Canvas");
    root.AddComponent<engine::Canvas>();
    auto& town = root.AddComponent<TownManager>();
    town._town2AssetReferences = {"Town_01", "Town_02", "Town_03", "Town_Soon"};
    town._townParentTransform = &root.GetTransform();
    engine::LogCapture capture;
    town.Initialize();
    ASSERT_TRUE(town.IsInitialized());
    ASSERT_FALSE(town.IsReady()) << "the other towns come one a frame";
    // One frame puts the controller in the middle of its loading: the first town is there and
    // others are still due when the object is destroyed on the next line.
    Step();
    engine::Destroy(root);
    // A load that went on would touch the destroyed controller.
    Step(10);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
}

// A bad key costs its own place and nothing more: the towns after it are not moved up, the error
// log names the key, and loading still reaches its end.
TEST_F(OldTownTest, ATownFileThatFailsIsSkippedWithItsPlaceLeftEmptyAndTheScreenStillBecomesReady) {
    struct Case {
        std::vector<std::string> keys;
        std::vector<const char*> finished;
        std::vector<std::string> made;
        int position;
        const char* bad;
    };
    // In the first case town1 and town2 are finished, so town3 at place 2 is the latest. Place 1
    // stays empty because its key has no town, and place 0 is too far away to be made. The latest
    // town still stands at 120 with TownIndex 3, counted from one.
    const Case cases[] = {
        // No such key: the town after it keeps its position and its number.
        {{"Town_01", "no_such_town", "Town_03", "Town_Soon"}, {"town1", "town2"}, {"-", "-", "town3", "town4"}, 2, "no_such_town"},
        // A key of something that is no town.
        {{"Town_01", "Town_02", "Person", "Town_Soon"}, {"town1"}, {"town1", "town2", "-", "-"}, 1, "Person"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad);
        Restart();
        Start(20);
        for (const char* id : c.finished) Record().AddOrUpdateTownData(Finished(id));
        engine::LogCapture capture;
        // The keys are swapped in the hook because the controller starts loading from them once
        // frames run.
        TownManager& town = Open([&](TownManager& t) { t._town2AssetReferences = c.keys; });
        ASSERT_TRUE(town.IsReady());
        EXPECT_EQ(Made(town), c.made);
        EXPECT_FLOAT_EQ(town.FocusTown()->GetTransform().GetLocalPosition().x, 60.f * static_cast<float>(c.position));
        EXPECT_EQ(town.FocusTown()->TownIndex(), c.position + 1);
        EXPECT_GT(capture.Count(engine::LogLevel::Error, c.bad), 0);
        // The range check covers the ends of the row, where a neighbour's place would be -1 or 4.
        // Such a place counts as not made, just like an empty one.
        const auto made = [&](int p) { return p >= 0 && p < 4 && c.made[static_cast<size_t>(p)] != "-"; };
        // In the first case the bad key lies just before the focused town, so the back button is
        // hidden while the forward one leads to the placeholder. In the second case it lies just
        // after, and it is the other way round.
        EXPECT_EQ(town._prevTownButton->GetSceneObject().IsActiveSelf(), made(c.position - 1));
        EXPECT_EQ(town._nextTownButton->GetSceneObject().IsActiveSelf(), made(c.position + 1)) << "no way onto an empty place";
    }
}

// Two separate rules open a town. The first goes by completed levels, and a later one goes by the
// town before it being both complete and claimed.
TEST_F(OldTownTest, TheFirstTownOpensAtFifteenLevelsAndALaterOneOnlyAfterThePreviousIsCompleteAndClaimed) {
    struct Case {
        int completed;
        TownData town1;
        const char* shown;
        const char* lock;  // empty: open
    };
    // 200 levels do not open town2 while town1 is unclaimed, and 0 levels do not keep it shut once
    // town1 is claimed. The level rule is thus shown to belong to the first town alone. 14 and 15
    // are the two sides of its limit.
    const Case cases[] = {
        {14, TownData("town1"), "town1", "Finish 15 levels to unlock"},
        {15, TownData("town1"), "town1", ""},
        {200, TownData("town1", true, false, {}, 0), "town2", "Complete previous town to unlock"},
        {0, Finished("town1"), "town2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shown) + " at " + std::to_string(c.completed));
        Restart();
        GameManager& gm = Start(c.completed);
        Record().AddOrUpdateTownData(c.town1);
        TownManager& town = Open();
        Town* shown = town.GetTown(c.shown);
        ASSERT_NE(shown, nullptr);
        // An unclaimed town1 is still the latest, so in the third case the screen opens on it and
        // has to be moved to town2 by hand.
        if (shown != town.FocusTown()) town.FocusToTown(*shown, false);
        // The first character of `lock` is tested: an empty string starts with the terminating
        // zero, which stands for an open town.
        EXPECT_EQ(town.IsTownUnlocked(*shown), *c.lock == 0);
        EXPECT_EQ(town._lockBar->GetSceneObject().IsActiveSelf(), *c.lock != 0);
        if (*c.lock) EXPECT_EQ(town._lockBar->_descText->GetText(), c.lock);
        // A locked town takes no taps on its sites.
        TownLot& lot = *shown->TownLots.front();
        // With 50 hammers in the wallet, a refused tap comes from the lock and not from an empty
        // balance.
        gm.CurrencyManager()->SetTownCurrency(50, false);
        town.HandleSelectTownLot(&lot);
        EXPECT_EQ(town.FocusLot() == &lot, *c.lock == 0);
    }
}

// The frame counts mark points in the move at 60 frames a second. 27 frames are 0.45 s, still
// under way; 6 more make 33, just past the half second; another 14 make 47, which is beyond the 42
// frames of the move and the 0.2 s fade together.
TEST_F(OldTownTest, MovingBetweenTownsFadesThePanelMovesInHalfASecondAndReachesThePlaceholderLast) {
    GameManager& gm = Start(20);
    TownManager& town = Open();
    Home().OpenTownMenu();
    Step(60);
    engine::ui::Button& prev = *town._prevTownButton;
    engine::ui::Button& next = *town._nextTownButton;
    EXPECT_FALSE(prev.GetSceneObject().IsActiveSelf()) << "nothing before the first town";
    EXPECT_TRUE(next.GetSceneObject().IsActiveSelf());
    EXPECT_EQ(town._townDetailView->_barText->GetText(), "0/6");
    EXPECT_TRUE(town._townDetailView->_giftIconGO->IsActiveSelf()) << "the gift until claimed";

    next.Press();
    EXPECT_TRUE(town.IsSwitchingTowns());
    EXPECT_FALSE(next.IsInteractable());
    EXPECT_FALSE(prev.IsInteractable());
    EXPECT_FLOAT_EQ(town._townCanvasGroup->GetAlpha(), 0.f) << "the panel goes at once";
    // The press makes the next town along at once: moving to town2 brings in town3, so a town
    // stands ready on the far side before the move ends.
    EXPECT_EQ(Made(town), (std::vector<std::string>{"town1", "town2", "town3", "-"})) << "two towns ahead";
    // This press comes while the buttons are locked. Had it been taken, the focus below would be
    // on town3.
    next.Press();
    Step(27);
    EXPECT_EQ(town.FocusTown()->TownId, "town2") << "a press during the move changes nothing";
    EXPECT_TRUE(town.IsSwitchingTowns());
    Step(6);
    // The town left behind is switched off once the move is over, though it stays loaded.
    EXPECT_FALSE(town.GetTown("town1")->GetSceneObject().IsActiveSelf());
    EXPECT_LT(town._townCanvasGroup->GetAlpha(), 1.f);
    Step(14);
    EXPECT_FALSE(town.IsSwitchingTowns());
    EXPECT_FLOAT_EQ(town._townCanvasGroup->GetAlpha(), 1.f) << "back in 0.2 s";
    EXPECT_TRUE(next.IsInteractable());
    EXPECT_TRUE(prev.GetSceneObject().IsActiveSelf());
    EXPECT_EQ(town._lockBar->_descText->GetText(), "Complete previous town to unlock");

    town.UnlockAllTowns();
    // The `false` skips the move, so the panel can be checked on the next line without stepping
    // frames.
    town.FocusToTown(*town.GetTown("town3"), false);
    EXPECT_TRUE(town._townDetailView->_ribbonGO->IsActiveSelf()) << "the ribbon once claimed";
    EXPECT_FALSE(town._townDetailView->_giftIconGO->IsActiveSelf());
    next.Press();
    Step(60);
    Town* placeholder = town.FocusTown();
    // The fourth place counts as a town for moving about, but it has no buildings to show progress
    // for. The detail view swaps the bar and the usual name for its own placeholder text.
    ASSERT_TRUE(placeholder && placeholder->IsPlaceholder);
    EXPECT_FALSE(next.GetSceneObject().IsActiveSelf()) << "nothing after the placeholder";
    EXPECT_FALSE(town._townDetailView->_barGO->IsActiveSelf()) << "no progress bar";
    EXPECT_TRUE(town._townDetailView->_townNamePlaceholderText->IsEnabled());
    EXPECT_FALSE(town._townDetailView->_townNameText->IsEnabled());

    // Leaving goes back to the latest town, without its completion.
    gm.CurrencyManager()->SetTownCurrency(0, false);
    // The test has wandered to the placeholder. Closing the screen from there must bring the focus
    // back to the latest real town, which with every town claimed is town3.
    Home().OpenTownMenu();
    town._closeButton->Press();
    Step(60);
    EXPECT_EQ(town.FocusTown(), town.GetLatestTown());
    EXPECT_EQ(town.FocusTown()->TownId, "town3");
}

// The count is a yes or no for an affordable birth. Listeners hear about it when it flips, not on
// each change of the balance.
TEST_F(OldTownTest, TheCountIsZeroOrOneAndTellsOnlyChangesAndHammerChangesRefreshTheBadgesAndTheOpenBalloon) {
    GameManager& gm = Start(20);
    gm.CurrencyManager()->SetTownCurrency(0, false);
    gm.CurrencyManager()->SetHardCurrency(0, false);
    // Ben is already in the bar, so the cottage's badge later depends on nothing but hammers.
    Record().SetPersonsData({TownPersonData("Qw12Er34", "Man_Dark", "Ben")});
    TownManager& town = Open();
    std::vector<int> told;
    town.NotifCountChangedCallback.Add(town, [&](int n) { told.push_back(n); });
    Home().OpenTownMenu();
    Town& t1 = *town.FocusTown();
    // The steps below are all in hammers, so they prove something only if a birth is priced in
    // them.
    ASSERT_EQ(t1.GetBirthCost().Type, config::CostType::Hammers);
    TownLot& lot = LotOf(t1, "house2");
    Building& house = *lot.Building;
    EXPECT_FALSE(lot._notifImage->IsActiveSelf());
    // The balances run 1, 2, 50, 0 while the first birth costs 1. The count turns to 1 at the
    // first of them, stays there for 2 and 50 without a word, and drops at 0, which gives the two
    // calls checked below.
    for (int hammers : {1, 2, 50, 0}) gm.CurrencyManager()->SetTownCurrency(hammers, false);
    EXPECT_EQ(told, (std::vector<int>{1, 0})) << "1 from the first affordable birth, 0 when spent";
    // Exactly the price is enough: the badge asks for a balance of at least the building's cost.
    gm.CurrencyManager()->SetTownCurrency(house.BuildCost, false);
    EXPECT_TRUE(lot._notifImage->IsActiveSelf()) << "Ben can live there and the hammers are there";

    Fill(house);
    town.HandleSelectTownLot(&lot);
    Step(30);
    EXPECT_TRUE(town._buildDescView->_actionButton->IsInteractable());
    // One hammer short, with the balloon still open. The button has to follow the change of
    // balance itself, since nobody taps the site again.
    gm.CurrencyManager()->SetTownCurrency(house.BuildCost - 1, false);
    EXPECT_FALSE(town._buildDescView->_actionButton->IsInteractable()) << "the open balloon re-checks";
    EXPECT_FALSE(lot._notifImage->IsActiveSelf());

    // Completion outranks the wallet: 50 hammers would pay for a birth, yet the count is 0.
    t1.SetIsComplete(true);
    gm.CurrencyManager()->SetTownCurrency(50, false);
    EXPECT_EQ(town.NotifCount(), 0) << "a complete town never counts";
}

// With hammers to spare, the home's town button shows its dot only where a birth can be bought.
TEST_F(OldTownTest, TheTownButtonsDotShowsOnlyForAnOpenTownWhoseBirthIsAffordable) {
    struct Case {
        const char* name;
        int completed;
        std::vector<TownData> saved;
        bool dot;
    };
    // The balance is 50 hammers each time, so what differs is the town in focus. In the third case
    // the unclaimed town1 is in focus and complete, and in the last one the placeholder has no
    // births to sell.
    const Case cases[] = {
        {"the first town still locked", 14, {}, false},
        {"the first town open", 15, {}, true},
        {"the next town locked behind an unclaimed one", 200, {TownData("town1", true, false, {}, 0)}, false},
        {"every town done: the placeholder", 200, {Finished("town1"), Finished("town2"), Finished("town3")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        GameManager& gm = Start(c.completed);
        for (const TownData& t : c.saved) Record().AddOrUpdateTownData(t);
        gm.CurrencyManager()->SetTownCurrency(50, false);
        TownManager& town = Open();
        Step(10);
        // The controller's count and the home button's dot are checked side by side, so a count
        // that is right but never reaches the button is caught too.
        EXPECT_EQ(town.NotifCount() > 0, c.dot) << town.FocusTown()->TownId;
        EXPECT_EQ(Home()._townBuildButton->_notifGO->IsActiveSelf(), c.dot);
    }
}

// Loading sorts out saved persons who no longer fit: each goes from the slot to the end of the
// bar, and the new state is saved straight away.
TEST_F(OldTownTest, PersonsASlotNoLongerTakesWaitInTheBarAndABuildIsThereAfterARestart) {
    GameManager& gm = Start(20);
    // Ben is no farmer: the farmhouse gives him back; Lena still fits its mother's slot.
    Record().AddOrUpdateTownData(TownData("town1", false, false,
                                          {BuildingData("house1", false, "",
                                                        {TownPersonData("Be7nMa01", "Man_Dark", "Ben"),
                                                         TownPersonData("Le7nWo01", "Woman_Dark", "Lena")})},
                                          2));
    Record().SetPersonsData({TownPersonData("Ci7dMa01", "Man_Light", "Cid")});
    TownManager& town = Open();
    // Cid was saved in the bar and Ben joins behind him, so the order in the check below matters.
    std::vector<std::string> bar;
    for (TownPerson* p : town.BarPersons()) bar.push_back(p->ToData().GetPersonName());
    EXPECT_EQ(bar, (std::vector<std::string>{"Cid", "Ben"}));
    std::vector<std::string> saved;
    for (const TownPersonData& p : Record().GetPersonsData()) saved.push_back(p.GetPersonName());
    EXPECT_EQ(saved, bar) << "saved at once";
    Building& farm = *town.FocusTown()->GetBuilding("house1");
    EXPECT_EQ(farm.PersonsData()[1].GetPersonName(), "Lena");
    EXPECT_TRUE(farm.PersonsData()[0].IsEmpty());

    Home().OpenTownMenu();
    // The hammers are for the build that follows. It fills the slots directly, so Cid and Ben must
    // both still be in the bar after the restart.
    gm.CurrencyManager()->SetTownCurrency(10, true);
    Fill(*town.FocusTown()->GetBuilding("house2"));
    PressBuild(town, LotOf(*town.FocusTown(), "house2"));
    ItemFor(town, "default")->PickCallback.Invoke(*ItemFor(town, "default"));
    Step(120);

    Restart();
    Start(20);
    TownManager& again = Open();
    EXPECT_TRUE(again.FocusTown()->GetBuilding("house2")->IsBuilt());
    // The saved count of 2 is unchanged because the persons put in by Fill were not births.
    EXPECT_EQ(again.FocusTown()->BirthCount, 2);
    EXPECT_EQ(again.BarPersons().size(), 2u);
}

// Follows one town through every way a build can go: a foreign site, missing persons, a single
// model, a choice of models and a price of zero. The balance and the record are checked on the
// way.
TEST_F(OldTownTest, BuildingTakesOnlyTheFocusedOpenTownsSitesPaysAndSaves) {
    GameManager& gm = Start(20);
    TownManager& town = Open();
    Home().OpenTownMenu();
    Step(60);
    Town& t1 = *town.FocusTown();
    // town2 is already loaded as a neighbour, so its sites exist and can be tapped even though it
    // is not in focus.
    Town& t2 = *town.GetTown("town2");
    gm.CurrencyManager()->SetTownCurrency(100, false);
    gm.CurrencyManager()->SetHardCurrency(0, false);

    // Another town's site is ignored; a second tap on the same site closes its balloon.
    town.HandleSelectTownLot(t2.TownLots.front().Get());
    // A site of another town never becomes the focused lot, so no balloon opens for it.
    EXPECT_EQ(town.FocusLot(), nullptr);
    TownLot& house1 = LotOf(t1, "house1");
    town.HandleSelectTownLot(&house1);
    Step(30);
    EXPECT_TRUE(town._buildDescView->IsShow);
    town.HandleSelectTownLot(&house1);
    Step(30);
    EXPECT_FALSE(town._buildDescView->IsShow);

    // Without the persons the build button only closes the balloon.
    PressBuild(town, house1);
    EXPECT_FALSE(house1.Building->IsBuilt());

    // One model: built at once, its price taken, the default reward paid, the first build of the first town
    // marked as the tutorial's.
    Building& hut = *house1.Building;
    Fill(hut);
    // A building with a single model skips the choice: the action builds it during this same call.
    PressBuild(town, house1);
    EXPECT_TRUE(hut.IsBuilt());
    EXPECT_EQ(gm.CurrencyManager()->TownCurrency(), 100 - hut.BuildCost);
    const AnalyticEvent* progress = analytics.Last("ProgressTown");
    ASSERT_NE(progress, nullptr);
    // Only the town's first build carries the mark. The second build further down sends the same
    // event with false.
    EXPECT_EQ(progress->params.at("isTutorial"), true) << progress->params.dump();
    EXPECT_EQ(Count("BuildBuilding"), 1);
    const TownData* saved = Record().GetTownData("town1");
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(std::any_of(saved->BuildingsData.begin(), saved->BuildingsData.end(),
                            [](const BuildingData& b) { return b.BuildingId == "house1" && b.IsBuilt; }))
        << "saved after the build";
    EXPECT_EQ(town._townDetailView->_barText->GetText(), "1/6");

    // Several models: the choice, with its close button outside the tutorial.
    TownLot& house2 = LotOf(t1, "house2");
    Fill(*house2.Building);
    PressBuild(town, house2);
    EXPECT_FALSE(house2.Building->IsBuilt());
    ASSERT_NE(ItemFor(town, "default"), nullptr);
    ASSERT_NE(ItemFor(town, "villa"), nullptr);
    // Each model shows what its pick pays: the premium reward only on the premium model.
    const SimpleGameItem standardReward = gm.TownManager()->GetBuildHardCurrencyReward(false);
    // If the two rewards were equal, the checks on the items could not tell whether each one shows
    // its own. The test stops here in that case.
    ASSERT_NE(standardReward.Count, gm.TownManager()->GetBuildHardCurrencyReward(true).Count);
    EXPECT_EQ(ItemFor(town, "default")->_currencyReward->IsActiveSelf(), standardReward.Count > 0);
    EXPECT_EQ(ItemFor(town, "villa")->_simpleGameItemView->amount->GetText(),
              "+" + std::to_string(gm.TownManager()->GetBuildHardCurrencyReward(true).Count));
    // Read after the first build has paid its reward, so the difference measured below belongs to
    // the cottage alone.
    const int coins = gm.CurrencyManager()->HardCurrency();
    // The close ribbon slides in after the choice opens, so it is looked for a second later.
    Step(60);
    EXPECT_TRUE(ChoiceCloseShown(town));
    ItemFor(town, "default")->PickCallback.Invoke(*ItemFor(town, "default"));
    EXPECT_TRUE(house2.Building->IsBuilt());
    EXPECT_EQ(house2.Building->BuiltModelName(), "default");
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), coins + standardReward.Count);
    EXPECT_EQ(Count("PickBuildingModel"), 1);
    progress = analytics.Last("ProgressTown");
    EXPECT_EQ(progress->params.at("isTutorial"), false) << "only the first build is the tutorial's";

    // A site priced at nothing takes no hammers.
    TownLot& bakery = LotOf(t1, "bakery");
    bakery.Building->BuildCost = 0;
    const int hammers = gm.CurrencyManager()->TownCurrency();
    // A balance stops at zero, so with an empty wallet a charge on the free site would go unseen.
    ASSERT_GT(hammers, 0);
    int hammerChanges = 0;
    // Counting the callbacks is stricter than comparing balances: a charge of zero that still
    // announces a change would be caught.
    gm.CurrencyManager()->TownCurrencyChangedCallback.Add(town, [&](int) { ++hammerChanges; });
    // This call goes past the balloon, the slots and the choice, which is why the bakery can be
    // built here with nobody in it.
    town.BuildBuildingOnLot(bakery, bakery.Building->Models.front()->ModelName);
    EXPECT_TRUE(bakery.Building->IsBuilt());
    EXPECT_EQ(gm.CurrencyManager()->TownCurrency(), hammers);
    EXPECT_EQ(hammerChanges, 0);
}

// A tutorial step that holds the build balloon open and counts its runs and closes.
class HoldingStep : public TownBaseTutorialStep {
public:
    int runs = 0, closes = 0;
    bool showLot = true;
    bool CanClose() override { return true; }
    bool CanHideLotDetail() override { return false; }
    bool CanShowLotDetail(TownLot*) override { return showLot; }
    void HandleClose() override { ++closes; }

protected:
    // Counted on each opening of the screen, since the step never finishes.
    void OnRun() override { ++runs; }
};

TEST_F(OldTownTest, OpeningRunsTheTutorialReportsItsStartOncePerInstallationAndLeavingClosesTheBalloonByForce) {
    GameManager& gm = Start(20);
    HoldingStep* step = nullptr;
    TownManager& town = Open([&](TownManager& t) {
        step = &t.GetSceneObject().AddComponent<HoldingStep>();
        // The hook replaces the whole list, so this step is the one the tutorial manager runs. The
        // component sits on the town's own object and goes away with it.
        t._tutorialManager->_steps = {step};
    });
    EXPECT_TRUE(town.IsTutorialCanRun());
    // The screen has no camera: its view of the towns takes the poses, a little nearer while open.
    const engine::Transform& view = *town.CameraManager()->_townView;
    EXPECT_FLOAT_EQ(view.GetLocalScale().x, 1);
    Home().OpenTownMenu();
    Step(60);
    // Coming nearer is done by enlarging the towns' view: a camera factor of 0.96 gives a scale of
    // 1 / 0.96, about 1.042.
    EXPECT_NEAR(view.GetLocalScale().x, 1 / 0.96f, 1e-4) << "the open pose";
    EXPECT_EQ(step->runs, 1);
    EXPECT_EQ(Count("TownStart"), 1);
    // The preference is what keeps the start event to one per installation. It is stored rather
    // than held in the screen, so later openings and later runs find it.
    EXPECT_EQ(engine::Prefs::Current().GetInt(TownManager::kHasSentTutorialStartKey), 1);

    gm.CurrencyManager()->SetTownCurrency(50, false);
    TownLot& lot = LotOf(*town.FocusTown(), "house2");
    step->showLot = false;
    town.HandleSelectTownLot(&lot);
    Step(30);
    EXPECT_FALSE(town._buildDescView->IsShow) << "a site the step refuses";
    step->showLot = true;
    town.HandleSelectTownLot(&lot);
    Step(30);
    // A second tap would normally close the balloon. The step's CanHideLotDetail says no, so it
    // stays.
    town.HandleSelectTownLot(&lot);
    Step(30);
    EXPECT_TRUE(town._buildDescView->IsShow) << "the step keeps its balloon";
    // Leaving does not ask CanHideLotDetail. It hides the balloon whatever the step says, and
    // tells the step through HandleClose.
    town._closeButton->Press();
    Step(60);
    EXPECT_FALSE(town._buildDescView->IsShow) << "leaving closes it all the same";
    EXPECT_EQ(step->closes, 1);
    EXPECT_FLOAT_EQ(view.GetLocalScale().x, 1) << "the home pose";

    Home().OpenTownMenu();
    Step(60);
    EXPECT_EQ(step->runs, 2);
    // The step has now run twice but the event has not been sent again: running and reporting are
    // separate.
    EXPECT_EQ(Count("TownStart"), 1) << "once per installation";

    // While the step runs, the model choice comes without its close button.
    Fill(*lot.Building);
    PressBuild(town, lot);
    Step(60);
    EXPECT_FALSE(lot.Building->IsBuilt());
    EXPECT_FALSE(ChoiceCloseShown(town));
}

// A premium pick goes through three prices in turn on the same open choice: an advertisement that
// is not there, coins one short, and coins enough. Each refusal has to leave the choice usable for
// the next try.
TEST_F(OldTownTest, APremiumModelIsPaidInCoinsOrByAnAdvertisementAndAShortBalanceOrNoAdvertisementCostsNothing) {
    // Set before Start so that no advertisement is ever filled during the test.
    Behave("ads", {{"fill", "none"}});
    GameManager& gm = Start(20);
    TownManager& town = Open();
    Home().OpenTownMenu();
    Step(60);
    Town& t1 = *town.FocusTown();
    TownLot& house2 = LotOf(t1, "house2");
    Building& building = *house2.Building;
    Fill(building);
    gm.CurrencyManager()->SetTownCurrency(100, false);
    int focusCoins = 0;
    // This callback is how the screen asks the shop to open on its coins, so counting it shows a
    // refusal for lack of coins and nothing else.
    gm.FocusCoins.Add(town, [&] { ++focusCoins; });

    // The shipped price is an advertisement; none is ready: the notice, nothing built or taken.
    ASSERT_EQ(TownManager::PremiumCost().Type, config::CostType::Ads);
    PressBuild(town, house2);
    ItemFor(town, "villa")->PickCallback.Invoke(*ItemFor(town, "villa"));
    Step(10);
    EXPECT_FALSE(building.IsBuilt());
    EXPECT_EQ(gm.CurrencyManager()->TownCurrency(), 100);
    ASSERT_NE(gm.InfoPopup(), nullptr);
    EXPECT_TRUE(gm.InfoPopup()->GetSceneObject().IsActiveInHierarchy());

    // After three bought this run the price falls back to 50 coins: short opens the shop on its coins.
    RuntimeData::SetSessionBuildingsBought(3);
    ASSERT_EQ(TownManager::PremiumCost().Type, config::CostType::Coins);
    // 49 against a price of 50: one coin short must take neither the 49 coins nor the hammers.
    gm.CurrencyManager()->SetHardCurrency(49, false);
    ItemFor(town, "villa")->PickCallback.Invoke(*ItemFor(town, "villa"));
    EXPECT_FALSE(building.IsBuilt());
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), 49);
    EXPECT_EQ(focusCoins, 1);

    gm.CurrencyManager()->SetHardCurrency(60, false);
    ItemFor(town, "villa")->PickCallback.Invoke(*ItemFor(town, "villa"));
    EXPECT_TRUE(building.IsBuilt());
    EXPECT_EQ(building.BuiltModelName(), "villa");
    // The premium price goes out and the premium reward comes in within the same pick, so both are
    // in the balance here. The hammers of the building itself are charged on top.
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), 60 - 50 + gm.TownManager()->GetBuildHardCurrencyReward(true).Count);
    EXPECT_EQ(gm.CurrencyManager()->TownCurrency(), 100 - building.BuildCost);
    // The session count set to 3 above goes up by one for the premium build.
    EXPECT_EQ(RuntimeData::SessionBuildingsBought(), 4);
    Step(20);
    EXPECT_FALSE(town._hardCurrencyExploder->GetSceneObject().GetComponentsInChildren<SpawnEffect>(false).empty()) << "the coins fly";
}

TEST_F(OldTownTest, AHammerPriceShortOpensTheShopWithoutTheCoinFocusAndAnUpgradeShortOfHammersStillBuildsAtZero) {
    GameManager& gm = Start(20, [](engine::Json& models) {
        // The premium price is set to 20 hammers before the game starts; the assertion on
        // PremiumCost further down makes sure the edit has taken effect.
        models["CostDataWithFallback"][0]["Type"] = 2;
        models["CostDataWithFallback"][0]["Amount"] = 20;
        // The premium reward is turned into a hint instead of coins, so that the end of the test
        // can show that no coins are paid or flown.
        for (auto& item : models["SimpleGameItem"])
            if (item["id"] == "premium_building_reward") item["Type"] = 3;
    });
    TownManager& town = Open();
    Home().OpenTownMenu();
    Step(60);
    Town& t1 = *town.FocusTown();
    TownLot& house2 = LotOf(t1, "house2");
    Building& building = *house2.Building;
    int focusCoins = 0;
    gm.FocusCoins.Add(town, [&] { ++focusCoins; });
    ASSERT_EQ(TownManager::PremiumCost().Type, config::CostType::Hammers);

    // The standard model first.
    Fill(building);
    // Exactly the price, so the wallet is empty after the standard build and the later balances
    // are the test's own.
    gm.CurrencyManager()->SetTownCurrency(building.BuildCost, false);
    PressBuild(town, house2);
    ItemFor(town, "default")->PickCallback.Invoke(*ItemFor(town, "default"));
    ASSERT_TRUE(building.IsBuilt());
    EXPECT_EQ(gm.CurrencyManager()->TownCurrency(), 0);
    Step(120);

    // A tap on it offers the upgrade alone.
    town.HandleSelectBuilding(&building);
    // A built site offers what is left to buy. The default model, now standing, is gone from the
    // choice and the villa remains.
    Step(30);
    EXPECT_EQ(ItemFor(town, "default"), nullptr);
    ASSERT_NE(ItemFor(town, "villa"), nullptr);
    // 19 against 20 hammers. The model, the balance and the coin focus must all stay as they are,
    // since the focus is reserved for prices in coins.
    gm.CurrencyManager()->SetTownCurrency(19, false);
    ItemFor(town, "villa")->PickCallback.Invoke(*ItemFor(town, "villa"));
    EXPECT_EQ(building.BuiltModelName(), "default");
    EXPECT_EQ(gm.CurrencyManager()->TownCurrency(), 19);
    EXPECT_EQ(focusCoins, 0) << "no coin focus for hammers";

    const int coins = gm.CurrencyManager()->HardCurrency();
    gm.CurrencyManager()->SetTownCurrency(21, false);
    ASSERT_EQ(gm.TownManager()->GetBuildHardCurrencyReward(true).Type, GameItemType::Hint);
    ItemFor(town, "villa")->PickCallback.Invoke(*ItemFor(town, "villa"));
    EXPECT_EQ(building.BuiltModelName(), "villa");
    // 21 - 20 leaves 1, short of the building's price: the balance stops at 0.
    EXPECT_EQ(gm.CurrencyManager()->TownCurrency(), 0);
    // The reward is a hint, so the coins do not move even though the upgrade has paid out.
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), coins);
    Step(20);
    EXPECT_TRUE(town._hardCurrencyExploder->GetSceneObject().GetComponentsInChildren<SpawnEffect>(false).empty()) << "no coins fly";
    EXPECT_EQ(Count("BuildBuilding"), 2) << "the upgrade is reported again";
}

TEST_F(OldTownTest, AnAdvertisementPriceBuildsWhenItsRewardArrivesAndTakesNoCurrency) {
    // The advertisement is there at once, lasts no time and reports its reward, so the wait below
    // is just for the reward to come round.
    Behave("ads", {{"fill", "always"}, {"duration_s", 0}, {"show", {{"script", {"ok"}}}}});
    GameManager& gm = Start(20);
    TownManager& town = Open();
    const int coins = gm.CurrencyManager()->HardCurrency();
    TownLot& house2 = PickVillaByAdvertisement(gm, town);
    // Picking and building are two steps when an advertisement is the price: nothing may be built
    // until the reward has arrived.
    EXPECT_FALSE(house2.Building->IsBuilt()) << "not before the reward";
    ASSERT_TRUE(StepUntil([&] { return house2.Building->IsBuilt(); }, 600));
    EXPECT_EQ(house2.Building->BuiltModelName(), "villa");
    // The advertisement stands in for the premium price alone. The hammers for the building are
    // still due.
    EXPECT_EQ(gm.CurrencyManager()->TownCurrency(), 100 - house2.Building->BuildCost) << "only the building's own price";
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), coins + gm.TownManager()->GetBuildHardCurrencyReward(true).Count);
    EXPECT_EQ(RuntimeData::SessionBuildingsBought(), 1);
    EXPECT_EQ(Count("PickBuildingModel"), 1);
}

TEST_F(OldTownTest, AnAdvertisementRewardThatArrivesAfterTheMenuHasGoneBuildsAndChargesNothing) {
    // Two seconds of playing time leave room to remove the screen while the advertisement runs.
    Behave("ads", {{"fill", "always"}, {"duration_s", 2}});
    GameManager& gm = Start(20);
    TownManager& town = Open();
    PickVillaByAdvertisement(gm, town);
    // The screen goes while its advertisement is still open. The four seconds after this carry the
    // run past the reward, which then finds no controller to build for.
    engine::Destroy(town.GetSceneObject());
    Step(60 * 4);
    EXPECT_EQ(gm.CurrencyManager()->TownCurrency(), 100);
    const TownData* saved = Record().GetTownData("town1");
    // Nothing may have been saved for the town at all, which is as good as a record without a
    // built house.
    EXPECT_TRUE(!saved || std::none_of(saved->BuildingsData.begin(), saved->BuildingsData.end(),
                                       [](const BuildingData& b) { return b.IsBuilt; }));
    EXPECT_EQ(RuntimeData::SessionBuildingsBought(), 0);
}

// A controller outside the menu that notes when a town's completion starts.
class CompletionSpy : public TownManager {
public:
    // One time for each completion started, so both the moment and the number of starts can be
    // checked.
    std::vector<double> at;

protected:
    engine::tween::Sequence AnimateCompleteTown(Town& town) override {
        // The time is noted before the real completion is handed on, so the spy changes nothing in
        // how it plays.
        at.push_back(engine::Engine::Current().GetTime().UnscaledTimeSeconds());
        return TownManager::AnimateCompleteTown(town);
    }
};

TEST_F(OldTownTest, TheBuildThatCompletesTheTownStartsItsCompletionThreeQuartersOfASecondAfterTheBuild) {
    GameManager& gm = Start(20);
    std::vector<BuildingData> built;
    // Five of the six buildings are saved as built, leaving the town hall as the one that
    // completes the town.
    for (const char* id : {"house2", "house1", "bakery", "school", "clinic"}) built.emplace_back(id, true, "", std::vector<TownPersonData>{});
    Record().AddOrUpdateTownData(TownData("town1", false, false, built, 0));
    auto& root = engine::SceneObject::CreateUI("Canvas");
    root.AddComponent<engine::Canvas>();
    auto& spy = root.AddComponent<CompletionSpy>();
    // Two keys are enough: the town under test and the placeholder.
    spy._town2AssetReferences = {"Town_01", "Town_Soon"};
    spy._townParentTransform = &root.GetTransform();
    spy.Initialize();
    ASSERT_TRUE(StepUntil([&] { return spy.IsReady(); }, 30));
    Town& town = *spy.FocusTown();
    TownLot& hall = LotOf(town, "townhall");
    Fill(*hall.Building);
    gm.CurrencyManager()->SetTownCurrency(100, false);
    const double start = GetEngine().GetTime().UnscaledTimeSeconds();
    spy.BuildBuildingOnLot(hall, "default");
    // The town turns claimable with the build itself. The celebration is what waits.
    EXPECT_TRUE(town.IsClaimable());
    EXPECT_TRUE(spy.at.empty()) << "not with the build";
    Step(60 * 4);
    ASSERT_EQ(spy.at.size(), 1u);
    const double afterBuild = hall.Building->_buildScaleDuration;
    // The wait is the time the building takes to grow plus the pause. The lower limit allows about
    // one frame for rounding, the upper one half a second for the chain of animations to get
    // going.
    EXPECT_GE(spy.at[0] - start, afterBuild + TownManager::kCompletePause - 0.02);
    EXPECT_LE(spy.at[0] - start, afterBuild + TownManager::kCompletePause + 0.5);
    EXPECT_TRUE(Record().GetTownData("town1")->IsComplete) << "saved complete";

    // Opening the screen on a claimable town plays its completion; leaving it does not.
    spy.HandleMenuActivated();
    Step(30);
    EXPECT_EQ(spy.at.size(), 2u);
    spy.HandleMenuDeactivated();
    Step(60);
    EXPECT_EQ(spy.at.size(), 2u);
}

// Seven eggs wait for a town with six spots. The pool's states, the hunt's count for the town and
// the town's own spots each keep part of the picture and have to agree.
TEST_F(OldTownTest, AnEggTakesAFreeSpotOfItsTownNoneWhenAllAreTakenAndATapClaimsItAndFreesTheSpot) {
    Start(20);
    std::vector<engine::Ref<EventItem>> eggs;
    TownManager& town = Open([&](TownManager& t) {
        auto& hunt = t.GetSceneObject().AddComponent<EventManager>();
        t.eventManager = &hunt;
        auto& states = TownManagerService::ItemPoolStates();
        // The states belong to the service and not to the screen, so anything left in them is
        // cleared before the test lays out its own seven.
        states.clear();
        for (int i = 0; i < 7; ++i) {
            auto& egg = engine::SceneObject::CreateUI("Egg" + std::to_string(i), &t.GetSceneObject()).AddComponent<EventItem>();
            egg.PoolIndex = i;
            hunt.eventItems.push_back(&egg);
            // The count goes up by hand because these eggs are created directly. It must match the
            // states added below.
            hunt.IncrementTownItems(0);
            eggs.push_back(&egg);
            EventItem::PoolState s;
            s.PoolIndex = i;
            s.TownIndex = 0;
            // Marks the egg as assigned to the town but not yet placed. The screen gives such eggs
            // their spots as it starts.
            s.WaitingForSpawn = true;
            states.push_back(s);
        }
    });
    auto& states = TownManagerService::ItemPoolStates();
    std::vector<int> spots;
    for (const auto& s : states) {
        EXPECT_FALSE(s.WaitingForSpawn);
        spots.push_back(s.TownPositionIndex);
    }
    EXPECT_EQ(std::count(spots.begin(), spots.end(), -1), 1) << "six spots for seven eggs";
    EXPECT_EQ(town.eventManager->CurrentCountInTown(0), 7) << "the egg without a spot still counts";

    // Just one egg has no spot, so if egg 0 is that one, egg 1 must have a spot.
    const int egg = spots[0] >= 0 ? 0 : 1;
    // Taken before the tap, since the claim resets the egg's state and the spot has to be looked
    // up afterwards.
    const int spot = states[static_cast<size_t>(egg)].TownPositionIndex;
    town.CameraManager()->SelectEventItem.Invoke(eggs[static_cast<size_t>(egg)].Get());
    // The claim ends with a short burst, and the state and the spot are given up only once it is
    // over. The next test looks inside that burst.
    Step(40);
    EXPECT_FALSE(states[static_cast<size_t>(egg)].Active);
    EXPECT_EQ(states[static_cast<size_t>(egg)].TownIndex, -1);
    EXPECT_TRUE(town.FocusTown()->_itemSpawner->IsFree(spot));
    EXPECT_EQ(town.eventManager->CurrentCountInTown(0), 6);
}

// The home screen reloaded, or the egg gone, while a tapped egg bursts: the egg was counted, so its slot is free
// afterwards and nothing places it again.
TEST_F(OldTownTest, AnEggWhoseBurstIsCutShortStillLeavesItsSlot) {
    // Two ways to break off the burst. In both, the end of the animation never comes, so the
    // clean-up cannot be left to it.
    for (const bool reload : {true, false}) {
        SCOPED_TRACE(reload ? "the home screen reloaded" : "the egg destroyed");
        Restart();
        Start(20);
        // A Ref rather than a plain pointer, because the egg is destroyed during the test.
        engine::Ref<EventItem> egg;
        TownManager& town = Open([&](TownManager& t) {
            auto& hunt = t.GetSceneObject().AddComponent<EventManager>();
            t.eventManager = &hunt;
            egg = &engine::SceneObject::CreateUI("Egg", &t.GetSceneObject()).AddComponent<EventItem>();
            egg->PoolIndex = 0;
            hunt.eventItems.push_back(egg);
            hunt.IncrementTownItems(0);
            EventItem::PoolState s(0);
            s.TownIndex = 0;
            s.WaitingForSpawn = true;
            TownManagerService::ItemPoolStates().assign(1, s);
        });
        auto& states = TownManagerService::ItemPoolStates();
        ASSERT_TRUE(states[0].Active);
        const int spot = states[0].TownPositionIndex;
        town.CameraManager()->SelectEventItem.Invoke(egg.Get());
        // Five frames are well inside the burst; the assertion below makes sure of it, or the test
        // would just repeat the ordinary claim.
        Step(5);
        ASSERT_TRUE(states[0].Active) << "still bursting";
        if (reload) {
            engine::SceneManager::Current().LoadScene(MainMenuScene::kSceneName);
        } else {
            // The town is held on to before the egg goes, so its spot can be checked afterwards.
            // This is done in the branch where the town itself survives.
            Town* first = town.FocusTown();
            engine::Destroy(egg->GetSceneObject());
            Step(5);
            EXPECT_TRUE(first->_itemSpawner->IsFree(spot));
            EXPECT_EQ(town.eventManager->CurrentCountInTown(0), 0);
        }
        Step(5);
        // The states are fetched from the service again, as a reload may have rebuilt the list.
        EXPECT_TRUE(TownManagerService::ItemPoolStates()[0].IsFree());
        EXPECT_EQ(TownManagerService::ItemPoolStates()[0].TownIndex, -1);
    }
}

TEST_F(OldTownTest, TheTownScreenOpenAndLockedOffScreen) {
    struct Case {
        const char* shot;
        int completed;
    };
    const char* keep = std::getenv("KINLOOM_KEEP_SHOTS");
    for (const Case& c : {Case{"old_town_open.png", 20}, Case{"old_town_locked.png", 3}}) {
        SCOPED_TRACE(c.shot);
        Restart();
        // Each Restart brings a new engine, so the drawing target has to be set again, and before
        // the game starts.
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
        Start(c.completed);
        TownManager& town = Open();
        Home().OpenTownMenu();
        Step(60);
        // A balloon can be shown only in the open town. With 3 levels done the town is locked and
        // its sites take no taps, so the picture shows the lock bar instead.
        if (c.completed >= 15) {
            town.HandleSelectTownLot(&LotOf(*town.FocusTown(), "house2"));
            Step(60);
        }
        testsupport::ExpectShot(GetEngine(), dir, c.shot);
        (void)keep;
    }
}

// ---- births and placement -------------------------------------------------------------------------------------

bool Shown(const engine::Ref<engine::CanvasGroup>& group) { return group && group->GetAlpha() > 0.5f; }

// The shipped town1 prices births 1, 2, 3 hammers; special candidates 5 hammers; a reshuffle 30 coins.
class OldTownBirthTest : public OldTownTest {
protected:
    // Cases share the data folder across restarts: each starts with no town record.
    TownManager& OpenTown(GameManager& gm, int hammers, int coins) {
        // Emptied and then saved, because a later load reads the file: clearing the record in
        // memory alone could let an earlier case's births come back.
        Record() = TownPersonalData();
        PersonalDataManager::Instance().SavePersonalData<TownPersonalData>();
        TownManager& town = Open();
        Home().OpenTownMenu();
        Step(60);
        // Balances are set once the screen is open, so a case begins with exactly these amounts
        // whatever the opening has done.
        gm.CurrencyManager()->SetTownCurrency(hammers, false);
        gm.CurrencyManager()->SetHardCurrency(coins, false);
        gm.FocusCoins.Add(town, [this] { ++focusCoins; });
        return town;
    }
    // The ids in the order of the cards. Comparing two such lists shows whether the candidates are
    // the same or new.
    std::vector<std::string> ShownIds(TownManager& town) {
        std::vector<std::string> ids;
        for (const auto& item : town._birthChoiceView->Items()) ids.push_back(item->PersonData.Id());
        return ids;
    }
    // The tests use card 0 as the special candidate with its own price and card 2 as a regular
    // one, and each asserts IsAd where it matters.
    TownBirthChoiceItem& Item(TownManager& town, size_t i) { return *town._birthChoiceView->Items()[i]; }
    // An id that matches no entry changes nothing, so a typing slip shows up as the shipped price
    // being used.
    static void SetCost(engine::Json& models, const std::string& id, int type, int amount) {
        for (auto& c : models["CostData"])
            if (c["id"] == id) {
                c["Type"] = type;
                c["Amount"] = amount;
            }
    }
    int focusCoins = 0;
};

// Where the shop was last opened from, by its log line (with or without a configured shop); empty if never.
std::string ShopPlacement(const engine::LogCapture& logs) {
    // Each match overwrites the one before, so the last opening wins. The text after the marker is
    // the answer: "[Shop] Enter main_shop from add_person" gives "add_person".
    std::string placement;
    for (const engine::LogEntry& e : logs.Entries())
        for (std::string_view marker : {"[Shop] Enter main_shop from ", "shop to open at "})
            if (size_t at = e.text.find(marker); at != std::string::npos) placement = e.text.substr(at + marker.size());
    return placement;
}

// The kind of price decides what a refusal looks like: too few hammers recommend a level to play,
// while too few coins open the shop. A locked or missing town answers with nothing at all.
TEST_F(OldTownBirthTest, TheButtonBuysABirthOnlyInAnOpenTownAndAShortPriceShowsThePopupOrTheShop) {
    struct Case {
        const char* name;
        int completed;
        int type;  // of the first birth price; -1 keeps the shipped hammers
        bool popup;
        int focus;
        int errors;
        const char* shop;
        bool focusGone = false;  // the focused town's object destroyed before the tap
    };
    // The wallet is empty in each case. An advertisement is not a price a birth can have, so that
    // case logs an error and then falls back to the shop with its coin focus.
    const Case cases[] = {
        {"hammers short", 20, -1, true, 0, 0, ""},
        {"coins short", 20, 1, false, 1, 0, "add_person"},
        {"an advertisement price", 20, 0, false, 1, 1, "add_person"},
        {"a locked town", 5, -1, false, 0, 0, ""},
        // Short of hammers too: without the guard the popup would show.
        {"no focused town", 20, -1, false, 0, 0, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // The counter is a member of the fixture and would carry over from the case before.
        focusCoins = 0;
        GameManager& gm = Start(c.completed, [&](engine::Json& models) {
            if (c.type >= 0) SetCost(models, "town1_person_1", c.type, 10);
        });
        TownManager& town = OpenTown(gm, 0, 0);
        if (c.focusGone) {
            ASSERT_NE(town.FocusTown(), nullptr);
            // Destroyed at once rather than at the end of the frame. The controller itself stays,
            // with nothing in focus.
            engine::DestroyImmediate(town.FocusTown()->GetSceneObject());
            Step(2);
            ASSERT_EQ(town.FocusTown(), nullptr);
        }
        engine::LogCapture logs;
        town.OnAddPersonButtonClicked();
        Step(60);
        EXPECT_EQ(Shown(town._notEnoughHammerPopup->_canvasGroup), c.popup);
        EXPECT_FALSE(Shown(town._birthChoiceView->_parentCanvasGroup));
        EXPECT_EQ(focusCoins, c.focus);
        EXPECT_EQ(logs.Count(engine::LogLevel::Error, "not supported"), c.errors);
        EXPECT_EQ(ShopPlacement(logs), c.shop);
        // In the last case there is no town to ask for its count.
        if (const Town* focus = town.FocusTown()) {
            EXPECT_EQ(focus->BirthCount, 0);
        }
        // The button names the level that would be played: with 20 completed it must contain 21.
        if (c.popup) EXPECT_NE(town._notEnoughHammerPopup->_playButtonText->GetText().find(std::to_string(c.completed + 1)), std::string::npos);
    }
    // The popup's play hides it and starts the level.
    Restart();
    GameManager& gm = Start(20);
    TownManager& again = OpenTown(gm, 0, 0);
    again.OnAddPersonButtonClicked();
    Step(60);
    RecommendPlayPopup& popup = *again._notEnoughHammerPopup;
    engine::Ref<engine::CanvasGroup> group = popup._canvasGroup;
    popup.PlayCallback.Invoke();
    // The popup fades and the scene changes over several frames, so the test waits for the menu to
    // be gone before it reads the new scene's name.
    ASSERT_TRUE(StepUntil([] { return engine::SceneManager::Current().GetActiveScene()->GetName() != MainMenuScene::kSceneName; }, 600));
    EXPECT_EQ(engine::SceneManager::Current().GetActiveScene()->GetName(), "GameplayScene");
}

// The candidates belong to the birth, not to the window. Closing keeps them, so nobody can get new
// ones for free, and a pick uses them up.
TEST_F(OldTownBirthTest, ABirthKeepsItsThreeCandidatesUntilPickedTakesItsPriceCountsAndSaves) {
    GameManager& gm = Start(20);
    TownManager& town = OpenTown(gm, 10, 0);
    const size_t bar = town.Persons().size();
    town.OnAddPersonButtonClicked();
    Step(60);
    ASSERT_TRUE(Shown(town._birthChoiceView->_parentCanvasGroup));
    const std::vector<std::string> first = ShownIds(town);
    ASSERT_EQ(first.size(), 3u);
    town._birthChoiceView->CloseCallback.Invoke();
    Step(60);
    EXPECT_FALSE(Shown(town._birthChoiceView->_parentCanvasGroup));
    town.OnAddPersonButtonClicked();
    Step(60);
    EXPECT_EQ(ShownIds(town), first) << "the same three after closing";

    // The last candidate is a regular one: only the birth price.
    ASSERT_FALSE(Item(town, 2).IsAd());
    // Copied out before the pick, because the cards are given up with it.
    const std::string picked = first[2];
    Item(town, 2).PickCallback.Invoke(Item(town, 2));
    Step(60);
    // 10 hammers less the first price of 1. The button already shows 2, the price of the second
    // birth.
    EXPECT_EQ(gm.CurrencyManager()->TownCurrency(), 9);
    EXPECT_EQ(town.FocusTown()->BirthCount, 1);
    ASSERT_EQ(town.Persons().size(), bar + 1);
    EXPECT_EQ(town.Persons().back()->ToData().Id(), picked);
    EXPECT_EQ(town._addPersonButton->costTypeButton->currencyCost->GetText(), "2") << "the next price";
    // Empty again, so the next birth starts with new candidates.
    EXPECT_TRUE(town.BirthChoices().empty());
    EXPECT_EQ(Count("AddTownPerson"), 1);
    if (const AnalyticEvent* added = analytics.Last("AddTownPerson")) {
        // The event carries the count after the birth, so the first one reports 1 and not 0.
        EXPECT_EQ(added->params["personNumber"], 1) << "the new count";
    }
    const auto saved = Record().GetPersonsData();
    EXPECT_TRUE(std::any_of(saved.begin(), saved.end(), [&](const TownPersonData& p) { return p.Id() == picked; }));
    ASSERT_NE(Record().GetTownData("town1"), nullptr);
    EXPECT_EQ(Record().GetTownData("town1")->BirthCount, 1);
}

TEST_F(OldTownBirthTest, ASpecialCandidateOrAReshuffleMustLeaveTheBirthPriceAndARefusalTakesNothing) {
    // A purchase must leave the birth payable. A special at 5 hammers needs 5 + 1 = 6 and spends
    // them all. A reshuffle at 5 also needs 6 but spends just 5, as the birth is still to come:
    // with 5 it is refused and with 6 one hammer is left. A price in coins leaves the 1 hammer for
    // the birth out of the sum.
    struct Case {
        const char* name;
        bool reshuffle;
        const char* costId;
        int type, amount;
        int hammers, coins;
        bool paid;
        int hammersAfter, coinsAfter;
        int focus;
        const char* shop;  // where a refusal opens the shop
    };
    // A birth costs 1 hammer.
    const Case cases[] = {
        {"special, hammers: exactly the birth price", false, "special_person_cost", 2, 5, 1, 0, false, 1, 0, 0, "person_select"},
        {"special, hammers: both", false, "special_person_cost", 2, 5, 6, 0, true, 0, 0, 0, ""},
        {"special, coins short", false, "special_person_cost", 1, 20, 1, 19, false, 1, 19, 1, "person_select"},
        {"special, coins", false, "special_person_cost", 1, 20, 1, 20, true, 0, 0, 0, ""},
        {"reshuffle, coins short", true, "reshuffle_cost", 1, 30, 1, 29, false, 1, 29, 1, "town_shuffle"},
        {"reshuffle, coins", true, "reshuffle_cost", 1, 30, 1, 30, true, 1, 0, 0, ""},
        {"reshuffle, hammers: exactly with the birth", true, "reshuffle_cost", 2, 5, 5, 0, false, 5, 0, 0, "town_shuffle"},
        {"reshuffle, hammers", true, "reshuffle_cost", 2, 5, 6, 0, true, 1, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        focusCoins = 0;
        GameManager& gm = Start(20, [&](engine::Json& models) { SetCost(models, c.costId, c.type, c.amount); });
        TownManager& town = OpenTown(gm, c.hammers, c.coins);
        // The events outlive the restart, so they are cleared to count those of this case.
        analytics.events.clear();
        town.OnAddPersonButtonClicked();
        Step(60);
        const std::vector<std::string> first = ShownIds(town);
        ASSERT_EQ(first.size(), 3u);
        engine::LogCapture logs;
        if (c.reshuffle) {
            town._birthChoiceView->ReshuffleCallback.Invoke();
            Step(60);
            const std::vector<std::string> now = ShownIds(town);
            if (c.paid) {
                // A paid reshuffle replaces all three: no earlier id may come back, not even in
                // another place.
                for (const std::string& id : now) EXPECT_EQ(std::count(first.begin(), first.end(), id), 0) << "three new";
            } else {
                EXPECT_EQ(now, first);
            }
            EXPECT_EQ(Count("ReshuffleTownPersonChoices"), c.paid ? 1 : 0);
            // New candidates are not a birth, so the count stays where it was.
            EXPECT_EQ(town.FocusTown()->BirthCount, 0);
        } else {
            ASSERT_TRUE(Item(town, 0).IsAd());
            Item(town, 0).PickCallback.Invoke(Item(town, 0));
            Step(60);
            EXPECT_EQ(town.FocusTown()->BirthCount, c.paid ? 1 : 0);
            EXPECT_EQ(Count("PickCurrencyTownPerson"), c.paid ? 1 : 0);
        }
        EXPECT_EQ(gm.CurrencyManager()->TownCurrency(), c.hammersAfter);
        EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), c.coinsAfter);
        EXPECT_EQ(focusCoins, c.focus);
        // Every refusal opens the shop, named after the place it came from, while the coin focus
        // is asked for only when coins were what was missing.
        EXPECT_EQ(ShopPlacement(logs), c.shop);
    }
}

// The special candidate's price is an advertisement here. Four outcomes are played, and just one
// of them, the reward, may bring the birth and its charge.
TEST_F(OldTownBirthTest, AnAdvertisementSpecialPicksOnlyOnItsRewardAndNoAdvertisementShowsTheNotice) {
    struct Case {
        const char* name;
        engine::Json ads;
        bool born;
        bool notice;
    };
    // An advertisement closed early or failing to show ends quietly. Only having none to offer
    // brings up the notice.
    const Case cases[] = {
        {"rewarded", {{"fill", "always"}, {"duration_s", 0}, {"show", {{"script", {"ok"}}}}}, true, false},
        {"closed unpaid", {{"fill", "always"}, {"duration_s", 0}, {"show", {{"script", {"closed_early"}}}}}, false, false},
        {"failed to show", {{"fill", "always"}, {"duration_s", 0}, {"show", {{"script", {"display_failed"}}}}}, false, false},
        {"none ready", {{"fill", "none"}}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // The advertisements' behaviour is set after Restart and before Start, so the new game
        // begins with it.
        Behave("ads", c.ads);
        GameManager& gm = Start(20, [](engine::Json& models) { SetCost(models, "special_person_cost", 0, 0); });
        TownManager& town = OpenTown(gm, 1, 0);
        // The case without advertisements would wait here in vain, so it is left out.
        if (!c.notice) ASSERT_TRUE(StepUntil([] { return sdk::ads::AdLayer::Current().IsRewardedReady(); }, 600));
        analytics.events.clear();
        town.OnAddPersonButtonClicked();
        Step(60);
        Item(town, 0).PickCallback.Invoke(Item(town, 0));
        Step(120);
        EXPECT_EQ(town.FocusTown()->BirthCount, c.born ? 1 : 0);
        EXPECT_EQ(gm.CurrencyManager()->TownCurrency(), c.born ? 0 : 1) << "only the birth's own price";
        EXPECT_EQ(Count("PickAdTownPerson"), c.born ? 1 : 0);
        if (c.notice) EXPECT_TRUE(gm.InfoPopup() && gm.InfoPopup()->GetSceneObject().IsActiveInHierarchy());
    }
}

// Hovering already writes the person into the slot as a try. The drop then either keeps it or
// takes it back, and the person leaves the bar only when it is kept.
TEST_F(OldTownBirthTest, ADragTriesASlotOnlyARightDropPlacesThePersonAndClearingHandsExactlyItBack) {
    GameManager& gm = Start(20);
    TownManager& town = OpenTown(gm, 10, 0);
    Town& t1 = *town.FocusTown();
    TownPersonFactory factory(GetEngine().GetRandom());
    // The first site whose first slot some person does not fit.
    TownLot* site = nullptr;
    TownPersonData wrong;
    for (const auto& lot : t1.TownLots) {
        if (!lot || !lot->Building || lot->Building->PersonReqs.empty()) continue;
        // Persons are drawn at random until one fails the slot's requirement, at most 100 times. A
        // slot that takes anybody leaves `wrong` empty, and the search goes on to the next site.
        for (int i = 0; i < 100 && wrong.IsEmpty(); ++i)
            if (TownPersonData d = factory.CreateData(BuildingPersonReq::CreateNoReq()); !d.IsReqValid(lot->Building->PersonReqs[0])) wrong = d;
        if (!wrong.IsEmpty()) {
            site = lot.Get();
            break;
        }
    }
    ASSERT_NE(site, nullptr);
    TownLot& house2 = *site;
    Building& building = *house2.Building;
    const BuildingPersonReq req = building.PersonReqs.at(0);
    TownPersonData fits = factory.CreateData(req);
    TownPerson& right = *town.GiveBirth(t1, fits);
    TownPerson& other = *town.GiveBirth(t1, wrong);
    town.HandleSelectTownLot(&house2);
    Step(30);
    ASSERT_TRUE(town._buildDescView->IsShow);
    TownPersonSlot& slot = *town._buildDescView->Slots().at(0);
    // Counts instead of just finding, so a person handed back twice would show as 2.
    auto inBar = [&](const std::string& id) {
        return std::count_if(town.Persons().begin(), town.Persons().end(), [&](const auto& p) { return p && p->ToData().Id() == id; });
    };

    // Over the slot and out again: empty.
    EXPECT_TRUE(town.CanSelectPerson(right));
    town.OnDragStart(right, {0, 0});
    town.OnEnterSlot(slot);
    // The slot shows the dragged person before the drop. That is why leaving the slot has to clear
    // it again.
    EXPECT_EQ(building.PersonsData()[0].Id(), fits.Id());
    town.OnExitSlot(slot);
    EXPECT_TRUE(building.PersonsData()[0].IsEmpty());
    // No slot under the finger: the drag ends with the person back in the bar.
    town.OnEndDrag(right, nullptr);
    Step(30);

    // A wrong drop: empty again and the person still in the bar.
    town.OnDragStart(other, {0, 0});
    town.OnEnterSlot(slot);
    // The wrong person is dropped on the slot itself and not beside it, so the refusal rests on
    // the requirement.
    town.OnEndDrag(other, &slot);
    Step(30);
    EXPECT_TRUE(building.PersonsData()[0].IsEmpty());
    EXPECT_EQ(inBar(wrong.Id()), 1);

    // A right drop places it, takes it from the bar and saves.
    town.OnDragStart(right, {0, 0});
    town.OnEnterSlot(slot);
    town.OnEndDrag(right, &slot);
    // Five frames are enough, because the data moves at the drop and does not wait for the
    // animation. From here on the checks use the id in `fits`, since the person's card has left
    // the bar.
    Step(5);
    EXPECT_EQ(building.PersonsData()[0].Id(), fits.Id());
    EXPECT_EQ(inBar(fits.Id()), 0);
    const auto saved = Record().GetPersonsData();
    EXPECT_TRUE(std::none_of(saved.begin(), saved.end(), [&](const TownPersonData& p) { return p.Id() == fits.Id(); }));
    // The button follows the building's whole requirement, so after one slot it may be on or off,
    // depending on how many slots this site has.
    EXPECT_EQ(town._buildDescView->ActionButton()->GetInteractable(), town.IsBuildingReqFulfilled(building));

    // Another person over the filled slot leaves it filled.
    town.OnDragStart(other, {0, 0});
    town.OnEnterSlot(slot);
    // Clearing the slot on the way out must undo only the hover. The person placed before stays.
    town.OnExitSlot(slot);
    town.OnEndDrag(other, nullptr);
    EXPECT_EQ(building.PersonsData()[0].Id(), fits.Id());
    Step(30);

    // Clearing hands exactly that person back and the build is no longer possible.
    town.OnBuildDescViewClearSlotClicked(0);
    // The person placed goes back to the bar with the same id, and the record is updated along
    // with it.
    Step(30);
    EXPECT_TRUE(building.PersonsData()[0].IsEmpty());
    EXPECT_EQ(inBar(fits.Id()), 1);
    EXPECT_EQ(inBar(wrong.Id()), 1);
    EXPECT_FALSE(town._buildDescView->ActionButton()->GetInteractable());
    const auto after = Record().GetPersonsData();
    EXPECT_TRUE(std::any_of(after.begin(), after.end(), [&](const TownPersonData& p) { return p.Id() == fits.Id(); }));
}

// Notes the first frame of each stage of the claim and then compares them, so the order and the
// pauses are checked rather than the end state alone.
TEST_F(OldTownTest, TheClaimOpensTheBoxThenBurstsTheCoinsBringsTheInterfaceBackFliesThemHomeAndMovesOn) {
    GameManager& gm = Start(20);
    Record() = TownPersonalData();
    Record().AddOrUpdateTownData(TownData("town1", true, false, {}, 0));
    PersonalDataManager::Instance().SavePersonalData<TownPersonalData>();
    gm.CurrencyManager()->SetHardCurrency(100, true);
    TownManager& town = Open();
    Home().OpenTownMenu();
    TownCompleteView& view = *town._completeView;
    // The completion plays when the screen opens on an unclaimed town. The view has a current town
    // once the box is up.
    ASSERT_TRUE(StepUntil([&] { return view.CurrentTown() != nullptr; }, 600));
    Step(60);
    Town& t1 = *view.CurrentTown();
    const int reward = gm.TownManager()->GetCompleteHardCurrencyReward(town.GetTownIndex(&t1));
    ASSERT_GT(reward, 0);
    const std::string before = "100", after = std::to_string(100 + reward);

    // -1 can never be a frame number, so each stage is noted once and a stage that never came is
    // caught below.
    constexpr int kNever = -1;
    int burstAt = kNever, hiddenAt = kNever, backStart = kNever, backEnd = kNever, firstCount = kNever, paidAt = kNever,
        movedAt = kNever;
    view.OnButtonClicked();
    // Ends as soon as the focus moves to another town, or after 12 seconds if it never does.
    for (int frame = 1; frame < 60 * 12 && movedAt == kNever; ++frame) {
        Step();
        if (burstAt == kNever)
            for (SpawnEffect* coin : town._hardCurrencyExploder->GetSceneObject().GetComponentsInChildren<SpawnEffect>(false))
                if (coin->GetTransform().GetLocalScale().x > 0) burstAt = frame;
        // Counts from the burst on, so the box is seen to hide after the coins have come out of
        // it.
        if (hiddenAt == kNever && burstAt != kNever && view._canvasGroup->GetAlpha() == 0) hiddenAt = frame;
        const float alpha = town._mainCanvasGroup->GetAlpha();
        // The interface is fully hidden during the completion, so the first alpha above 0 is the
        // start of its return.
        if (backStart == kNever && alpha > 0) backStart = frame;
        if (backEnd == kNever && alpha == 1) backEnd = frame;
        const std::string shown = town._hardCurrencyView->_currencyText->GetText();
        // The text, not the wallet, is watched here. The wallet was paid at the press, while the
        // counter waits for the flying coins.
        if (firstCount == kNever && shown != before) firstCount = frame;
        if (paidAt == kNever && shown == after) paidAt = frame;
        if (town.FocusTown() != &t1) movedAt = frame;
    }
    for (int at : {burstAt, hiddenAt, backStart, backEnd, firstCount, paidAt, movedAt}) ASSERT_NE(at, kNever);
    EXPECT_GE(burstAt / 60.0, 0.8) << "the box opens and 0.8 s pass before the coins burst";
    EXPECT_LE(hiddenAt, backStart) << "the box hides, then the interface comes back";
    // Both end frames belong to the fade, hence the + 1. 0.45 s is 27 frames, with a frame and a
    // half to spare either way.
    EXPECT_NEAR((backEnd - backStart + 1) / 60.0, 0.45, 1.5 / 60) << "in 0.45 s";
    EXPECT_NEAR(town.CameraManager()->_townView->GetLocalScale().x, 1 / 0.96f, 1e-4) << "with the active pose";
    EXPECT_GE(firstCount, backEnd) << "the coins fly once the interface is back; the counter moves as the first lands";
    EXPECT_LT(firstCount, paidAt) << "and counts up to the new balance";
    EXPECT_GE((movedAt - paidAt) / 60.0, 0.8) << "then, 0.8 s after the flight, the next town";
    EXPECT_EQ(town.FocusTown()->TownId, "town2");
}

// The money side of the claim: pressing the box claims, pays and saves in that same call, and
// everything seen afterwards is show.
TEST_F(OldTownTest, AClaimableTownCelebratesOnOpeningAndItsClaimPaysAndSavesAtOnceThenMovesOnUnlessItWasTheLast) {
    struct Case {
        std::vector<TownData> record;
        const char* claimable;
        const char* focusAfter;
        bool isAll;
    };
    // In the second case the claimed town is the last real one, so the focus stays on it and the
    // event says that all towns are done.
    const Case cases[] = {
        {{TownData("town1", true, false, {}, 0)}, "town1", "town2", false},
        {{Finished("town1"), Finished("town2"), TownData("town3", true, false, {}, 0)}, "town3", "town3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.claimable);
        Restart();
        GameManager& gm = Start(20);
        Record() = TownPersonalData();
        for (const TownData& d : c.record) Record().AddOrUpdateTownData(d);
        PersonalDataManager::Instance().SavePersonalData<TownPersonalData>();
        gm.CurrencyManager()->SetHardCurrency(100, true);
        TownManager& town = Open();
        Home().OpenTownMenu();
        TownCompleteView& view = *town._completeView;
        ASSERT_TRUE(StepUntil([&] { return view.CurrentTown() != nullptr; }, 600)) << "the completion plays again on opening";
        Town& done = *view.CurrentTown();
        EXPECT_EQ(done.TownId, c.claimable);
        const int reward = gm.TownManager()->GetCompleteHardCurrencyReward(town.GetTownIndex(&done));
        Step(60);
        EXPECT_TRUE(town.IsCompleting());
        EXPECT_FLOAT_EQ(town._mainCanvasGroup->GetAlpha(), 0);
        EXPECT_FLOAT_EQ(town._closeCanvasGroup->GetAlpha(), 0);
        const engine::Transform& pose = *town.CameraManager()->_townView;
        // The view draws back for the completion: 1 / 1.1 is about 0.909, smaller than the home
        // scale of 1.
        EXPECT_NEAR(pose.GetLocalScale().x, 1 / 1.1f, 1e-4) << "the completion pose";
        EXPECT_FALSE(town.CanClose());
        // A birth and a tap on a site are tried while the box is up. Both have to be ignored, as
        // the pair of checks below shows.
        town.OnAddPersonButtonClicked();
        town.HandleSelectTownLot(done.TownLots.front().Get());
        Step(10);
        EXPECT_FALSE(Shown(town._birthChoiceView->_parentCanvasGroup)) << "only the box answers";
        EXPECT_FALSE(town._buildDescView->IsShow);

        analytics.events.clear();
        view.OnButtonClicked();
        // Claimed, paid and saved before the box has even opened.
        EXPECT_TRUE(done.IsClaimed());
        EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), 100 + reward);
        ASSERT_NE(Record().GetTownData(c.claimable), nullptr);
        EXPECT_TRUE(Record().GetTownData(c.claimable)->IsClaimed);
        {
            // Already on disk, both: a kill now can leave neither the claim without its coins nor the reverse.
            const engine::Prefs prefsOnDisk(engine::Prefs::Current().File());
            EXPECT_EQ(prefsOnDisk.GetInt("PrefKey_HardCurrency"), 100 + reward);
            TownPersonalData recordOnDisk;
            recordOnDisk.Deserialize(testsupport::ReadFile(PersonalDataManager::Instance().PathOf(Record()).string()));
            ASSERT_NE(recordOnDisk.GetTownData(c.claimable), nullptr);
            EXPECT_TRUE(recordOnDisk.GetTownData(c.claimable)->IsClaimed);
        }
        const AnalyticEvent* complete = analytics.Last("CompleteTown");
        ASSERT_NE(complete, nullptr);
        EXPECT_NE(complete->params.dump().find(c.isAll ? "true" : "false"), std::string::npos) << complete->params.dump();
        // A second press on the same box, before it has finished, must not claim or pay again.
        view.OnButtonClicked();
        EXPECT_EQ(Count("CompleteTown"), 1) << "one claim per showing";

        ASSERT_TRUE(StepUntil([&] { return !town.IsCompleting(); }, 900));
        Step(120);
        EXPECT_EQ(town.FocusTown()->TownId, c.focusAfter);
        // Moving on starts the next town, which sends its own start event. After the last town
        // there is none to start.
        EXPECT_EQ(Count("TownStart"), c.isAll ? 0 : 1);
        EXPECT_FLOAT_EQ(town._mainCanvasGroup->GetAlpha(), 1);
        EXPECT_NEAR(pose.GetLocalScale().x, 1 / 0.96f, 1e-4) << "back to the open pose";
        EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), 100 + reward);
        // The wallet and the counter on the screen must agree again at the end.
        EXPECT_EQ(town._hardCurrencyView->_currencyText->GetText(), std::to_string(100 + reward));
    }
}

// Sparks of the town's fireworks in the last frame, drawn over the screen's backdrop and on the screen.
int FireworkSparksSeen(engine::Engine& engine) {
    // Works on the list of pictures drawn in the last frame, in drawing order: what comes later
    // lies on top.
    engine::RenderBackend& backend = engine.Module<engine::RenderSystem>().Backend();
    const engine::PixelSize size = backend.OutputSize();
    const engine::Rect screen{0, 0, float(size.width), float(size.height)};
    const auto& draws = backend.Recorded();
    // The backdrop is the screen's first picture.
    size_t overBackdrop = 0;
    while (overBackdrop < draws.size() && draws[overBackdrop].label != "Background") ++overBackdrop;
    const std::string sparkKey = engine::Sprite::Emoji("\u2728").key;
    int seen = 0;
    // Starts just past the backdrop, so sparks drawn beneath it are not counted. Without any
    // backdrop the loop does not run and the answer is 0. Sparks outside the screen's rectangle
    // are left out too.
    for (size_t i = overBackdrop + 1; i < draws.size(); ++i)
        if ((draws[i].label == "TownFirework" || draws[i].label == sparkKey) && draws[i].quad.dst.Overlaps(screen)) ++seen;
    return seen;
}

TEST_F(OldTownBirthTest, TheBirthChoiceTheRecommendPlayPopupAndTheRewardBoxOffScreen) {
    struct Case {
        const char* shot;
        int hammers;
        bool claimable;
        bool untilBox = true;  // or only until the fireworks burst
    };
    // 10 hammers afford a birth and show the choice. With 0 the same press brings the
    // recommendation to play. The other two set the town complete and stop either at the fireworks
    // or at the box.
    for (const Case& c : {Case{"old_town_birth_choice.png", 10, false}, Case{"old_town_recommend_play.png", 0, false},
                          Case{"old_town_fireworks.png", 0, true, false}, Case{"old_town_reward_box.png", 0, true}}) {
        SCOPED_TRACE(c.shot);
        Restart();
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
        // Recording has to be turned on for this backend, since the sparks are counted from its
        // recorded draws.
        GetEngine().Module<engine::RenderSystem>().Backend().SetRecording(true);
        GameManager& gm = Start(20);
        TownManager& town = OpenTown(gm, c.hammers, 0);
        if (c.claimable) {
            town.FocusTown()->SetIsComplete(true);
            // The screen is already open when the town is set complete, and the completion starts
            // on opening. So it is left and opened once more.
            town.HandleMenuDeactivated();
            Step(30);
            Home().OpenTownMenu();
            if (c.untilBox) {
                ASSERT_TRUE(StepUntil([&] { return town._completeView->CurrentTown() != nullptr; }, 600));
                Step(120);
            } else {
                // Waits for the burst itself instead of a fixed time, then gives the sparks 24
                // frames to spread for the picture.
                ASSERT_TRUE(StepUntil([&] { return FireworkSparksSeen(GetEngine()) > 20; }, 600));
                Step(24);  // spread out
                EXPECT_GT(FireworkSparksSeen(GetEngine()), 20);
            }
        } else {
            town.OnAddPersonButtonClicked();
            Step(90);
        }
        testsupport::ExpectShot(GetEngine(), dir, c.shot);
    }
}

// The ids of the bar's persons, in bar order.
std::vector<std::string> BarIds(const TownManager& town) {
    std::vector<std::string> ids;
    for (TownPerson* p : town.BarPersons()) ids.push_back(p->ToData().Id());
    return ids;
}

// The tutorial is played over two runs with a restart in between, as a player would who has to go
// and win a level for more hammers. A third run shows that it does not come back.
TEST_F(OldTownBirthTest, ANewPlayersFirstOpenTownIsTheTutorialRunThroughTheControllerAndItStaysDoneAfterARestart) {
    // Keeps Open from emptying the tutorial's steps in any of the three runs.
    withTutorial = true;
    // Pointers and not references, because each restart replaces the game and the screen and they
    // have to be set again.
    GameManager* gm = &Start(20);
    // One hammer is just the price of the first birth, so the tutorial's birth leaves the wallet
    // empty and the cottage out of reach.
    gm->CurrencyManager()->SetTownCurrency(1, true);
    TownManager* town = &Open();
    ASSERT_TRUE(town->IsTutorialCanRun());
    Home().OpenTownMenu();
    Step(60);
    ASSERT_TRUE(town->_tutorialManager->IsRunning());
    // The person step has the controller give the first birth, charged and counted like any other.
    EXPECT_EQ(town->FocusTown()->BirthCount, 1);
    EXPECT_EQ(town->BarPersons().size(), 1u);
    EXPECT_EQ(gm->CurrencyManager()->TownCurrency(), 0);
    EXPECT_EQ(Count("AddTownPerson"), 1);
    EXPECT_EQ(Count("TownStart"), 1);
    // The step that is running refuses to close, so the press has no effect.
    town->_closeButton->Press();
    Step(60);
    EXPECT_TRUE(Home().IsOnTown()) << "no way out while a step runs";
    // Short of the cottage's 3 hammers the step lets the player buy a birth: the next level is recommended.
    town->OnAddPersonButtonClicked();
    Step(60);
    EXPECT_TRUE(Shown(town->_notEnoughHammerPopup->_canvasGroup));
    EXPECT_EQ(town->FocusTown()->BirthCount, 1);

    // Back from the level with hammers: the cottage can be built, so the build step runs.
    Restart();
    gm = &Start(21);
    gm->CurrencyManager()->SetTownCurrency(10, true);
    town = &Open();
    Home().OpenTownMenu();
    Step(60);
    TownTutorialManager& tutorial = *town->_tutorialManager;
    ASSERT_TRUE(tutorial.IsRunning());
    Town& t1 = *town->FocusTown();
    EXPECT_EQ(t1.BirthCount, 1);
    EXPECT_EQ(Count("TownStart"), 1) << "once per installation";

    // The build step refuses births and every site but the cottage's.
    town->OnAddPersonButtonClicked();
    Step(60);
    EXPECT_FALSE(Shown(town->_birthChoiceView->_parentCanvasGroup)) << "the tutorial refuses a birth";
    EXPECT_EQ(t1.BirthCount, 1);
    EXPECT_EQ(gm->CurrencyManager()->TownCurrency(), 10) << "and takes nothing";
    town->HandleSelectTownLot(&LotOf(t1, "house1"));
    Step(30);
    EXPECT_FALSE(town->_buildDescView->IsShow);
    TownLot& cottage = LotOf(t1, "house2");
    town->HandleSelectTownLot(&cottage);
    Step(30);
    ASSERT_TRUE(town->_buildDescView->IsShow);
    TownPerson& first = *town->BarPersons().front();
    // Copied before the drop, as the person's card leaves the bar with it.
    const std::string placed = first.ToData().Id();
    TownPersonSlot& slot = *town->_buildDescView->Slots().at(0);
    town->OnDragStart(first, {0, 0});
    town->OnEnterSlot(slot);
    town->OnEndDrag(first, &slot);
    Step(30);
    ASSERT_EQ(cottage.Building->PersonsData()[0].Id(), placed);
    town->OnBuildDescViewAction();
    Step(30);
    EXPECT_FALSE(ChoiceCloseShown(*town)) << "the model choice without its close button";
    ASSERT_NE(ItemFor(*town, "default"), nullptr);
    ItemFor(*town, "default")->PickCallback.Invoke(*ItemFor(*town, "default"));
    Step(120);
    ASSERT_TRUE(cottage.Building->IsBuilt());
    // 10 hammers less the cottage's 3. Nothing else was charged in this run.
    EXPECT_EQ(gm->CurrencyManager()->TownCurrency(), 7);
    town->_closeButton->Press();
    Step(60);
    EXPECT_FALSE(Home().IsOnTown()) << "once built, the close button leaves";
    EXPECT_FALSE(tutorial.IsRunning());
    EXPECT_FALSE(town->IsTutorialCanRun());

    Restart();
    Start(21);
    TownManager& again = Open();
    Town& saved = *again.FocusTown();
    EXPECT_TRUE(saved.GetBuilding("house2")->IsBuilt());
    EXPECT_EQ(saved.BirthCount, 1);
    EXPECT_TRUE(again.BarPersons().empty());
    // What ends the tutorial for good is the saved town, with its cottage built and its birth
    // counted.
    EXPECT_FALSE(again.IsTutorialCanRun()) << "the tutorial stays done";
}

// 5 levels are short of the first town's 15. The tutorial must neither start nor keep the player
// in, although its steps are in place.
TEST_F(OldTownBirthTest, ALockedFirstTownRunsNoTutorial) {
    withTutorial = true;
    Start(5);
    TownManager& town = Open();
    EXPECT_FALSE(town.IsTutorialCanRun());
    Home().OpenTownMenu();
    Step(60);
    EXPECT_FALSE(town._tutorialManager->IsRunning());
    EXPECT_EQ(town.FocusTown()->BirthCount, 0) << "no birth in a locked town";
    town._closeButton->Press();
    Step(60);
    EXPECT_FALSE(Home().IsOnTown());
}

// One player's progress with a restart after each step. Every restart reads back what the step
// before has saved, so a step that fails to save shows at the very next check.
TEST_F(OldTownBirthTest, EachSavedStepIsThereAfterARestart) {
    GameManager* gm = &Start(20);
    gm->CurrencyManager()->SetTownCurrency(100, true);
    TownManager* town = &Open();
    Home().OpenTownMenu();
    Step(60);
    // Goes through the whole start again and points `gm` and `town` at the new objects. References
    // into the old screen, such as a person or a slot, must not be used after it.
    auto restart = [&] {
        Restart();
        gm = &Start(20);
        town = &Open();
        Home().OpenTownMenu();
        Step(60);
    };
    // Looked up on each call, so it finds the building of the current run even after a restart.
    auto cottage = [&]() -> Building& { return *town->FocusTown()->GetBuilding("house2"); };
    auto slotId = [&] { return cottage().PersonsData()[0].Id(); };

    // A birth.
    town->OnAddPersonButtonClicked();
    Step(60);
    Item(*town, 2).PickCallback.Invoke(Item(*town, 2));
    Step(90);
    const std::vector<std::string> bar = BarIds(*town);
    ASSERT_EQ(bar.size(), 1u);
    restart();
    EXPECT_EQ(BarIds(*town), bar);
    EXPECT_EQ(town->FocusTown()->BirthCount, 1);

    // A right drop into the cottage.
    town->HandleSelectTownLot(&LotOf(*town->FocusTown(), "house2"));
    Step(30);
    TownPerson& person = *town->BarPersons().front();
    TownPersonSlot& slot = *town->_buildDescView->Slots().at(0);
    town->OnDragStart(person, {0, 0});
    town->OnEnterSlot(slot);
    town->OnEndDrag(person, &slot);
    Step(30);
    restart();
    // The same id has moved from the bar to the slot, so the person is neither lost nor doubled by
    // the save.
    EXPECT_EQ(slotId(), bar[0]);
    EXPECT_TRUE(BarIds(*town).empty());

    // The slot cleared.
    town->HandleSelectTownLot(&LotOf(*town->FocusTown(), "house2"));
    Step(30);
    town->OnBuildDescViewClearSlotClicked(0);
    Step(30);
    restart();
    EXPECT_TRUE(slotId().empty());
    EXPECT_EQ(BarIds(*town), bar);

    // A build.
    Fill(cottage());
    PressBuild(*town, LotOf(*town->FocusTown(), "house2"));
    ASSERT_NE(ItemFor(*town, "default"), nullptr);
    ItemFor(*town, "default")->PickCallback.Invoke(*ItemFor(*town, "default"));
    Step(120);
    ASSERT_TRUE(cottage().IsBuilt());
    const int hammers = gm->CurrencyManager()->TownCurrency();
    restart();
    EXPECT_TRUE(cottage().IsBuilt());
    // Fill brought its own persons, so the one handed back by the cleared slot is still waiting in
    // the bar.
    EXPECT_EQ(BarIds(*town), bar);
    EXPECT_EQ(gm->CurrencyManager()->TownCurrency(), hammers);

    // A claim: town2 is where the screen went, with the coins in the wallet.
    for (const auto& b : town->FocusTown()->Buildings)
        if (b && !b->IsBuilt()) {
            // The other buildings are set as built in the data, without price or animation, since
            // only the claim is of interest here.
            b->SetIsBuilt(true);
            b->SetBuiltModelName("default");
        }
    town->FocusTown()->SetIsComplete(true);
    // These changes did not go through a build, so nothing has saved them yet. The restart would
    // lose them.
    town->SaveData();
    restart();
    TownCompleteView& view = *town->_completeView;
    ASSERT_TRUE(StepUntil([&] { return view.CurrentTown() != nullptr; }, 600));
    Step(60);
    const int coins = gm->CurrencyManager()->HardCurrency();
    view.OnButtonClicked();
    ASSERT_TRUE(StepUntil([&] { return !town->IsCompleting(); }, 900));
    Step(120);
    const int paid = gm->CurrencyManager()->HardCurrency();
    EXPECT_GT(paid, coins);
    restart();
    // The claim was saved together with its coins, so the new run opens on the next town with the
    // paid balance.
    EXPECT_EQ(town->FocusTown()->TownId, "town2");
    EXPECT_TRUE(town->GetTown("town1")->IsClaimed());
    EXPECT_EQ(gm->CurrencyManager()->HardCurrency(), paid);
    EXPECT_EQ(BarIds(*town), bar);
    EXPECT_EQ(town->GetTown("town1")->BirthCount, 1);
}

}  // namespace

namespace {

// Watches a whole completion frame by frame and measures the gaps between its stages. A frame and
// a half of tolerance covers the rounding of times to whole frames.
TEST_F(OldTownTest, TheCompletionRunsOnTheFixedStepFadeBouncesInTurnFireworksThenTheBoxAfterSevenTenths) {
    Start(20);
    std::vector<BuildingData> built;
    for (const char* id : {"house2", "house1", "bakery", "school", "clinic", "townhall"})
        built.emplace_back(id, true, "default", std::vector<TownPersonData>{});
    Record().AddOrUpdateTownData(TownData("town1", true, false, built, 0));
    PersonalDataManager::Instance().SavePersonalData<TownPersonalData>();
    TownManager& town = Open();
    Town& t1 = *town.FocusTown();
    std::vector<Building*> buildings;
    for (const auto& b : t1.Buildings) buildings.push_back(b.Get());
    ASSERT_EQ(buildings.size(), 6u);
    TownFireworkSpawner* fireworks = t1.FireworkSpawner->GetSceneObject().GetComponent<TownFireworkSpawner>();
    ASSERT_NE(fireworks, nullptr);
    // The counter may not start at 0, so the fireworks are recognised by a rise above this value.
    const int before = fireworks->PlayAudioCounter();

    // Frame by frame from the opening: when each thing first happens.
    constexpr int kNever = -1;
    int fadeStart = kNever, fadeEnd = kNever, fireworksAt = kNever, boxAt = kNever;
    int poseStart = kNever, poseEnd = kNever;
    std::vector<int> bounceAt(buildings.size(), kNever);
    const engine::Transform& view = *town.CameraManager()->_townView;
    constexpr float kOpenScale = 1 / 0.96f, kCompleteScale = 1 / 1.1f;
    std::vector<int> popAt;
    engine::Audio& audio = engine::Audio::Current();
    // Emptied here and again on each frame, so a sound found in the list was played in the frame
    // being looked at.
    audio.ClearPlayed();
    Home().OpenTownMenu();
    for (int frame = 0; frame < 60 * 6 && boxAt == kNever; ++frame) {
        Step();
        const float alpha = town._mainCanvasGroup->GetAlpha();
        if (fadeStart == kNever && alpha < 1) {
            fadeStart = frame;
            EXPECT_NEAR(view.GetLocalScale().x, kOpenScale, 1e-4) << "the completion starts from the open pose";
        }
        const float scale = view.GetLocalScale().x;
        // The opening itself moves the view up from 1 to the open pose, and on the way the scale
        // is below the open one as well. Waiting for the fade first keeps that movement from being
        // taken for the completion's.
        if (fadeStart != kNever && poseStart == kNever && scale < kOpenScale - 1e-4f) poseStart = frame;
        if (poseEnd == kNever && std::abs(scale - kCompleteScale) < 1e-4f) poseEnd = frame;
        if (fadeEnd == kNever && alpha == 0) {
            fadeEnd = frame;
            EXPECT_FLOAT_EQ(town._closeCanvasGroup->GetAlpha(), 0);
            EXPECT_FLOAT_EQ(town._townCanvasGroup->GetAlpha(), 0);
        }
        for (size_t i = 0; i < buildings.size(); ++i) {
            engine::Transform* visual = buildings[i]->GetModel("default")->ModelTransform.Get();
            // A building counts as bouncing from the first frame its model's scale differs from
            // its normal one.
            if (bounceAt[i] == kNever && visual && visual->GetLocalScale().x != buildings[i]->GetModel("default")->NormalScale.x) bounceAt[i] = frame;
        }
        for (const auto& played : audio.Played())
            if (played.id == "pop") popAt.push_back(frame);
        audio.ClearPlayed();
        if (fireworksAt == kNever && fireworks->PlayAudioCounter() > before) fireworksAt = frame;
        // The box has a current town when it appears. This also ends the loop, so the box's frame
        // is the last one looked at.
        if (town._completeView->CurrentTown()) boxAt = frame;
    }
    ASSERT_NE(fadeStart, kNever);
    ASSERT_NE(fadeEnd, kNever);
    EXPECT_NEAR((fadeEnd - fadeStart + 1) / 60.0, 0.45, 1.5 / 60) << "the three groups fade out in 0.45 s";
    ASSERT_NE(poseStart, kNever);
    ASSERT_NE(poseEnd, kNever);
    // 0.2 s is 12 frames: the pose overlaps the fade and ends about that much later than it.
    EXPECT_NEAR((poseStart - fadeStart) / 60.0, 0.2, 1.5 / 60) << "the completion pose starts 0.2 s into the fade";
    EXPECT_NEAR((poseEnd - poseStart + 1) / 60.0, 0.45, 1.5 / 60) << "and takes 0.45 s";
    for (size_t i = 0; i < buildings.size(); ++i) {
        SCOPED_TRACE(buildings[i]->BuildingId);
        ASSERT_NE(bounceAt[i], kNever);
        // The first bounce is measured from the end of the pose, the later ones from the bounce
        // before. 0.12 s is about 7 frames, so the starts follow in the order of the town's
        // buildings.
        if (i == 0) EXPECT_NEAR((bounceAt[0] - poseEnd) / 60.0, 0, 1.5 / 60) << "the bounces follow the fade and the pose";
        else EXPECT_NEAR((bounceAt[i] - bounceAt[i - 1]) / 60.0, 0.12, 1.5 / 60) << "one after another";
    }
    ASSERT_FALSE(popAt.empty());
    EXPECT_NEAR((popAt.front() - bounceAt[0]) / 60.0, 0, 1.5 / 60) << "the twitch sounds with the first bounce";
    const Building& last = *buildings.back();
    // A bounce goes up, down and back to normal. The fireworks wait for all three parts of the
    // last one.
    const double bounce = last._highlightUpDuration + last._highlightDownDuration + last._highlightNormalDuration;
    ASSERT_NE(fireworksAt, kNever) << "fireworks with sound";
    EXPECT_NEAR((fireworksAt - bounceAt.back()) / 60.0, bounce, 1.5 / 60) << "after the last bounce";
    ASSERT_NE(boxAt, kNever);
    // 0.7 s is 42 frames, counted from the first sound of the fireworks.
    EXPECT_NEAR((boxAt - fireworksAt) / 60.0, 0.7, 1.5 / 60) << "the box 0.7 s after the fireworks";
    EXPECT_EQ(town._completeView->CurrentTown(), &t1);
    EXPECT_GT(FireworkSparksSeen(GetEngine()), 0) << "the fireworks are drawn over the town, not under the screen";
}

}  // namespace

namespace {

TEST_F(OldTownBirthTest, TheChoicesCoinCounterFollowsTheBalance) {
    GameManager& gm = Start(20);
    // The 40 coins are set before the choice opens, so the counter has to show them when it
    // appears.
    TownManager& town = OpenTown(gm, 10, 40);
    town.OnAddPersonButtonClicked();
    Step(60);
    CurrencyView* coins = town._birthChoiceView->DummyHardCurrencyView();
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->_currencyText->GetText(), "40");
    gm.CurrencyManager()->AddHardCurrency(25, false);
    // Read in the same frame as the change: the wallet has 65 already, while the counter is still
    // on its way.
    EXPECT_NE(coins->_currencyText->GetText(), "65") << "it counts up rather than jumping";
    Step(120);
    EXPECT_EQ(coins->_currencyText->GetText(), "65");
    // A negative amount counts down in the same way: 65 less 60 leaves 5.
    gm.CurrencyManager()->AddHardCurrency(-60, false);
    Step(120);
    EXPECT_EQ(coins->_currencyText->GetText(), "5");
}

}  // namespace

namespace {

// Opens the balloon on each site in turn and checks that it stays clear of the ribbon and that its
// arrow does not mislead.
TEST_F(OldTownBirthTest, EveryBalloonOpensBelowTheRibbonOverTheScreen) {
    GameManager& gm = Start(20);
    TownManager& town = OpenTown(gm, 10, 0);
    BuildingDescView& balloon = *town._buildDescView;
    const engine::RectTransform& area = *balloon.GetSceneObject().GetRectTransform();
    const engine::Rect areaRect = area.GetRect();
    ASSERT_GT(town._balloonTopInset, 0);
    // The inset is taken off the top edge of the balloon's area and turned into world units, the
    // same units the box's corners are given in.
    const float ribbonBottom =
        area.TransformPoint({0, areaRect.y + areaRect.height - town._balloonTopInset, 0}).y;
    for (const auto& entry : town.FocusTown()->TownLots) {
        TownLot& lot = *entry;
        SCOPED_TRACE(lot.Building->BuildingId);
        town.HandleSelectTownLot(&lot);
        Step(40);
        ASSERT_TRUE(balloon.IsShow);
        // The box's top edge must lie at or below that line; half a unit is allowed for rounding.
        EXPECT_LE(balloon._boxRectTransform->GetWorldCorners()[1].y, ribbonBottom + 0.5f);
        // A shown arrow points at this site, not at one of its neighbours.
        const engine::RectTransform& arrow = *balloon._arrowRectTransform;
        // The arrow can be hidden, and then there is nothing to check for this site.
        if (arrow.GetSceneObject().IsActiveInHierarchy()) {
            // The tip is taken as the middle of the four corners across and the lowest of them
            // down. The height starts from a huge value so that the first corner replaces it.
            engine::Vec3 tip{0, 1e30f, 0};
            for (const engine::Vec3& corner : arrow.GetWorldCorners()) {
                tip.x += corner.x / 4;
                tip.y = std::min(tip.y, corner.y);
            }
            const TownLot* nearest = nullptr;
            float best = 1e30f;
            for (const auto& other : town.FocusTown()->TownLots) {
                const engine::Vec3 at = other->GetTransform().GetPosition();
                // The squared distance is enough to find the nearest site, so no root is needed.
                const float d = (at.x - tip.x) * (at.x - tip.x) + (at.y - tip.y) * (at.y - tip.y);
                if (d < best) best = d, nearest = other.Get();
            }
            EXPECT_EQ(nearest, &lot) << "the arrow's tip is nearest to another site";
        }
        // The second tap on the same site closes its balloon, so the next site starts with none
        // open.
        town.HandleSelectTownLot(&lot);
        Step(30);
    }
}

TEST_F(OldTownBirthTest, AFreeSpecialPriceIsRefusedWithALogAndWithoutARemoteReshufflePriceItCostsThirtyCoins) {
    {
        SCOPED_TRACE("a special price of another kind");
        // A kind of price the special candidate cannot have. The pick is refused with one error in
        // the log, and neither balance moves although the wallet could pay for the birth.
        GameManager& gm = Start(20, [](engine::Json& models) { SetCost(models, "special_person_cost", 3, 0); });
        TownManager& town = OpenTown(gm, 10, 10);
        town.OnAddPersonButtonClicked();
        Step(60);
        ASSERT_TRUE(Item(town, 0).IsAd());
        engine::LogCapture logs;
        Item(town, 0).PickCallback.Invoke(Item(town, 0));
        Step(60);
        EXPECT_EQ(logs.Count(engine::LogLevel::Error, "Not Supported"), 1);
        EXPECT_EQ(town.FocusTown()->BirthCount, 0);
        EXPECT_EQ(gm.CurrencyManager()->TownCurrency(), 10);
        EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), 10);
    }
    struct Case {
        const char* name;
        int coins;
        bool reshuffled;
    };
    // The two sides of the built-in price of 30 coins: 30 buys the reshuffle and leaves 0, and 29
    // opens the shop with its coin focus.
    for (const Case& c : {Case{"30 coins: three new", 30, true}, Case{"29 coins: the shop", 29, false}}) {
        SCOPED_TRACE(c.name);
        Restart();
        focusCoins = 0;
        // The shipped entry priced in hammers, but no longer named by the town settings.
        GameManager& gm = Start(20, [](engine::Json& models) {
            // The entry is made cheap, at 1 hammer, and then its name is taken out of the town
            // settings. With 10 hammers at hand, a game that still used it would charge a hammer,
            // which the check on the hammers would show.
            SetCost(models, "reshuffle_cost", 2, 1);
            models["Town"][0].erase("PersonReshuffleCost");
        });
        TownManager& town = OpenTown(gm, 10, c.coins);
        town.OnAddPersonButtonClicked();
        Step(60);
        const std::vector<std::string> first = ShownIds(town);
        town._birthChoiceView->ReshuffleCallback.Invoke();
        Step(60);
        EXPECT_EQ(ShownIds(town) != first, c.reshuffled);
        EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), c.reshuffled ? 0 : c.coins);
        EXPECT_EQ(gm.CurrencyManager()->TownCurrency(), 10) << "no hammers";
        EXPECT_EQ(focusCoins, c.reshuffled ? 0 : 1);
    }
}

// Candidates are normally made for an open slot. Two ways of having none left are tried, and in
// both the choice must still come up with its three cards.
TEST_F(OldTownBirthTest, WithNothingLeftToServeTheCandidatesAcceptAnyone) {
    struct Case {
        const char* name;
        bool allBuilt;  // else the bar covers every open slot
    };
    for (const Case& c : {Case{"every building built", true}, Case{"the bar covers every slot", false}}) {
        SCOPED_TRACE(c.name);
        Restart();
        GameManager& gm = Start(20);
        TownManager& town = OpenTown(gm, 10, 0);
        Town& t1 = *town.FocusTown();
        TownPersonFactory factory(GetEngine().GetRandom());
        for (const auto& b : t1.Buildings) {
            if (c.allBuilt) {
                b->SetIsBuilt(true);
                b->SetBuiltModelName("default");
            } else {
                // One person for each slot of each building, so the bar could fill the whole town
                // although nothing is built.
                for (const BuildingPersonReq& req : b->PersonReqs) town.GiveBirth(t1, factory.CreateData(req));
            }
        }
        // Each of those births has raised the price of the next, so the 10 hammers from the start
        // may no longer be enough.
        gm.CurrencyManager()->SetTownCurrency(1000, false);  // the births' rising prices
        town.OnAddPersonButtonClicked();
        Step(60);
        ASSERT_TRUE(Shown(town._birthChoiceView->_parentCanvasGroup));
        ASSERT_EQ(ShownIds(town).size(), 3u);
        // The label names the place a candidate was made for, so it is empty on a person made
        // without one.
        for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(Item(town, i).PersonData.BirthLabel().empty()) << "made for nobody's slot";
    }
}

// The advertisement is paid for by watching, but the screen that would give the birth is gone when
// the reward arrives. The hammer, the bar and the count must be untouched.
TEST_F(OldTownBirthTest, AnAdvertisementSpecialWhoseRewardComesAfterTheMenuHasGoneBearsNobody) {
    Behave("ads", {{"fill", "always"}, {"duration_s", 2}});
    GameManager& gm = Start(20, [](engine::Json& models) { SetCost(models, "special_person_cost", 0, 0); });
    TownManager& town = OpenTown(gm, 1, 0);
    // An advertisement has to be ready before the pick. Otherwise no reward would ever be on its
    // way and the test would pass for the wrong reason.
    ASSERT_TRUE(StepUntil([] { return sdk::ads::AdLayer::Current().IsRewardedReady(); }, 600));
    town.OnAddPersonButtonClicked();
    Step(60);
    Item(town, 0).PickCallback.Invoke(Item(town, 0));
    engine::Destroy(town.GetSceneObject());
    Step(60 * 4);
    EXPECT_EQ(gm.CurrencyManager()->TownCurrency(), 1);
    EXPECT_EQ(Count("PickAdTownPerson"), 0);
    const TownData* saved = Record().GetTownData("town1");
    // The town may not have been saved at all, which counts as no birth too.
    EXPECT_TRUE(!saved || saved->BirthCount == 0);
    EXPECT_TRUE(Record().GetPersonsData().empty());
}

}  // namespace

namespace {

// A sound the screen names but the mixer does not have is silent, with only a warning in the log.
TEST_F(OldTownTest, EverySoundOfTheTownScreenIsAClipTheMixerHas) {
    // 15 levels are just enough to open the first town.
    Start(15);
    TownManager& town = Open();
    for (const OneShotAudioPlayer* player :
         std::vector<const OneShotAudioPlayer*>{town._pickOneShotPlayer.Get(), town._correctOneShotPlayer.Get(), town._wrongOneShotPlayer.Get(),
                                                town._buildingTwitchOneShotPlayer.Get()}) {
        ASSERT_NE(player, nullptr);
        ASSERT_NE(player->_audioSource.Get(), nullptr);
        // The clip is looked up by name in the mixer, and the message gives the player object and
        // the clip, so a missing sound can be traced.
        const std::string& clip = player->_audioSource->GetClip();
        EXPECT_TRUE(engine::Audio::Current().HasClip(clip)) << player->GetSceneObject().GetName() << " plays \"" << clip << "\"";
    }
}

}  // namespace
