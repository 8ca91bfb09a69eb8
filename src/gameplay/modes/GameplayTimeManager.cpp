#include "gameplay/modes/GameplayTimeManager.h"

#include "gameplay/BaseReviveView.h"
#include "gameplay/FailResultView.h"
#include "gameplay/modes/ChallengeIntroPopup.h"
#include "level/model/Level.h"

namespace kinloom {

void GameplayTimeManager::InitBalancyRemoteConfig() {
    GameplayManager::InitBalancyRemoteConfig();
    // The offer says how many seconds it gives, whichever mode set them.
    const int seconds = TakeRemoteReviveSeconds();
    if (auto* revive = _reviveView.Get()) revive->SetDescriptionText(seconds);
}

void GameplayTimeManager::OnLevelPrepared(Level& level, ProgressLevelData* entry, ProgressionMode mode) {
    TimedGameplayManager::OnLevelPrepared(level, entry, mode);
    if (auto* fail = _failResultView.Get()) fail->SetTitleShow(true);
    if (auto* intro = _introPopup.Get()) intro->SetTitleLevelNumber(_levelNumber);
}

int GameplayTimeManager::ApplyRevive(Level&) {
    // A revive sets the time, however far below zero it ran.
    HoldClockForNextDrop(static_cast<float>(_reviveDurationAdd));
    return _reviveDurationAdd;
}

}  // namespace kinloom
