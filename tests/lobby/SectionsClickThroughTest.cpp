/*
 * Plays the lobby through its own buttons and pointer drags, and checks that a choice made in one
 * section holds in the level and after the return. Boot must come first in a test: it opens the
 * lobby, hooks up the recording analytics client and gives the coins the purchases need. One test
 * carries a bought frame into a level; the other goes from a story purchase through WinByDrags and
 * ContinueToLobby to the star reward. The helpers look up game state and scene anew on each call,
 * because these come and go as the player moves between lobby and level.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "analytics/AnalyticService.h"
#include "app/AtlasAddressableRef.h"
#include "app/CurrencyService.h"
#include "app/GameState.h"
#include "app/SkinService.h"
#include "app/StoryService.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "gameplay/CameraXYPanner.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "features/challenges/GenericRewardWindow.h"
#include "features/stories_skins_shop/SkinItemNew.h"
#include "features/stories_skins_shop/SkinWindow.h"
#include "features/stories_skins_shop/StoryItemNew.h"
#include "features/stories_skins_shop/StoryWindow.h"
#include "level/generator/PlayLevel.h"
#include "lobby/PlayButton.h"
#include "scene_gameplay/VictoryWindow.h"

using namespace kinloom;

namespace {

// The real lobby and gameplay scene, played through the footer, the sections' buttons and drags.
class SectionsClickThroughTest : public lobbytest::LobbyTest {
protected:
    void Boot() {
        BootTo(3);
        Global().Resolve<AnalyticService>().AddClient(&analytics);
        Wallet().AddHardCurrency(1000, true);
    }
    CurrencyService& Wallet() { return Global().Resolve<CurrencyService>(); }
    GameDataHolder& Holder() { return Global().Resolve<GameDataHolder>(); }
    // The level is built and waits for the first drop.
    bool Ready() {
        // State is null while the player is in the lobby, so this is safe to poll from the moment
        // a level is asked for.
        GameState* state = Holder().State.get();
        return state && state->CurrentLevel() && state->LevelState == GameplayState::Ready && !Global().Resolve<LoadingTransition>().AnyActive();
    }
    Level* PlayedLevel() {
        GameState* state = Holder().State.get();
        return state ? state->CurrentLevel() : nullptr;
    }
    // A present lobby is not enough: the gameplay state must be gone and no loading transition
    // still running.
    bool InLobby() { return Lobby() != nullptr && !Holder().State && !Global().Resolve<LoadingTransition>().AnyActive(); }
    UIRoot* GameRoot() {
        // Null until the gameplay scene has a scope, so the waits can poll it while scenes change.
        auto* scope = engine::di::LifetimeScope::Of(Global().Resolve<SceneLoader>().GameScene());
        return scope ? scope->TryResolve<UIRoot>() : nullptr;
    }
    // Scripts one pointer event for the coming frame, then runs that frame, so successive calls
    // land on successive frames. The gameplay scene must be loaded, because its camera places the
    // world point.
    void Do(engine::InputScript& (engine::InputScript::*what)(int64_t, const engine::Camera&, engine::Vec3, int), engine::Vec3 at) {
        engine::Input& input = GetEngine().Module<engine::Input>();
        auto* scope = engine::di::LifetimeScope::Of(Global().Resolve<SceneLoader>().GameScene());
        (input.Script().*what)(input.NextFrame(), *scope->Resolve<CameraXYPanner>().MainCamera(), at, engine::kMousePointer);
        Step();
    }
    void Drag(Person& card, const PersonSlot& slot) {
        // Both ends are read before the press, since the card's own position changes once it is
        // dragged.
        const engine::Vec3 from = card.GetTransform().GetPosition(), to = slot.GetTransform().GetPosition();
        Do(&engine::InputScript::Press, from);
        Do(&engine::InputScript::Move, from + engine::Vec3{0, 0.4f, 0});
        // The moves stop at 30%, 70% and 100% of the way: from x = 0 to x = 10 they fall at 3, 7
        // and 10, so the release happens where the pointer already is.
        for (float t : {0.3f, 0.7f, 1.0f}) Do(&engine::InputScript::Move, from + (to - from) * t);
        Do(&engine::InputScript::Release, to);
        Step(60);
    }
    // Every card of every stage onto its own slot, by drags.
    void WinByDrags() {
        // The bound keeps a card that never settles from looping forever. If it runs out, the wait
        // for the victory window in ContinueToLobby is what fails.
        for (int guard = 0; guard < 200; ++guard) {
            // Level, stage and cards are fetched again each turn, because the last drag may have
            // finished the stage or the level.
            Level* level = PlayedLevel();
            if (!level || level->IsCompleted) return;
            Sublevel* active = level->ActiveSublevel().Get();
            ASSERT_NE(active, nullptr);
            auto cards = active->GetPersonDrawer()->DrawerPersons();
            // An empty drawer in an unfinished level means waiting, not winning: 30 frames pass
            // before the next look.
            if (cards.empty()) {
                Step(30);
                continue;
            }
            Person& card = *cards.front();
            PersonSlot* slot = testsupport::SlotOf(*level, card.ID());
            ASSERT_NE(slot, nullptr) << card.ID();
            Drag(card, *slot);
        }
    }
    // The won level's victory window, its continue pressed, back in the lobby.
    void ContinueToLobby() {
        ASSERT_TRUE(StepPastOffersUntil([&] { return GameRoot() && GameRoot()->Victory() && GameRoot()->Victory()->IsOpen(); }, 60 * 20));
        // The window can count as open before its button takes presses, so that is a wait of its
        // own.
        ASSERT_TRUE(StepUntil([&] { return GameRoot()->Victory()->Get()->_actionButton->IsInteractable(); }, 60 * 10));
        GameRoot()->Victory()->Get()->_actionButton->Press();
        ASSERT_TRUE(StepUntil([&] { return InLobby(); }, 60 * 20));
    }

    RecordingClient analytics;
};

TEST_F(SectionsClickThroughTest, AFrameBoughtInTheSkinsSectionIsWornByTheNextLevelsCards) {
    Boot();
    Tab(Type::Skins)->button->Press();
    Step(5);
    SkinWindow& skins = *Root().SkinWindow().Get();
    // A missing tile presses nothing; the check of the worn frame after the loop then fails.
    for (const auto& tile : skins.skinItems)
        if (tile->SkinId == "frame_silver") tile->purchaseBtn->Press();
    ASSERT_EQ(Global().Resolve<SkinService>().GetSkinFrame()->ID, "frame_silver");
    Tab(Type::Play)->button->Press();
    Step(5);
    Play().playButton->button->Press();
    ASSERT_TRUE(StepUntil([&] { return PlayedLevel() != nullptr; }, 60 * 20));
    Step(30);
    // The expected sprite loads asynchronously and needs frames to arrive, hence the stepping
    // before its result is read.
    engine::Task<std::optional<engine::Sprite>> silver = AtlasAddressableRef::LoadSprite(GetEngine(), "frame_skins", "frame_silver");
    ASSERT_TRUE(StepUntil([&] { return silver.IsDone(); }, 30));
    const std::optional<engine::Sprite> expected = silver.Result();
    ASSERT_TRUE(expected.has_value());
    const auto cards = PlayedLevel()->ActiveSublevel()->GetPersonDrawer()->DrawerPersons();
    // Without this an empty drawer would pass, as the loop below would compare nothing.
    ASSERT_FALSE(cards.empty());
    for (const auto& card : cards) EXPECT_EQ(card->_borderRenderer->GetSprite(), *expected) << card->ID();
}

TEST_F(SectionsClickThroughTest, AStoryUnlockedWithCoinsIsPlayedAndItsStarsArePaidOnceBackInTheLobby) {
    Boot();
    Tab(Type::Story)->button->Press();
    Step(5);
    StoryWindow& stories = *Root().StoryWindow().Get();
    StoryItemNew& first = *stories._classicStoryItems[0];
    ASSERT_EQ(first.StoryId(), "story_1");
    first._coinsActionButton->Press();
    ASSERT_TRUE(StepUntil([&] { return Ready(); }, 60 * 20));
    EXPECT_EQ(Holder().State->Mode, GameplayMode::StoryClassic);
    WinByDrags();
    ContinueToLobby();
    ASSERT_TRUE(StepUntil([&] { return Shown() == std::vector<Type>{Type::Story}; }, 60 * 5));
    StoryService& service = Global().Resolve<StoryService>();
    EXPECT_EQ(service.GetStoryLevelState("story_1"), StoryState::Win);
    // Looked up again rather than through the reference taken before the level was played.
    StoryItemNew& entry = *Root().StoryWindow().Get()->_classicStoryItems[0];
    EXPECT_TRUE(entry.starsGO->IsActiveSelf());
    EXPECT_TRUE(entry.playedBg->IsActiveSelf());
    ASSERT_TRUE(StepPastOffersUntil([&] { return Root().GenericReward()->IsOpen(); }, 60 * 5));
    // Read with the reward window open but the star still claimable, so the difference of 5 is the
    // star payment alone: 900 would become 905.
    const int coins = Wallet().HardCurrency();
    ASSERT_TRUE(StepUntil([&] { return !service.IsStarClaimable(); }, 60 * 5));
    EXPECT_EQ(Wallet().HardCurrency(), coins + 5);
    Root().GenericReward()->Get()->continueButton->Press();
    Step(60);
    // Leaving the section and coming back gives a second claim its chance; the event count below
    // must still be 1.
    Tab(Type::Play)->button->Press();
    Step(5);
    Tab(Type::Story)->button->Press();
    Step(60);
    int claims = 0;
    for (const auto& e : analytics.events) claims += e.name == "ClaimChallengeStarReward";
    EXPECT_EQ(claims, 1);
}

}  // namespace
