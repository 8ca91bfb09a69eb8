/*
 * Plays one data folder through two headless runs of the game and checks what each leaves behind.
 * The first run wins level 1 after one wrong drop, visits the lobby, loses level 2 and returns to
 * the lobby; the saved prefs and the analytics log are then read from disk. The second run starts
 * on the same folder and has to resume from those values. The helpers look services up afresh
 * through the current global scope, so they serve whichever run is alive. Expected balances are
 * worked out from amounts read during the first run, not written as fixed numbers.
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
#include "engine/render/Canvas.h"
#include "engine/ui/Text.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "game/GameItemType.h"
#include "lobby/PlayButton.h"
#include "lobby/UIRoot.h"
#include "support/OldRoad.h"
#include "scene_gameplay/LoseWindow.h"
#include "scene_gameplay/ReviveWindow.h"
#include "scene_gameplay/VictoryWindow.h"
#include "support/FileText.h"
#include "support/TempDir.h"
#include "support/OfferPopupRoad.h"

using namespace kinloom;

namespace {

constexpr uint64_t kSeed = 20261227;

GlobalLifetimeScope& Global() { return *GlobalLifetimeScope::Current(); }
GameState* State() { return Global().Resolve<GameDataHolder>().State.get(); }
SceneLoader& Loader() { return Global().Resolve<SceneLoader>(); }
// The result is null when the game scene has no scope or the scope has no UIRoot. The test
// dereferences it directly, so it calls this only after a level has become playable.
UIRoot* GameRoot() {
    auto* scope = engine::di::LifetimeScope::Of(Loader().GameScene());
    return scope ? scope->TryResolve<UIRoot>() : nullptr;
}
// Both conditions count: a lobby scene may exist while a transition is still active, and the steps
// that follow are meant for a lobby that has finished loading.
bool LobbyReady() { return Loader().LobbyScene() && !Global().Resolve<LoadingTransition>().AnyActive(); }
// No button, an empty level list and a null first entry all give an empty string, so a comparison
// with "Level 2" fails on its text instead of crashing.
std::string PlayLabel(menutest::OldRoadRun& run) {
    auto* play = run.GetEngine().GetWorld().FindFirstObjectOfType<PlayButton>(true);
    return play && !play->level.empty() && play->level.front() ? play->level.front()->GetText() : std::string();
}
// Shown at full size below its canvas, so a tap at its middle reaches it.
bool Tappable(const engine::Ref<engine::ui::Button>& b) {
    if (!b || !b->IsActiveAndEnabled()) return false;
    // Climbs from the button to the nearest ancestor with a Canvas, whose own scale is not looked
    // at. A button at scale 1 inside a panel still growing through 0.5 is refused, and 0.99 leaves
    // room for rounding at the end of the growth.
    for (engine::SceneObject* o = &b->GetSceneObject(); o && !o->GetComponent<engine::Canvas>(); o = o->GetParent())
        if (o->GetTransform().GetLocalScale().x < 0.99f) return false;
    return true;
}

// kinloom's own start, headless, for a new player on the shipped configuration (the newer generation): level 1
// comes first, the lobby after it, then level 2 is lost; the data folder and the analytics keep the road.
TEST(NewerGenerationRoadTest, ANewPlayerWinsLevelOneLosesLevelTwoAndResumesInTheLobby) {
    testsupport::TempDir dir;
    // The folder is made outside both run blocks, so the second run finds the first one's files.
    const std::filesystem::path data = dir / "data";
    // These are kept outside the first block because the services they are read from belong to
    // that run, while the checks come after it has ended.
    int startCoins = 0, startHammers = 0;
    std::vector<SimpleGameItem> rewards;
    {
        menutest::OldRoadRun run(data, "", "540x960", kSeed);
        ASSERT_TRUE(run.StepUntilPlayable()) << "a new player gets level 1 first";
        EXPECT_EQ(Loader().LobbyScene(), nullptr) << "the lobby comes after level 1";
        auto& wallet = Global().Resolve<CurrencyService>();
        auto& progress = Global().Resolve<ProgressService>();
        ASSERT_EQ(progress.LevelNumber(), 1);
        startCoins = wallet.HardCurrency();
        startHammers = wallet.TownCurrency();
        bool special = false;
        // The rewards are asked for by level number before the win, so they can be compared with
        // the victory window and added to the balances later.
        rewards = progress.GetRewards(1, special);

        ASSERT_EQ(State()->Lifes->GetLifes(), 3);
        ASSERT_TRUE(run.Play(run.NextMove(false)));
        EXPECT_EQ(State()->Lifes->GetLifes(), 2) << "one wrong drop takes a heart";
        auto* victory = GameRoot()->Victory();
        // The limit of 100 moves ends the loop if the level is never won. When a move cannot be
        // played, 30 steps pass and a new move is asked for, so a board that is still changing
        // costs one turn and not the whole test.
        for (int moves = 0; moves < 100 && !victory->IsOpen(); ++moves)
            if (!run.Play(run.NextMove(true), 60)) run.Step(30);
        // An open window is not enough, since its button may still be scaling in. The order
        // matters too: Get() is used only once IsOpen() holds.
        ASSERT_TRUE(run.StepUntil([&] { return victory->IsOpen() && Tappable(victory->Get()->_actionButton); }, 60 * 20));
        EXPECT_EQ(victory->Get()->CurrentData().Rewards.size(), rewards.size());
        run.Tap(run.ScreenOf(victory->Get()->_actionButton));
        ASSERT_TRUE(run.StepUntil(LobbyReady, 60 * 20)) << "the victory's button returns to the lobby";
        EXPECT_EQ(progress.LevelNumber(), 2);
        ASSERT_TRUE(testsupport::CloseArrivalOffers(run, 60));
        EXPECT_EQ(PlayLabel(run), "Level 2");

        auto* play = run.GetEngine().GetWorld().FindFirstObjectOfType<PlayButton>(true);
        run.Tap(run.ScreenOf(play->button));
        ASSERT_TRUE(run.StepUntilPlayable()) << "Play opens level 2";
        // Level 1 lost a heart, so a 3 here shows that a new level does not carry the loss over.
        // The loop below then drops wrongly until no lives are left or the level stops being
        // playable.
        EXPECT_EQ(State()->Lifes->GetLifes(), 3);
        while (run.PlayableLevel() && State()->Lifes->GetLifes() > 0) ASSERT_TRUE(run.Play(run.NextMove(false)));
        auto* revive = GameRoot()->ReviveWindow();
        ASSERT_TRUE(run.StepUntil([&] { return revive->IsOpen() && Tappable(revive->Get()->_closeButton); }, 60 * 10));
        // The level was lost by wrong drops, so the window has to offer the revive for lives.
        // Closing it declines the revive and leads on to the lose window.
        EXPECT_EQ(revive->Get()->GetReviveType(), ReviveType::Lifes);
        run.Tap(run.ScreenOf(revive->Get()->_closeButton));
        auto* lose = GameRoot()->Lose();
        ASSERT_TRUE(run.StepUntil([&] { return lose->IsOpen() && Tappable(lose->Get()->_navButton); }, 60 * 10));
        run.Tap(run.ScreenOf(lose->Get()->_navButton));
        ASSERT_TRUE(run.StepUntil(LobbyReady, 60 * 20)) << "the lose window's home returns to the lobby";
        // The run quits and its block closes before any file is read, so the checks below see what
        // a finished run left on disk.
        run.Quit();
    }
    const engine::Json prefs = engine::Json::parse(testsupport::ReadFile(data / engine::Prefs::kFileName));
    // Level 2 was lost, so the saved number stays at 2. The fallback of 0 makes a missing key
    // fail.
    EXPECT_EQ(prefs.value("PrefKey_LevelLinear", 0), 2);
    EXPECT_EQ(prefs.value("PrefKey_BootCount", 0), 1);
    int coins = startCoins, hammers = startHammers;
    // Several entries of one type add up: a start of 100 coins with coin rewards of 20 and 5 gives
    // 125. Hammers are counted against the town currency, and other types change neither sum.
    for (const auto& r : rewards) {
        if (r.Type == GameItemType::Coin) coins += r.Count;
        if (r.Type == GameItemType::Hammer) hammers += r.Count;
    }
    // The fallback is -1 because 0 could be a real balance, and a missing key must not pass for
    // one.
    EXPECT_EQ(prefs.value("PrefKey_HardCurrency", -1), coins);
    EXPECT_EQ(prefs.value("PrefKey_TownCurrency", -1), hammers);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 can match only at the start of the name, which makes it a prefix
        // test.
        EXPECT_FALSE(name.rfind("tmp_", 0) == 0 || name.ends_with(".bad")) << entry.path();
    }
    // The expected pieces are raw JSON text, so the order of the keys matters here as much as
    // their values.
    EXPECT_TRUE(menutest::InOrder(
        data, "mobile.jsonl",
        {R"("level_start","parameters":{"level":"main_1","level_name":"main")", R"("level_complete","parameters":{"level":"main_1","level_name":"main")",
         R"("level_start","parameters":{"level":"main_2","level_name":"main")",
         R"("level_fail","parameters":{"level":"main_2","level_name":"main","level_stage":"sublevel_1")",
         R"("decline_revive","parameters":{"level":"main_2")"}));

    {
        menutest::OldRoadRun again(data, "", "540x960", kSeed);
        ASSERT_TRUE(again.StepUntil(LobbyReady, 60 * 30)) << "a second start resumes in the lobby";
        EXPECT_EQ(Global().Resolve<ProgressService>().LevelNumber(), 2);
        EXPECT_EQ(Global().Resolve<CurrencyService>().HardCurrency(), coins);
        EXPECT_EQ(Global().Resolve<CurrencyService>().TownCurrency(), hammers);
        ASSERT_TRUE(testsupport::CloseArrivalOffers(again, 60));
        auto* play = again.GetEngine().GetWorld().FindFirstObjectOfType<PlayButton>(true);
        again.Tap(again.ScreenOf(play->button));
        ASSERT_TRUE(again.StepUntilPlayable());
        EXPECT_EQ(State()->Lifes->GetLifes(), 3) << "lives belong to an attempt";
        again.Quit();
    }
    const engine::Json second = engine::Json::parse(testsupport::ReadFile(data / engine::Prefs::kFileName));
    // The count goes from 1 to 2 over two starts, although the first run entered the lobby twice
    // and opened two levels.
    EXPECT_EQ(second.value("PrefKey_BootCount", 0), 2);
}

}  // namespace
