/*
 * Runs the main menu's home tab on the shipped configuration and checks what a player would see:
 * the level path, the play button, the town, the event town, the race and the finger cursors.
 * SetUp adds three calendar events to the configuration and registers a small town before a test
 * starts the game with Started(). Open then loads the menu scene and steps until start-up is done,
 * with a hook that lets a test swap parts of the home tab first, mostly the town controller
 * through Script. Time moves in frames, sixty to the second, so a test that counts ticks or waits
 * for a load must step explicitly. Tests that walk through several starting states restart the
 * game for each one and repeat SetUp and Open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/task/CancelToken.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/events/CalendarMenuManager.h"
#include "features/events/CalendarTownButton.h"
#include "features/events/EventButtonService.h"
#include "features/events/EventDataService.h"
#include "features/events/GameCalendarManager.h"
#include "features/race/GameRaceManager.h"
#include "features/race/RaceData.h"
#include "features/race/RaceHomeButton.h"
#include "features/town/Building.h"
#include "features/town/Town.h"
#include "features/town/TownBuildButton.h"
#include "features/town/TownCameraManager.h"
#include "features/town/TownManager.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/ui/rewards/SpawnEffect.h"
#include "game/CurrencyView.h"
#include "game/energy/EnergyRefillPopup.h"
#include "game/energy/GameEnergyManager.h"
#include "game/GameCurrencyManager.h"
#include "game/manager/RootFixture.h"
#include "game/progress/GameProgressManager.h"
#include "game/progress/ProgressLevelHandler.h"
#include "menu/HomeManager.h"
#include "menu/HomePlayButton.h"
#include "menu/HomeProgressNode.h"
#include "menu/MainMenuBannerHandler.h"
#include "menu/MainMenuManager.h"
#include "menu/MainMenuScene.h"
#include "menu/MenuNavButton.h"
#include "support/ScreenShot.h"

using namespace kinloom;

namespace {

// The prefab name ties SetUp, which registers the town under it, to Script, which gives it to the
// controller as its asset reference. Both must use the same name or the scripted controller has
// nothing to load.
constexpr const char* kTestTown = "HomeTestTown";

// A town of four buildings of which `built` stand, born for 5 hammers a person.
void BuildTestTown(engine::SceneObject& root, int built) {
    // The first `built` buildings stand and the rest do not. SetUp passes 1, so b0 is built and b1
    // to b3 are not: a share of 1/4, which is the 0.25 the bar tests expect.
    auto& town = root.AddComponent<Town>();
    town.TownId = "town1";
    // One entry means one price, 5 hammers, for the next birth. The dot test relies on it: a
    // balance of 0 is too little and a balance of 5 is just enough.
    town._birthCost = {5};
    for (int i = 0; i < 4; ++i) {
        auto& o = engine::SceneObject::CreateUI("Building" + std::to_string(i), &root);
        auto& b = o.AddComponent<Building>();
        b.BuildingId = "b" + std::to_string(i);
        b.SetIsBuilt(i < built);
        town.Buildings.emplace_back(&b);
    }
}

// A town controller whose tutorial answers what the test says and that notes the taps it is given.
class ScriptedTown : public TownManager {
public:
    // The defaults describe an undisturbed town: closing is allowed and no tutorial waits. Tests
    // flip these fields between steps, and the overrides read them at each call, so a change
    // counts from the next question on.
    bool canClose = true;
    bool tutorial = false;
    std::vector<std::string> picks;
    bool CanClose() const override { return canClose; }
    bool IsTutorialCanRun() const override { return tutorial; }
    // These overrides record the tap and do not call the base class, so a tap has no further
    // effect on the town. `picks` therefore holds exactly the taps that got through to the
    // controller, in order.
    void HandleSelectTown(Town*) override { picks.push_back("town"); }
    void HandleSelectTownLot(TownLot*) override { picks.push_back("lot"); }
    void HandleSelectBuilding(Building*) override { picks.push_back("building"); }
};

// The old main menu on the shipped configuration, with calendar events of three keys to switch on.
class HomeScreenTest : public RootTest {
protected:
    void SetUp() override {
        // The shipped file is the base, so levels, towns and prices are the real ones. Only the
        // two event models below are replaced, and the result goes into the test's own directory,
        // which leaves the resource file as it is.
        engine::Json doc = engine::Json::parse(testsupport::ReadFile(std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json"));
        // Assigning the key drops the shipped entries, so these three are the whole model.
        // "../cny" is a key with a path in it, there to be refused before anything is loaded by
        // it.
        doc["models"]["EventData"] = engine::Json::parse(R"([
            {"id": "d_advent", "EventType": 1, "EventKey": "advent"},
            {"id": "d_cny", "EventType": 1, "EventKey": "cny"},
            {"id": "d_bad", "EventType": 1, "EventKey": "../cny"}])");
        // An event finds its key in two hops: "cny" names d_cny, whose EventKey is "cny". The
        // names differ from the ids, "Lanterns" for "cny", so a title taken from the wrong field
        // shows up in a test.
        doc["models"]["LiveGameEvent"] = engine::Json::parse(R"([
            {"id": "advent", "Name": "Advent", "EventData": "d_advent"},
            {"id": "cny", "Name": "Lanterns", "EventData": "d_cny"},
            {"id": "bad", "Name": "Bad", "EventData": "d_bad"}])");
        testsupport::WriteFile(dir / "game_config.json", doc.dump());
        // The town is built by the lambda whenever the prefab is made, so each load starts again
        // with one building standing, whatever an earlier test step did to its town.
        GetEngine().GetRegistry().AddPrefab({kTestTown, [](engine::SceneObject& root) { BuildTestTown(root, 1); }, true});
    }
    // Replaces the whole set of active events with the one named, so running a second event also
    // ends the first. An empty id passes an empty list, which means that no event runs. The lookup
    // goes through the configuration models, so Started() has to come first.
    static void RunEvent(const std::string& id) {
        std::vector<std::shared_ptr<config::LiveGameEvent>> events;
        if (!id.empty()) events.push_back(sdk::liveops::ConfigService::Instance().Models().Get<config::LiveGameEvent>(id));
        EventDataService::Get()->SetActiveEvents(events);
    }
    // Opens the menu; `before` runs once the scene is built and before the home tab starts.
    MainMenuManager& Open(const std::function<void(HomeManager&)>& before = {}) {
        // Loading and the hook happen without a step between them. That gap is what lets a test
        // replace the town controller or shorten the level path before the home tab reads them.
        engine::SceneManager::Current().LoadScene(MainMenuScene::kSceneName);
        menu = GetEngine().GetWorld().FindFirstObjectOfType<MainMenuManager>(true);
        if (before) before(*menu->_homeManager);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method has to
        // return a reference. A start-up that never ends is reported, and the test goes on from
        // there.
        EXPECT_TRUE(StepUntil([&] { return menu->IsStartUpDone(); }, 60));
        return *menu;
    }
    // Goes through `menu`, so it may be called only after Open. After a Restart the pointer
    // belongs to the previous run until Open sets it again.
    HomeManager& Home() { return *menu->_homeManager; }
    // Puts a scripted controller in place of the scene's, on the test town.
    static ScriptedTown& Script(HomeManager& home) {
        // The scripted controller is a second component on the same object and takes over the
        // camera, the close button and the town's parent, so real taps and presses reach it. The
        // scene's controller stays where it is; what changes is the one the home tab points to. It
        // must run inside Open's hook, before the home tab starts.
        TownManager& old = *home._townManager;
        auto& town = old.GetSceneObject().AddComponent<ScriptedTown>();
        town._cameraManager = old._cameraManager;
        town._closeButton = old._closeButton;
        town._townParentTransform = old._townParentTransform;
        // A list of one, so the test town is both the first and the last town there is.
        town._town2AssetReferences = {kTestTown};
        home._townManager = &town;
        return town;
    }
    // Empty references in a group are skipped, and a group without entries counts as not shown.
    // True means that each object set is active; false means merely that at least one is not, or
    // that the group is empty.
    bool Shown(const std::vector<engine::Ref<engine::SceneObject>>& group) {
        for (auto& o : group)
            if (o && !o->IsActiveSelf()) return false;
        return !group.empty();
    }
    // Asks the service anew on each call. The list is empty until the event's buttons are made, so
    // tests wait for an entry before they take front().
    std::vector<CalendarTownButton*> TownButtons() {
        return EventButtonService::Get()->GetEventButtons<CalendarTownButton>(EventButtonService::CalendarTownButtonKey);
    }
    CalendarEventProgressData& Progress() {
        // Throws because a method that returns a reference cannot use ASSERT. GoogleTest reports
        // the exception as a failure of the running test, where a null reference would end the
        // whole run.
        auto* progress = Root().CalendarManager()->TryGetProgress();
        if (!progress) throw std::runtime_error("no calendar progress");
        return *progress;
    }
    MainMenuManager* menu = nullptr;
};

TEST_F(HomeScreenTest, ANodeShowsOnlyItsTypesLooksAndResetsTheLastOfThem) {
    Started();
    auto& root = engine::SceneObject::CreateUI("Node");
    auto& node = root.AddComponent<HomeProgressNode>();
    // Builds one look with its own image, glow, text and coin, all children of the look's
    // transform, so hiding the transform hides the rest. The label's images and sprites stay unset
    // without `withLabel`.
    auto sub = [&](ProgressNodeType type, const std::string& name, bool withLabel) {
        HomeProgressNode::Node n;
        n._nodeType = type;
        n._nodeTransform = &engine::SceneObject::CreateUI(name, &root);
        n._nodeImage = &n._nodeTransform->AddComponent<engine::ui::Image>();
        n._nodeActiveSprite = engine::Sprite::Shape("shape/circle");
        n._nodeInactiveSprite = engine::Sprite::Shape("shape/ring?w=8");
        n._nodeGlowImage = &engine::SceneObject::CreateUI(name + "Glow", n._nodeTransform.Get()).AddComponent<engine::ui::Image>();
        n._text = &engine::SceneObject::CreateUI(name + "Text", n._nodeTransform.Get()).AddComponent<engine::ui::Text>();
        if (withLabel) {
            n._nodeLabelImage = &engine::SceneObject::CreateUI(name + "Label", n._nodeTransform.Get()).AddComponent<engine::ui::Image>();
            n._nodeLabelActiveSprite = engine::Sprite::Shape("shape/rounded?r=4");
            n._nodeLabelInactiveSprite = engine::Sprite::Shape("shape/outline?r=4&w=2");
            n._nodeLabelGlowImage = &engine::SceneObject::CreateUI(name + "LabelGlow", n._nodeTransform.Get()).AddComponent<engine::ui::Image>();
        }
        n._coinGO = &engine::SceneObject::CreateUI(name + "Coin", n._nodeTransform.Get());
        node._nodes.push_back(n);
    };
    // Two Normal looks stand around a Hard one, so "the last match" is neither simply the last in
    // the list for Hard nor the first for Normal.
    sub(ProgressNodeType::Normal, "NormalA", false);
    sub(ProgressNodeType::Hard, "Hard", true);
    sub(ProgressNodeType::Normal, "NormalB", true);
    // These references are taken after the last push_back. An earlier one would dangle as soon as
    // the vector grew.
    const auto& first = node._nodes[0];
    const auto& hard = node._nodes[1];
    const auto& last = node._nodes[2];

    struct Case {
        ProgressNodeType type;
        bool active, highlight, coin;
        const HomeProgressNode::Node* reset;
    };
    // Normal fits entries 0 and 2, so entry 2 is the one reset; Hard fits entry 1. Hard comes
    // twice, first switched off and then on, so the second pass has to undo what the first left
    // behind.
    for (const Case& c : {Case{ProgressNodeType::Normal, true, true, true, &last}, Case{ProgressNodeType::Hard, false, false, false, &hard},
                          Case{ProgressNodeType::Hard, true, true, false, &hard}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + (c.active ? " active" : " inactive") + (c.highlight ? " highlighted" : ""));
        node.ResetNodeView(c.type, c.active, c.highlight, "7", c.coin);
        // Both Normal looks become visible although just one of them is reset: visibility goes by
        // type for the whole list, the content by the last match.
        for (const auto& n : node._nodes) EXPECT_EQ(n._nodeTransform->IsActiveSelf(), n._nodeType == c.type);
        const auto& r = *c.reset;
        EXPECT_EQ(r._nodeImage->GetSprite(), c.active ? r._nodeActiveSprite : r._nodeInactiveSprite);
        EXPECT_FLOAT_EQ(r._nodeTransform->GetTransform().GetLocalScale().x, c.highlight ? 1.4f : 1.f);
        EXPECT_EQ(r._nodeGlowImage->IsEnabled(), c.highlight);
        EXPECT_EQ(r._nodeLabelImage->GetSprite(), c.active ? r._nodeLabelActiveSprite : r._nodeLabelInactiveSprite);
        EXPECT_EQ(r._nodeLabelGlowImage->IsEnabled(), c.highlight);
        EXPECT_EQ(r._text->GetText(), "7");
        EXPECT_EQ(r._coinGO->IsActiveSelf(), c.coin);
    }
    EXPECT_EQ(first._text->GetText(), "") << "only the last of two matching looks is reset";

    // A type no look has: every look hides and none is touched.
    node.ResetNodeView(ProgressNodeType::Match, true, false, "9", true);
    for (const auto& n : node._nodes) EXPECT_FALSE(n._nodeTransform->IsActiveSelf());
    // The text is still "7" from the loop, although the call passed "9". Without a matching look
    // the method must stop after hiding and not fall back on one it used earlier.
    EXPECT_EQ(hard._text->GetText(), "7");
}

// The error is expected here, and it must not stop start-up: a home tab that never reported itself
// ready would keep the whole menu waiting.
TEST_F(HomeScreenTest, APathTooShortForTheCurrentLevelIsRefusedWithALogAndTheTabStillStarts) {
    Started();
    engine::LogCapture capture;
    Open([](HomeManager& home) {
        // A list of its own size, so a read past its end is one past the allocation.
        std::vector<engine::Ref<HomeProgressNode>> shorter(home._nodes.begin(), home._nodes.begin() + HomeManager::kCurrentNode);
        // The copy holds the entries 0 to kCurrentNode - 1, so the current level's own index is
        // the first one missing. That makes it the longest path that is still too short.
        home._nodes.swap(shorter);
    });
    // Readiness is checked apart from the log, since a refusal that returned too early would write
    // the line and leave the tab unfinished.
    EXPECT_TRUE(StepUntil([&] { return Home().IsMenuNavManagerInitialized(); }, 30));
    EXPECT_GT(capture.Count(engine::LogLevel::Error, "the level path needs at least 6 nodes"), 0);
}

TEST_F(HomeScreenTest, ThePlayButtonTakesTheFirstDecorOfItsLevelsType) {
    auto& gm = Started();
    ProgressLevelHandler table;
    // The levels come out as 1 Normal, 2 Hard and 3 Match, in the order of the list. The table is
    // set before Open so that the menu starts on it and not on the shipped progression.
    for (auto type : {ProgressNodeType::Normal, ProgressNodeType::Hard, ProgressNodeType::Match})
        table._ftueLevelsData.push_back(ProgressLevelData(type, std::string("level_1"), 0, 0, false, 0, 0, 1));
    gm.ProgressManager()->SetTable(ProgressionMode::Normal, table);
    Open();
    HomePlayButton& play = *Home()._playButton;
    auto& hardExtra = engine::SceneObject::CreateUI("HardExtra", &play.GetSceneObject());
    auto& otherExtra = engine::SceneObject::CreateUI("OtherExtra", &play.GetSceneObject());
    const auto border = engine::Sprite::Shape("shape/rounded?r=58");
    // Hard has two decors with different borders and extras. The second must never be used, so a
    // search that took the last match would show the circle and OtherExtra.
    play._decors = {{"Plain", ProgressNodeType::Normal, {}, {}},
                    {"Hard", ProgressNodeType::Hard, border, {&hardExtra}},
                    {"Hard again", ProgressNodeType::Hard, engine::Sprite::Shape("shape/circle"), {&otherExtra}}};
    struct Case {
        int level;
        bool border, hardExtra;
    };
    // Level 3 is a Match level without a decor.
    for (const Case& c : {Case{2, true, true}, Case{1, false, false}, Case{3, false, false}}) {
        SCOPED_TRACE(c.level);
        // Switched on again before each update, otherwise the check below would pass from the
        // second case on without the update having hidden anything.
        otherExtra.SetActive(true);
        play.UpdateButtonView(c.level);
        EXPECT_EQ(play._borderImage->IsEnabled(), c.border);
        if (c.border) {
            EXPECT_EQ(play._borderImage->GetSprite(), border);
        }
        EXPECT_EQ(hardExtra.IsActiveSelf(), c.hardExtra);
        EXPECT_FALSE(otherExtra.IsActiveSelf()) << "every decor's extras are hidden first";
        EXPECT_EQ(play._levelText->GetText(), "Lv. " + std::to_string(c.level));
    }
}

TEST_F(HomeScreenTest, TheTownButtonOpensTheReadyTownAndCloseReturnsOnlyWhenTheTownAllows) {
    Started();
    ScriptedTown* town = nullptr;
    Open([&](HomeManager& home) { town = &Script(home); });
    HomeManager& home = Home();
    // The test town loads over several frames, and the button's bar and the taps both need it, so
    // nothing is checked before the controller is ready.
    ASSERT_TRUE(StepUntil([&] { return town->IsReady(); }, 10));
    TownBuildButton& button = *home._townBuildButton;

    // One segment per building, filled to the built share.
    EXPECT_FLOAT_EQ(button._barImage->GetFillAmount(), 0.25f);
    // Four buildings make four segments and so three inner marks, at 1/4, 2/4 and 3/4. Marks that
    // are not needed stay in the list switched off, which is why inactive ones are skipped.
    std::vector<float> marks;
    for (auto& m : button._segmentRectTransforms)
        if (m->GetSceneObject().IsActiveSelf()) marks.push_back(m->GetAnchorMin().x);
    EXPECT_EQ(marks, (std::vector<float>{0.25f, 0.5f, 0.75f}));

    // A tap on the town while the screen is closed opens it instead of selecting anything.
    town->CameraManager()->Select(town->FocusTown());
    EXPECT_TRUE(home.IsOnTown());
    EXPECT_TRUE(town->IsMenuActive());
    EXPECT_TRUE(Shown(home._townMenuGOs));
    EXPECT_FALSE(Shown(home._homeMenuGOs));
    EXPECT_TRUE(town->picks.empty());
    // Open: the taps go to the controller.
    town->CameraManager()->Select(static_cast<TownLot*>(nullptr));
    town->CameraManager()->Select(town->FocusTown()->Buildings.front().Get());
    EXPECT_EQ(town->picks, (std::vector<std::string>{"lot", "building"}));

    town->canClose = false;
    town->_closeButton->Press();
    EXPECT_TRUE(home.IsOnTown()) << "the tutorial holds the screen";
    town->canClose = true;
    // Set before the press, while the screen is still open. The finger can then appear only if
    // closing asks for the tutorial again.
    town->tutorial = true;
    town->_closeButton->Press();
    EXPECT_FALSE(home.IsOnTown());
    EXPECT_FALSE(town->IsMenuActive());
    EXPECT_TRUE(Shown(home._homeMenuGOs));
    EXPECT_FALSE(Shown(home._townMenuGOs));
    EXPECT_TRUE(home._townFingerCursor->IsActiveSelf()) << "closing refreshes the cursors";

    button._button->Press();
    EXPECT_TRUE(home.IsOnTown()) << "the town button opens it too";
}

// A town that cannot load must not block the menu: the tab still reports, the screen cover still
// comes down, and the town button then does nothing, because there is no town to show.
TEST_F(HomeScreenTest, ATownThatFailsToLoadStillLetsTheHomeTabReportAndNeverOpens) {
    auto& gm = Started();
    engine::LogCapture capture;
    Open([](HomeManager& home) { home._townManager->_town2AssetReferences = {"no_such_town"}; });
    HomeManager& home = Home();
    EXPECT_TRUE(StepUntil([&] { return home.IsMenuNavManagerInitialized(); }, 30));
    EXPECT_TRUE(StepUntil([&] { return !gm.IsScreenTransitionActive(); }, 120)) << "the cover comes down";
    EXPECT_GT(capture.Count(engine::LogLevel::Error, "Init town load error!"), 0);
    home._townBuildButton->_button->Press();
    EXPECT_FALSE(home.IsOnTown());
    EXPECT_FLOAT_EQ(home._townBuildButton->_barImage->GetFillAmount(), 0.f);
    for (auto& m : home._townBuildButton->_segmentRectTransforms) EXPECT_FALSE(m->GetSceneObject().IsActiveSelf()) << "one segment";
}

TEST_F(HomeScreenTest, TheTownDotFollowsTheNotificationCountAndLeavesTheBarAlone) {
    auto& gm = Started();
    // Past the levels that open the first town: a locked one has nothing to do and no dot.
    gm.ProgressManager()->SetLevelNumber(16, false);
    // With 0 hammers against a birth cost of 5 there is nothing to do, so the dot starts hidden.
    gm.CurrencyManager()->SetTownCurrency(0, false);
    ScriptedTown* town = nullptr;
    Open([&](HomeManager& home) { town = &Script(home); });
    ASSERT_TRUE(StepUntil([&] { return town->IsReady(); }, 10));
    TownBuildButton& button = *Home()._townBuildButton;
    EXPECT_FALSE(button._notifGO->IsActiveSelf()) << "no hammers for the next birth";
    // Two of four buildings now stand, so a refreshed bar would read 0.5. The 0.25 expected
    // further down proves that the change of the count did not touch it.
    town->FocusTown()->Buildings.back()->SetIsBuilt(true);
    // Exactly the price of the next birth, so this also checks that a balance equal to the cost is
    // enough.
    gm.CurrencyManager()->SetTownCurrency(5, false);
    EXPECT_EQ(town->NotifCount(), 1);
    EXPECT_TRUE(button._notifGO->IsActiveSelf());
    EXPECT_FLOAT_EQ(button._barImage->GetFillAmount(), 0.25f) << "a count change refreshes only the dot";
    town->FocusTown()->SetIsComplete(true);
    // The count is asked for again by hand after the town is marked complete. The 5 hammers are
    // still there, so the dot goes out because of the completion and not for lack of money.
    town->CheckToUpdateHasNotif();
    EXPECT_FALSE(button._notifGO->IsActiveSelf()) << "a complete town never counts";
}

TEST_F(HomeScreenTest, TabChangesCloseWhatIsOpenAndTheTickReportsAFinishedRaceEverySecond) {
    auto& gm = Started();
    ScriptedTown* town = nullptr;
    Open([&](HomeManager& home) { town = &Script(home); });
    HomeManager& home = Home();
    ASSERT_TRUE(StepUntil([&] { return town->IsReady(); }, 10));
    RaceData& race = gm.RaceManager()->GetCurrentRace();
    // These values describe a race of one level, started at the very beginning of the clock with a
    // limit of 3600, so it is over by time without the test having to wait.
    race._isUnlocked = true;
    race._startLevelNumber = 1;
    race._raceLevelCount = 1;
    race._raceDuration = 3600;
    race.SetStartEpoch(1);  // long ago: finished
    // The home queue would show the result and so end the race; without its popup the race stays finished.
    menu->_raceResultPopup = {};
    int finished = 0;
    std::vector<std::string> journal;
    home.RaceFinishedCallback.Add(*menu, [&] { ++finished; });
    // Each entry keeps the state at the moment the listener is called, not after it. "off" without
    // "town" means that the town was closed before the listeners heard, and "on tick" that the
    // tick was already running.
    home.MenuActiveChangedCallback.Add(*menu, [&](bool on) {
        journal.push_back(std::string(on ? "on" : "off") + (home.IsOnTown() ? " town" : "") + (home.IsHomeTickRunning() ? " tick" : ""));
    });

    home.OpenTownMenu();
    ASSERT_TRUE(home.IsOnTown());
    home.HandleMenuActiveChanged(false);
    EXPECT_FALSE(town->IsMenuActive());
    EXPECT_FALSE(Shown(home._townMenuGOs));
    // Start-up may have reported the race already, so the checks below count from here and not
    // from zero.
    const int before = finished;
    Step(60 * 3);
    EXPECT_EQ(finished, before) << "no tick while the tab is away";

    home.HandleMenuActiveChanged(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"off", "on tick"})) << "the tab's listeners hear it last";
    // Sixty frames make a second: after 59 nothing may have come, and the next one brings the
    // first tick. Coming back to the tab thus starts a full second and does not report at once.
    Step(59);
    EXPECT_EQ(finished, before);
    Step(1);
    EXPECT_EQ(finished, before + 1) << "first tick one second after activation";
    Step(120);
    EXPECT_EQ(finished, before + 3) << "and every second while the race stays finished";
    EXPECT_TRUE(home._raceButton->IsShown());
    EXPECT_EQ(home._raceButton->_text->GetText(), "FINISHED");
    EXPECT_TRUE(home._raceButton->IsPulsing());

    // With the race ended and no cooldown a new one can start at once. The tick still runs and
    // updates the button to "READY", but it no longer reports a finish, so the count stays at
    // three.
    race._isEnded = true;
    race._cooldownDuration = 0;
    Step(60);
    EXPECT_EQ(finished, before + 3);
    EXPECT_EQ(home._raceButton->_text->GetText(), "READY");
    EXPECT_FALSE(home._raceButton->IsPulsing());
}

TEST_F(HomeScreenTest, LeavingTheTownOrTheEventTownByTheTabBarComesBackToTheHomeView) {
    for (const char* view : {"town", "event town"}) {
        SCOPED_TRACE(view);
        // Each view needs a game that has not been touched. SetUp has to follow Restart, so that
        // the configuration and the test town are in place before Started().
        Restart();
        SetUp();
        Started();
        ScriptedTown* town = nullptr;
        RunEvent("cny");
        Open([&](HomeManager& home) { town = &Script(home); });
        HomeManager& home = Home();
        // Both screens have to be ready before either is opened, because the checks at the end
        // look at the town and at the event town in each pass.
        ASSERT_TRUE(StepUntil([&] { return town->IsReady() && home.CalendarEventMenuManager() && home.CalendarEventMenuManager()->IsInitialized(); }, 60));
        if (std::string(view) == "town") {
            home.OpenTownMenu();
            ASSERT_TRUE(home.IsOnTown());
        } else {
            home.OpenCalendarTown({}, {});
            ASSERT_TRUE(StepUntil([&] { return home.IsOnEventTown(); }, 120));
        }
        ASSERT_FALSE(Shown(home._homeMenuGOs));
        // Leaves by the tab bar and not by the town's close button, so nothing but the tab change
        // can put the home view back.
        menu->GetNavButton("nav_challenge")->_button->Press();
        Step(30);
        menu->GetNavButton("nav_home")->_button->Press();
        Step(30);
        EXPECT_FALSE(home.IsOnTown());
        EXPECT_FALSE(home.IsOnEventTown());
        EXPECT_TRUE(Shown(home._homeMenuGOs)) << "the path and the play button are back";
        EXPECT_FALSE(Shown(home._townMenuGOs));
        EXPECT_FALSE(home.CalendarEventMenuManager()->IsMenuActive());
        EXPECT_TRUE(home._playButton->GetSceneObject().IsActiveInHierarchy());
    }
}

TEST_F(HomeScreenTest, TheFingersPointAtTheTownWhenItsTutorialCanRunElseAtPlayBelowLevelThree) {
    struct Case {
        int level;
        bool tutorial, townFinger, playFinger;
    };
    // The tutorial wins over the level: at level 2 the play finger alone would be due, yet the
    // town gets it. Level 3 is the first at which no finger shows without a tutorial, and level 8
    // shows that the tutorial has no such limit.
    for (const Case& c : {Case{1, false, false, true}, Case{2, true, true, false}, Case{3, false, false, false}, Case{8, true, true, false}}) {
        SCOPED_TRACE(std::to_string(c.level) + (c.tutorial ? " tutorial" : ""));
        Restart();
        SetUp();
        Started().ProgressManager()->SetLevelNumber(c.level, false);
        Open([&](HomeManager& home) { Script(home).tutorial = c.tutorial; });
        // Whether the tutorial can run is the town controller's answer, so the cursors are read
        // only after it is initialized.
        ASSERT_TRUE(StepUntil([&] { return Home()._townManager->IsInitialized(); }, 30));
        EXPECT_EQ(Home()._townFingerCursor->IsActiveSelf(), c.townFinger);
        EXPECT_EQ(Home()._playFingerCursor->IsActiveSelf(), c.playFinger);
    }
}

TEST_F(HomeScreenTest, ALanguageChangeRelocalisesThePathAndThePlayButtonAndABadLabelShowsAsItStands) {
    auto& gm = Started();
    gm.ProgressManager()->SetLevelNumber(4, false);
    Open();
    HomePlayButton& play = *Home()._playButton;
    gm.Localizer()->SetActiveLanguage(Language::French);
    Step(2);
    EXPECT_EQ(play._levelText->GetText(), "Niv. 4");
    gm.Localizer()->SetActiveLanguage(Language::English);
    Step(2);
    EXPECT_EQ(play._levelText->GetText(), "Lv. 4");
    // A label whose placeholder is broken is shown as it is, never thrown.
    play._levelLabelL10N = L10NData("", "Lv. {0", "UI");
    play.Localize();
    EXPECT_EQ(play._levelText->GetText(), "Lv. {0");
}

TEST_F(HomeScreenTest, TheEventTownLoadsByTheEventsKeyAndIsKeptOrReplacedByIt) {
    auto& gm = Started();
    Open();
    HomeManager& home = Home();
    Step(5);
    EXPECT_EQ(home.CalendarEventMenuManager(), nullptr) << "no event, no set-up";

    struct Case {
        const char* event;
        const char* key;
        const char* title;
    };
    // A reference of this kind reads as false once its object is gone. That is what the check
    // after the steps uses: in the first pass it is simply unset, in the second it has to have
    // been cleared by the old screen's removal.
    engine::Ref<CalendarMenuManager> previous;
    for (const Case& c : {Case{"advent", "town_menu", "Advent"}, Case{"cny", "town_menu_cny", "Lanterns"}}) {
        SCOPED_TRACE(c.event);
        RunEvent(c.event);
        // In the second pass the old screen is still there and initialized, so the wait also needs
        // the new key. Without it the wait would end at once on the screen of "advent".
        ASSERT_TRUE(StepUntil([&] {
            auto* screen = home.CalendarEventMenuManager();
            return screen && screen->IsInitialized() && home.ManagerKey() == c.key;
        }, 30));
        CalendarMenuManager& screen = *home.CalendarEventMenuManager();
        EXPECT_EQ(home.ManagerKey(), c.key);
        EXPECT_FALSE(screen.IsMenuActive()) << "made hidden";
        // The conversion to std::string makes this a comparison of the text. Two plain character
        // pointers would be compared by address.
        EXPECT_EQ(screen.GetTown() != nullptr, c.event == std::string("cny")) << "only the lantern festival ships a town";
        EXPECT_EQ(screen._titleText->GetText(), c.title);
        // The screen's safe-area rectangles must be known to the banner handler as well, or a
        // banner would not move the event town's layout with the rest of the menu.
        for (auto& rect : screen.SafeAreaRects())
            EXPECT_NE(std::find(menu->_bannerHandler->_safeAreaRects.begin(), menu->_bannerHandler->_safeAreaRects.end(), rect),
                      menu->_bannerHandler->_safeAreaRects.end());
        Step(2);
        if (previous) {
            EXPECT_EQ(GetEngine().GetWorld().FindObjectsOfType<CalendarMenuManager>(true).size(), 1u) << "the other key's screen is gone";
        }
        EXPECT_FALSE(previous) << "the other key's screen is gone";
        previous = &screen;
    }
    // The same key again: the screen stays.
    engine::Ref<CalendarMenuManager> kept = previous;
    // Setting up the event again under an unchanged key has to keep the same object, so the
    // comparison is by pointer and not by key.
    home.SetCalendarEvent().Forget();
    Step(5);
    EXPECT_EQ(home.CalendarEventMenuManager(), kept.Get());

    // Its play request and its close reach the home screen.
    gm.EnergyManager()->SetIsUseEnergySystem(true);
    // Uses up the whole energy balance, so the play request that follows cannot be paid for. The
    // refill popup becoming visible proves that the request took the way through the energy check
    // and did not start a level.
    ASSERT_TRUE(gm.EnergyManager()->RefreshAndUseEnergy(gm.EnergyManager()->CurrEnergy()));
    kept->RequestPlayCallback.Invoke();
    Step(30);
    EXPECT_GT(gm.EnergyRefillPopup()->_canvasGroup->GetAlpha(), 0.f) << "the play request goes through the energy check";
}

TEST_F(HomeScreenTest, ASecondButtonsUpdateWhileTheEventTownLoadsCancelsTheFirstAndBadKeysLoadNothing) {
    Started();
    Open();
    HomeManager& home = Home();
    RunEvent("advent");
    // Three set-ups before any load can end: only the last one makes a screen.
    home.SetCalendarEvent().Forget();
    home.SetCalendarEvent().Forget();
    ASSERT_TRUE(StepUntil([&] { return home.CalendarEventMenuManager() && home.CalendarEventMenuManager()->IsInitialized(); }, 30));
    Step(5);
    // A cancelled set-up that still finished its screen would be counted here as a second one. The
    // few steps before give a late one time to appear.
    EXPECT_EQ(GetEngine().GetWorld().FindObjectsOfType<CalendarMenuManager>(true).size(), 1u);

    engine::LogCapture capture;
    RunEvent("bad");
    Step(10);
    EXPECT_GT(capture.Count(engine::LogLevel::Error, "not a catalogue name"), 0);
    // The key still belongs to "advent", so a refused key leaves the earlier value as it was.
    EXPECT_EQ(home.ManagerKey(), "town_menu") << "the key with a path in it loads nothing";
}

TEST_F(HomeScreenTest, TheEventTownButtonsDotFollowsTheCalendarsProgress) {
    auto& gm = Started();
    Open();
    HomeManager& home = Home();
    EXPECT_FALSE(home.GetCalendarNotifActiveState()) << "no calendar progress";
    struct Case {
        const char* what;
        std::optional<SimpleTownData> saved;
        bool buildable;
        int balance;
        bool townComplete;
        bool dot;
    };
    // Puts the wallet, the saved progress and the town into the wanted state and then asks for the
    // dot directly, so no steps are needed between the cases.
    auto check = [&](const Case& c) {
        SCOPED_TRACE(c.what);
        // The balance first: the event town screen refreshes its lot marks on every change of it.
        gm.CurrencyManager()->SetEventCurrency(c.balance, false);
        Progress().TownData = c.saved;
        Progress().BuildingBuildable = c.buildable;
        // While the screen is loading there is no town to mark, so `townComplete` has no effect in
        // the first three cases.
        if (auto* screen = home.CalendarEventMenuManager()) screen->GetTown()->SetIsComplete(c.townComplete);
        EXPECT_EQ(home.GetCalendarNotifActiveState(), c.dot);
    };
    // No step follows this call before the first three cases, and the assertion below makes sure
    // that they really run without a screen.
    RunEvent("cny");
    // The event runs, its screen is still loading.
    ASSERT_EQ(home.CalendarEventMenuManager(), nullptr);
    // The saved flags decide first. A claimed town shows no dot in spite of 999 currency and a
    // buildable building, and a claimable one shows it with nothing else to do. Without either,
    // the dot needs the screen, so the last case stays dark.
    for (const Case& c : {Case{"claimed", SimpleTownData{"t", true, true, 0}, true, 999, false, false},
                          Case{"claimable", SimpleTownData{"t", true, false, 0}, false, 0, false, true},
                          Case{"no screen", std::nullopt, true, 999, false, false}})
        check(c);
    ASSERT_TRUE(StepUntil([&] { return home.CalendarEventMenuManager() && home.CalendarEventMenuManager()->IsInitialized(); }, 30));
    // The number of births saved picks the price: none saved costs 10, so a balance of 10 lights
    // the dot and 9 does not; one saved costs 20, so 19 is not enough. A buildable building lights
    // it with a balance of 0, even in a complete town.
    home.CalendarEventMenuManager()->GetTown()->_birthCost = {10, 20};
    for (const Case& c : {Case{"complete, nothing buildable", SimpleTownData{"t", false, false, 3}, false, 99999, true, false},
                          Case{"complete, a building buildable", SimpleTownData{"t", false, false, 3}, true, 0, true, true},
                          Case{"no town saved: the first birth is covered", std::nullopt, false, 10, false, true},
                          Case{"no town saved: the first birth is not", std::nullopt, false, 9, false, false},
                          Case{"the second birth costs 20", SimpleTownData{"t", false, false, 1}, false, 19, false, false},
                          Case{"a building is buildable", SimpleTownData{"t", false, false, 1}, true, 0, false, true}})
        check(c);
}

TEST_F(HomeScreenTest, AnOccurrenceWithoutASavedStateStartsAtNothingAndTheSavedOneKeepsItsBalance) {
    auto& gm = Started();
    GameCurrencyManager& wallet = *gm.CurrencyManager();
    // Put in before the event runs, so the first occurrence meets a wallet that is not empty and
    // has to clear it.
    wallet.SetEventCurrency(40, true);  // left from an occurrence the record no longer holds
    RunEvent("advent");
    EXPECT_NE(Root().CalendarManager()->TryGetProgress(), nullptr);
    EXPECT_EQ(wallet.EventCurrency(), 0);
    wallet.SetEventCurrency(40, true);
    // Running the same event again must find the state saved by the first run. If it counted as
    // new, a player would lose the currency with each refresh of the events.
    RunEvent("advent");
    EXPECT_EQ(wallet.EventCurrency(), 40) << "the same occurrence again";
    RunEvent("cny");
    EXPECT_EQ(wallet.EventCurrency(), 0) << "a new occurrence";
}

TEST_F(HomeScreenTest, TownButtonsAreWiredOnceAndTheirCountersFollowTheEventCurrency) {
    auto& gm = Started();
    Open();
    HomeManager& home = Home();
    RunEvent("cny");
    ASSERT_TRUE(StepUntil([&] { return !TownButtons().empty() && TownButtons().front()->Initialized; }, 30));
    CalendarTownButton& button = *TownButtons().front();
    int opens = 0;
    button.ClickedCallback.Add(*menu, [&] { ++opens; });
    // Two calls on top of the wiring that is already done. Each one that wired again would add a
    // listener, and a single press would then open the town more than once.
    home.InitializeTownButtons();
    home.InitializeTownButtons();
    EXPECT_EQ(button.ClickedCallback.Count(), 3u) << "feedback, the opening and the test's own: wired once";

    gm.CurrencyManager()->SetEventCurrency(40, false);
    // A second and a half lets the counter finish running up to the new balance before it is read.
    Step(90);
    EXPECT_EQ(button.CurrencyView()->CurrentValue(), 40);

    struct Case {
        int added, balance, shownAtOnce;
    };
    // The balance already contains the amount added, so the counter first steps back by it: 40 -
    // 15 shows 25, and 40 - 0 stays at 40. Adding 60 would give -20, which is held at 0.
    for (const Case& c : {Case{15, 40, 25}, Case{0, 40, 40}, Case{60, 40, 0}}) {
        SCOPED_TRACE(c.added);
        gm.CurrencyManager()->SetEventCurrency(c.balance, false);
        Step(90);
        auto seq = home.AnimateEventCurrencyAdd(c.added);
        EXPECT_EQ(button.CurrencyView()->CurrentValue(), c.shownAtOnce);
        // Jumps to the end of the animation. Whatever the counter showed on the way, it must end
        // on the wallet's balance and not on a sum of its own.
        seq.Complete();
        Step(120);
        EXPECT_EQ(button.CurrencyView()->CurrentValue(), c.balance) << "the fly-in ends at the balance";
    }

    // A grant of thousands flies in a bounded flock of icons, not one per unit in a single frame.
    gm.CurrencyManager()->SetEventCurrency(5000, false);
    Step(90);
    // Effects of the earlier cases may still exist, so the new ones are counted as a difference.
    // No step runs between the two counts, so none can vanish in between and make the unsigned
    // subtraction wrap.
    const size_t before = GetEngine().GetWorld().FindObjectsOfType<SpawnEffect>(true).size();
    auto big = home.AnimateEventCurrencyAdd(4000);
    const size_t icons = GetEngine().GetWorld().FindObjectsOfType<SpawnEffect>(true).size() - before;
    EXPECT_GT(icons, 0u);
    EXPECT_LE(icons, 50u);
    big.Complete();
    Step(120);
    EXPECT_EQ(button.CurrencyView()->CurrentValue(), 5000);
}

// A player may tap the town button once the event's buttons are set, while its town still loads: the tap
// opens the town.
TEST_F(HomeScreenTest, ATownButtonTappedWhileItsTownLoadsOpensTheTown) {
    Started();
    Open();
    HomeManager& home = Home();
    RunEvent("cny");
    ASSERT_TRUE(StepUntil([&] { return !TownButtons().empty() && TownButtons().front()->Initialized; }, 30));
    // Guards the point of the test: if the town had finished loading by now, the press would take
    // the ordinary way and prove nothing about a tap during the load.
    ASSERT_FALSE(home.CalendarEventMenuManager() && home.CalendarEventMenuManager()->IsInitialized()) << "still loading";
    TownButtons().front()->_button->Press();
    ASSERT_TRUE(StepUntil([&] { return home.IsOnEventTown(); }, 120));
    EXPECT_TRUE(home.CalendarEventMenuManager()->IsShownToPlayer());
    // The tap must join the load that is under way or replace it. A second load of its own would
    // leave two screens.
    EXPECT_EQ(GetEngine().GetWorld().FindObjectsOfType<CalendarMenuManager>(true).size(), 1u);
}

TEST_F(HomeScreenTest, TheEventTownOpensBehindTheCoverAndItsCloseBringsTheHomeBack) {
    auto& gm = Started();
    Open();
    HomeManager& home = Home();
    RunEvent("cny");
    ASSERT_TRUE(StepUntil([&] { return !TownButtons().empty() && TownButtons().front()->Initialized; }, 30));
    Step(30);
    TownButtons().front()->_button->Press();
    // The flag is set within the press itself, long before the town shows. It is what lets a
    // second request be turned away while the first one is running.
    EXPECT_TRUE(home.IsOpeningCalendar());
    ASSERT_TRUE(StepUntil([&] { return home.IsOnEventTown(); }, 120));
    CalendarMenuManager& screen = *home.CalendarEventMenuManager();
    EXPECT_TRUE(screen.IsMenuActive());
    EXPECT_TRUE(screen.IsShownToPlayer());
    EXPECT_FALSE(Shown(home._homeMenuGOs));
    EXPECT_TRUE(StepUntil([&] { return !gm.IsScreenTransitionActive(); }, 120));

    // A town-camera tap while the event town is open is ignored.
    home._townManager->CameraManager()->Select(static_cast<Town*>(nullptr));
    EXPECT_FALSE(home.IsOnTown());

    // Makes the town claimable while its screen is open. The dot checked after the close can
    // therefore come only from a refresh made by the closing.
    Progress().TownData = SimpleTownData{"t", true, false, 0};
    screen._closeButton->Press();
    EXPECT_FALSE(home.IsOnEventTown());
    EXPECT_FALSE(screen.IsMenuActive());
    EXPECT_FALSE(screen.IsShownToPlayer());
    EXPECT_TRUE(Shown(home._homeMenuGOs));
    EXPECT_TRUE(TownButtons().front()->_notifGO->IsActiveSelf()) << "closing refreshes the dots";

    // A tab change also closes it.
    home.OpenCalendarTown({}, {});
    ASSERT_TRUE(StepUntil([&] { return home.IsOnEventTown(); }, 120));
    home.HandleMenuActiveChanged(false);
    EXPECT_FALSE(home.IsOnEventTown());
    EXPECT_FALSE(screen.IsMenuActive());
}

// Whichever way an opening ends, the caller's callback must come exactly once and the cover must
// go. A missing callback would leave the caller waiting, and a cover left up would block the menu.
TEST_F(HomeScreenTest, OpeningTheEventTownAlwaysEndsOnceAndTakesItsCoverDown) {
    struct Case {
        const char* what;
        const char* event;  // "" none
        bool cancel;
        bool shown;
    };
    for (const Case& c : {Case{"no event", "", false, false}, Case{"a key with a path", "bad", false, false},
                          Case{"cancelled by the caller", "cny", true, false}, Case{"opened", "cny", false, true}}) {
        SCOPED_TRACE(c.what);
        Restart();
        SetUp();
        auto& gm = Started();
        Open();
        HomeManager& home = Home();
        RunEvent(c.event);
        Step(2);
        // Ends the set-up the event has begun by itself, so the opening below has to see to the
        // screen on its own.
        home.CancelCalendarSpawn();
        engine::CancelSource caller;
        // The callbacks hold references to these two counters, which live for one pass. The pass
        // therefore waits for the opening to end before it leaves them.
        int finished = 0, again = 0;
        home.OpenCalendarTown(caller.Token(), [&] { ++finished; });
        // A second request while the first is under way is answered at once.
        home.OpenCalendarTown({}, [&] { ++again; });
        EXPECT_EQ(again, 1);
        if (c.cancel) {
            ASSERT_TRUE(StepUntil([&] { return gm.IsScreenTransitionActive(); }, 60));
            // The result is not checked on purpose: the cancel follows in either case. The wait is
            // there to place it late, with the cover up and the screen made, where the most has to
            // be undone.
            StepUntil([&] { return home.CalendarEventMenuManager() != nullptr; }, 120);
            caller.Cancel();
        }
        EXPECT_TRUE(StepUntil([&] { return finished > 0; }, 240));
        // Two more seconds after the first callback give a second one time to come. The counter
        // would then be 2.
        Step(120);
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(home.IsOpeningCalendar());
        EXPECT_FALSE(gm.IsScreenTransitionActive()) << "the cover is down";
        EXPECT_EQ(home.IsOnEventTown(), c.shown);
    }
}

}  // namespace

namespace {

// The first main level of the shipped progression whose node is Hard.
int FirstHardLevel(GameProgressManager& progress) {
    // Goes through the levels 1 to 199 and passes over those without an entry. It returns 0 when
    // none is Hard, which the screenshot test turns into a failure before it uses the number.
    for (int level = 1; level < 200; ++level)
        if (auto* entry = progress.GetProgressLevelData(level); entry && entry->NodeType() == ProgressNodeType::Hard) return level;
    return 0;
}

TEST_F(HomeScreenTest, TheHomeTabTownAndEventTownOffScreen) {
    struct Case {
        const char* shot;
        int level;  // 0: the first Hard level
        const char* view;  // "home", "town", "event"
    };
    // The hard case gives level 0, which stands for "look it up", so it still finds a Hard node
    // when the shipped progression moves it.
    for (const Case& c : {Case{"old_home_level1.png", 1, "home"}, Case{"old_home_level5.png", 5, "home"}, Case{"old_home_hard.png", 0, "home"},
                          Case{"old_home_town.png", 5, "town"}, Case{"old_home_event_town.png", 5, "event"}}) {
        SCOPED_TRACE(c.shot);
        Restart();
        SetUp();
        // The backend is chosen after the restart and before the game starts, so each shot is
        // drawn from its first frame at the same 720 by 1280.
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
        auto& gm = Started();
        gm.EnergyManager()->SetIsUseEnergySystem(false);
        const int level = c.level ? c.level : FirstHardLevel(*gm.ProgressManager());
        ASSERT_GT(level, 0);
        gm.ProgressManager()->SetLevelNumber(level, false);
        RaceData& race = gm.RaceManager()->GetCurrentRace();
        race._isUnlocked = true;
        RunEvent("cny");
        // The scene's own controller on the shipped first town, as a player sees it.
        Open();
        engine::Ref<TownManager> town = Home()._townManager;
        gm.CurrencyManager()->SetEventCurrency(35, false);
        gm.CurrencyManager()->ResetEventCurrencyAdd(false);
        // The wait covers the event's button and the shipped town. A shot taken earlier could
        // catch either of them half loaded.
        ASSERT_TRUE(StepUntil([&] { return !TownButtons().empty() && TownButtons().front()->Initialized && town->IsReady(); }, 60));
        if (std::string(c.view) == "town") Home().OpenTownMenu();
        if (std::string(c.view) == "event") {
            Home().OpenCalendarTown({}, {});
            ASSERT_TRUE(StepUntil([&] { return Home().IsOnEventTown(); }, 120));
        }
        // Two seconds for counters, covers and transitions to come to rest, so the shot does not
        // depend on the frame at which the loading happened to end.
        Step(120);
        testsupport::ExpectShot(GetEngine(), dir, c.shot);
    }
}

}  // namespace
