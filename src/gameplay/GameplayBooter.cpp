/*
 * Picks the play loop for the current modes and activates its object group. Start runs Boot, which
 * waits two frame ends, turns the groups off and hands the modes to Apply. Choose decides without
 * touching any state, and Apply acts on the result. The blend modes need the level's progression
 * entry first, so their group is switched on from a callback.
 */
#include "gameplay/GameplayBooter.h"

#include "engine/Log.h"
#include "engine/task/Awaitables.h"
#include "game/GameManager.h"
#include "game/progress/GameProgressManager.h"
#include "game/progress/ProgressLevelData.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "GameplayBooter";
}

// The gameplay mode decides first, and only Default and Challenge go on to the progression mode.
// For example, Time with Challenge gives the Challenge group, while Time with Default gives the
// Time group.
GameplayBooter::Choice GameplayBooter::Choose(ProgressionMode progressionMode, GameplayMode gameplayMode) {
    // Stories and the daily challenge have their own loops whatever the progression.
    switch (gameplayMode) {
        case GameplayMode::StoryClassic: return {Group::Story};
        case GameplayMode::StoryGraph: return {Group::StoryGraph};
        case GameplayMode::DailyChallenge: return {Group::DailyChallenge};
        case GameplayMode::Default:
        case GameplayMode::Challenge: break;
        // An empty choice, for which Apply switches nothing on and logs a warning.
        default: return {};
    }
    const bool challenge = gameplayMode == GameplayMode::Challenge;
    switch (progressionMode) {
        case ProgressionMode::Normal: return {challenge ? Group::Challenge : Group::Default};
        case ProgressionMode::BlendChallenge:
        // The gameplay mode plays no part here: Challenge also goes to the blend check.
        case ProgressionMode::BlendHard: return {std::nullopt, true};
        case ProgressionMode::Time: return {challenge ? Group::Challenge : Group::Time};
        // Unlike Normal, Time and GeneratedTime, this mode keeps its own group even under
        // Challenge.
        case ProgressionMode::TimeAndBlendChallenge: return {Group::Time};
        case ProgressionMode::GeneratedTime: return {challenge ? Group::Challenge : Group::GeneratedTime};
        default: return {};
    }
}

std::vector<engine::Ref<engine::SceneObject>>& GameplayBooter::GroupObjects(Group group) {
    switch (group) {
        case Group::Default: return _defaultGOs;
        case Group::Challenge: return _challengeGOs;
        case Group::Story: return _storyGOs;
        case Group::StoryGraph: return _storyGraphGOs;
        case Group::DailyChallenge: return _dailyChallengeGOs;
        case Group::Time: return _timeGOs;
        // Leaves the switch for the return below, which also gives the function a result for a
        // value outside the enum.
        case Group::GeneratedTime: break;
    }
    return _generateTimeGOs;
}

void GameplayBooter::SetGroupActive(Group group, bool active) {
    for (auto& object : GroupObjects(group))
        if (auto* o = object.Get()) o->SetActive(active);
}

// Does not turn off a group chosen earlier; it relies on Boot having switched them all off.
void GameplayBooter::SwitchOn(Group group) {
    _chosen = group;
    SetGroupActive(group, true);
}

void GameplayBooter::Start() { Boot().Forget(); }

engine::Task<> GameplayBooter::Boot() {
    GameManager* gm = GameManager::Instance();
    co_await engine::NextFrameEnd();
    co_await engine::NextFrameEnd();
    // All groups go off before the manager is checked, so a failed lookup below leaves no loop
    // active.
    for (Group g : {Group::Default, Group::Challenge, Group::Story, Group::StoryGraph, Group::DailyChallenge, Group::Time,
                    Group::GeneratedTime})
        SetGroupActive(g, false);
    // Looked up again after the waits, so no pointer from before them is used.
    gm = GameManager::Current();
    GameProgressManager* progress = gm ? gm->ProgressManager() : nullptr;
    if (!gm || !progress) {
        engine::Log::Error(kTag, "No game core: no play loop is switched on");
        co_return;
    }
    Apply(progress->ProgressionMode(), gm->GameplayMode());
}

void GameplayBooter::Apply(ProgressionMode progressionMode, GameplayMode gameplayMode) {
    const Choice choice = Choose(progressionMode, gameplayMode);
    // Tested first, because a blend choice carries no group and would otherwise end in the
    // warning.
    if (choice.blendCheck) CheckBlendNormalGameplay();
    else if (choice.group) SwitchOn(*choice.group);
    else engine::Log::Warning(kTag, "No play loop for progression mode " + std::to_string(static_cast<int>(progressionMode)));
}

void GameplayBooter::CheckBlendNormalGameplay() {
    GameManager* gm = GameManager::Current();
    GameProgressManager* progress = gm ? gm->ProgressManager() : nullptr;
    ProgressLevelData* entry = progress ? progress->GetProgressLevelData(progress->LevelNumber()) : nullptr;
    if (!entry) {
        engine::Log::Error(kTag, "No progression entry for the blend check: the default loop plays");
        // Falls back to a playable loop instead of leaving every group off.
        SwitchOn(Group::Default);
        return;
    }
    // A failed entry goes to the default loop, which reports the failure and leaves the level.
    progress->WaitProgressLevelDataReady(
        *this, *entry, [this](ProgressLevelData& ready) { SwitchOn(ready.NodeType() == ProgressNodeType::Hard ? Group::Time : Group::Default); },
        [this](ProgressLevelData&) { SwitchOn(Group::Default); });
}

}  // namespace kinloom
