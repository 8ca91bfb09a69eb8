/*
 * Exercises the victory, lose, revive and hard level windows on their own, without playing a
 * level. The fixture starts the game, loads a small boot scene for its services, and builds each
 * window from its registry key. A test then sets economy switches or window data, starts the show
 * animation, steps the engine so the animation can run, and reads active flags and texts. The last
 * test renders the same windows to image files instead of reading their parts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/TestScenes.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/di/LifetimeScope.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/config/DataEditor.h"
#include "foundation/util/DateTimeExtension.h"
#include "game/GameFixture.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"
#include "gameplay/CountdownTimer.h"
#include "gameplay/ReviveService.h"
#include "scene_gameplay/HardLevelWindow.h"
#include "scene_gameplay/LoseWindow.h"
#include "scene_gameplay/ReviveWindow.h"
#include "scene_gameplay/VictoryWindow.h"
#include "support/PngImage.h"

using namespace kinloom;

namespace {

using ButtonState = ReviveWindow::ButtonState;

// Each window made from its key through a scope of the run (so the localiser is injected), under a canvas.
class ResultWindowsTest : public GameTest {
protected:
    // The test scenes have to be registered before one can be loaded by name. If the load fails,
    // the fatal assertion also makes GoogleTest skip the test body, so no test runs with a null
    // scope or canvas.
    void SetUp() override {
        StartShipped();
        apptest::RegisterTestScenes(GetEngine().GetRegistry());
        global = apptest::LoadTestScene("TestBoot");
        ASSERT_NE(global, nullptr);
        // Made as a child of the boot scene's scope, so windows built through it can be given the
        // services registered there.
        scope = std::make_unique<engine::di::LifetimeScope>("Windows", global);
        canvas = &engine::SceneObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    // T must be a component on the root of the prefab found under the key, since the result of
    // GetComponent is dereferenced unchecked. The root is switched off first, so a window found
    // active later was activated by its own show call.
    template <class T>
    T& Make(const char* key) {
        engine::SceneObject* root = scope->Instantiate(*GetEngine().GetRegistry().FindWindow(key), canvas, key);
        root->SetActive(false);
        return *root->GetComponent<T>();
    }
    // Hands out the loaded record itself, so a write is seen by code that reads the switch
    // afterwards. A test that depends on a switch therefore sets it before showing the window.
    static config::General& Economy() { return *DataEditor::Economy::General; }
    // Looks at the object's own flag and ignores its parents, so a part can count as shown inside
    // a hidden window. Null counts as not shown.
    static bool Shown(const engine::Component* c) { return c && c->GetSceneObject().IsActiveSelf(); }
    static bool Shown(const engine::SceneObject* o) { return o && o->IsActiveSelf(); }

    engine::di::LifetimeScope* global = nullptr;
    std::unique_ptr<engine::di::LifetimeScope> scope;
    engine::SceneObject* canvas = nullptr;
};

// The bar needs a reward or some event currency, while the button needs a reward that doubling
// would change.
TEST_F(ResultWindowsTest, TheVictoryWindowShowsARewardBarAndADoubleButtonOnlyWhenThereIsSomethingToDouble) {
    const SimpleGameItem coins(GameItemType::Coin, 20), hint(GameItemType::Hint, 1);
    struct Case {
        const char* what;
        std::vector<SimpleGameItem> rewards;
        int eventCurrency;
        GameplayMode mode;
        bool coinDoubling, dailyDoubling;
        bool bar, doubleButton;
    };
    // In default mode the coin switch only takes coins out of the doubling: 20 coins alone lose
    // the button, but 20 coins and a hint keep it for the hint. In the daily challenge the daily
    // switch decides, so with it off the same two rewards give no button even though coin doubling
    // is on.
    const Case cases[] = {
        {"nothing", {}, 0, GameplayMode::Default, true, true, false, false},
        {"event currency only", {}, 3, GameplayMode::Default, true, true, true, false},
        {"coins, doubling on", {coins}, 0, GameplayMode::Default, true, true, true, true},
        {"coins, doubling off", {coins}, 0, GameplayMode::Default, false, true, true, false},
        {"mixed, doubling off", {coins, hint}, 0, GameplayMode::Default, false, true, true, true},
        {"daily, its switch off", {coins, hint}, 0, GameplayMode::DailyChallenge, true, false, true, false},
        {"daily, its switch on", {coins}, 0, GameplayMode::DailyChallenge, true, true, true, true},
    };
    // One window serves all the cases, so each show must also undo the one before. The sixth case,
    // for instance, has to hide the button that the fifth one showed.
    auto& window = Make<VictoryWindow>(VictoryWindow::kKey);
    for (const Case& c : cases) {
        Economy().LevelCanDoubleCoins = c.coinDoubling;
        Economy().DailyChallengeCanDoubleRewards = c.dailyDoubling;
        WinResultData data;
        data.Rewards = c.rewards;
        data.EventCurrencyReward = c.eventCurrency;
        data.Mode = c.mode;
        // The result is not awaited; the steps that follow carry the animation forward.
        window.AnimateShow(data).Forget();
        Step(90);
        EXPECT_EQ(Shown(window._rewardBarRectTransform.Get()), c.bar) << c.what;
        EXPECT_EQ(Shown(window._doubleContentRectTransform.Get()), c.doubleButton) << c.what;
        // Reward rows follow the reward list alone: with 3 event currency and no rewards the bar
        // is up but the first row stays hidden.
        EXPECT_EQ(Shown(window.rewardViews[0].Get()), !c.rewards.empty()) << c.what;
        // No case has more than two rewards, so the third row must stay off.
        EXPECT_FALSE(Shown(window.rewardViews[2].Get())) << c.what;
    }
}

TEST_F(ResultWindowsTest, DoublingWithCoinDoublingOffKeepsTheCoinRows) {
    Economy().LevelCanDoubleCoins = false;
    auto& window = Make<VictoryWindow>(VictoryWindow::kKey);
    WinResultData data;
    data.Rewards = {SimpleGameItem(GameItemType::Coin, 20), SimpleGameItem(GameItemType::Hint, 1)};
    window.AnimateShow(data).Forget();
    Step(90);
    // Doubling acts on the rewards already on show, so it comes after the show animation has had
    // its steps.
    window.DoubleReward(false);
    Step(40);
    // Rows keep the order of the reward list: index 0 is the coins, which stay at 20, and index 1
    // the hint, which goes from 1 to 2.
    EXPECT_EQ(window.rewardViews[0]->amount->GetText(), "20");
    // Searching for the digit lets the row put other characters around the amount.
    EXPECT_NE(window.rewardViews[1]->amount->GetText().find('2'), std::string::npos) << window.rewardViews[1]->amount->GetText();
    // Once used, the button no longer takes presses, so the reward cannot be doubled twice from
    // it.
    EXPECT_FALSE(window._doubleButton->IsInteractable());
}

TEST_F(ResultWindowsTest, TheReviveButtonsFollowTheStateAndTheAdvertisementWaitEnds) {
    // Read from the service so that the last two cases sit exactly on either side of the price,
    // whatever it is.
    const int cost = ReviveService::GetReviveCost();
    struct Case {
        ButtonState state;
        int coins;
        bool coinsButton, ads, waiting;
    };
    // Coins equal to the cost count as affordable and leave the coin button alone. One coin less
    // adds the advertisement button, and the coin button stays visible. The plain coin states show
    // that button even with 0 coins.
    const Case cases[] = {
        {ButtonState::None, 0, false, false, false},
        {ButtonState::Coins, 0, true, false, false},
        {ButtonState::Ads, 0, false, true, false},
        {ButtonState::CoinsAndAds, 0, true, true, false},
        {ButtonState::CoinsAndTimeoutAds, 0, true, false, true},
        {ButtonState::CoinsIfCanAfford, cost, true, false, false},
        {ButtonState::CoinsIfCanAfford, cost - 1, true, true, false},
    };
    auto& window = Make<ReviveWindow>(ReviveWindow::kKey);
    for (const Case& c : cases) {
        window.SetButtonState(c.state);
        // The second argument is the epoch time at which the advertisement wait ends. The waiting
        // case passes 0 and still expects the inactive button after five steps; how an ended wait
        // is replaced is checked further down, with more steps.
        window.SetUp(c.coins, 0, ReviveType::Lifes, 0);
        window.AnimateShow();
        Step(5);
        const std::string what = std::to_string(static_cast<int>(c.state)) + " with " + std::to_string(c.coins);
        EXPECT_EQ(Shown(window._coinsButton.Get()), c.coinsButton) << what;
        EXPECT_EQ(Shown(window._adsButton.Get()), c.ads) << what;
        EXPECT_EQ(Shown(window.adInactiveButton.Get()), c.waiting) << what;
    }
    // The last case held one coin less than the cost, so this label shows the price and not the
    // player's balance.
    EXPECT_EQ(window._coinsButtonCost->GetText(), std::to_string(cost));

    // A wait still running shows its countdown; one that has run out gives the advertisement button back.
    const int64_t now = DateTimeExtension::ToEpoch(engine::DateTime::Now());
    window.SetButtonState(ButtonState::CoinsAndTimeoutAds);
    window.SetUp(0, now + 3600, ReviveType::Lifes, 0);
    window.AnimateShow();
    Step(70);
    EXPECT_EQ(window.GetButtonState(), ButtonState::CoinsAndTimeoutAds);
    EXPECT_FALSE(window.adTime->GetText().empty());
    // Only the wait's end changes here; the state is not set again. The open window must itself
    // move from the waiting state to the one with the advertisement button.
    window.SetUp(0, now, ReviveType::Lifes, 0);
    Step(70);
    EXPECT_EQ(window.GetButtonState(), ButtonState::CoinsAndAds);
    EXPECT_TRUE(Shown(window._adsButton.Get()));
    EXPECT_FALSE(Shown(window.adInactiveButton.Get()));
}

TEST_F(ResultWindowsTest, TitlesAndDescriptionsNameWhatRanOut) {
    auto& revive = Make<ReviveWindow>(ReviveWindow::kKey);
    auto& lose = Make<LoseWindow>(LoseWindow::kKey);
    Step(30);  // the translation table loads
    struct Case {
        ReviveType type;
        const char* title;
        const char* description;
    };
    // The 30 in the last description comes from the fourth argument of SetUp below. The other two
    // types get the same 30 but do not mention it.
    for (const Case& c : {Case{ReviveType::Lifes, "Out of lives!", "Get more lives and keep playing where you left off."},
                          Case{ReviveType::Stars, "Out of stars!", "Get your stars back and finish the story."},
                          Case{ReviveType::Time, "Out of time!", "Get 30 more seconds and keep playing."}}) {
        revive.SetUp(0, 0, c.type, 30);
        lose.SetUp(c.type);
        EXPECT_EQ(revive.title->GetText(), c.title);
        EXPECT_EQ(revive.description->GetText(), c.description);
        EXPECT_EQ(lose.title->GetText(), c.title);
        // Exactly one of the three pictures is on for each type, so a repeated SetUp must switch
        // off the previous one.
        EXPECT_EQ(Shown(revive.timeObj.Get()), c.type == ReviveType::Time);
        EXPECT_EQ(Shown(revive.lifesObj.Get()), c.type == ReviveType::Lifes);
        EXPECT_EQ(Shown(revive.starObj.Get()), c.type == ReviveType::Stars);
    }
    // Without a translation the default title shows.
    engine::SceneObject* bare = engine::Instantiate(*GetEngine().GetRegistry().FindWindow(LoseWindow::kKey), canvas);
    // This copy was made without the scope, so no localiser was injected and SetUp must cope with
    // that, leaving the title unchanged.
    bare->GetComponent<LoseWindow>()->SetUp(ReviveType::Time);
    EXPECT_EQ(bare->GetComponent<LoseWindow>()->title->GetText(), "out_of_x_title");
}

TEST_F(ResultWindowsTest, TheLoseWindowShowsItsHomeButtonOnlyWhenAsked) {
    auto& lose = Make<LoseWindow>(LoseWindow::kKey);
    // The button is asked for first and then refused on the same window, so the second pass proves
    // that it is hidden again.
    for (bool nav : {true, false}) {
        lose.AnimateShow(true, nav);
        Step(60);
        EXPECT_EQ(Shown(lose._navButton.Get()), nav);
        EXPECT_TRUE(Shown(lose._actionButton.Get()));
    }
}

// The durations returned by the show and hide calls are checked as well as the visible result,
// since they tell a caller how long each fade takes.
TEST_F(ResultWindowsTest, TheHardLevelWindowShowsTheTimeFadesInAndOutAndGoes) {
    auto& window = Make<HardLevelWindow>(HardLevelWindow::kKey);
    EXPECT_FLOAT_EQ(window.AnimateShow(95).Duration(), 0.4f);
    Step(30);
    EXPECT_TRUE(window.GetSceneObject().IsActiveSelf());
    // 95 seconds is one minute and 35 seconds.
    EXPECT_EQ(window.Timer()->_timeText->GetText(), "1:35");
    EXPECT_FLOAT_EQ(window.AnimateShow(40, 1.0f).Duration(), 1.0f);
    Step(70);
    EXPECT_EQ(window.Timer()->_timeText->GetText(), "0:40") << "a given duration keeps the given time";
    EXPECT_FLOAT_EQ(window.AnimateHide().Duration(), 0.3f);
    Step(30);
    EXPECT_FALSE(window.GetSceneObject().IsActiveSelf()) << "gone, which ends the level's wait";
}

// The four windows on the reference screen, saved off-screen: not blank, more than a backdrop.
TEST_F(ResultWindowsTest, PicturesOfTheFourWindows) {
    auto& render = GetEngine().Module<engine::RenderSystem>();
    render.SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    // Takes the loading cover away at once, so that it does not lie over the windows in the
    // pictures.
    global->Resolve<LoadingTransition>().ImmediateHide(LoadingType::GameTransition);
    Economy().LevelCanDoubleCoins = true;
    struct Shot {
        const char* key;
        // The windows have different show calls and data, so each entry brings its own steps and
        // finds its component on the root.
        std::function<void(engine::SceneObject&)> show;
    };
    const Shot shots[] = {
        {VictoryWindow::kKey,
         [](engine::SceneObject& o) {
             WinResultData data;
             data.Rewards = {SimpleGameItem(GameItemType::Coin, 20), SimpleGameItem(GameItemType::Hint, 1)};
             auto& w = *o.GetComponent<VictoryWindow>();
             w.AnimateShow(data).Forget();
         }},
        {LoseWindow::kKey, [](engine::SceneObject& o) {
             auto& w = *o.GetComponent<LoseWindow>();
             w.SetUp(ReviveType::Lifes);
             w.AnimateShow(true, true);
         }},
        {ReviveWindow::kKey, [](engine::SceneObject& o) {
             auto& w = *o.GetComponent<ReviveWindow>();
             w.SetButtonState(ButtonState::CoinsAndAds);
             w.SetUp(500, 0, ReviveType::Time, 30);
             w.AnimateShow();
         }},
        {HardLevelWindow::kKey, [](engine::SceneObject& o) { o.GetComponent<HardLevelWindow>()->AnimateShow(120); }},
    };
    for (const Shot& shot : shots) {
        engine::SceneObject* root = scope->Instantiate(*GetEngine().GetRegistry().FindWindow(shot.key), canvas, shot.key);
        shot.show(*root);
        Step(150);
        // The lose and victory windows bring in their buttons with a separate call, made after the
        // main animation has had its steps and given 90 more before the picture.
        if (auto* lose = root->GetComponent<LoseWindow>()) lose->AnimateShowButton();
        if (auto* victory = root->GetComponent<VictoryWindow>()) victory->AnimateShowButton();
        Step(90);
        const std::string path = (std::filesystem::path(::testing::TempDir()) / (std::string("kinloom_") + shot.key + ".png")).string();
        ASSERT_TRUE(render.SaveScreenshot(path)) << shot.key;
        auto png = testsupport::PngImage::Load(path);
        EXPECT_EQ(png.Width(), 720);
        EXPECT_GT(png.ColourCount(4), 30u) << shot.key;
        // Removed before the next window is built, so each picture holds a single window.
        engine::Destroy(*root);
        Step();
    }
}

}  // namespace
