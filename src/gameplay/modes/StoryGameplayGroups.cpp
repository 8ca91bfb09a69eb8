/*
 * Creates two inactive scene objects, one for the story and one for the story graph, and records
 * each in its list on the booter. Each gets a loop and an entrancer set up after the main ones.
 * Both loops share the win view found under the canvas, while the unlock popup built here goes to
 * the story loop alone.
 */
#include "gameplay/modes/StoryGameplayGroups.h"

#include "engine/SceneObject.h"
#include "features/stories_skins_shop/StoryGraphUnlockPopup.h"
#include "gameplay/GameplayBooter.h"
#include "gameplay/WinChallengeResultView.h"
#include "gameplay/modes/GameplayGraphManager.h"
#include "gameplay/modes/GameplayGroupWiring.h"
#include "gameplay/modes/GameplayStoryManager.h"
#include "gameplay/modes/GraphGameplayEntrancer.h"
#include "gameplay/modes/StoryGameplayEntrancer.h"

namespace kinloom::StoryGameplayGroups {

void Build(GameplayBooter& booter, const GameplayManager& mainLoop, const GameplayUtil& mainUtil, const DefGameplayEntrancer& mainEntrancer,
           engine::SceneObject& canvas) {
    auto* win = canvas.GetComponentInChildren<WinChallengeResultView>(true);
    auto& unlockPopup = StoryGraphUnlockPopup::Build(canvas);

    auto& story = engine::SceneObject::Create("StoryGameplay");
    booter._storyGOs.push_back(&story);
    // Switched off before the loop is added, so the components join an object that is already
    // inactive.
    story.SetActive(false);
    auto& storyLoop =
        GameplayGroupWiring::AddLoopLikeMain<GameplayStoryManager, StoryGameplayEntrancer>(story, mainLoop, mainUtil, mainEntrancer);
    storyLoop._winChallengeResultView = win;
    storyLoop._graphUnlockPopup = &unlockPopup;

    auto& graph = engine::SceneObject::Create("StoryGraphGameplay");
    booter._storyGraphGOs.push_back(&graph);
    graph.SetActive(false);
    GameplayGroupWiring::AddLoopLikeMain<GameplayGraphManager, GraphGameplayEntrancer>(graph, mainLoop, mainUtil, mainEntrancer)
        ._winChallengeResultView = win;
}

}  // namespace kinloom::StoryGameplayGroups
