#include "features/challenges/GameDailyChallengeManager.h"

#include "features/challenges/DailyChallengePersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/GameItem.h"

namespace kinloom {

namespace {
DailyChallengePersonalData& Record() { return PersonalDataManager::Instance().GetPersonalData<DailyChallengePersonalData>(); }
}  // namespace

engine::DateTime GameDailyChallengeManager::SafePlayDate() const {
    if (_playDate && _playDate->Day() > 0 && _playDate->Month() > 0 && _playDate->Year() > 0) return *_playDate;
    return engine::DateTime::Now();
}

bool GameDailyChallengeManager::IsIAPPassBought(const engine::DateTime& date) const {
    const auto* progress = Record().FindProgress(date.Month(), date.Year());
    return progress && progress->hasPass;
}

void GameDailyChallengeManager::SetHasPass(const engine::DateTime& date, bool value) {
    Record().SafeGetProgress(date).hasPass = value;
    PersonalDataManager::Instance().SavePersonalData<DailyChallengePersonalData>();
}

void GameDailyChallengeManager::ProcessReward(const GameItem& reward) {
    int code = reward.DailyChallengePass();
    if (code < 1) return;
    int year = code / 100, month = code % 100;
    if (year < 1 || month < 1 || month > 12) return;
    SetHasPass(engine::DateTime(year, month, 1), true);
}

}  // namespace kinloom
