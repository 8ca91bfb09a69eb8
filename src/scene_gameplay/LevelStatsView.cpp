/*
 * Passes the level's stats on to the header boxes, skipping a box that is not there. The flags
 * given to SetUp choose the visible boxes, and AnimateLifeChange takes the same kind of flags to
 * choose which to animate.
 */
#include "scene_gameplay/LevelStatsView.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/tween/TweenAwait.h"
#include "gameplay/CountdownTimer.h"
#include "gameplay/LifeView.h"
#include "gameplay/modes/GameplayTimerBox.h"

namespace kinloom {

// Unset flags hide their box. Lifes with Time is 2 | 8 = 10, and 10 & 4 = 0 hides the stars.
void LevelStatsView::SetUp(GameplayStats stats) {
    if (auto* view = lifes.Get()) view->SetActive(Has(stats, GameplayStats::Lifes));
    if (auto* view = stars.Get()) view->SetActive(Has(stats, GameplayStats::Stars));
    if (auto* box = timerBox.Get()) box->SetActive(Has(stats, GameplayStats::Time));
}

void LevelStatsView::SetTime(float time) {
    // 4.2 shows as 5, so 0 appears only once no time is left.
    if (auto* box = timerBox.Get())
        if (auto* timer = box->Timer()) timer->SetTime(static_cast<int>(std::ceil(time)));
}

void LevelStatsView::SetDanger(bool danger) {
    if (auto* box = timerBox.Get())
        if (auto* timer = box->Timer()) timer->SetDangerViewActive(danger);
}

void LevelStatsView::UpdateFreezeBar(float pct) {
    if (auto* box = timerBox.Get()) box->UpdateFreezeBar(pct);
}

// A stat without its flag or its view is skipped without a wait.
engine::Task<> LevelStatsView::AnimateLifeChange(int lifeCount, GameplayStats stats) {
    if (Has(stats, GameplayStats::Lifes) && lifes) {
        auto change = lifes->AnimateLifeChange(lifeCount);
        co_await change;
    }
    if (Has(stats, GameplayStats::Stars) && stars) {
        auto change = stars->AnimateLifeChange(lifeCount);
        co_await change;
    }
}

}  // namespace kinloom
