/*
 * Drives the story section of a booted lobby: its lists, star bar, coin and advertisement unlocks,
 * launches and star rewards. Tests first arrange prices, wins or advertisement behaviour, then
 * open the section and press an entry's button. The outcome is read from the story and currency
 * services, the saved story file, the analytics client and the signals for missing coins and for
 * launched games. Opening the section is itself an action, because it rewards stars not yet
 * claimed. That is why wins are recorded, and where needed marked as claimed, before it opens.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "LobbyFixture.h"
#include "analytics/AnalyticService.h"
#include "app/CurrencyService.h"
#include "app/GameDataHolder.h"
#include "app/GameState.h"
#include "app/ProductService.h"
#include "app/StoryService.h"
#include "app/signals/LoadGameplaySignal.h"
#include "app/signals/OpenOutOfCoinsSignal.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/challenges/GenericRewardWindow.h"
#include "features/stories_skins_shop/StoryItemNew.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "features/stories_skins_shop/StorySectionHandler.h"
#include "features/stories_skins_shop/SkinWindow.h"
#include "features/stories_skins_shop/StoryWindow.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/ui/AdInfoWindow.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"
#include "platform/LiveOpsHelper.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/ads/AdMediation.h"
#include "engine/render/RenderSystem.h"
#include "support/FileText.h"
#include "support/ScreenShot.h"

using namespace kinloom;
using engine::ui::FindInView;

namespace {

class StorySectionTest : public lobbytest::LobbyTest {
protected:
    // Two signals are recorded: a refused payment and a launch. Launches are only noted as modes
    // here, which lets a test check that one was asked for without playing it.
    StorySectionTest() {
        subscriptions.push_back(bus().Subscribe<OpenOutOfCoinsSignal>([this](const OpenOutOfCoinsSignal& s) {
            outOfCoins.emplace_back(s.Missing, s.Placement);
        }));
        subscriptions.push_back(bus().Subscribe<LoadGameplaySignal>([this](const LoadGameplaySignal& s) { launched.push_back(s.Mode); }));
    }
    // The shipped configuration with the story prices changed, read by the boot.
    void Prices(int classic, int graph) {
        // Writes a changed copy into the test directory and leaves the shipped file alone. It must
        // run before Boot(), or the boot has already read the old prices. A price of 0 turns the
        // entry's button from coins to an advertisement.
        engine::Json doc = engine::Json::parse(testsupport::ReadFile(std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json"));
        engine::Json& general = doc["models"]["General"][0];
        general["StoryCoinCost"] = classic;
        general["GraphStoryCoinCost"] = graph;
        testsupport::WriteFile(dir.Path() / "game_config.json", doc.dump());
    }
    // Does not open the section, so a test can record wins or mark stars as claimed first.
    void Boot() {
        BootTo(3);
        Lobby()->Resolve<AnalyticService>().AddClient(&analytics);
    }
    void Open() {
        Ask(Type::Story);
        Step(2);
    }
    StorySectionHandler& Handler() { return Lobby()->Resolve<StorySectionHandler>(); }
    StoryWindow& Window() { return *Root().StoryWindow().Get(); }
    StoryService& Stories() { return Global().Resolve<StoryService>(); }
    CurrencyService& Wallet() { return Global().Resolve<CurrencyService>(); }
    StoryPersonalData& Record() { return PersonalDataManager::Instance().GetPersonalData<StoryPersonalData>(); }
    // Adds the difference to the current balance, so the result is exact whatever the boot left in
    // the wallet.
    void SetCoins(int coins) { Wallet().AddHardCurrency(coins - Wallet().HardCurrency(), true); }
    // Looks through both lists, at active slots only, since a hidden slot may exist without a
    // story. It throws for an unknown id, so the test fails there instead of using a null entry.
    StoryItemNew& Entry(const std::string& id) {
        for (const auto* slots : {&Window()._classicStoryItems, &Window()._graphStoryItems})
            for (const auto& s : *slots)
                if (s && s->GetSceneObject().IsActiveSelf() && s->StoryId() == id) return *s;
        throw std::runtime_error("no entry " + id);
    }
    static bool On(const engine::Component* c) { return c && c->GetSceneObject().IsActiveSelf(); }
    static bool On(const engine::SceneObject* o) { return o && o->IsActiveSelf(); }
    int Count(const std::string& name) {
        int n = 0;
        for (const auto& e : analytics.events) n += e.name == name;
        return n;
    }
    // Reads the file again on each call, so it tells what has been saved and not what the service
    // holds in memory. An id that is not in the file counts as locked.
    bool StoryFileUnlocks(const std::string& id) {
        const engine::Json doc = engine::Json::parse(testsupport::ReadFile(dir.Path() / "Story.dat"));
        for (const auto& s : doc["stories"])
            if (s["id"] == id) return s["is_unlocked"] == true;
        return false;
    }
    // Null while the window is closed, even if it was made before, so waiting for non-null means
    // waiting for it to be open.
    GenericRewardWindow* Reward() { return Root().GenericReward()->IsOpen() ? Root().GenericReward()->Get() : nullptr; }

    RecordingClient analytics;
    std::vector<std::pair<int, std::string>> outOfCoins;
    std::vector<GameplayMode> launched;
    // Comes after the lists its callbacks fill, so it is destroyed before them.
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(StorySectionTest, TheBarCountsStarsTowardsTwelveAndTheListsFillTheirSlots) {
    Boot();
    // 25 stars, all claimed already.
    const std::vector<std::string> ids{"story_1", "story_2", "story_3", "story_4", "story_5", "story_6", "story_graph_1", "story_graph_2"};
    // Eight stories with three stars give 24, and the single star below makes 25.
    for (const auto& id : ids) Record().RecordWin(id, 3);
    Record().RecordWin("story_graph_3", 1);
    // With every star claimed, opening must not bring up the reward window, which is checked
    // below.
    Stories().MarkStarsClaimed(25);
    Open();
    // The bar starts again after each twelve: 25 stars are two full rounds and one more, so it
    // shows 1 of 12.
    EXPECT_EQ(Window().starProgress->GetText(), "1/12");
    EXPECT_FLOAT_EQ(Window().starFill->GetFillAmount(), 1.f / 12);
    EXPECT_EQ(Reward(), nullptr);
    EXPECT_EQ(Entry("story_1")._titleText->GetText(), "The Summer Picnic");
    ASSERT_EQ(Window()._graphStoryItems.size(), 4u);
    EXPECT_EQ(Entry("story_graph_3").StoryId(), "story_graph_3");
    EXPECT_FALSE(Window()._graphStoryItems[3]->GetSceneObject().IsActiveSelf()) << "a slot beyond the stories is hidden";

    // More stories than slots: the first six are shown.
    std::vector<StoryLevel> many = Stories().GetLevels(StoryMode::Classic);
    // The extra stories are copies of real levels with a new id, so they have all the data a slot
    // needs. Eight stories then meet six slots.
    many.push_back(many[0]);
    many.back()._storyId = "story_7";
    many.push_back(many[1]);
    many.back()._storyId = "story_8";
    Window().SetClassicView(many, Handler().GetDatas(many));
    // The loop runs over the slots, not the stories; the two stories past the last slot are simply
    // not shown.
    for (size_t i = 0; i < Window()._classicStoryItems.size(); ++i) EXPECT_EQ(Window()._classicStoryItems[i]->StoryId(), many[i].StoryId());
}

// The list promises the coins a win with every star still adds over the stars already won, as the win pays
// them: a story won with every star promises nothing.
TEST_F(StorySectionTest, AnEntryPromisesTheCoinsAWinStillPays) {
    Boot();
    const std::vector<StoryLevel> levels = Stories().GetLevels(StoryMode::Classic);
    ASSERT_FALSE(levels.empty());
    const StoryLevel& story = levels[0];
    const int full = story.GetStarHardCurrencyReward(3);
    ASSERT_GT(full, 0);
    // Each star already won takes off a third, rounded down. With a full reward of 20 a third is
    // 6, so 0, 1, 2 and 3 stars leave 20, 14, 8 and 0; the remainder of the division stays with
    // the last star.
    const std::pair<int, int> cases[] = {{0, full}, {1, full - full / 3}, {2, full - 2 * (full / 3)}, {3, 0}};
    for (const auto& [stars, coins] : cases) {
        // Writes the star count straight into the record, so going from row to row needs no played
        // game.
        Record().GetOrCreateData(story.StoryId()).StarCount = stars;
        const std::optional<SimpleGameItem> reward = Handler().GetDatas(levels).at(0).Reward;
        // A missing reward and one of zero coins are taken as the same here: both promise nothing.
        EXPECT_EQ(reward ? reward->Count : 0, coins) << stars;
    }
}

// One row per state, stars, price and reward: what an entry shows.
TEST_F(StorySectionTest, AnEntryShowsWhatItsStateStarsPriceAndRewardAskFor) {
    Boot();
    Open();
    // One slot is set up again for each row, past the handler, so parts left on by an earlier row
    // would show up as failures.
    StoryItemNew& entry = *Window()._classicStoryItems[0];
    const SimpleGameItem coins30 = SimpleGameItem::Coins(30);
    struct Case {
        StoryState state;
        int price, stars;
        std::optional<SimpleGameItem> reward;
        bool coinsButton, adButton, coinsGO, adGO, regular, played, starsGO, rewardGO, middle;
        size_t lit;
    };
    // A price picks the coin button and a zero price the advertisement button, in any state, but
    // the price and advertisement marks show only while locked. A reward of zero coins or of no
    // type is hidden like a missing one. Stars show only after a win, and five stars light just
    // the three there are. The middle part shows when there are stars or a reward.
    const Case cases[] = {
        {StoryState::Locked, 30, 0, coins30, true, false, true, true, true, false, false, true, true, 0},
        {StoryState::Locked, 0, 0, std::nullopt, false, true, true, true, true, false, false, false, false, 0},
        {StoryState::Unlocked, 30, 0, SimpleGameItem::Coins(0), true, false, false, false, true, false, false, false, false, 0},
        {StoryState::Unlocked, 1, 0, SimpleGameItem(GameItemType::None, 5), true, false, false, false, true, false, false, false, false, 0},
        {StoryState::Win, 0, 2, std::nullopt, false, true, false, false, false, true, true, false, true, 2},
        {StoryState::Win, 30, 5, coins30, true, false, false, false, false, true, true, true, true, 3},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(static_cast<int>(c.state)) + " price " + std::to_string(c.price) + " stars " + std::to_string(c.stars);
        entry.SetUp({.State = c.state, .CoinPrice = c.price, .StarCount = c.stars, .Reward = c.reward, .Title = "T", .IconKey = "story_1"});
        EXPECT_EQ(On(entry._coinsActionButton.Get()), c.coinsButton) << what;
        EXPECT_EQ(On(entry._actionButton.Get()), c.adButton) << what;
        EXPECT_EQ(On(entry._coinsGO.Get()), c.coinsGO) << what;
        EXPECT_EQ(On(entry._actionAdGO.Get()), c.adGO) << what;
        EXPECT_EQ(On(entry.regularBg.Get()), c.regular) << what;
        EXPECT_EQ(On(entry.playedBg.Get()), c.played) << what;
        EXPECT_EQ(On(entry.starsGO.Get()), c.starsGO) << what;
        EXPECT_EQ(On(entry.rewardGO.Get()), c.rewardGO) << what;
        EXPECT_EQ(On(entry.middleGO.Get()), c.middle) << what;
        // The price text is set in every state, even where the price mark is hidden.
        EXPECT_EQ(entry._coinsValue->GetText(), std::to_string(c.price)) << what;
        size_t lit = 0;
        // A star counts as lit when its colour is plain white.
        for (const auto& star : entry._starImages) lit += star->GetColor() == engine::Color::White();
        EXPECT_EQ(lit, c.lit) << what;
        // The amount is compared only where the reward shows, and those rows all use the 30 coins.
        if (c.rewardGO) {
            EXPECT_EQ(entry._rewardItem->amount->GetText(), "30") << what;
        }
    }
}

// A language switch translates both sections' fixed texts and every entry's buttons.
TEST_F(StorySectionTest, ALanguageSwitchTranslatesTheSectionsAgain) {
    Boot();
    Open();
    // The section is already open, so its texts must change in place and not merely be right the
    // next time it is built.
    Global().Resolve<LocalizerService>().SetActiveLanguage(Language::French);
    Step(10);
    EXPECT_EQ(FindInView<engine::ui::Text>(Window().GetSceneObject(), "GraphTitle")->GetText(), "Graphes familiaux");
    EXPECT_EQ(Entry("story_1")._coinsActionButton->GetSceneObject().FindChild("Label")->GetComponent<engine::ui::Text>()->GetText(), "Jouer");
    // The skins section is not the one on screen, yet its title must follow the switch too.
    EXPECT_EQ(FindInView<engine::ui::Text>(Root().SkinWindow().Get()->GetSceneObject(), "Title")->GetText(), "Apparences");
}

TEST_F(StorySectionTest, ACoinStoryIsPaidUnlockedCountedAndLaunchedOnlyWithEnoughCoins) {
    // Classic stories cost 30 coins and graph stories ask for an advertisement, so both ways to
    // pay are met in one test. No advertisement can be loaded.
    Prices(30, 0);
    Behave("ads", {{"fill", "none"}});
    Boot();
    Open();
    SetCoins(10);
    Entry("story_graph_1")._actionButton->Press();
    Step(40);
    EXPECT_TRUE(Root().AdInfoWindow()->IsOpen()) << "no advertisement is ready";
    Entry("story_2")._coinsActionButton->Press();
    // The price is 30 and the wallet holds 10, so 20 are reported as missing. Nothing is charged,
    // unlocked or launched.
    EXPECT_EQ(outOfCoins, (std::vector<std::pair<int, std::string>>{{20, "story_purchase"}}));
    EXPECT_EQ(Wallet().HardCurrency(), 10);
    EXPECT_EQ(Stories().GetStoryLevelState("story_2"), StoryState::Locked);
    EXPECT_EQ(Stories().GetStoryLevelState("story_graph_1"), StoryState::Locked);
    EXPECT_TRUE(launched.empty());

    SetCoins(45);
    // Read before the purchase, because only the rise by one matters and not the total.
    const int bought = engine::Prefs::Current().GetInt("stories_bought", 0);
    Entry("story_2")._coinsActionButton->Press();
    // 45 coins less the price of 30.
    EXPECT_EQ(Wallet().HardCurrency(), 15);
    EXPECT_TRUE(StoryFileUnlocks("story_2"));
    EXPECT_EQ(engine::Prefs::Current().GetInt("stories_bought", 0), bought + 1);
    EXPECT_EQ(Count("StoryUnlock"), 1);
    EXPECT_EQ(launched, std::vector<GameplayMode>{GameplayMode::StoryClassic});
    EXPECT_EQ(Global().Resolve<GameDataHolder>().State->StoryLevel->StoryId(), "story_2");
}

// The payment unlocks the story before the launch, so a launch that fails leaves it open, not paid for nothing.
TEST_F(StorySectionTest, AFailedLaunchLeavesThePaidStoryUnlockedAndTheSectionUsable) {
    Prices(30, 0);
    Boot();
    Open();
    SetCoins(40);
    Global().Resolve<GameDataHolder>().State = std::make_shared<GameState>();  // a game is running
    engine::LogCapture log;
    Entry("story_3")._coinsActionButton->Press();
    EXPECT_TRUE(log.Contains("Failed to Launch "));
    // 40 less 30: the payment stands although the launch failed, and the unlock is saved with it.
    EXPECT_EQ(Wallet().HardCurrency(), 10);
    EXPECT_TRUE(StoryFileUnlocks("story_3"));
    EXPECT_EQ(Count("StoryUnlock"), 1);
    EXPECT_FALSE(On(Entry("story_3")._coinsGO.Get())) << "the section shows it unlocked";

    log.Clear();
    // An id without a story is logged and costs nothing; the balance stays at 10.
    Handler().InitiateStoryLevel("story_nowhere");
    EXPECT_TRUE(log.Contains("story_nowhere"));
    EXPECT_EQ(Wallet().HardCurrency(), 10);
}

TEST_F(StorySectionTest, AnAdvertisementUnlocksAStoryOnlyWhenItPaysOut) {
    Prices(0, 0);
    // One outcome per show: the first watch is closed early, the next two pay out.
    Behave("ads", {{"fill", "always"}, {"duration_s", 0}, {"show", {{"script", {"closed_early", "ok", "ok"}}}}});
    Boot();
    std::vector<std::string> placements;
    // Both callback and handle are local to this test. The handle is declared after the list, so
    // it goes first when the test ends.
    engine::Subscription shown = sdk::ads::AdMediation::Current().Rewarded.OnDisplayed.Subscribe(
        [&](const std::string&, const sdk::ads::AdInfo& info) { placements.push_back(info.Placement); });
    Open();
    ASSERT_TRUE(StepUntil([] { return sdk::ads::AdLayer::Current().IsRewardedReady(); }));
    // Returns once nothing is playing and another advertisement is ready, so the following press
    // does not fall back to the information window.
    const auto watch = [&](const std::string& id) {
        Entry(id)._actionButton->Press();
        return StepUntil([] { return !sdk::ads::AdMediation::Current().IsShowing() && sdk::ads::AdLayer::Current().IsRewardedReady(); });
    };
    ASSERT_TRUE(watch("story_graph_2"));
    EXPECT_EQ(Stories().GetStoryLevelState("story_graph_2"), StoryState::Locked) << "closed early";
    EXPECT_TRUE(launched.empty());
    ASSERT_TRUE(watch("story_graph_2"));
    EXPECT_EQ(Stories().GetStoryLevelState("story_graph_2"), StoryState::Unlocked);
    EXPECT_EQ(launched, std::vector<GameplayMode>{GameplayMode::StoryGraph});
    // The launch before left a game state behind. As in the failed-launch test, a state that is
    // still set makes the next launch fail, so it is cleared first.
    Global().Resolve<GameDataHolder>().State.reset();
    ASSERT_TRUE(watch("story_4"));
    // The placement follows the story's mode and is noted for every show, also the one closed
    // early. So there are three placements but only two unlocks.
    EXPECT_EQ(placements, (std::vector<std::string>{"unlock_story_graph", "unlock_story_graph", "unlock_story"}));
    EXPECT_EQ(Count("StoryUnlock"), 2);
}

// The advertisement service outlives the lobby: a reward that arrives once the lobby is gone unlocks and launches
// nothing.
TEST_F(StorySectionTest, AnAdvertisementPayingOutAfterTheLobbyEndedUnlocksNothing) {
    Prices(0, 0);
    // The video has to outlast the unloading of the lobby, hence three seconds instead of the zero
    // used above.
    Behave("ads", {{"fill", "always"}, {"duration_s", 3}});
    Boot();
    Open();
    ASSERT_TRUE(StepUntil([] { return sdk::ads::AdLayer::Current().IsRewardedReady(); }));
    Entry("story_graph_2")._actionButton->Press();
    ASSERT_TRUE(StepUntil([] { return sdk::ads::AdMediation::Current().IsShowing(); }));
    engine::LogCapture log;
    // The task is kept in a variable so that the wait below can ask it whether it is done.
    engine::Task<> leaving = Global().Resolve<SceneLoader>().UnloadLobby();
    ASSERT_TRUE(StepUntil([&] { return leaving.IsDone() && !Lobby(); }, 60));
    ASSERT_TRUE(sdk::ads::AdMediation::Current().IsShowing()) << "the lobby is gone before the reward";
    ASSERT_TRUE(StepUntil([] { return !sdk::ads::AdMediation::Current().IsShowing(); }, 600));
    Step(5);
    // The story service is global and still answers here, unlike the section's handler, which went
    // with the lobby.
    EXPECT_EQ(Stories().GetStoryLevelState("story_graph_2"), StoryState::Locked);
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(Count("StoryUnlock"), 0);
    EXPECT_TRUE(log.Contains("The lobby ended before the advertisement paid out")) << "the reward did arrive";
}

TEST_F(StorySectionTest, UnlockedStoriesReportTheirCountsByModeInTheOrderTheModesAppear) {
    Boot();
    Open();
    for (const char* id : {"story_1", "story_graph_1", "story_2"}) Stories().SetStoryIsUnlocked(id, true, false, false);
    // The callback is invoked by hand with the graph story in front, so the report must put graph
    // before classic.
    Stories().UnlockedCallback.Invoke({"story_graph_1", "story_1", "story_2"});
    const auto* progress = analytics.Last("StoryUnlockProgress");
    ASSERT_NE(progress, nullptr);
    // Taken from the service rather than written as numbers, so stories that were already unlocked
    // are counted as well.
    const int classic = Stories().GetUnlockedStoryCount(StoryMode::Classic), graph = Stories().GetUnlockedStoryCount(StoryMode::Graph);
    // The first row is the total over both modes, then one row per mode in order of appearance.
    // With two classic stories and one graph story the counts read 3, 1, 2.
    EXPECT_EQ(progress->params["modeUnlockCountList"],
              (engine::Json{{{"storyMode", 0}, {"count", classic + graph}}, {{"storyMode", 20}, {"count", graph}}, {{"storyMode", 10}, {"count", classic}}}));
    // An optional holding false differs from an empty one: the fact must be known, and known to be
    // false.
    EXPECT_EQ(Global().Resolve<LiveOpsHelper>().ProfileFacts().IsAllStoriesUnlocked(), std::optional<bool>(false));
    EXPECT_FALSE(On(Entry("story_1")._coinsGO.Get())) << "the window is refreshed";

    // The unlock-all flag refreshes the window as well.
    Stories().SetStoryIsUnlocked("story_5", true, false, false);
    Global().Resolve<ProductService>().IsUnlockStoriesChangedCallback.Invoke(true);
    EXPECT_FALSE(On(Entry("story_5")._coinsGO.Get()));
}

TEST_F(StorySectionTest, ANewStarIsRewardedOnceEvenWhenTheSectionIsAskedForTwiceMeanwhile) {
    Boot();
    // Recorded before the section opens, since opening is what finds the unclaimed star.
    Record().RecordWin("story_1", 1);
    const int before = Wallet().HardCurrency();
    Ask(Type::Story);
    Ask(Type::Story);  // a second tap while the window is made
    ASSERT_TRUE(StepUntil([&] { return Reward() != nullptr; }, 60));
    GenericRewardWindow& window = *Reward();
    ASSERT_EQ(window.Rewards(), std::vector<SimpleGameItem>{SimpleGameItem::Coins(5)});
    EXPECT_TRUE(window.rewardItems[0]->GetSceneObject().IsActiveSelf());
    // One reward fills one place; the window's other place must be hidden.
    EXPECT_FALSE(window.rewardItems[1]->GetSceneObject().IsActiveSelf());
    // The coins arrive some time after the window opens, so the test waits for the balance to move
    // before comparing it.
    ASSERT_TRUE(StepUntil([&] { return Wallet().HardCurrency() != before; }, 120));
    EXPECT_EQ(Wallet().HardCurrency(), before + 5);
    ASSERT_EQ(Count("ClaimChallengeStarReward"), 1);
    EXPECT_EQ(analytics.Last("ClaimChallengeStarReward")->params["milestoneId"], "star-1");
    EXPECT_FALSE(Stories().IsStarClaimable());
    window.continueButton->Press();
    Step(60);
    // Opens the section once more after the reward was closed and gives a second window time to
    // come. Balance and event count must stay as they were.
    Ask(Type::Story);
    Step(60);
    EXPECT_EQ(Wallet().HardCurrency(), before + 5);
    EXPECT_EQ(Count("ClaimChallengeStarReward"), 1);
}

TEST_F(StorySectionTest, AStarRewardWithoutItsWindowGrantsNothing) {
    // Registers the window's key with a builder that adds nothing, so no reward window can be made
    // from it. This has to happen before the boot.
    GetEngine().GetRegistry().AddWindow({.key = GenericRewardWindow::Key, .build = [](engine::SceneObject&) {}});
    Boot();
    Record().RecordWin("story_1", 2);
    const int before = Wallet().HardCurrency();
    engine::LogCapture log;
    Open();
    Step(30);
    EXPECT_TRUE(log.Contains("Failed To Instantiate Window - GenericRewardWindow"));
    EXPECT_EQ(Wallet().HardCurrency(), before);
    // The star stays claimable, so the reward is not lost: claiming must come after the window
    // exists, never before.
    EXPECT_TRUE(Stories().IsStarClaimable());
    EXPECT_EQ(Count("ClaimChallengeStarReward"), 0);
}

}  // namespace

namespace {

// The story section with both lists and the star bar, and the reward window over it, off-screen.
TEST_F(StorySectionTest, TheSectionAndTheRewardWindowOffScreen) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    Boot();
    Record().RecordWin("story_1", 3);
    Record().RecordWin("story_graph_1", 2);
    Stories().SetStoryIsUnlocked("story_2", true, true, false);
    // Three and two stars make five, all marked as claimed, so the first picture shows the section
    // without the reward window.
    Stories().MarkStarsClaimed(5);
    Open();
    Step(20);
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_stories.png");
    // One new unclaimed star; opening again now brings up the reward window for the second
    // picture.
    Record().RecordWin("story_3", 1);
    Open();
    ASSERT_TRUE(StepUntil([&] { return Reward() != nullptr; }, 60));
    // Gives the reward window time to settle before the shot.
    Step(90);
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_generic_reward.png");
}

}  // namespace
