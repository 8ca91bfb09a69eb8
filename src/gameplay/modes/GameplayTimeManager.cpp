#include "gameplay/modes/GameplayTimeManager.h"

#include "foundation/ui/BaseHapticManager.h"
#include "gameplay/BaseReviveView.h"
#include "gameplay/FailResultView.h"
#include "gameplay/GameplayLoopSteps.h"
#include "gameplay/modes/ChallengeIntroPopup.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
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

void GameplayTimeManager::OnPersonDraggerPut(PersonDrawer&, Person& person, PersonSlot& slot) {
    Level* level = CurrentLevel();
    if (!level) return;
    StartCountdown();
    if (slot.IsPersonPossible(person)) {
        FinalizePutPerson(person, slot);
        if (auto* h = GameplayLoopSteps::Haptics()) h->HapticMedium();
        return;
    }
    AnimateWrongPut(person, slot);
    level->HandlePersonPut(person, false);
    PlaySound(_wrongOneShotPlayer);
    TakeSeconds(person, _wrongPunishmentSecond);
    if (auto* h = GameplayLoopSteps::Haptics()) h->HapticFailure();
}

int GameplayTimeManager::ApplyRevive(Level&) {
    // A revive sets the time, however far below zero it ran.
    HoldClockForNextDrop(static_cast<float>(_reviveDurationAdd));
    return _reviveDurationAdd;
}

}  // namespace kinloom
