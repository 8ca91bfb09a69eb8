/*
 * Plays one couple level headlessly from the lobby's Play to its victory and back, then starts the
 * game again on the same data folder to see what was kept. A preferences file written beforehand
 * puts the player at the level, and the two runs share nothing but that folder. The helpers look
 * everything up through the current global scope, so they need a run that is alive. Services are
 * therefore resolved anew in the second run, and the event log is read between the two, once the
 * first has quit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/CurrencyService.h"
#include "app/GameDataHolder.h"
#include "app/GlobalLifetimeScope.h"
#include "app/LoadingTransition.h"
#include "app/ProgressService.h"
#include "app/SceneLoader.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameItemType.h"
#include "gameplay/modes/CoupleConnector.h"
#include "gameplay/modes/CoupleLevel.h"
#include "level/board/Person.h"
#include "lobby/PlayButton.h"
#include "lobby/UIRoot.h"
#include "scene_gameplay/VictoryWindow.h"
#include "support/FileText.h"
#include "support/LobbyArrival.h"
#include "support/OldRoad.h"
#include "support/TempDir.h"
#include "support/OfferPopupRoad.h"

using namespace kinloom;

namespace {

constexpr uint64_t kSeed = 20261228;
// The shipped progression's first couple node after the tutorial one.
constexpr int kCoupleLevel = 43;

GlobalLifetimeScope& Global() { return *GlobalLifetimeScope::Current(); }
GameState* State() { return Global().Resolve<GameDataHolder>().State.get(); }
SceneLoader& Loader() { return Global().Resolve<SceneLoader>(); }
// The lobby scene can be present while the loading screen still covers it, so both conditions must
// hold before a tap is sent.
bool LobbyReady() { return Loader().LobbyScene() && !Global().Resolve<LoadingTransition>().AnyActive(); }
// Gives an empty string when the button or its first label is missing, so the comparison with
// "Level 44" fails instead of crashing.
std::string PlayLabel(menutest::OldRoadRun& run) {
    auto* play = run.GetEngine().GetWorld().FindFirstObjectOfType<PlayButton>(true);
    return play && !play->level.empty() && play->level.front() ? play->level.front()->GetText() : std::string();
}
// Serves as both wait condition and accessor: null until the state is Ready and loading has ended,
// and null too if the level in play is no couple level.
CoupleLevel* PlayableCouple() {
    GameState* state = State();
    return state && state->LevelState == GameplayState::Ready && !Global().Resolve<LoadingTransition>().AnyActive() ? state->CoupleLevel()
                                                                                                                      : nullptr;
}
bool OnBoard(const engine::Ref<Person>& p) { return p && p->GetSceneObject().IsActiveSelf(); }

// A returning player whose next main level is a couple node of the shipped progression: Play in the lobby opens it
// behind the loading screen, lines win it, the victory window's button returns to the lobby at the next level, and
// a restart keeps the couple level's rewards.
TEST(NewerCoupleRoadTest, PlayOnACoupleNodeOpensTheCoupleLevelItIsWonByDragsAndItsRewardsStay) {
    testsupport::TempDir dir;
    const std::filesystem::path data = dir / "data";
    std::filesystem::create_directories(data);
    testsupport::WriteFile(data / engine::Prefs::kFileName, engine::Json{{"PrefKey_LevelLinear", kCoupleLevel}}.dump());
    // Declared outside the run's block because the restarted game is compared with them after the
    // first run is gone.
    int coins = 0, hammers = 0;
    {
        menutest::OldRoadRun run(data, "", "720x1280", kSeed);
        ASSERT_TRUE(run.StepUntil(LobbyReady, 60 * 30)) << "a returning player starts in the lobby";
        auto& progress = Global().Resolve<ProgressService>();
        auto& wallet = Global().Resolve<CurrencyService>();
        ASSERT_EQ(progress.LevelNumber(), kCoupleLevel);
        ASSERT_EQ(progress.GetProgressLevelData(kCoupleLevel)->NodeType, ProgressNodeType::Match);
        bool special = false;
        // The expected totals are fixed before play: a balance of 100 with coin rewards of 20 and
        // 5 expects 125. Reward types other than coins and hammers are not counted.
        coins = wallet.HardCurrency();
        hammers = wallet.TownCurrency();
        for (const SimpleGameItem& r : progress.GetRewards(kCoupleLevel, special)) {
            if (r.Type == GameItemType::Coin) coins += r.Count;
            if (r.Type == GameItemType::Hammer) hammers += r.Count;
        }
        // Popups go first, since one lying over the lobby could take the tap meant for Play. The
        // race offer may not show, so its absence is no failure.
        ASSERT_TRUE(testsupport::CloseArrivalOffers(run, 60));
        if (auto close = testsupport::ShownRaceOfferClose(run.GetEngine().GetWorld())) {
            run.Tap(run.ScreenOf(close));
            run.Step(60);
        }
        auto* play = run.GetEngine().GetWorld().FindFirstObjectOfType<PlayButton>(true);
        run.Tap(run.ScreenOf(play->button));
        ASSERT_TRUE(run.StepUntil([] { return PlayableCouple() != nullptr; }, 60 * 30)) << "Play opens the couple level";
        CoupleLevel* level = PlayableCouple();
        EXPECT_FALSE(State()->Lifes || State()->Timer);

        // Each couple joined by a line; one that meets another person on its way snaps there and is tried again.
        const auto& persons = level->ActivePersons();
        for (int pass = 0; pass < 6 && !level->IsCompleted; ++pass)
            for (size_t c = 0; c + 1 < persons.size() && !level->IsCompleted; c += 2)
                if (OnBoard(persons[c]) && OnBoard(persons[c + 1])) {
                    const engine::Vec3 from = persons[c]->GetTransform().GetPosition(), to = persons[c + 1]->GetTransform().GetPosition();
                    run.Drag({run.ScreenOf(from), run.ScreenOf(from + (to - from) * 0.5f), run.ScreenOf(to)});
                    // Lets the line settle, joined or snapped, before the next couple's state and
                    // positions are read.
                    run.Step(90);
                }
        ASSERT_TRUE(level->IsCompleted && level->IsWin);
        auto* scope = engine::di::LifetimeScope::Of(Loader().GameScene());
        auto* victory = scope->Resolve<UIRoot>().Victory();
        // An open window is not enough: its button must also be enabled before it can be tapped.
        ASSERT_TRUE(run.StepUntil([&] { return victory->IsOpen() && victory->Get()->_actionButton->IsActiveAndEnabled(); }, 60 * 20));
        ASSERT_TRUE(run.TapWhenShown(victory->Get()->_actionButton));
        ASSERT_TRUE(run.StepUntil(LobbyReady, 60 * 20)) << "the victory's button returns to the lobby";
        EXPECT_EQ(progress.LevelNumber(), kCoupleLevel + 1);
        run.Step(60);
        EXPECT_EQ(PlayLabel(run), "Level " + std::to_string(kCoupleLevel + 1));
        EXPECT_EQ(wallet.HardCurrency(), coins);
        run.Quit();
    }
    EXPECT_TRUE(menutest::InOrder(data, "mobile.jsonl",
                                  {R"("level_start","parameters":{"level":"main_43","level_name":"match")",
                                   R"("level_complete","parameters":{"level":"main_43","level_name":"match")"}));
    {
        // The preferences are not written again here, so the level and both balances come from
        // what the first run saved.
        menutest::OldRoadRun again(data, "", "720x1280", kSeed);
        ASSERT_TRUE(again.StepUntil(LobbyReady, 60 * 30));
        EXPECT_EQ(Global().Resolve<ProgressService>().LevelNumber(), kCoupleLevel + 1);
        EXPECT_EQ(Global().Resolve<CurrencyService>().HardCurrency(), coins);
        EXPECT_EQ(Global().Resolve<CurrencyService>().TownCurrency(), hammers);
        again.Quit();
    }
}

}  // namespace
