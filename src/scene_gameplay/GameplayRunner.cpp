/*
 * Runs the level's clock frame by frame and turns the results of timer and life operations into
 * header and view updates, or into a lost level. StartGame stays with the state it began with, so
 * a new game state needs a new call. The setters record each value in `shown` before looking for
 * the views, so it is kept even when there is no header to show it.
 */
#include "scene_gameplay/GameplayRunner.h"

#include <memory>

#include "app/GameDataHolder.h"
#include "engine/Time.h"
#include "engine/task/Awaitables.h"
#include "level/model/BaseLevel.h"
#include "lobby/UIRoot.h"
#include "scene_gameplay/IngameHeaderArea.h"
#include "scene_gameplay/RegularGameplayView.h"

namespace kinloom {

GameplayRunner::GameplayRunner(GameDataHolder& holder, UIRoot* uiRoot, engine::Lifetime& lifetime)
    : holder(&holder), uiRoot(uiRoot), lifetime_(&lifetime) {}

engine::Task<> GameplayRunner::StartGame() {
    // Held weakly, so the waiting loop doesn't keep a dropped game state alive.
    std::weak_ptr<GameState> started = holder->State;
    if (!holder->State || !holder->State->Timer) co_return;
    for (;;) {
        std::shared_ptr<GameState> state = started.lock();
        // Checked again each frame: once the holder has another state, the old loop ends instead
        // of running beside the new one.
        if (!state || state != holder->State || state->LevelState == GameplayState::Finished || !state->Timer) co_return;
        TimeHolder& timer = *state->Timer;
        // A paused frame takes no time but the loop goes on, so play resumes without another
        // StartGame.
        if (!timer.Paused) {
            // Its level gave it no time (logged when it was set up): the level plays without a clock.
            if (!timer.initialized()) co_return;
            HandleTimeOperation(timer.RemoveTime(static_cast<float>(engine::Time::Current().DeltaTime())));
        }
        // The strong pointer would otherwise live through the wait and undo the weak one. `timer`
        // may dangle from here on.
        state.reset();
        co_await engine::NextFrame();
    }
}

void GameplayRunner::HandleTimeOperation(const TimeHolder::TimeOperation& op) {
    switch (op.Result) {
    case TimeHolder::TimeResult::Tick:
    case TimeHolder::TimeResult::Revive:
        SetTimer(op.Time);
        // Set on each tick, so a revive that lifts the time to the threshold or above also clears
        // the danger look.
        SetDanger(op.Time < dangerTresh);
        break;
    // The clock and the danger look keep their last values while frozen.
    case TimeHolder::TimeResult::Freeze: SetFreeze(op.FreezPct); break;
    case TimeHolder::TimeResult::OutOfTime:
        SetTimer(0);
        CompleteLevelAsLost();
        SetDanger(false);
        break;
    case TimeHolder::TimeResult::NotInitialized: break;
    }
}

void GameplayRunner::HandleLifeOperation(const LifeHolder::LifesOperation& op) {
    AnimateLifeChange(op.LifesAfter);
    // The life animation has been started but not awaited, so the loss can reach the level while
    // it still plays.
    if (op.Result == LifeHolder::LifesResult::OutOfLifes) CompleteLevelAsLost();
}

void GameplayRunner::CompleteLevelAsLost() {
    // The level ignores it once completed, or while its win is certain.
    if (holder->State)
        if (BaseLevel* level = holder->State->CurrentBaseLevel.Get()) level->CompleteLevel(false);
}

IngameHeaderArea* GameplayRunner::Header() {
    UIRoot* root = uiRoot.Get();
    return root ? root->IngameHeader().Get() : nullptr;
}

RegularGameplayView* GameplayRunner::RegularView() {
    UIRoot* root = uiRoot.Get();
    return root ? root->RegularView().Get() : nullptr;
}

void GameplayRunner::SetTimer(float t) {
    shown.Timer = t;
    if (IngameHeaderArea* header = Header()) header->SetTimer(t);
}

void GameplayRunner::SetDanger(bool state) {
    shown.Danger = state;
    if (IngameHeaderArea* header = Header()) header->SetDanger(state);
    if (RegularGameplayView* view = RegularView()) view->SetDangerView(state);
}

void GameplayRunner::SetFreeze(float pct) {
    shown.Freeze = pct;
    if (IngameHeaderArea* header = Header()) header->UpdateFreezeBar(pct);
    // The effect stays on for any share above 0 and goes off at exactly 0.
    if (RegularGameplayView* view = RegularView()) view->SetFreezeEffect(pct > 0);
}

void GameplayRunner::AnimateLifeChange(int lifes) {
    shown.Lifes = lifes;
    IngameHeaderArea* header = Header();
    if (!header || !holder->State || !holder->State->Lifes) return;
    header->AnimateLifeChange(lifes, holder->State->Lifes->Type).Forget();
}

}  // namespace kinloom
