/*
 * Plays classic and graph story levels inside the test process and checks that the views, the
 * stored story record, the wallet and the recorded analytics events agree after a win, a loss, a
 * revive or a quit. Most cases go through OpenStory and then WinStory, LoseStory or QuitLevel from
 * the fixture, and read the outcome from Record, Wallet and the recorder. The loops that need a
 * fresh core call Restart, empty the recorder and call StartCore in that order before a story
 * loads. Time moves by steps, so a wait has to come before a check on anything that animates or
 * loads.
 */
#include <gtest/gtest.h>

#include "app/HomePopupData.h"
#include "app/RuntimeData.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "engine/render/Canvas.h"
#include "features/stories_skins_shop/StoryGraphUnlockPopup.h"
#include "features/stories_skins_shop/StoryLevel.h"
#include "foundation/config/DataEditor.h"
#include "foundation/config/EconomySchema.h"
#include "game/EconomyDataService.h"
#include "game/progress/LevelAsset.h"
#include "gameplay/CameraXYPanner.h"
#include "gameplay/InfinityCursor.h"
#include "gameplay/LevelView.h"
#include "gameplay/LifeView.h"
#include "gameplay/PowerupManager.h"
#include "gameplay/ProgressTextBar.h"
#include "gameplay/ReviveService.h"
#include "gameplay/ZoomSliderView.h"
#include "gameplay/modes/StoryLoopFixture.h"
#include "level/build/RelationLine.h"
#include "level/model/ISublevelItemExtension.h"
#include "platform/RVAdManager.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/Format.h"
#include "engine/ui/Button.h"
#include "engine/render/WorldText.h"
#include "sdk/ads/AdMediation.h"
#include "support/OfferPopupRoad.h"

using namespace kinloom;
using storytest::StoryLoopTest;

namespace {

// Gives the parameters of the latest event with this name, or null when there is none. The pointer
// goes into the recorder's own entry rather than to a copy, and tests that dereference it directly
// rely on the event having been sent.
const engine::Json* Event(const RecordingClient& recorder, const std::string& name) {
    const auto* e = recorder.Last(name);
    return e ? &e->params : nullptr;
}

TEST_F(StoryLoopTest, AClassicStoryWonByDragsPaysItsStarsOnceAndGoesBackToTheStoriesTab) {
    OpenStory(kClassic);
    EXPECT_EQ(story->PlayMode(), GameplayMode::StoryClassic);
    EXPECT_EQ(Find<LevelView>()->_diffTitleText->GetText(), "The Summer Picnic");
    EXPECT_EQ(Find<LifeView>()->ShownLife(), 3);
    EXPECT_FALSE(Find<ProgressTextBar>()->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(Find<ZoomSliderView>()->IsVisible());
    ASSERT_NE(Event(recorder, "StoryStart"), nullptr);
    // The number is the attempts already on record plus one: 1 on a fresh record, and 3 in the
    // retry case below, where two are on record.
    EXPECT_EQ((*Event(recorder, "StoryStart"))["attemptNum"], 1);

    // Read before the win, because the reward is granted at the win itself and not when the button
    // is pressed.
    const int coins = Wallet().HardCurrency();
    WinStory();
    ASSERT_TRUE(Win().Data());
    EXPECT_EQ(Win().Data()->StarCount, 3);
    EXPECT_EQ(Win()._titleText->GetText(), "Story complete!") << "the view is the challenges' too";
    ASSERT_EQ(Win().Data()->Rewards.size(), 1u);
    EXPECT_EQ(Win().Data()->Rewards[0].Count, 100) << "the shipped story reward, all of it on a first three-star win";
    EXPECT_EQ(Wallet().HardCurrency(), coins + 100) << "granted at the win";
    EXPECT_EQ(Record(kClassic).AttemptCount, 1);
    EXPECT_EQ(Record(kClassic).StarCount, 3);
    // The last stage's step, then the completion, both of this attempt.
    ASSERT_GE(recorder.events.size(), 2u);
    // The completion need not be the very last event, so the latest one of that name is used when
    // something else follows it.
    const auto& complete = recorder.events.back().name == "StoryComplete" ? recorder.events.back() : *recorder.Last("StoryComplete");
    EXPECT_EQ(complete.params["itemReward"]["hard_currency"], 100);
    EXPECT_EQ(complete.params["attemptNum"], 1);
    // The latest step event carries the number of the final stage, so it equals the stage count.
    EXPECT_EQ((*Event(recorder, "StoryStep"))["sublevelNum"], Lvl().SublevelCount());

    // The buttons are taken once: three taps leave once.
    for (int i = 0; i < 3; ++i) Win()._actionButton->Press();
    EXPECT_EQ(Root().MainMenuDefNavName(), "nav_story");
    EXPECT_EQ(RuntimeData::HomePopupData().ComingFromLevelType, GameplayMode::StoryClassic);
    // Still one reward after three taps: leaving the win view must not pay again.
    EXPECT_EQ(Wallet().HardCurrency(), coins + 100);
    EXPECT_TRUE(StepUntil([] { return ActiveScene() == "MainMenuScene"; }, 60 * 10));
}

// The record and the events count differently here. The loss and the win after the revive each add
// one to the record, giving 2, while the events keep attemptNum 1 because the number is not raised
// by a revive.
TEST_F(StoryLoopTest, HeartsOutThenAReviveAndAWinCountTwoAttemptsAndGiveTheRevivedStars) {
    OpenStory(kClassic);
    LoseStory();
    EXPECT_EQ(Record(kClassic).AttemptCount, 1) << "the loss counts before the offer";
    const auto& fail = *Event(recorder, "StoryFail");
    EXPECT_EQ(fail["failReason"], "out_of_stars");
    EXPECT_EQ(fail["isQuit"], false);
    EXPECT_EQ(fail["attemptNum"], 1);

    // The wallet gets exactly the price, so a balance of 0 after the revive proves that the full
    // price was taken once.
    Wallet().SetHardCurrency(ReviveService::GetReviveCost(), true);
    Revive()._coinsButton->Press();
    Step(60);
    EXPECT_EQ(Lvl().LifeCount(), 3);
    EXPECT_EQ(Wallet().HardCurrency(), 0);
    EXPECT_EQ((*Event(recorder, "UseStoryRevive"))["attemptNum"], 1);
    WinStory();
    EXPECT_EQ(Win().Data()->StarCount, 3);
    EXPECT_EQ(Record(kClassic).AttemptCount, 2);
    EXPECT_EQ(Record(kClassic).StarCount, 3);
    EXPECT_EQ((*Event(recorder, "StoryComplete"))["attemptNum"], 1) << "the revive continues the same attempt";
}

// The loss adds one attempt and the retry adds another, so the record stands at 2 when the new
// level starts and its start event says 3.
TEST_F(StoryLoopTest, ALossAndARetryCountTwoAttemptsAndTheNextAttemptIsNumberedTwoHigher) {
    OpenStory(kClassic);
    LoseStory();
    Revive()._cancelButton->Press();
    // The fail buttons appear only some time after the decline, and offers may come in between, so
    // the wait steps past them before the taps.
    ASSERT_TRUE(testsupport::StepUntilPastOffers([this] { Step(); }, [&] { return Fail().ButtonsShown(); }, 60 * 10));
    EXPECT_EQ((*Event(recorder, "DeclineStoryRevive"))["attemptNum"], 1);
    // Kept for its address alone, to tell the new level from the lost one; it is not dereferenced
    // after the retry.
    Level* lost = &Lvl();
    for (int i = 0; i < 3; ++i) Fail()._actionButton->Press();
    // A new level by itself is not enough: the dragger is enabled once the player can act, and by
    // then the start event and the second attempt are in place.
    ASSERT_TRUE(StepUntil([&] { return story->CurrentLevel() && story->CurrentLevel() != lost && Find<PersonDragger>()->IsEnabled(); }, 60 * 10));
    EXPECT_EQ(Record(kClassic).AttemptCount, 2);
    EXPECT_EQ((*Event(recorder, "StoryStart"))["attemptNum"], 3);
    EXPECT_EQ(Count("StoryStart"), 2) << "one retry for three taps";
}

// The second QuitLevel call must change nothing, hence one attempt and one StoryFail for two
// calls.
TEST_F(StoryLoopTest, AQuitCountsOneAttemptAndReportsNoReason) {
    OpenStory(kClassic);
    story->QuitLevel();
    story->QuitLevel();
    EXPECT_EQ(Record(kClassic).AttemptCount, 1);
    EXPECT_EQ(Count("StoryFail"), 1);
    const auto& fail = *Event(recorder, "StoryFail");
    EXPECT_EQ(fail["isQuit"], true);
    EXPECT_EQ(fail["failReason"], "");
    EXPECT_EQ(Root().MainMenuDefNavName(), "nav_story");
    EXPECT_TRUE(StepUntil([] { return ActiveScene() == "MainMenuScene"; }, 60 * 10));
}

// The last heart's wrong drop ends the attempt only once the hearts have animated; the winning put made in
// between wins the level.
TEST_F(StoryLoopTest, AWinningPutDuringTheLastHeartsAnimationWins) {
    OpenStory(kClassic);
    // Solves the stages before the last one; with three stages it solves 1 and 2 and stops on 3.
    // The 150 steps let the next stage become active before the condition reads its number again.
    while (Lvl().ActiveSublevel()->SublevelNumber() < Lvl().SublevelCount()) {
        SolveSublevel();
        Step(150);
    }
    // Leaves one card in the tray, so that a single put decides the level. The loop ends because a
    // right drop takes the card out of the drawer.
    while (Tray().DrawerPersons().size() > 1) {
        Person& card = *Tray().DrawerPersons().front();
        Drag(card, *SlotOf(card.ID()));
    }
    // One heart left, with time for the view to settle, so the next loss brings the hearts to 0.
    Lvl().SetLife(1);
    Step(30);
    // The wrong drop's heart, then the last card put while the hearts animate.
    Lvl().AddLife(-1);
    // Two steps are enough for the loss to be under way and too few for its animation to end,
    // which is the gap this case is about.
    Step(2);
    Person& last = *Tray().DrawerPersons().front();
    // The put is made by a direct call, since a full drag would use up steps while the hearts
    // animate.
    story->FinalizePutPerson(last, *SlotOf(last.ID()));
    ASSERT_TRUE(testsupport::StepUntilPastOffers([this] { Step(); }, [&] { return Win().IsButtonShown(Win()._actionButton); }, 60 * 20));
    // No fail event and a single attempt show that the pending loss was dropped, not merely
    // followed by the win.
    EXPECT_EQ(Count("StoryFail"), 0);
    EXPECT_EQ(Record(kClassic).AttemptCount, 1);
}

// The coins of the story reward are paid again whether or not the switch is on. The switch decides
// only about the currency collected in the level: 5 more with it, 0 without.
TEST_F(StoryLoopTest, TheDoubleRewardPaysTheCoinDifferenceAgainAndReportsWhatItPaid) {
    for (bool doubling : {false, true}) {
        SCOPED_TRACE(doubling ? "coin doubling on" : "coin doubling off");
        Restart();
        recorder.events.clear();
        // Set between Restart and StartCore, so the ads part comes up with a video that fills,
        // takes no time and ends well.
        Behave("ads", engine::Json{{"fill", "always"}, {"duration_s", 0}, {"show", {{"script", {"ok"}}}}});
        StartCore();
        started = true;
        DataEditor::Economy::General->LevelCanDoubleCoins = doubling;
        // A first win, whatever the case before it recorded.
        PersonalDataManager::Instance().GetPersonalData<StoryPersonalData>().GetOrCreateData(kClassic) = StoryData(kClassic);
        OpenStory(kClassic);
        // A reward picked up in the level, in another currency than the story's own, so the two
        // can be told apart in the wallet.
        GameItem slotReward;
        slotReward.SetEventCurrency(5);
        Lvl().AddReward(slotReward);
        // Doubling is paid for by watching a video, so one has to be loaded before the win view
        // asks for it.
        ASSERT_TRUE(StepUntil([&] { return Root().RVAdManager()->IsReady(); }));
        WinStory();
        // Read after the win, so the first payment of 100 is already inside and the differences
        // below hold only what the doubling adds.
        const int coins = Wallet().HardCurrency(), events = Wallet().EventCurrency();
        story->OnStoryWinDouble();
        // The video has to close first; the steps after it give the reward time to reach the
        // wallet.
        StepUntil([] { return !sdk::ads::AdMediation::Current().IsShowing(); });
        Step(60);
        EXPECT_EQ(Wallet().HardCurrency() - coins, 100);
        EXPECT_EQ(Wallet().EventCurrency() - events, doubling ? 5 : 0);
        ASSERT_NE(Event(recorder, "UseDoubleStoryReward"), nullptr);
        EXPECT_EQ((*Event(recorder, "UseDoubleStoryReward"))["itemReward"]["hard_currency"], 100) << "the coins it granted";
    }
}

// A story whose level is missing, or is refused by the builder: logged, back to the stories tab, nothing
// recorded.
TEST_F(StoryLoopTest, AStoryWhoseLevelCannotBeBuiltGoesBackToTheStoriesTab) {
    // The first key is never registered as an asset. The second one is, but its build function
    // puts nothing into the scene object, so the asset loads and there is still no level in it.
    for (const char* key : {"no_such_level", "refused_level"}) {
        SCOPED_TRACE(key);
        Restart();
        recorder.events.clear();
        StartCore();
        engine::Assets::Current().Add<LevelAsset>("refused_level", [] {
            auto asset = std::make_shared<LevelAsset>();
            asset->prefab.key = "refused_level";
            asset->prefab.build = [](engine::SceneObject&) {};
            return asset;
        });
        StoryLevel lost;
        lost._storyId = "lost_story";
        lost._storyNumber = 1;
        lost._levelKey = key;
        Root().StoryManager()->SetLevels({lost}, {});
        // A bare menu scene is enough here, as the test reads just the active scene's name and the
        // tab to open.
        GetEngine().GetRegistry().AddScene("MainMenuScene", [](engine::Scene&) { engine::SceneObject::Create("Menu"); });
        Root().SetGameplayModeStory("lost_story");
        engine::SceneManager::Current().LoadScene(GameplayScene::kSceneName);
        EXPECT_TRUE(StepUntil([] { return ActiveScene() == "MainMenuScene"; }, 60 * 10));
        EXPECT_EQ(Root().MainMenuDefNavName(), "nav_story");
        // The attempt must not count and no start event may go out, because play never began.
        EXPECT_EQ(Record("lost_story").AttemptCount, 0);
        EXPECT_EQ(Count("StoryStart"), 0);
    }
}

TEST_F(StoryLoopTest, ThePowerUpBarShowsOnlyWithItsRemoteSwitch) {
    StartCore();
    started = true;
    // The switch is set before each opening, so the story's views read the new value as they are
    // set up; the second pass opens the story again on the same core.
    for (int on : {0, 1}) {
        DataEditor::Configs::ExperimentConfigs->PowerUpStoryEnabled = on;
        OpenStory(kClassic);
        EXPECT_EQ(Find<PowerupManager>()->_powerupParentGO->IsActiveSelf(), on == 1) << on;
    }
}

// Nothing opens it yet; wired, its action makes the first graph story the one to play and leaves for the
// stories tab.
TEST_F(StoryLoopTest, TheGraphUnlockPopupStaysHiddenAndItsActionChoosesTheFirstGraphStory) {
    OpenStory(kClassic);
    // The popup is active in the scene and hidden by its alpha alone, so it can be found and its
    // callback run without showing it.
    auto* popup = Find<StoryGraphUnlockPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->_canvasGroup->GetAlpha(), 0);
    popup->ActionCallback.Invoke();
    // The story opened above was the classic one, so both the story id and the mode have to change
    // here.
    EXPECT_EQ(Root().StoryManager()->PlayStoryId(), kGraph);
    EXPECT_EQ(Root().GameplayMode(), GameplayMode::StoryGraph);
    EXPECT_EQ(Root().MainMenuDefNavName(), "nav_story");
    EXPECT_TRUE(StepUntil([] { return ActiveScene() == "MainMenuScene"; }, 60 * 10));
}

// --- Graph stories ---------------------------------------------------------------------------------------------

TEST_F(StoryLoopTest, AGraphStoryCountsItsPlacedPersonsAndReLaysOnlyTheLinesOfTheFilledSlot) {
    OpenStory(kGraph);
    auto* graph = dynamic_cast<GameplayGraphManager*>(story);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(story->PlayMode(), GameplayMode::StoryGraph);
    EXPECT_FALSE(Find<LevelView>()->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(Find<ZoomSliderView>()->IsVisible());
    auto* bar = Find<ProgressTextBar>();
    const int initial = Lvl().InitEmptySlotCount();
    // The count divides the bar's fill further down, so it must not be zero.
    ASSERT_GT(initial, 0);
    EXPECT_EQ(bar->Text(), engine::Format("0 / {0}", initial));
    EXPECT_FLOAT_EQ(bar->Fill(), 0);
    EXPECT_TRUE(Find<InfinityCursor>()->IsShow) << "the finger invites a pan once the entrance ends";

    // Pan bounds: the slots' bounds, 3 inside left, right and top, 3 below the bottom.
    const engine::Bounds bounds = ISublevelItemExtension::GetBounds(Lvl().GetBoundLevelItems());
    auto* panner = Find<CameraXYPanner>();
    // With a centre of 0 and extents of 10 on both axes, x runs from -7 to 7 and y from -13 to 7.
    EXPECT_FLOAT_EQ(panner->MinLimit().x, bounds.center.x - bounds.extents.x + 3);
    EXPECT_FLOAT_EQ(panner->MaxLimit().x, bounds.center.x + bounds.extents.x - 3);
    EXPECT_FLOAT_EQ(panner->MinLimit().y, bounds.center.y - bounds.extents.y - 3);
    EXPECT_FLOAT_EQ(panner->MaxLimit().y, bounds.center.y + bounds.extents.y - 3);

    // Every label shows its translated text; each line is moved off to see which the put lays out again.
    std::vector<RelationLine*> lines;
    // The list may hold other kinds of line too; the cast keeps those that carry a label and know
    // their slots.
    for (const auto& line : Lvl().GetFamilyLineList())
        if (auto* r = dynamic_cast<RelationLine*>(line.Get())) lines.push_back(r);
    ASSERT_FALSE(lines.empty());
    // A marker position far from the board. A line still exactly there after the put was not laid
    // out again.
    const engine::Vec3 away{1000, 1000, 0};
    for (RelationLine* line : lines) line->GetTransform().SetPosition(away);

    Person& card = *Tray().DrawerPersons().front();
    PersonSlot& slot = *SlotOf(card.ID());
    Drag(card, slot);
    EXPECT_FALSE(Find<InfinityCursor>()->IsShow) << "a drag hides the finger";
    EXPECT_EQ(bar->Text(), engine::Format("1 / {0}", initial));
    EXPECT_FLOAT_EQ(bar->Fill(), 1.f / static_cast<float>(initial));
    int touching = 0;
    for (RelationLine* line : lines) {
        const bool moved = line->GetTransform().GetPosition() != away;
        // Checked both ways: a line of the filled slot must have moved, and a line that does not
        // have the slot must not.
        EXPECT_EQ(moved, line->HasSlot(slot)) << line->LabelValue();
        touching += line->HasSlot(slot);
        EXPECT_FALSE(line->_labelText->GetText().empty());
    }
    // Without this the loop would also pass if no line belonged to the slot.
    EXPECT_GT(touching, 0);
}

// The size falls evenly from 16 at value 0 to 8 at value 1, so 0.5 gives 16 - 0.5 * 8 = 12. A
// smaller orthographic size shows less of the board, that is, a closer view.
TEST_F(StoryLoopTest, TheZoomSliderSetsTheZoomBetweenItsLimits) {
    OpenStory(kGraph);
    for (auto [value, zoom] : {std::pair{0.5f, 12.f}, {0.f, 16.f}, {1.f, 8.f}}) {
        story->OnZoomSliderValueChanged(value);
        EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), zoom) << value;
    }
}

// Losing switches pan and zoom off, and the revive has to switch both on again, or the player
// would be left with a board that cannot be moved.
TEST_F(StoryLoopTest, AfterARevivePanAndZoomWorkAgainAndLeavingSaysGraph) {
    OpenStory(kGraph);
    auto* panner = Find<CameraXYPanner>();
    auto* zoom = Find<ZoomSliderView>();
    EXPECT_TRUE(panner->IsPanEnabled());
    LoseStory();
    EXPECT_FALSE(panner->IsPanEnabled());
    EXPECT_FALSE(zoom->IsSliderEnabled());
    Wallet().SetHardCurrency(ReviveService::GetReviveCost(), true);
    Revive()._coinsButton->Press();
    Step(60);
    EXPECT_TRUE(panner->IsPanEnabled());
    EXPECT_TRUE(zoom->IsSliderEnabled());
    // Compared with the start event instead of a fixed text, so both events must name the mode in
    // the same way.
    EXPECT_EQ((*Event(recorder, "UseStoryRevive"))["storyMode"], Event(recorder, "StoryStart")->at("storyMode"));

    story->QuitLevel();
    EXPECT_EQ(RuntimeData::HomePopupData().ComingFromLevelType, GameplayMode::StoryGraph);
    EXPECT_EQ(Root().MainMenuDefNavName(), "nav_story");
}

}  // namespace
