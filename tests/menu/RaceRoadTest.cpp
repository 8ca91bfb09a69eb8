#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Clock.h"
#include "app/GameDataHolder.h"
#include "app/GameService.h"
#include "app/GameState.h"
#include "app/GlobalLifetimeScope.h"
#include "app/LoadingTransition.h"
#include "app/LocalReposService.h"
#include "app/ProgressService.h"
#include "app/RaceService.h"
#include "app/SceneLoader.h"
#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/di/LifetimeScope.h"
#include "engine/ui/Button.h"
#include "features/race/GameRaceManager.h"
#include "features/race/RaceConfigRepo.h"
#include "features/race/RaceData.h"
#include "foundation/util/DateTimeExtension.h"
#include "game/GameManager.h"
#include "game/progress/GameProgressManager.h"
#include "gameplay/WinResultView.h"
#include "gameplay/modes/CoupleConnector.h"
#include "gameplay/modes/GameplayCoupleManager.h"
#include "gameplay/modes/CoupleLevel.h"
#include "level/board/Person.h"
#include "level/model/Level.h"
#include "lobby/UIRoot.h"
#include "features/race/RaceCooldownPopup.h"
#include "features/race/RaceHomeButton.h"
#include "features/race/RaceOfferPopup.h"
#include "features/race/RacePlayerBall.h"
#include "features/race/RaceProgressLineNew.h"
#include "features/race/RaceProgressPopup.h"
#include "features/race/RaceResultPopup.h"
#include "engine/ui/Text.h"
#include "foundation/ui/rewards/SpawnEffect.h"
#include "game/CurrencyView.h"
#include "game/GameCurrencyManager.h"
#include "menu/HomeManager.h"
#include "menu/HomePlayButton.h"
#include "menu/MainMenuManager.h"
#include "platform/RVAdManager.h"
#include "sdk/core/SdkSettings.h"
#include "scene_gameplay/VictoryWindow.h"
#include "support/FileText.h"
#include "support/LobbyArrival.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

constexpr uint64_t kSeed = 20261229;
constexpr const char* kSize = "540x960";

// Either generation, driven from its home screen through its real play loop.
class RaceRoad {
public:
    RaceRoad(bool old, const std::filesystem::path& data, const std::filesystem::path& oldConfig, const engine::Clock& clock)
        : old_(old), run_(data, old ? oldConfig : std::filesystem::path(), kSize, kSeed, &clock) {}

    menutest::OldRoadRun& Run() { return run_; }
    bool Home() {
        return run_.StepUntil([&] { return old_ ? run_.MenuReady() : testsupport::LobbyReady(); }, 60 * 30);
    }
    RaceRecordKeeper& Races() {
        if (old_) return *GameManager::Current()->RaceManager();
        return GlobalLifetimeScope::Current()->Resolve<RaceService>();
    }
    RaceData& Race() { return Races().GetCurrentRace(); }
    int Level() {
        return old_ ? GameManager::Current()->ProgressManager()->LevelNumber() : GlobalLifetimeScope::Current()->Resolve<ProgressService>().LevelNumber();
    }
    // Another catalogue for the races made from now on.
    void UseCatalogue(RaceConfigRepo repo) {
        if (old_) GameManager::Current()->RaceManager()->SetRaceConfig(std::move(repo));
        else run_.Find<LocalReposService>()->_raceConfig = std::make_shared<RaceConfigRepo>(std::move(repo));
    }

    // The current main level opened from home and won by right drops (or lines, on a couple node); true once
    // the win has been taken in by the loop. `onOpen` runs once the level takes input.
    ::testing::AssertionResult WinCurrentLevel(const std::function<void()>& onOpen = {}) {
        if (old_) {
            auto* play = run_.Find<HomePlayButton>();
            if (!play || !play->_button) return ::testing::AssertionFailure() << "no play button";
            engine::ui::Button& button = *play->_button;
            if (!run_.StepUntil([&] { return button.IsActiveAndEnabled() && button.IsInteractable(); }, 60 * 10))
                return ::testing::AssertionFailure() << "the play button takes no press";
            if (!testsupport::CloseArrivalOffers(run_, 60)) return ::testing::AssertionFailure() << "an offer stays open";
            run_.Tap(run_.ScreenOf(play->_button));
        } else if (!GlobalLifetimeScope::Current()->Resolve<GameService>().LaunchGame()) {
            return ::testing::AssertionFailure() << "the launch is refused";
        }
        if (!run_.StepUntil([&] { return run_.PlayableLevel() || Couple(); }, 60 * 30))
            return ::testing::AssertionFailure() << "no level opens, scene " << run_.ActiveScene();
        run_.Step(120);
        if (onOpen) onOpen();
        if (CoupleLevel* couple = Couple()) {
            const auto& persons = couple->ActivePersons();
            auto onBoard = [](const engine::Ref<Person>& p) { return p && p->GetSceneObject().IsActiveSelf(); };
            for (int pass = 0; pass < 6 && !couple->IsCompleted; ++pass)
                for (size_t c = 0; c + 1 < persons.size() && !couple->IsCompleted; c += 2)
                    if (onBoard(persons[c]) && onBoard(persons[c + 1])) {
                        const engine::Vec3 from = persons[c]->GetTransform().GetPosition(), to = persons[c + 1]->GetTransform().GetPosition();
                        run_.Drag({run_.ScreenOf(from), run_.ScreenOf(from + (to - from) * 0.5f), run_.ScreenOf(to)});
                        run_.Step(90);
                    }
        } else {
            for (int moves = 0; moves < 100 && run_.PlayableLevel() && !run_.PlayableLevel()->IsCompleted; ++moves)
                if (!run_.Play(run_.NextMove(true), 60)) run_.Step(30);
        }
        if (!run_.StepUntil([&] { return WinShown(); }, 60 * 20))
            return ::testing::AssertionFailure() << "no win shows, scene " << run_.ActiveScene();
        return ::testing::AssertionSuccess();
    }
    // The win's continue, back home at the next level.
    bool Continue() {
        if (old_) run_.Tap(run_.ScreenOf(run_.Find<WinResultView>()->_actionButton));
        else if (!run_.TapWhenShown(Victory()->Get()->_actionButton)) return false;
        return Home();
    }

private:
    CoupleLevel* Couple() {
        if (old_) {
            auto* manager = run_.Find<GameplayCoupleManager>();
            auto* connector = run_.Find<CoupleConnector>();
            return manager && connector && connector->IsEnabled() ? manager->CurrentLevel() : nullptr;
        }
        auto& global = *GlobalLifetimeScope::Current();
        GameState* state = global.Resolve<GameDataHolder>().State.get();
        return state && state->LevelState == GameplayState::Ready && !global.Resolve<LoadingTransition>().AnyActive() ? state->CoupleLevel()
                                                                                                                        : nullptr;
    }
    AddressableUI<VictoryWindow>* Victory() {
        auto* scope = engine::di::LifetimeScope::Of(GlobalLifetimeScope::Current()->Resolve<SceneLoader>().GameScene());
        return scope ? scope->Resolve<UIRoot>().Victory() : nullptr;
    }
    bool WinShown() {
        if (old_) {
            auto* win = run_.Find<WinResultView>();
            return win && win->IsButtonShown(win->_actionButton);
        }
        auto* victory = Victory();
        return victory && victory->IsOpen() && victory->Get()->_actionButton->IsActiveAndEnabled();
    }

    bool old_;
    menutest::OldRoadRun run_;
};

struct Generation {
    const char* name;
    bool old;
};
constexpr Generation kGenerations[] = {{"old generation", true}, {"newer generation", false}};

int64_t NowEpoch() { return DateTimeExtension::ToEpoch(Clock::Now()); }
// A finished race whose result the home screen has shown since is cooling down.
RaceStatus Ended(RaceStatus status) { return status == RaceStatus::InCooldown ? RaceStatus::Finished : status; }
// The race as a restart must read it, but for the ended flag the result on the home screen may set.
std::string Kept(const RaceData& race) {
    engine::Json j = race.ToJson();
    j.erase("is_ended");
    return j.dump();
}

std::string Standings(const RaceData& race, int second) {
    std::string out;
    for (const auto& e : race.GetOrderedLevelProgresses(second)) out += e.id + ":" + std::to_string(e.levels) + "@" + std::to_string(e.time) + " ";
    return out;
}

// The standings at a second of the race, checked against the racers' own times: each bot has its head start
// plus the levels it completed by then, the player the levels won since the join, best first.
void ExpectStandings(const RaceData& race, int second, int playerLevels) {
    SCOPED_TRACE("second " + std::to_string(second));
    const auto standings = race.GetOrderedLevelProgresses(second);
    ASSERT_EQ(standings.size(), race._bots.size() + 1);
    for (size_t i = 0; i < standings.size(); ++i) {
        const auto& e = standings[i];
        if (i > 0) {
            EXPECT_LE(e.levels, standings[i - 1].levels) << "most levels first";
        }
        if (e.id == race._playerId) {
            EXPECT_EQ(e.levels, playerLevels);
            continue;
        }
        for (const auto& bot : race._bots)
            if (bot.botId == e.id) {
                int done = bot.initLevelJump;
                for (int at : bot.levelCompleteAccDurations) done += at <= std::min(second, race._raceDuration);
                EXPECT_EQ(e.levels, done) << e.id;
            }
    }
}

class RaceRoadTest : public ::testing::Test {
protected:
    RaceRoadTest() { menutest::WriteOldGenerationConfig(dir / "old_config.json"); }
    // A fresh data folder of a player whose next main level is `level`.
    std::filesystem::path DataAt(int level) {
        const std::filesystem::path data = dir / ("data" + std::to_string(++folders));
        std::filesystem::create_directories(data);
        testsupport::WriteFile(data / engine::Prefs::kFileName, engine::Json{{"PrefKey_LevelLinear", level}}.dump());
        return data;
    }
    std::unique_ptr<RaceRoad> Boot(bool old, const std::filesystem::path& data) {
        auto road = std::make_unique<RaceRoad>(old, data, dir / "old_config.json", clock);
        EXPECT_TRUE(road->Home()) << "scene " << road->Run().ActiveScene();
        return road;
    }

    testsupport::TempDir dir;
    int folders = 0;
    engine::ManualClock clock{engine::DateTime(2026, 12, 29, 9, 0, 0, engine::DateTimeKind::Utc)};
};

}  // namespace

// Level 23 is a couple node of the shipped progression and level 24 a plain one; neither is followed by an offer.
TEST_F(RaceRoadTest, EveryMainLevelWonWhileTheRaceRunsCountsAtTheClocksTimeAndNoOtherWin) {
    struct Case {
        const char* what;
        bool join;
        std::function<void(RaceData&)> beforeWin;
        int lastComplete;
        bool stamped;
        RaceStatus after;
    };
    const Case cases[] = {
        {"joined", true, [](RaceData&) {}, 23, true, RaceStatus::InProgress},
        {"not joined", false, [](RaceData&) {}, 0, false, RaceStatus::Ready},
        {"the race time over", true, [&](RaceData&) { clock.Advance(engine::TimeSpan::FromSeconds(18'001)); }, 22, false, RaceStatus::Finished},
        {"a race of one level", true, [](RaceData& race) { race._raceLevelCount = 1; }, 23, true, RaceStatus::Finished},
    };
    for (const Generation& g : kGenerations) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(g.name) + ", " + c.what);
            clock.Set(engine::DateTime(2026, 12, 29, 9, 0, 0, engine::DateTimeKind::Utc));
            auto road = Boot(g.old, DataAt(23));
            ASSERT_EQ(road->Level(), 23);
            ASSERT_EQ(road->Race().GetRaceStatus(), RaceStatus::Ready) << "the start made a race";
            if (c.join) road->Races().JoinCurrentRace(23);
            clock.Advance(engine::TimeSpan::FromSeconds(1'200));
            const int64_t joined = road->Race()._startEpoch;
            int64_t won = 0;
            ASSERT_TRUE(road->WinCurrentLevel([&] {
                c.beforeWin(road->Race());
                won = NowEpoch();
            }));
            const RaceData& race = road->Race();
            EXPECT_EQ(race._startEpoch, joined);
            EXPECT_EQ(race._playerLastCompleteLevel, c.lastComplete);
            EXPECT_EQ(race._playerLastCompleteEpoch, c.stamped ? won : 0);
            EXPECT_EQ(Ended(race.GetRaceStatus()), c.after);
            if (c.after == RaceStatus::Finished && c.stamped) {
                EXPECT_EQ(race.SecondsRemaining(), 18'000 - 1'200) << "finished with time left";
            }

            if (c.after == RaceStatus::InProgress) {
                // The plain node after it counts as well.
                ASSERT_TRUE(road->Continue());
                ASSERT_EQ(road->Level(), 24);
                clock.Advance(engine::TimeSpan::FromSeconds(600));
                ASSERT_TRUE(road->WinCurrentLevel());
                EXPECT_EQ(road->Race()._playerLastCompleteLevel, 24);
                EXPECT_EQ(road->Race()._playerLastCompleteEpoch, NowEpoch());
            }
            road->Run().Quit();
        }
    }
}

// A whole race offline on the game clock with a fixed seed: the old generation's, from level 13, ends by its last
// level; the newer generation's, from level 11, by its time; a restart reads the same race and standings.
// Levels 12 to 14 are the newer player's, 13 and 14 the older's: no offer follows them in the old menu.
TEST_F(RaceRoadTest, AWholeRaceRunsOfflineAndARestartReadsTheSameRaceAndStandings) {
    struct Case {
        Generation generation;
        int dataLevel;
        // Levels of the race; the shipped catalogue's 17 when 0.
        int raceLevels;
        // Seconds after the join at which levels are won, the join being one main level later when a level is
        // won before it.
        bool winBeforeJoin;
        std::vector<int> winsAt;
        RaceStatus end;
    };
    const Case cases[] = {
        {kGenerations[0], 13, 2, false, {600, 3'600}, RaceStatus::Finished},
        {kGenerations[1], 11, 0, true, {600, 3'600, 18'001}, RaceStatus::Finished},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.generation.name);
        const engine::DateTime start(2026, 12, 29, 9, 0, 0, engine::DateTimeKind::Utc);
        clock.Set(start);
        const std::filesystem::path data = DataAt(c.dataLevel);
        std::string written;
        std::vector<std::string> standings;
        {
            auto road = Boot(c.generation.old, data);
            ASSERT_EQ(road->Race().GetRaceStatus(), RaceStatus::Ready) << "the level unlocks the race";
            if (c.raceLevels > 0) {
                RaceConfigRepo repo = RaceConfigRepo::Load();
                repo._raceLevelCount = c.raceLevels;
                road->UseCatalogue(std::move(repo));
                road->Races().SkipRaceCooldown();
            }
            const int raceLevels = road->Race()._raceLevelCount;
            if (c.winBeforeJoin) {
                const std::string ready = road->Race().ToJson().dump();
                ASSERT_TRUE(road->WinCurrentLevel());
                EXPECT_EQ(road->Race().ToJson().dump(), ready) << "a win before the join changes nothing";
                ASSERT_TRUE(road->Continue());
            }
            const int first = road->Level();
            road->Races().RefreshRaceData();
            road->Races().JoinCurrentRace(first);
            const int64_t joined = NowEpoch();
            ExpectStandings(road->Race(), 0, 0);

            int counted = 0;
            for (size_t i = 0; i < c.winsAt.size(); ++i) {
                clock.Set(start.AddSeconds(c.winsAt[i]));
                const bool running = c.winsAt[i] <= 18'000;
                ASSERT_TRUE(road->WinCurrentLevel()) << "win " << i;
                if (running) ++counted;
                EXPECT_EQ(road->Race()._playerLastCompleteLevel, first + counted - 1) << "win " << i;
                if (running) {
                    EXPECT_EQ(road->Race()._playerLastCompleteEpoch, joined + c.winsAt[i]);
                }
                ExpectStandings(road->Race(), std::min(c.winsAt[i], 18'000), counted);
                ASSERT_TRUE(road->Continue());
                road->Races().RefreshRaceData();
            }
            const RaceData& race = road->Race();
            EXPECT_EQ(Ended(race.GetRaceStatus()), c.end);
            EXPECT_EQ(race.IsFinishCompleted(), counted == raceLevels);
            for (int second : {0, 3'600, 18'000}) {
                standings.push_back(Standings(race, second));
                ExpectStandings(race, second, counted);
            }
            written = Kept(race);
            road->Run().Quit();
        }
        {
            auto again = Boot(c.generation.old, data);
            const RaceData& race = again->Race();
            EXPECT_EQ(Kept(race), written) << "a restart reads the same race";
            std::vector<std::string> read;
            for (int second : {0, 3'600, 18'000}) read.push_back(Standings(race, second));
            EXPECT_EQ(read, standings);
            again->Run().Quit();
        }
    }
}

namespace {

// The old menu's race as a player goes through it, every step a tap on what the screen shows: the button READY,
// the offer and its join, the matchmaking, a level won from the home's Play, the race running out on the clock,
// the prize flown into the counters and paid once, the cooldown and its skip after an advertisement.
TEST_F(RaceRoadTest, TheOldMenusRaceFromItsButtonThroughAWonLevelToTheNextRace) {
    // Level 13's win goes straight back home; rewarded advertisements always fill.
    const std::filesystem::path data = DataAt(13);
    testsupport::WriteFile(data / sdk::SdkSettings::kFileName, engine::Json{{"ads", {{"fill", "always"}, {"duration_s", 0}}}}.dump());
    auto road = Boot(true, data);
    menutest::OldRoadRun& run = road->Run();
    // A race of two levels, one of them won in its first ten minutes: with this seed the slowest racers have
    // not caught up when the clock runs out, so the player places and is paid.
    RaceConfigRepo repo = RaceConfigRepo::Load();
    repo._raceLevelCount = 2;
    road->UseCatalogue(std::move(repo));
    road->Races().SkipRaceCooldown();
    auto menu = [&] { return run.Find<MainMenuManager>(); };
    auto button = [&]() -> RaceHomeButton& { return *menu()->_homeManager->_raceButton; };
    auto buttonText = [&] { return button()._text->GetText(); };
    auto coins = [] { return GameManager::Current()->CurrencyManager()->HardCurrency(); };
    ASSERT_TRUE(run.StepUntil([&] { return button().IsShown() && buttonText() == "READY"; }, 60 * 3));

    // The home queue may offer the race by itself, after the offers; else the button does.
    ASSERT_TRUE(testsupport::CloseArrivalOffers(run));
    if (!menu()->_raceOfferPopup->IsShow()) {
        ASSERT_TRUE(run.TapWhenShown(button()._button));
    }
    RaceOfferPopup& offer = *menu()->_raceOfferPopup;
    ASSERT_TRUE(run.StepUntil([&] { return offer.IsShow(); }, 120));
    run.Step(60);  // the card in place
    ASSERT_EQ(road->Race()._paymentType, PaymentType::HardCurrency);
    const int cost = road->Race()._paymentCost;
    const int before = coins();
    ASSERT_GE(before, cost);
    ASSERT_TRUE(offer.JoinButton());
    ASSERT_TRUE(run.TapWhenShown(engine::Ref<engine::ui::Button>(offer.JoinButton())));
    RaceProgressPopup& progress = *menu()->_raceProgressPopup;
    ASSERT_TRUE(run.StepUntil([&] { return progress.IsShow() && progress.IsMatchmaking(); }, 120));
    EXPECT_EQ(coins(), before - cost);
    EXPECT_EQ(road->Race().GetRaceStatus(), RaceStatus::InProgress);
    ASSERT_TRUE(run.StepUntil([&] { return !progress.IsMatchmaking() && progress.IsRefreshing(); }, 60 * 10));
    ASSERT_TRUE(run.TapWhenShown(progress._closeButton));
    ASSERT_TRUE(run.StepUntil([&] { return !progress.IsShow(); }, 60));

    clock.Advance(engine::TimeSpan::FromMinutes(10));
    ASSERT_TRUE(road->WinCurrentLevel());
    ASSERT_TRUE(road->Continue());
    EXPECT_EQ(road->Race()._playerLastCompleteLevel, 13) << "the won level counts";
    ASSERT_TRUE(run.StepUntil([&] { return menu()->IsStartUpDone() && button().IsShown(); }, 60 * 5));
    ASSERT_TRUE(testsupport::CloseArrivalOffers(run));
    ASSERT_TRUE(run.TapWhenShown(button()._button));
    RaceProgressPopup& running = *menu()->_raceProgressPopup;
    ASSERT_TRUE(run.StepUntil([&] { return running.IsShow(); }, 120));
    run.Step(60);
    const RaceData& race = road->Race();
    size_t player = 0;
    while (race._joinOrderedIds[player] != race._playerId) ++player;
    RaceProgressLineNew& line = *running.progressLines.at(player);
    EXPECT_NEAR(line.BallHeight(), line.ballStartHeight + (line.ballEndHeight - line.ballStartHeight) / static_cast<float>(race._raceLevelCount), 1)
        << "the player's ball one level along";
    EXPECT_TRUE(line.PlayerBall()->youBalloon->IsActiveSelf());

    // The home queue may show the result as soon as the race is over, so the balance is read before.
    const int beforeResult = coins();
    clock.Advance(engine::TimeSpan::FromHours(5));
    ASSERT_TRUE(run.StepUntil([&] { return !running.IsShow(); }, 61)) << "hidden within a second of the end";
    ASSERT_TRUE(run.StepUntil([&] { return buttonText() == "FINISHED" || menu()->_raceResultPopup->IsShow(); }, 120));

    // The rank's prize, paid once however often the result is asked for.
    const auto standings = race.GetOrderedLevelProgresses(race._raceDuration);
    size_t rank = 0;
    while (standings[rank].id != race._playerId) ++rank;
    ASSERT_LT(rank, 3u) << "the player places: " << Standings(race, race._raceDuration);
    ASSERT_LT(rank, race._rewards.size());
    const int prize = race._rewards[rank].HardCurrency();
    ASSERT_GT(prize, 0);
    if (!menu()->_raceResultPopup->IsShow()) {
        ASSERT_TRUE(run.TapWhenShown(button()._button));
    }
    RaceResultPopup& result = *menu()->_raceResultPopup;
    ASSERT_TRUE(run.StepUntil([&] { return result.IsShow(); }, 120));
    EXPECT_EQ(result.Rank, static_cast<int>(rank) + 1);
    EXPECT_TRUE(result.IsWin());
    EXPECT_EQ(coins(), beforeResult + prize);
    int hides = 0;
    menu()->ShowRaceResult([&hides] { ++hides; });
    EXPECT_EQ(hides, 1) << "a second ask ends at once";
    // The coins burst from their row and fly into the counter, which lands on the balance.
    auto flying = [&] { return run.GetEngine().GetWorld().FindObjectsOfType<SpawnEffect>().size(); };
    EXPECT_TRUE(run.StepUntil([&] { return flying() > 0; }, 60 * 3)) << "coins in flight";
    EXPECT_TRUE(run.StepUntil([&] { return flying() == 0; }, 60 * 5)) << "every coin landed";
    CurrencyView& counter = *menu()->_hardCurrencyView;
    EXPECT_TRUE(run.StepUntil([&] { return counter.CurrentValue() == beforeResult + prize; }, 60 * 3)) << "the counter counts to the balance";
    ASSERT_TRUE(run.TapWhenShown(result._button, 60 * 10));
    ASSERT_TRUE(run.StepUntil([&] { return !result.IsShow(); }, 60));
    EXPECT_EQ(coins(), beforeResult + prize) << "paid once";

    ASSERT_TRUE(run.StepUntil([&] { return race.GetRaceStatus() == RaceStatus::InCooldown && button()._iconImage->GetSceneObject().IsActiveSelf(); }, 120));
    EXPECT_NE(buttonText(), "READY");
    ASSERT_TRUE(run.StepUntil([&] { return GameManager::Current()->RVAdManager()->IsReady(); }, 60 * 5));
    ASSERT_TRUE(run.TapWhenShown(button()._button));
    RaceCooldownPopup& cooldown = *menu()->_raceCooldownPopup;
    ASSERT_TRUE(run.StepUntil([&] { return cooldown.IsShow(); }, 120));
    ASSERT_TRUE(run.TapWhenShown(cooldown._button));
    ASSERT_TRUE(run.StepUntil([&] { return road->Race().GetRaceStatus() == RaceStatus::Ready; }, 60 * 5));
    EXPECT_TRUE(run.StepUntil([&] { return buttonText() == "READY" && !cooldown.IsShow(); }, 120));
    run.Quit();
}

}  // namespace
