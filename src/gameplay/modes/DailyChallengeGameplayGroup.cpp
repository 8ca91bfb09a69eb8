#include "gameplay/modes/DailyChallengeGameplayGroup.h"

#include "engine/SceneObject.h"
#include "gameplay/DefGameplayEntrancer.h"
#include "gameplay/GameplayBooter.h"
#include "gameplay/GameplayUtil.h"
#include "gameplay/LevelView.h"
#include "gameplay/PreIntAdView.h"
#include "gameplay/modes/DailyChallengeGameplayEntrancer.h"
#include "gameplay/modes/GameplayDailyChallengeCheat.h"
#include "gameplay/modes/GameplayDailyChallengeManager.h"
#include "gameplay/modes/StoryGameplayGroups.h"

namespace kinloom::DailyChallengeGameplayGroup {

engine::SceneObject& Build(GameplayBooter& booter, const GameplayManager& mainLoop, const GameplayUtil& mainUtil,
                           const DefGameplayEntrancer& mainEntrancer, engine::SceneObject& canvas) {
    auto& group = engine::SceneObject::Create("DailyChallengeGameplay");
    group.SetActive(false);
    booter._dailyChallengeGOs.push_back(&group);

    auto& util = group.AddComponent<GameplayUtil>();
    StoryGameplayGroups::CopyUtilRefs(mainUtil, util);
    auto& entrancer = group.AddComponent<DailyChallengeGameplayEntrancer>();
    auto& loop = group.AddComponent<GameplayDailyChallengeManager>();
    StoryGameplayGroups::CopySceneRefs(mainLoop, loop);
    loop._gameplayUtil = &util;
    loop._entrancer = &entrancer;
    loop._dailyWinResultView = mainLoop._winResultView;
    loop._preIntAdView = canvas.GetComponentInChildren<PreIntAdView>(true);
    // No level header here; the placed-persons bar stands in its place.
    loop._levelView = nullptr;
    if (auto* header = mainLoop._levelView.Get()) loop._levelHeaderGO = &header->GetSceneObject();

    entrancer._gameplayManager = &loop;
    entrancer._levelManager = mainEntrancer._levelManager;
    entrancer._levelArranger = mainEntrancer._levelArranger;
    entrancer._zoomSliderView = mainEntrancer._zoomSliderView;
    entrancer._camera = mainEntrancer._camera;
    entrancer._hintView = mainEntrancer._hintView;
    entrancer._drawerDockView = mainEntrancer._drawerDockView;

    auto& sounds = engine::SceneObject::Create("Sounds", &group);
    loop._pickOneShotPlayer = StoryGameplayGroups::SoundLike(sounds, mainLoop._pickOneShotPlayer);
    loop._correctOneShotPlayer = StoryGameplayGroups::SoundLike(sounds, mainLoop._correctOneShotPlayer);
    loop._wrongOneShotPlayer = StoryGameplayGroups::SoundLike(sounds, mainLoop._wrongOneShotPlayer);
    loop._finishOneShotPlayer = StoryGameplayGroups::SoundLike(sounds, mainLoop._finishOneShotPlayer);
    loop._wooshOneShotPlayer = StoryGameplayGroups::SoundLike(sounds, mainLoop._wooshOneShotPlayer);
    loop._shortFailOneShotPlayer = StoryGameplayGroups::SoundLike(sounds, mainLoop._shortFailOneShotPlayer);
    engine::SceneObject::Create("GameplayDailyChallengeCheat", &group).AddComponent<GameplayDailyChallengeCheat>();
    return group;
}

}  // namespace kinloom::DailyChallengeGameplayGroup
