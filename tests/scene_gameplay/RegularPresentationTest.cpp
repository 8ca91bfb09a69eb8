/*
 * Checks what the regular game shows and offers: zoom and pan limits, the kind of revive, the
 * power-up buttons, the double reward, a rendered picture and the coins promised and paid for a
 * story. The first group calls static rules of the gameplay handler with plain numbers and needs
 * no scene. The second group boots the game through the shared fixture, plays with drags and
 * compares the windows with the wallet and the saved records. Amounts are read just before the
 * step under test, so rewards paid earlier do not count.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "RegularLoopFixture.h"
#include "analytics/AnalyticService.h"
#include "app/CurrencyService.h"
#include "app/HomePopupData.h"
#include "app/PowerUpService.h"
#include "app/RuntimeData.h"
#include "app/signals/CurrencyChangedSignal.h"
#include "app/signals/SubLevelCompletedSignal.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "features/stories_skins_shop/StorySectionHandler.h"
#include "foundation/config/DataEditor.h"
#include "game/GameItem.h"
#include "game/GameItemExtension.h"
#include <nlohmann/json.hpp>
#include "foundation/persistence/PersonalDataManager.h"
#include "scene_gameplay/GameplayRewardHandler.h"
#include "scene_gameplay/PowerupButtonNew.h"
#include "scene_gameplay/RegularGameplayView.h"
#include "scene_gameplay/ReviveWindow.h"
#include "scene_gameplay/VictoryWindow.h"
#include "support/PngImage.h"
#include "support/OfferPopupRoad.h"

using namespace kinloom;

namespace {

using looptest::RegularLoopTest;

// The slider runs against the size in a straight line: size = 18 - 10 * slider, so the middle
// position gives 13.
TEST(RegularPresentationRules, TheZoomSliderMapsOntoEightToEighteenAndOnlyTheSliderIsClamped) {
    EXPECT_FLOAT_EQ(GameplayHandler::ZoomSize(1), 8);
    EXPECT_FLOAT_EQ(GameplayHandler::ZoomSize(0), 18);
    EXPECT_FLOAT_EQ(GameplayHandler::ZoomSize(0.5f), 13);
    struct Case {
        float size, slider;
    };
    // Sizes outside the range stop at the slider's ends. By the straight line, size 4 would give
    // 1.4 and size 30 would give -1.2, but the results are 1 and 0.
    for (Case c : {Case{8, 1}, {18, 0}, {13, 0.5f}, {4, 1}, {30, 0}}) EXPECT_FLOAT_EQ(GameplayHandler::ZoomSliderValue(c.size), c.slider) << c.size;
}

// A first stage that opens wider than 18 stretches the range to its size, so the slider can take the player
// back out there; a reach under 18 leaves the range as it is.
TEST(RegularPresentationRules, TheZoomRangeReachesAsFarOutAsTheFirstStageOpened) {
    struct Case {
        float reach, slider, size;
    };
    // With a reach of 23 the range is 8 to 23, so the middle is 23 - 7.5 = 15.5. With a reach of
    // 12 the upper end stays at 18 and the middle at 13, as without a reach. Each case is checked
    // in both directions, so the two functions must stay the inverse of each other.
    for (Case c : {Case{23, 0, 23}, {23, 1, 8}, {23, 0.5f, 15.5f}, {12, 0, 18}, {12, 0.5f, 13}}) {
        EXPECT_FLOAT_EQ(GameplayHandler::ZoomSize(c.slider, c.reach), c.size) << c.reach << " " << c.slider;
        EXPECT_FLOAT_EQ(GameplayHandler::ZoomSliderValue(c.size, c.reach), c.slider) << c.reach << " " << c.size;
    }
    EXPECT_FLOAT_EQ(GameplayHandler::ZoomSliderValue(30, 23), 0) << "past the reach the slider stays at its end";
}

// Size 13 is still refused and 13.5 is accepted, so the first stage has to be wider than the
// limit. A main level also needs the level's own permission, while the graph story and the daily
// challenge do without it. The classic story is refused even when it is wide and permitted.
TEST(RegularPresentationRules, WhoMayZoomAndPan) {
    struct Case {
        GameplayMode mode;
        bool levelAllows;
        float firstSize;
        bool can;
    };
    const Case cases[] = {
        {GameplayMode::StoryClassic, true, 20, false},  {GameplayMode::Default, false, 20, false},
        {GameplayMode::Default, true, 13, false},       {GameplayMode::Default, true, 13.5f, true},
        {GameplayMode::StoryGraph, false, 14, true},    {GameplayMode::DailyChallenge, false, 14, true},
        {GameplayMode::DailyChallenge, false, 12, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameplayHandler::CanZoomPanFor(c.mode, c.levelAllows, c.firstSize, GameplayHandler::kZoomPanSize), c.can)
            << static_cast<int>(c.mode) << " " << c.levelAllows << " " << c.firstSize;
}

TEST(RegularPresentationRules, SlotsOfTwentyByTwelveAroundTheOriginPanWithinSevenAndNineToThree) {
    // The second argument is half the size of the slot area. The limits come in by 3 at the left,
    // right and top, from 10 to 7 and from 6 to 3, and go out by 3 at the bottom, from -6 to -9.
    const auto limits = GameplayHandler::GetPanLimits({0, 0, 0}, {10, 6, 0});
    EXPECT_FLOAT_EQ(limits.minX, -7);
    EXPECT_FLOAT_EQ(limits.maxX, 7);
    EXPECT_FLOAT_EQ(limits.minY, -9);
    EXPECT_FLOAT_EQ(limits.maxY, 3);
}

// A heart or star counter at zero names the revive by its own kind. With no counter, or with
// hearts still left, the time must have run out.
TEST(RegularPresentationRules, WhatRanOutNamesTheRevive) {
    GameState hearts, stars, timed, livesLeft;
    hearts.Lifes.emplace(LevelStatsType::Lifes, 0, 3);
    stars.Lifes.emplace(LevelStatsType::Stars, 0, 3);
    // This state has no heart counter at all, so the rule has to check that one exists before
    // reading it.
    timed.Timer.emplace(60, 30, std::nullopt);
    livesLeft.Lifes.emplace(LevelStatsType::Lifes, 2, 3);
    livesLeft.Timer.emplace(60, 30, std::nullopt);
    EXPECT_EQ(GameplayHandler::GetReviveType(hearts), ReviveType::Lifes);
    EXPECT_EQ(GameplayHandler::GetReviveType(stars), ReviveType::Stars);
    EXPECT_EQ(GameplayHandler::GetReviveType(timed), ReviveType::Time);
    EXPECT_EQ(GameplayHandler::GetReviveType(livesLeft), ReviveType::Time);
}

class RegularLoopPlayTest : public RegularLoopTest {
protected:
    // Throws when no button has the type, so a caller never gets a reference to nothing and the
    // test fails at once.
    PowerupButtonNew& Button(PowerupType type) {
        for (auto& b : Root().RegularView().Get()->powerUpButtons)
            if (b->PowerupType() == type) return *b;
        throw std::runtime_error("no button");
    }
    // The first story, launched from the lobby of a player at level 12.
    void LaunchFirstStory() {
        // The fixture's Launch is no use here, because from the lobby it starts the main level and
        // not a story.
        ASSERT_TRUE(GetEngine().GetScenes().LoadScene(app::kBootScene));
        Progress().SetLevelNumber(12, false);
        ASSERT_TRUE(StepUntil([&] { return Loader().LobbyScene() && !Loading().AnyActive(); }, 900));
        ASSERT_TRUE(Global().Resolve<GameService>().LaunchStory("story_1"));
        ASSERT_TRUE(StepUntil([&] { return Ready(); }, 900));
    }
};

TEST_F(RegularLoopPlayTest, OnlyAPowerUpStockChangeRebuildsTheButtons) {
    Launch(2);
    PowerupButtonNew& solve = Button(PowerupType::Solve);
    auto& coins = Global().Resolve<CurrencyService>();
    const std::string shown = solve._powerupCurrencyText->GetText();
    // Writes 99 over the shown number as a marker. It stays as long as the button is left alone
    // and is replaced by the real number when the button is rebuilt.
    solve.SetPaymentView(99);
    auto& bus = engine::MessageBus::Current();
    bus.Publish(CurrencyChangedSignal(GameItemType::Coin, coins.HardCurrency()));
    EXPECT_EQ(solve._powerupCurrencyText->GetText(), "99") << "a coin change leaves the buttons";
    // The hint item is the stock behind the Solve button. Both signals carry the current amounts
    // and are published by hand, so the wallet does not change and only the signal can cause the
    // rebuild.
    bus.Publish(CurrencyChangedSignal(GameItemType::Hint, coins.GetPowerupCurrency(PowerupType::Solve)));
    EXPECT_EQ(solve._powerupCurrencyText->GetText(), shown);
}

TEST_F(RegularLoopPlayTest, TheDoubleRewardWithCoinDoublingOffGrantsOnlyTheOtherItemsAndReportsNoCoins) {
    Launch(1);
    RecordingClient recorder;
    Global().Resolve<AnalyticService>().AddClient(&recorder);
    SolveSublevel();
    ASSERT_TRUE(StepUntil([&] { return Root().Victory()->IsOpen(); }));
    DataEditor::Economy::General->LevelCanDoubleCoins = false;
    // The rewards are replaced after the win has been paid, so these items can reach the wallet
    // only through the doubling below.
    Lvl().SetRewards(std::vector<SimpleGameItem>{SimpleGameItem(GameItemType::Coin, 20), SimpleGameItem(GameItemType::Hint, 2)});
    Lvl()._eventCurrencyReward = 4;
    auto& wallet = Global().Resolve<CurrencyService>();
    const int coins = wallet.HardCurrency(), hints = wallet.GetPowerupCurrency(PowerupType::Solve), event = wallet.EventCurrency();
    General().DoDouble();
    EXPECT_EQ(wallet.HardCurrency(), coins);
    EXPECT_EQ(wallet.GetPowerupCurrency(PowerupType::Solve), hints + 2);
    // The level carries 4 event currency, and the doubling must not pay it again.
    EXPECT_EQ(wallet.EventCurrency(), event);
    const AnalyticEvent* used = recorder.Last("UseDoubleLevelReward");
    ASSERT_NE(used, nullptr);
    const engine::Json& item = used->params["itemReward"];
    // The default of -1 tells a missing key from a reported 0. The event has to state that no
    // coins were given.
    EXPECT_EQ(item.value(GameItem::KeyHardCurrency, -1), 0) << item.dump();
    EXPECT_EQ(item.value(GameItem::KeySolveCurrency, -1), 2) << item.dump();
}

TEST_F(RegularLoopPlayTest, PictureOfLevelOneInPlay) {
    auto& render = GetEngine().Module<engine::RenderSystem>();
    // Set before the launch, so the whole level is drawn into an image of 720 by 1280 and needs no
    // window.
    render.SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    Launch(1);
    Step(30);
    const std::string path = (std::filesystem::path(::testing::TempDir()) / "kinloom_level1_in_play.png").string();
    ASSERT_TRUE(render.SaveScreenshot(path));
    auto png = testsupport::PngImage::Load(path);
    EXPECT_EQ(png.Width(), 720);
    // No exact picture is compared. A blank or mostly empty frame would have too few colours to
    // pass.
    EXPECT_GT(png.ColourCount(4), 60u) << "the board, the tray, the header and the clues";
}

}  // namespace

namespace {

// A level of several sublevels: finishing one publishes the sublevel signal, and power-ups stay off until the
// change has played; the header's level view fills sublevel by sublevel.
TEST_F(RegularLoopPlayTest, ASublevelChangeKeepsPowerUpsOffUntilItsSequenceEnds) {
    Launch(5);
    ASSERT_GT(Lvl().SublevelCount(), 1);
    int changes = 0;
    auto sub = engine::MessageBus::Current().Subscribe<SubLevelCompletedSignal>([&](const SubLevelCompletedSignal&) { ++changes; });
    auto& powerUps = Global().Resolve<PowerUpService>();
    Sublevel* first = Lvl().ActiveSublevel().Get();
    bool offDuringChange = false;
    // Compares the address of the active sublevel, so the loop ends as soon as the next one takes
    // over.
    while (Lvl().ActiveSublevel().Get() == first) {
        Person& card = *Tray().DrawerPersons().front();
        Drag(card, *SlotOf(card.ID()), 10);
        // Looked at after each drop, and one sighting is enough. It counts only after the signal
        // has been published, so power-ups that were off for an earlier reason do not pass.
        offDuringChange |= changes == 1 && !powerUps.CanUsePowerUps;
    }
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(offDuringChange);
    ASSERT_TRUE(StepUntil([&] { return powerUps.CanUsePowerUps; }, 300));
    EXPECT_EQ(State()->LevelState, GameplayState::Playing);
}

// A story's first win with every star shows in the victory window exactly the coins it pays (its own
// reward, not the economy's story reward that the level in play carries for analytics), and the lobby's
// story list promises the same amount.
TEST_F(RegularLoopPlayTest, AStoryWinShowsTheCoinsItPays) {
    LaunchFirstStory();
    // An ASSERT inside a helper leaves only the helper. Without this check a failed launch would
    // run on into the dereference of a state that may be null.
    if (HasFatalFailure()) return;
    // A copy, so the story can still be read if the state goes away while the level is played to
    // its end.
    const StoryLevel story = *State()->StoryLevel;
    // With a reward of 0 the comparisons below would hold even if nothing was paid or shown.
    ASSERT_GT(story.GetStarHardCurrencyReward(3), 0);
    // The second argument is the number of stars already held. With none, the list promises the
    // full three-star amount.
    ASSERT_EQ(StorySectionHandler::PromisedReward(story, 0)->Count, story.GetStarHardCurrencyReward(3));
    CurrencyService& currency = Global().Resolve<CurrencyService>();
    const int before = currency.HardCurrency();
    while (State() && State()->LevelState != GameplayState::Finished) SolveSublevel();
    auto* victory = Root().Victory();
    ASSERT_TRUE(testsupport::StepUntilPastOffers([this] { Step(); }, [&] { return victory->IsOpen(); }, 300));
    // Taken from the wallet and not from the window, so the window's figure is checked against
    // what was really paid.
    const int paid = currency.HardCurrency() - before;
    EXPECT_EQ(paid, story.GetStarHardCurrencyReward(3));
    EXPECT_EQ(GameItemExtension::ToGameItem(victory->Get()->CurrentData().Rewards).HardCurrency(), paid);
    // Every star is won now: a replay pays nothing, so the list promises nothing.
    const int stars = PersonalDataManager::Instance().GetPersonalData<StoryPersonalData>().GetOrCreateData("story_1").StarCount;
    EXPECT_EQ(stars, 3);
    EXPECT_FALSE(StorySectionHandler::PromisedReward(story, stars).has_value());
}

}  // namespace

namespace {

// A story plays with stars: losing them offers the Stars revive, and every loss adds an attempt to the story's
// record; giving up records and saves the loss before the scene goes.
TEST_F(RegularLoopPlayTest, AStoryLossCountsAnAttemptAndGivingUpSavesIt) {
    LaunchFirstStory();
    if (HasFatalFailure()) return;
    ASSERT_EQ(State()->Mode, GameplayMode::StoryClassic);
    auto& records = PersonalDataManager::Instance().GetPersonalData<StoryPersonalData>();
    // Read after the launch, so only the loss and the giving up are counted.
    const int attempts = records.GetOrCreateData("story_1").AttemptCount;
    for (int i = 0; i < 3; ++i) DragWrong();
    ASSERT_TRUE(StepUntil([&] { return Root().ReviveWindow()->IsOpen(); }, 300));
    EXPECT_EQ(Root().ReviveWindow()->Get()->GetReviveType(), ReviveType::Stars);
    // The loss is recorded when the stars run out, while the player can still choose a revive.
    EXPECT_EQ(records.GetOrCreateData("story_1").AttemptCount, attempts + 1);

    General().OnGiveUp();
    // Giving up adds an attempt of its own, so one lost play that is given up raises the count by
    // two.
    EXPECT_EQ(records.GetOrCreateData("story_1").AttemptCount, attempts + 2);
    EXPECT_TRUE(PersonalDataManager::Instance().IsPersonalDataSaved<StoryPersonalData>()) << "saved before the scene leaves";
    // The state is gone as soon as the call returns, which is why the record had to be saved
    // before that.
    EXPECT_EQ(State(), nullptr);
    EXPECT_EQ(RuntimeData::HomePopupData().ComingFromLevelType, GameplayMode::StoryClassic);
}

}  // namespace
