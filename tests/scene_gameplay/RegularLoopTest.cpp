/*
 * Plays whole levels in the booted game and checks what the player meets: hearts, the victory,
 * revive and lose windows, retry, the way home and the tutorial arrow. A test launches a level,
 * acts through drags on the board or direct calls on the general handler, and then steps frames
 * until a window or scene shows the result. The state and the scope belong to the running level,
 * so they are looked up again after a scene change, and the state is null once the player has gone
 * home. Numbers that depend on configuration are read before the action and compared afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RegularLoopFixture.h"
#include "app/CurrencyService.h"
#include "app/HomePopupData.h"
#include "app/RuntimeData.h"
#include "app/signals/LevelCompletedSignal.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "support/OfferPopupRoad.h"
#include "engine/RectTransform.h"
#include "foundation/config/EconomySchema.h"
#include "foundation/config/ModelReference.h"
#include "game/progress/LevelAsset.h"
#include "level/build/LevelBuilder.h"
#include "level/manager/IClueListView.h"
#include "level/manager/TutorialArrow.h"
#include "level/manager/TutorialSublevel.h"
#include "level/model/HintData.h"
#include "gameplay/ReviveService.h"
#include "level/drag/PersonDragger.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scene_gameplay/GameplayRunner.h"
#include "scene_gameplay/LevelHolder.h"
#include "scene_gameplay/LoseWindow.h"
#include "scene_gameplay/ReviveWindow.h"
#include "scene_gameplay/VictoryWindow.h"
#include "sdk/review/StoreReview.h"

using namespace kinloom;

namespace {

using looptest::RegularLoopTest;

// Level 1 from the boot: it moves through its states behind the loading screen, a wrong drop costs a heart, and
// placing every card wins it with the victory window, the next level and the rewards in the same frame.
TEST_F(RegularLoopTest, LevelOneStartsBehindTheLoadingScreenCostsAHeartPerWrongDropAndIsWon) {
    std::vector<GameplayState> states;
    bool loadingUpAtInitialized = false;
    Launch(1, [&] {
        GameState* state = State();
        // Runs once a frame, so frames without a state and repeats of the last one are dropped and
        // only the changes remain. A state that comes and goes within a single frame is not seen.
        if (!state || (!states.empty() && states.back() == state->LevelState)) return;
        states.push_back(state->LevelState);
        // Taken in the first frame that shows Initialized, since the loading screen may be gone in
        // a later frame of the same state.
        if (state->LevelState == GameplayState::Initialized) loadingUpAtInitialized = Loading().AnyActive();
    });
    // Started lasts within one frame while the start flow has nothing to show.
    EXPECT_EQ(states, (std::vector<GameplayState>{GameplayState::None, GameplayState::Initialized, GameplayState::Ready}));
    EXPECT_TRUE(loadingUpAtInitialized) << "the loading screen goes once the state has left None";
    ASSERT_EQ(State()->Lifes->GetLifes(), 3);

    DragWrong();
    EXPECT_EQ(State()->LevelState, GameplayState::Playing) << "the first drop starts the play";
    EXPECT_EQ(State()->Lifes->GetLifes(), 2);
    EXPECT_EQ(Scope()->Resolve<GameplayRunner>().GetShown().Lifes, 2) << "the header's hearts";
    EXPECT_EQ(Tray().DrawerPersons().size(), 3u) << "the card flew back";

    int completed = 0;
    auto sub = engine::MessageBus::Current().Subscribe<LevelCompletedSignal>([&](const LevelCompletedSignal&) { ++completed; });
    const int coinsBefore = Global().Resolve<CurrencyService>().HardCurrency();
    // Opened after the wrong drop, so the error count covers the winning drops and the opening of
    // the victory window.
    engine::LogCapture log;
    SolveSublevel();
    auto* victory = Root().Victory();
    ASSERT_TRUE(StepUntil([&] { return victory->IsOpen(); }));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(State()->LevelState, GameplayState::Finished);
    EXPECT_EQ(Progress().LevelNumber(), 2);
    EXPECT_EQ(victory->Get()->CurrentData().InitialHardCurrency, coinsBefore) << "the window counts from the balance before";
    // The test does not fix how many coins level 1 pays, so only a drop in the balance fails here.
    EXPECT_GE(Global().Resolve<CurrencyService>().HardCurrency(), coinsBefore);
    EXPECT_EQ(sdk::review::StoreReview::Current().CreateClient().Launched(), 0) << "level 1 asks for no review";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(RegularLoopTest, OnlyTheWinOfMainLevelFiveAsksForTheStoreReview) {
    Launch(5);
    while (State() && State()->LevelState != GameplayState::Finished) SolveSublevel();
    // The request may come some time after the level is finished, so the count is read 120 frames
    // later. That wait would also bring out a second request.
    Step(120);
    EXPECT_EQ(sdk::review::StoreReview::Current().CreateClient().Launched(), 1);
}

// A drop made before the level is ready (here during the entrance) is not judged and the card flies back to the
// tray instead of staying on the slot.
TEST_F(RegularLoopTest, ADropDuringTheEntranceFliesTheCardBack) {
    bool dropped = false;
    Launch(1, [&] {
        // Picks the short time in which the loading screen has gone but the level is not Ready
        // yet, and drops only once in it.
        if (dropped || !State() || State()->LevelState != GameplayState::Initialized || Loading().AnyActive()) return;
        dropped = true;
        Person& card = *Tray().DrawerPersons().front();
        // The card goes to its own slot, so it can only be sent back because the drop came too
        // early, not because it was wrong.
        Drag(card, *SlotOf(card.ID()), 0);
    });
    // Without this the checks below would also pass if no drop had been made, since an untouched
    // level has three cards in the tray and three hearts.
    ASSERT_TRUE(dropped);
    Step(60);
    EXPECT_EQ(Tray().DrawerPersons().size(), 3u);
    for (const auto& card : Tray().DrawerPersons()) EXPECT_FALSE(card->Slot()) << card->ID();
    EXPECT_EQ(State()->Lifes->GetLifes(), 3);
    EXPECT_EQ(State()->LevelState, GameplayState::Ready);
}

// Three wrong drops lose the level: the revive window offers hearts; declining shows the lose window with its
// home button; retry plays the level again in a new scope without passing through the lobby.
TEST_F(RegularLoopTest, LosingOffersTheReviveDecliningShowsTheLoseWindowAndRetryRelaunches) {
    Launch(2);
    int completed = 0;
    auto sub = engine::MessageBus::Current().Subscribe<LevelCompletedSignal>([&](const LevelCompletedSignal&) { ++completed; });
    // One heart is lost per wrong drop, so the third one takes the count from 3 to 0.
    for (int i = 0; i < 3; ++i) DragWrong();
    auto* revive = Root().ReviveWindow();
    ASSERT_TRUE(StepUntil([&] { return revive->IsOpen(); }, 300));
    EXPECT_EQ(completed, 1) << "a loss is published too";
    EXPECT_EQ(revive->Get()->GetReviveType(), ReviveType::Lifes);
    // The level is not finished while the revive is on offer. It becomes Finished only after the
    // player has declined.
    EXPECT_EQ(State()->LevelState, GameplayState::Playing);

    // The call returns a task that the test does not wait for. The frames stepped below carry it
    // forward.
    General().OnReviveCancel(ReviveType::Lifes).Forget();
    auto* lose = Root().Lose();
    ASSERT_TRUE(StepUntil([&] { return lose->IsOpen(); }, 300));
    Step(90);
    EXPECT_EQ(State()->LevelState, GameplayState::Finished);
    EXPECT_TRUE(lose->Get()->_navButton->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(lose->Get()->title->GetText(), "Out of lives!");

    // Kept only to be compared with the new scope. Retry replaces the scope, so this pointer must
    // not be dereferenced afterwards.
    engine::di::LifetimeScope* before = Scope();
    General().OnRetryClicked();
    ASSERT_TRUE(StepUntil([&] { return Ready() && Scope() != before; }, 900));
    EXPECT_EQ(Loader().LobbyScene(), nullptr) << "a retry does not pass through the lobby";
    EXPECT_EQ(State()->Lifes->GetLifes(), 3);
}

// Both tests start from a lost level 2 with the revive window open and no hearts, and differ only
// in the coins the player owns.
class ReviveByCoinsTest : public RegularLoopTest {
protected:
    void LoseLevelTwo() {
        Launch(2);
        for (int i = 0; i < 3; ++i) DragWrong();
        ASSERT_TRUE(StepUntil([&] { return Root().ReviveWindow()->IsOpen(); }, 300));
    }
    CurrencyService& Coins() { return Global().Resolve<CurrencyService>(); }
};

TEST_F(ReviveByCoinsTest, ShortOfCoinsNothingIsSpentAndTheWindowStays) {
    LoseLevelTwo();
    const int cost = ReviveService::GetReviveCost();
    // With a cost of 0 there would be no such thing as being short of coins, and the balance set
    // below would be -1.
    ASSERT_GT(cost, 0);
    // One coin below the cost, the highest balance that must still be refused.
    Coins().SetHardCurrency(cost - 1, false);
    General().OnReviveAction(ReviveType::Lifes);
    Step(30);
    EXPECT_EQ(Coins().HardCurrency(), cost - 1);
    EXPECT_EQ(State()->Lifes->GetLifes(), 0);
    EXPECT_TRUE(Root().ReviveWindow()->IsOpen());
}

TEST_F(ReviveByCoinsTest, ARevivePaysAfterRevivingAndTheNextDropStartsThePlayAgain) {
    LoseLevelTwo();
    // Five coins above the cost, so a balance of exactly 5 afterwards shows that the cost was
    // taken once and in full.
    Coins().SetHardCurrency(ReviveService::GetReviveCost() + 5, false);
    General().OnReviveAction(ReviveType::Lifes);
    Step(60);
    EXPECT_EQ(Coins().HardCurrency(), 5);
    EXPECT_EQ(State()->Lifes->GetLifes(), State()->Lifes->GetReviveLifes());
    // A revive goes back to Ready and not to Playing, so the next drop starts the play as the
    // first drop of a level does. That drop is wrong as well, so it also costs one of the new
    // hearts.
    EXPECT_EQ(State()->LevelState, GameplayState::Ready);
    EXPECT_FALSE(Lvl().IsCompleted);
    DragWrong();
    EXPECT_EQ(State()->LevelState, GameplayState::Playing);
    EXPECT_EQ(State()->Lifes->GetLifes(), State()->Lifes->GetReviveLifes() - 1);
}

TEST_F(RegularLoopTest, AnAdvertisementNotReadyOpensTheInformationWindowAndChangesNothing) {
    // Set before the launch, so no advertisement is there to show by the time the button is
    // clicked.
    Behave("ads", {{"fill", "none"}});
    Launch(2);
    for (int i = 0; i < 3; ++i) DragWrong();
    ASSERT_TRUE(StepUntil([&] { return Root().ReviveWindow()->IsOpen(); }, 300));
    // Read before the click, because a refused advertisement must not count as a used revive.
    const int adRevives = ReviveService::AdReviveCount();
    General().OnReviveAdsClicked(ReviveType::Lifes);
    ASSERT_TRUE(StepUntil([&] { return Root().AdInfoWindow()->IsOpen(); }, 60));
    EXPECT_EQ(ReviveService::AdReviveCount(), adRevives);
    EXPECT_EQ(State()->Lifes->GetLifes(), 0);
}

TEST_F(RegularLoopTest, HomeRecordsTheModeAndReturnsToTheLobby) {
    Launch(2);
    // Cleared first, so the mode found below was recorded by this click.
    RuntimeData::HomePopupData().ComingFromLevelType.reset();
    General().OnHomeClicked();
    // The state is dropped within the click itself, before any frame has loaded the lobby.
    EXPECT_EQ(State(), nullptr);
    EXPECT_EQ(RuntimeData::HomePopupData().ComingFromLevelType, GameplayMode::Default);
    ASSERT_TRUE(StepUntil([&] { return Loader().LobbyScene() && !Loading().AnyActive(); }, 900));
    // The home popups start once the loading screen is gone, the session's offers first.
    EXPECT_TRUE(testsupport::StepUntilPastOffers([&] { Step(1); }, [] { return !RuntimeData::HomePopupData().ComingFromLevelType; },
                                                 600))
        << "the lobby's home popups used up the main level's return";
    EXPECT_EQ(Loader().GameScene(), nullptr);
}

// A level that cannot be made is logged, its request withdrawn and the player sent back to the lobby.
TEST_F(RegularLoopTest, ALevelThatCannotBeCreatedReturnsToTheLobby) {
    // These steps repeat Launch by hand, because Launch waits for the level to become Ready and
    // this one never does.
    ASSERT_TRUE(GetEngine().GetScenes().LoadScene(app::kBootScene));
    Progress().SetLevelNumber(2, false);
    ASSERT_TRUE(StepUntil([&] { return Loader().LobbyScene() && !Loading().AnyActive(); }, 900));
    ASSERT_TRUE(Global().Resolve<GameService>().LaunchGame());
    // No frame is stepped between the launch and this line, so the unknown key is in place before
    // the level is built.
    State()->LevelData.LevelKey = "level_unknown";
    engine::LogCapture log;
    ASSERT_TRUE(StepUntil([&] { return Loader().LobbyScene() && !Loading().AnyActive(); }, 900));
    EXPECT_TRUE(log.Contains("level_unknown"));
    EXPECT_EQ(State(), nullptr);
    EXPECT_EQ(Loader().GameScene(), nullptr);
}

// The sublevel change only looks random (the order the finished cards celebrate in): it leaves the draws that
// decide levels where they were.
TEST_F(RegularLoopTest, TheSublevelChangeDrawsNothingFromTheLevelStream) {
    Launch(5);
    ASSERT_GE(Lvl().SublevelCount(), 2);
    kinloom::Sublevel* first = Lvl().ActiveSublevel().Get();
    // Stops with one card left, so the sublevel change falls entirely inside the part that is
    // measured.
    while (Tray().DrawerPersons().size() > 1) {
        kinloom::Person& next = *Tray().DrawerPersons().front();
        Drag(next, *SlotOf(next.ID()));
    }
    // A copy of the generator at this point. If the change drew even one number, the live
    // generator would be ahead and the next values of the two would differ.
    engine::Random before = GetEngine().GetRandom();
    kinloom::Person& last = *Tray().DrawerPersons().front();
    Drag(last, *SlotOf(last.ID()));
    Step(150);
    // Without a change of sublevel the comparison below would hold without proving anything.
    ASSERT_NE(Lvl().ActiveSublevel().Get(), first) << "the change ran";
    EXPECT_EQ(GetEngine().GetRandom().NextUInt(), before.NextUInt());
}

// Leaving the scene while a result step waits ends that step with the scope: nothing resumes on its windows.
TEST_F(RegularLoopTest, AStepUnderWayEndsWithTheScene) {
    Launch(2);
    for (int i = 0; i < 3; ++i) DragWrong();
    ASSERT_TRUE(StepUntil([&] { return Root().ReviveWindow()->IsOpen(); }, 300));
    engine::Task<> decline = General().OnReviveCancel(ReviveType::Lifes);
    // Two frames are enough to start the decline but not to finish it, so it is still waiting when
    // the player goes home.
    Step(2);
    General().OnHomeClicked();
    engine::LogCapture log;
    ASSERT_TRUE(StepUntil([&] { return Loader().LobbyScene() && !Loading().AnyActive(); }, 900));
    // Gives a step that wrongly went on after the scene was gone some time to show up in the log.
    Step(60);
    EXPECT_EQ(Loader().GameScene(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Level 1 with its first sublevel teaching: the tutorial's arrow is handed the clue list's first row, already
// showing the first clue, when the level becomes ready.
TEST_F(RegularLoopTest, ATutorialSublevelsArrowPointsAtTheFirstClueRow) {
    TutorialArrow* arrow = nullptr;
    // Registered before the launch, because the arrow is created only when the level is built from
    // this asset. The builder keeps a reference to the local pointer, so it has to run while this
    // test is still going.
    engine::Assets::Current().Add<LevelAsset>("level_1", [&arrow] {
        auto asset = std::make_shared<LevelAsset>();
        asset->prefab.key = "level_1";
        asset->prefab.build = [&arrow](engine::SceneObject& root) {
            auto record = config::Resolve<config::Levels>("level_1");
            // A failed assertion in here leaves the builder only. The arrow then stays null, and
            // the check after the launch stops the test.
            ASSERT_TRUE(record);
            LevelBuildResult result = LevelBuilder::Instance()->BuildLevel(std::string_view{record->JsonData});
            ASSERT_TRUE(result.ok) << result.error;
            Level& level = *result.level;
            level.GetSceneObject().GetTransform().SetParent(&root.GetTransform(), false);
            Sublevel& plain = *level._sublevels.front();
            // The tutorial is added to the same object as the plain sublevel and takes over its
            // number, hints and drawer, so it teaches with the same cards and clues.
            auto& tutorial = plain.GetSceneObject().AddComponent<TutorialSublevel>();
            tutorial._sublevelNumber = plain._sublevelNumber;
            tutorial._hints = plain._hints;
            tutorial._personDrawer = plain._personDrawer;
            engine::SceneObject& arrowObject = engine::SceneObject::CreateUI("Arrow", &tutorial.GetSceneObject());
            arrow = &arrowObject.AddComponent<TutorialArrow>();
            // The cast gives a RectTransform because the object was created as a UI object. On
            // another object it would give null.
            arrow->_rectTransform = dynamic_cast<engine::RectTransform*>(&arrowObject.GetTransform());
            tutorial._tutorialArrow = arrow;
            // The plain sublevel has to be replaced in the list and, if it was the active one,
            // there too. Otherwise the level would go on playing it and the arrow would never be
            // used.
            level._sublevels.front() = &tutorial;
            if (level._activeSublevel.Get() == &plain) level._activeSublevel = &tutorial;
            tutorial.AssignSublevelFields();
        };
        return asset;
    });
    Launch(1);
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(dynamic_cast<TutorialSublevel*>(Lvl().ActiveSublevel().Get()));
    auto* list = GetEngine().GetWorld().FindFirstObjectOfType<IClueListView>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(arrow->_refText) << "the arrow has a row to point at";
    EXPECT_EQ(arrow->_refText.Get(), list->FirstClueText().Get());
    const auto first = Lvl().ActiveSublevel()->GetFirstUnachievedHint();
    ASSERT_TRUE(first);
    // No card has been placed yet, so the first unachieved hint is the first clue, and the row
    // must already show its text.
    EXPECT_EQ(arrow->_refText->GetText(), first->FormattedText());
}

}  // namespace
