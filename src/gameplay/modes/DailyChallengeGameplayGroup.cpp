/*
 * Builds the daily challenge's object group by copying the wiring of the main loop, its utility
 * and its entrance, then changing the few references that differ. The group is handed to the
 * booter's list and returned still inactive.
 */
#include "gameplay/modes/DailyChallengeGameplayGroup.h"

#include "engine/SceneObject.h"
#include "gameplay/GameplayBooter.h"
#include "gameplay/PreIntAdView.h"
#include "gameplay/modes/DailyChallengeGameplayEntrancer.h"
#include "gameplay/modes/GameplayDailyChallengeCheat.h"
#include "gameplay/modes/GameplayDailyChallengeManager.h"
#include "gameplay/modes/GameplayGroupWiring.h"

namespace kinloom::DailyChallengeGameplayGroup {

engine::SceneObject& Build(GameplayBooter& booter, const GameplayManager& mainLoop, const GameplayUtil& mainUtil,
                           const DefGameplayEntrancer& mainEntrancer, engine::SceneObject& canvas) {
    auto& group = engine::SceneObject::Create("DailyChallengeGameplay");
    // Switched off before the loop and entrance are added; nothing in Build switches it on again.
    group.SetActive(false);
    booter._dailyChallengeGOs.push_back(&group);

    auto& loop = GameplayGroupWiring::AddLoopLikeMain<GameplayDailyChallengeManager, DailyChallengeGameplayEntrancer>(group, mainLoop, mainUtil,
                                                                                                                      mainEntrancer);
    // The same view object as the main loop's, not a second one.
    loop._dailyWinResultView = mainLoop._winResultView;
    loop._preIntAdView = canvas.GetComponentInChildren<PreIntAdView>(true);
    // No level header here; the placed-persons bar stands in its place.
    loop._levelView = nullptr;
    // The cheat gets a child object of its own, apart from the loop's components.
    engine::SceneObject::Create("GameplayDailyChallengeCheat", &group).AddComponent<GameplayDailyChallengeCheat>();
    return group;
}

}  // namespace kinloom::DailyChallengeGameplayGroup
