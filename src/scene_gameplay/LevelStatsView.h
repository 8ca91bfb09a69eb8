#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"
#include "scene_gameplay/LevelStatsType.h"

namespace kinloom {

class GameplayTimerBox;
class LifeView;

// The header's stat boxes: hearts, stars and the timer box, each shown when its flag is set.
class LevelStatsView : public engine::Component {
public:
    using GameplayStats = LevelStatsType;

    engine::Ref<LifeView> lifes;
    engine::Ref<LifeView> stars;
    engine::Ref<GameplayTimerBox> timerBox;

    static bool Has(GameplayStats stats, GameplayStats flag) {
        return (static_cast<int>(stats) & static_cast<int>(flag)) != 0;
    }
    static GameplayStats With(GameplayStats stats, GameplayStats flag) {
        return static_cast<GameplayStats>(static_cast<int>(stats) | static_cast<int>(flag));
    }

    void SetUp(GameplayStats stats);
    // Shows the time rounded up to whole seconds.
    void SetTime(float time);
    void SetDanger(bool danger);
    void UpdateFreezeBar(float pct);
    // The hearts, then the stars, each waited for.
    engine::Task<> AnimateLifeChange(int lifeCount, GameplayStats stats);
};

}  // namespace kinloom
