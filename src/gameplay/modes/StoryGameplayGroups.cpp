#include "gameplay/modes/StoryGameplayGroups.h"

#include "engine/SceneObject.h"
#include "engine/audio/AudioSource.h"
#include "features/stories_skins_shop/StoryGraphUnlockPopup.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "gameplay/DefGameplayEntrancer.h"
#include "gameplay/GameplayBooter.h"
#include "gameplay/GameplaySceneParts.h"
#include "gameplay/GameplayUtil.h"
#include "gameplay/LevelView.h"
#include "gameplay/WinChallengeResultView.h"
#include "gameplay/modes/GameplayGraphManager.h"
#include "gameplay/modes/GameplayStoryManager.h"
#include "gameplay/modes/GraphGameplayEntrancer.h"
#include "gameplay/modes/StoryGameplayEntrancer.h"

namespace kinloom::StoryGameplayGroups {

namespace {

// The entrance of each loop, on the main entrance's scene references.
void WireEntrance(StoryGameplayEntrancer& entrancer, GameplayStoryManager&, GameplayUtil& util, const DefGameplayEntrancer& main) {
    entrancer._levelManager = main._levelManager;
    entrancer._levelArranger = main._levelArranger;
    entrancer._camera = main._camera;
    entrancer._hintView = main._hintView;
    entrancer._drawerDockView = main._drawerDockView;
    entrancer._gameplayUtil = &util;
}

void WireEntrance(GraphGameplayEntrancer& entrancer, GameplayStoryManager& loop, GameplayUtil&, const DefGameplayEntrancer& main) {
    entrancer._gameplayManager = &loop;
    entrancer._levelManager = main._levelManager;
    entrancer._levelArranger = main._levelArranger;
    entrancer._zoomSliderView = main._zoomSliderView;
    entrancer._camera = main._camera;
    entrancer._hintView = main._hintView;
    entrancer._drawerDockView = main._drawerDockView;
}

template <class Loop, class Entrancer>
Loop& BuildGroup(engine::SceneObject& group, const GameplayManager& mainLoop, const GameplayUtil& mainUtil,
                 const DefGameplayEntrancer& mainEntrancer, WinChallengeResultView* win) {
    auto& util = group.AddComponent<GameplayUtil>();
    CopyUtilRefs(mainUtil, util);
    auto& entrancer = group.AddComponent<Entrancer>();
    auto& loop = group.AddComponent<Loop>();
    CopySceneRefs(mainLoop, loop);
    loop._gameplayUtil = &util;
    loop._entrancer = &entrancer;
    loop._winChallengeResultView = win;
    if (auto* header = mainLoop._levelView.Get()) loop._levelHeaderGO = &header->GetSceneObject();
    WireEntrance(entrancer, loop, util, mainEntrancer);
    auto& sounds = engine::SceneObject::Create("Sounds", &group);
    loop._pickOneShotPlayer = SoundLike(sounds, mainLoop._pickOneShotPlayer);
    loop._correctOneShotPlayer = SoundLike(sounds, mainLoop._correctOneShotPlayer);
    loop._wrongOneShotPlayer = SoundLike(sounds, mainLoop._wrongOneShotPlayer);
    loop._finishOneShotPlayer = SoundLike(sounds, mainLoop._finishOneShotPlayer);
    loop._wooshOneShotPlayer = SoundLike(sounds, mainLoop._wooshOneShotPlayer);
    loop._shortFailOneShotPlayer = SoundLike(sounds, mainLoop._shortFailOneShotPlayer);
    return loop;
}

}  // namespace

engine::Ref<OneShotAudioPlayer> SoundLike(engine::SceneObject& sounds, const engine::Ref<OneShotAudioPlayer>& like) {
    const OneShotAudioPlayer* player = like.Get();
    const engine::AudioSource* source = player ? player->_audioSource.Get() : nullptr;
    if (!source) return nullptr;
    const std::string name = player->GetSceneObject().GetName(), clip = source->GetClip();
    return GameplaySceneParts::AddSound(sounds, name.c_str(), clip.c_str());
}

void CopySceneRefs(const GameplayManager& from, GameplayManager& to) {
    to._cameraPanner = from._cameraPanner;
    to._levelManager = from._levelManager;
    to._levelArranger = from._levelArranger;
    to._personDragger = from._personDragger;
    to._worldToViewporter = from._worldToViewporter;
    to._powerupManager = from._powerupManager;
    to._backgroundImage = from._backgroundImage;
    to._hintView = from._hintView;
    to._drawerDockView = from._drawerDockView;
    to._lifeView = from._lifeView;
    to._effectParentTransform = from._effectParentTransform;
    to._lifeMinEffect = from._lifeMinEffect;
    to._levelView = from._levelView;
    to._progressBar = from._progressBar;
    to._homeButton = from._homeButton;
    to._hardCurrencyView = from._hardCurrencyView;
    to._topScalableViews = from._topScalableViews;
    to._zoomSliderView = from._zoomSliderView;
    to._confettiGO = from._confettiGO;
    to._failResultView = from._failResultView;
    to._reviveView = from._reviveView;
}

void CopyUtilRefs(const GameplayUtil& from, GameplayUtil& to) {
    to._infinityCursor = from._infinityCursor;
    to._quitLevelPopup = from._quitLevelPopup;
    to._powerupUnlockPopup = from._powerupUnlockPopup;
    to._effectParentTransform = from._effectParentTransform;
    to._levelManager = from._levelManager;
    to._eventFloatingEffect = from._eventFloatingEffect;
}

void Build(GameplayBooter& booter, const GameplayManager& mainLoop, const GameplayUtil& mainUtil, const DefGameplayEntrancer& mainEntrancer,
           engine::SceneObject& canvas) {
    auto* win = canvas.GetComponentInChildren<WinChallengeResultView>(true);
    auto& unlockPopup = StoryGraphUnlockPopup::Build(canvas);

    auto& story = engine::SceneObject::Create("StoryGameplay");
    booter._storyGOs.push_back(&story);
    story.SetActive(false);
    BuildGroup<GameplayStoryManager, StoryGameplayEntrancer>(story, mainLoop, mainUtil, mainEntrancer, win)._graphUnlockPopup = &unlockPopup;

    auto& graph = engine::SceneObject::Create("StoryGraphGameplay");
    booter._storyGraphGOs.push_back(&graph);
    graph.SetActive(false);
    BuildGroup<GameplayGraphManager, GraphGameplayEntrancer>(graph, mainLoop, mainUtil, mainEntrancer, win);
}

}  // namespace kinloom::StoryGameplayGroups
