/*
 * Keeps a level's rewards and its outcome: CompleteLevel filters repeated and overruled results,
 * and Complete records the accepted one.
 */
#include "level/model/BaseLevel.h"

#include "game/GameItem.h"

namespace kinloom {

void BaseLevel::SetRewards(const std::optional<SimpleGameItem>& item) {
    rewards.clear();
    if (item) rewards.push_back(*item);
}

void BaseLevel::AddReward(const GameItem& slotReward) { _eventCurrencyReward += slotReward.EventCurrency(); }

void BaseLevel::CompleteLevel(bool isWin) {
    if (IsCompleted) return;
    if (!isWin && WillWin) return;
    Complete(isWin);
}

void BaseLevel::ResetCompletion() {
    IsCompleted = false;
    WillWin = false;
}

void BaseLevel::Complete(bool isWin) {
    IsWin = isWin;
    IsCompleted = true;
    // Raised last, so listeners already read the final IsWin and IsCompleted.
    CompletedCallback.Invoke(*this, isWin);
}

}  // namespace kinloom
