/*
 * Opens a story in the gameplay scene and drives it to a win or to the revive offer. OpenStory
 * comes first: it starts the core if needed, selects the story, loads the scene and fills the
 * pointers. WinStory and LoseStory then play through inherited helpers and return once the
 * matching view is ready for input.
 */
#pragma once
#include <string>

#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/GameCurrencyManager.h"
#include "game/GameStoryManager.h"
#include "gameplay/BaseReviveView.h"
#include "gameplay/FailResultView.h"
#include "gameplay/GameplaySceneFixture.h"
#include "gameplay/WinChallengeResultView.h"
#include "gameplay/modes/GameplayGraphManager.h"
#include "gameplay/modes/GameplayStoryManager.h"
#include "support/OfferPopupRoad.h"

namespace storytest {

// A shipped story played in the gameplay scene's story groups, with the menu as a bare scene.
class StoryLoopTest : public gameplaytest::GameplaySceneTest {
protected:
    static constexpr const char* kClassic = "story_1";
    static constexpr const char* kGraph = "story_graph_1";

    // Registers a bare menu scene before anything loads, so a return to the menu has a target.
    kinloom::GameplayStoryManager& OpenStory(const std::string& storyId) {
        GetEngine().GetRegistry().AddScene("MainMenuScene", [](engine::Scene&) { engine::SceneObject::Create("Menu"); });
        if (!started) StartCore();
        started = true;
        Root().SetGameplayModeStory(storyId);
        engine::SceneManager::Current().LoadScene(kinloom::GameplayScene::kSceneName);
        // Waits for the loop, its level and an enabled dragger, as drags need all three. EXPECT is
        // used because ASSERT cannot return from a method with a result.
        EXPECT_TRUE(StepUntil([&] {
            auto* loop = GetEngine().GetWorld().FindFirstObjectOfType<kinloom::GameplayStoryManager>(false);
            return loop && loop->CurrentLevel() && Find<kinloom::PersonDragger>()->IsEnabled();
        }, 60 * 10));
        story = GetEngine().GetWorld().FindFirstObjectOfType<kinloom::GameplayStoryManager>(false);
        // The inherited fields are set too, so the base fixture's helpers act on this story.
        manager = story;
        camera = engine::Camera::Main();
        Step(60);
        return *story;
    }
    kinloom::WinChallengeResultView& Win() { return *Find<kinloom::WinChallengeResultView>(); }
    kinloom::FailResultView& Fail() { return *Find<kinloom::FailResultView>(); }
    kinloom::BaseReviveView& Revive() { return *Find<kinloom::BaseReviveView>(); }
    kinloom::GameCurrencyManager& Wallet() { return *Root().CurrencyManager(); }
    // Returns a copy; an id without a stored record gives a fresh StoryData and not null.
    static kinloom::StoryData Record(const std::string& id) {
        const auto* data = kinloom::PersonalDataManager::Instance().GetPersonalData<kinloom::StoryPersonalData>().FindData(id);
        return data ? *data : kinloom::StoryData(id);
    }
    // Every stage solved, stepped until the win's buttons are up.
    void WinStory() {
        // The cap of ten rounds ends the loop if solving stages does not complete the level; the
        // wait below then fails.
        for (int stage = 0; stage < 10 && !Lvl().IsCompleted; ++stage) {
            SolveSublevel();
            Step(150);
        }
        ASSERT_TRUE(testsupport::StepUntilPastOffers([this] { Step(); }, [&] { return Win().IsButtonShown(Win()._actionButton); }, 60 * 20));
    }
    // Wrong drops until the hearts are out, stepped until the revive offer is up.
    void LoseStory() {
        while (Lvl().LifeCount() > 0) DragWrong();
        // Taking input is not enough: the alpha check also waits for the fade-in to be practically
        // finished.
        ASSERT_TRUE(StepUntil([&] { return Revive().TakesInput() && Revive().GroupAlpha() > 0.99f; }, 60 * 10));
        Step(60);
    }
    static std::string ActiveScene() {
        auto* scene = engine::SceneManager::Current().GetActiveScene();
        return scene ? scene->GetName() : std::string();
    }

    kinloom::GameplayStoryManager* story = nullptr;
    // True once the core runs. A test that starts it itself must set this before OpenStory.
    bool started = false;
};

}  // namespace storytest
