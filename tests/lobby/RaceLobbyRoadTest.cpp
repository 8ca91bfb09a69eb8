/*
 * Plays one race from its offer to its skipped cooldown through four starts of the game, which
 * share a data folder and a clock. Each block builds a run, waits for the lobby, acts or just
 * looks, and quits, so the next block has to find the race in the saved data. The helpers look
 * services and windows up again at each call, because the scenes and the whole game are replaced
 * along the way. The blocks depend on their order: each begins in the race state that the one
 * before it left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/CurrencyService.h"
#include "app/GlobalLifetimeScope.h"
#include "app/LoadingTransition.h"
#include "app/RaceService.h"
#include "app/SceneLoader.h"
#include "engine/DateTime.h"
#include "engine/MessageBus.h"
#include "engine/Prefs.h"
#include "engine/di/LifetimeScope.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/race/RaceCooldownWindow.h"
#include "features/race/RaceData.h"
#include "features/race/RaceHomeButtonNew.h"
#include "features/race/RaceOfferWindow.h"
#include "features/race/RacePlayerBall.h"
#include "features/race/RaceProgressLineNew.h"
#include "features/race/RaceProgressWindow.h"
#include "features/race/RaceResultWindow.h"
#include "lobby/MenuButton.h"
#include "lobby/PlayButton.h"
#include "lobby/PlayWindow.h"
#include "lobby/UIRoot.h"
#include "scene_gameplay/VictoryWindow.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/core/SdkSettings.h"
#include "support/FileText.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/TempDir.h"
#include "support/WindowGame.h"

using namespace kinloom;

namespace {

constexpr uint64_t kSeed = 20261229;
constexpr const char* kSize = "720x1280";
constexpr int64_t kNow = 1798365600;

// Valid while a run is alive. The helpers below go through it, so none of them may be called
// between two blocks.
GlobalLifetimeScope& Global() { return *GlobalLifetimeScope::Current(); }
SceneLoader& Loader() { return Global().Resolve<SceneLoader>(); }
// The scene alone is not enough: a loading transition may still be active over it, so both are
// checked before the test taps anything.
bool LobbyReady() { return Loader().LobbyScene() && !Global().Resolve<LoadingTransition>().AnyActive(); }
UIRoot* Root() { return engine::di::LifetimeScope::Of(Loader().LobbyScene())->TryResolve<UIRoot>(); }
// Null while the game scene has no scope; the test calls it after StepUntilPlayable.
UIRoot* GameRoot() {
    auto* scope = engine::di::LifetimeScope::Of(Loader().GameScene());
    return scope ? scope->TryResolve<UIRoot>() : nullptr;
}
RaceData& Race() { return Global().Resolve<RaceService>().GetCurrentRace(); }
int Coins() { return Global().Resolve<CurrencyService>().HardCurrency(); }
RaceHomeButtonNew& Button() { return *Root()->PlayWindow().Get()->raceButton; }
std::string ButtonText() { return Button().statusText->GetText(); }
// The player's line of the race view.
RaceProgressLineNew* PlayerLine() {
    // The player's line is told by its active balloon and not by its index, since the player can
    // stand at different places of the join order. The result is null when no active line has one.
    for (const auto& line : Root()->RaceProgress()->Get()->progressLines)
        if (line && line->GetSceneObject().IsActiveSelf() && line->PlayerBall()->youBalloon->IsActiveSelf()) return line.Get();
    return nullptr;
}

// A returning player at level 12 with the shipped 200 coins, headless and by taps, on a clock of the test's: the
// race offer on arrival, the join for 50 coins, the matchmaking and standings; a main level won by drags
// raises the player's line; 5 hours on the race view closes and the button says FINISHED; back on Play the
// result pays once; the cooldown counts on the button; the skip after an advertisement makes it READY; each
// state is there again after a restart.
TEST(RaceLobbyRoadTest, AReturningPlayerJoinsARaceFinishesItAndSkipsTheCooldown) {
    testsupport::TempDir dir;
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    testsupport::WritePrefs(data, engine::Json{{"PrefKey_LevelLinear", 12}}.dump());
    // Declared outside the blocks so that game time carries over a restart. It stands at kNow
    // until the Advance below, so no race time has passed when the second run starts.
    engine::ManualClock clock{engine::DateTime::FromUnixSeconds(kNow)};
    int paid = 0;
    // Carries the balance over the restart, to be compared in the third run.
    int wallet = 0;
    {
        menutest::OldRoadRun run(data, "", kSize, kSeed, &clock);
        ASSERT_TRUE(run.StepUntil(LobbyReady, 60 * 30));
        ASSERT_TRUE(testsupport::StepUntilPastOffers(run, [] { return Root()->RaceOffer()->IsOpen(); }, 400)) << "the race offered on arrival";
        run.Step(60);
        EXPECT_EQ(ButtonText(), "READY");
        // Read before the tap, so the price is checked as a difference and not against a fixed
        // balance.
        const int coins = Coins();
        RaceOfferWindow& offer = *Root()->RaceOffer()->Get();
        ASSERT_TRUE(run.TapWhenShown(offer.coinJoinButton));
        EXPECT_EQ(Coins(), coins - 50) << "the shipped price";
        ASSERT_TRUE(run.StepUntil([] { return Root()->RaceProgress()->IsOpen(); }, 120)) << "the matchmaking after the offer";
        EXPECT_FALSE(Root()->RaceOffer()->IsOpen());
        // Seven seconds at 60 frames a second, for the matchmaking to run out before the close
        // button is tapped.
        run.Step(60 * 7);
        RaceProgressWindow& progress = *Root()->RaceProgress()->Get();
        ASSERT_TRUE(run.TapWhenShown(progress.closeButton));
        run.Step(60);
        EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::InProgress);
        run.Quit();
    }
    {
        menutest::OldRoadRun run(data, "", kSize, kSeed, &clock);
        ASSERT_TRUE(run.StepUntil(LobbyReady, 60 * 30));
        ASSERT_TRUE(testsupport::CloseArrivalOffers(run));
        EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::InProgress) << "kept by the restart";
        // Level 12 won by drags.
        ASSERT_TRUE(run.TapWhenShown(Root()->PlayWindow().Get()->playButton->button));
        ASSERT_TRUE(run.StepUntilPlayable());
        auto* victory = GameRoot()->Victory();
        // At most 200 moves, so a level that is not won ends in the failed assertion below and not
        // in an endless loop. When a move could not be played, 30 frames pass before the next one
        // is asked for.
        for (int moves = 0; moves < 200 && !victory->IsOpen(); ++moves)
            if (!run.Play(run.NextMove(true), 60)) run.Step(30);
        // An open window may still be animating in, so its button must be shown as well before its
        // position is taken for the tap.
        ASSERT_TRUE(run.StepUntil([&] { return victory->IsOpen() && menutest::OldRoadRun::IsShown(victory->Get()->_actionButton); }, 60 * 20));
        run.Tap(run.ScreenOf(victory->Get()->_actionButton));
        ASSERT_TRUE(run.StepUntil(LobbyReady, 60 * 30));
        ASSERT_TRUE(testsupport::CloseArrivalOffers(run));
        EXPECT_EQ(Race()._playerLastCompleteLevel, 12);
        ASSERT_TRUE(run.TapWhenShown(Button().button));
        ASSERT_TRUE(run.StepUntil([] { return Root()->RaceProgress()->IsOpen(); }, 120));
        run.Step(90);
        // Asserted first because the next check dereferences the line.
        ASSERT_NE(PlayerLine(), nullptr);
        EXPECT_EQ(PlayerLine()->progressText->GetText(), "Level 12") << "one level up";

        // Past the race time: the view closes itself and the button says FINISHED.
        clock.Advance(engine::TimeSpan::FromHours(5) + engine::TimeSpan::FromSeconds(60));
        // The race was joined at kNow, so the clock now stands 18060 s after its start, 60 s past
        // a race of five hours.
        ASSERT_TRUE(run.StepUntil([] { return !Root()->RaceProgress()->IsOpen(); }, 120));
        run.Step(60);
        EXPECT_EQ(ButtonText(), "FINISHED");

        // Back on Play, the result: its reward once.
        const int coins = Coins();
        // Rank and reward are read before the result opens, because the opening pays. A rank
        // without a reward counts as 0, so the sums below hold for a lost race as well.
        const int rank = Race().GetPlayerRank();
        paid = Race().GetRankReward(rank) ? Race().GetRankReward(rank)->HardCurrency() : 0;
        // The result is due on arrival at Play, so the section is left and entered again, with 30
        // frames between the two switches.
        engine::MessageBus::Current().PublishAsync(MenuButton::ToggleSection(SectionWindow::SectionType::Story));
        run.Step(30);
        engine::MessageBus::Current().PublishAsync(MenuButton::ToggleSection(SectionWindow::SectionType::Play));
        ASSERT_TRUE(run.StepUntil([] { return Root()->RaceResult()->IsOpen(); }, 240));
        // Checked as soon as the window is open and again after its close: the payment belongs to
        // the opening, and closing must add nothing.
        EXPECT_EQ(Coins(), coins + paid);
        run.Step(120);
        RaceResultWindow& result = *Root()->RaceResult()->Get();
        // Ranks 1 to 3 get the winning card with its own close button; from rank 4 on it is the
        // losing one.
        ASSERT_TRUE(run.TapWhenShown(rank <= 3 ? result.winCloseButton : result.loseCloseButton));
        run.Step(90);
        EXPECT_EQ(Coins(), coins + paid) << "paid once";
        EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::InCooldown);
        // The exact time left is not pinned; an h in the text is enough to show that hours are
        // being counted.
        EXPECT_NE(ButtonText().find('h'), std::string::npos) << ButtonText();
        wallet = Coins();
        run.Quit();
    }
    {
        // An advertisement for every placement from this start on.
        testsupport::WriteFile(data / sdk::SdkSettings::kFileName, R"({"ads": {"fill": "always", "duration_s": 0}})");
        // Built after the settings file is written, so that this start can already read it.
        menutest::OldRoadRun run(data, "", kSize, kSeed, &clock);
        ASSERT_TRUE(run.StepUntil(LobbyReady, 60 * 30));
        ASSERT_TRUE(testsupport::CloseArrivalOffers(run));
        EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::InCooldown) << "kept by the restart";
        EXPECT_EQ(Coins(), wallet) << "the reward saved with the wallet";
        const std::string cooldown = ButtonText();
        EXPECT_FALSE(cooldown.empty());
        ASSERT_TRUE(run.TapWhenShown(Button().button));
        ASSERT_TRUE(run.StepUntil([] { return Root()->RaceCooldown()->IsOpen(); }, 120));
        // The skip needs a rewarded advertisement that is ready, so the tap waits for one, for up
        // to 30 s of frames.
        ASSERT_TRUE(run.StepUntil([] { return sdk::ads::AdLayer::Current().IsRewardedReady(); }, 60 * 30));
        run.Step(60);
        ASSERT_TRUE(run.TapWhenShown(Root()->RaceCooldown()->Get()->skipButton));
        run.Step(5);
        // With a duration of 0 the advertisement can be over within the five frames, so a race
        // that is already Ready is accepted too.
        EXPECT_TRUE(sdk::ads::AdMediation::Current().IsShowing() || Race().GetRaceStatus() == RaceStatus::Ready) << "the skip's advertisement";
        ASSERT_TRUE(run.StepUntil([] { return Race().GetRaceStatus() == RaceStatus::Ready; }, 60 * 30));
        ASSERT_TRUE(run.StepUntil([] { return !Root()->RaceCooldown()->IsOpen(); }, 120));
        run.Step(60);
        EXPECT_EQ(ButtonText(), "READY");
        run.Quit();
    }
    {
        menutest::OldRoadRun run(data, "", kSize, kSeed, &clock);
        ASSERT_TRUE(run.StepUntil(LobbyReady, 60 * 30));
        run.Step(120);
        // Nothing is tapped in this run, so the state has to come from the saved data.
        EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::Ready) << "kept by the restart";
        run.Quit();
    }
}

}  // namespace
