#pragma once
#include "engine/Lifetime.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"
#include "scene_gameplay/LifeHolder.h"
#include "scene_gameplay/TimeHolder.h"

namespace kinloom {

class GameDataHolder;
class IngameHeaderArea;
class RegularGameplayView;
class UIRoot;

// Ticks the running level's timer once per frame and turns every lives and timer operation into what the
// header and the regular view show; when the lives or the time run out it completes the level as lost.
class GameplayRunner {
public:
    static constexpr float dangerTresh = 15.0f;

    // What the header and the regular view are told last.
    struct Shown {
        float Timer = 0;
        bool Danger = false;
        float Freeze = 0;
        int Lifes = 0;
    };

    // `lifetime` is the gameplay scope's: the tick ends with the scene.
    GameplayRunner(GameDataHolder& holder, UIRoot* uiRoot, engine::Lifetime& lifetime);
    engine::Lifetime& GetLifetime() { return *lifetime_; }

    // Without a timer it ends at once. Otherwise it ticks the unpaused timer by each frame's time until the
    // level is won or left (not on a loss: a revive goes on with the same run). The first pass runs inside the
    // call while the timer is still paused. A timer its level gave no time is left alone.
    engine::Task<> StartGame();
    void HandleTimeOperation(const TimeHolder::TimeOperation& op);
    void HandleLifeOperation(const LifeHolder::LifesOperation& op);

    const Shown& GetShown() const { return shown; }

private:
    void SetTimer(float t);
    void SetDanger(bool state);
    void SetFreeze(float pct);
    void AnimateLifeChange(int lifes);
    void CompleteLevelAsLost();
    IngameHeaderArea* Header();
    RegularGameplayView* RegularView();

    GameDataHolder* holder;
    // The scene's window registry: the header and the regular view.
    engine::Ref<UIRoot> uiRoot;
    engine::Lifetime* lifetime_;
    Shown shown;
};

}  // namespace kinloom
