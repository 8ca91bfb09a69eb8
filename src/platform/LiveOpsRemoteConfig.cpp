/*
 * Answers remote experiment values, or the caller's default while they cannot be read. Each getter
 * asks IsProfileLoaded before it dereferences ExperimentConfigs, because the null check lives
 * there. No answer is cached, so the same getter can return the default early in a run and the
 * remote value later.
 */
#include "platform/LiveOpsRemoteConfig.h"

#include "engine/Engine.h"
#include "foundation/config/DataEditor.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"

namespace kinloom {

bool LiveOpsRemoteConfig::IsProfileLoaded() {
    LiveOpsService* service = LiveOpsSystem::FindIfInitialized<LiveOpsService>();
    return service && service->IsProfileReady() && service->IsSmartObjectsReady &&
           DataEditor::Configs::ExperimentConfigs != nullptr;
}

bool LiveOpsRemoteConfig::GetPowerupStoryEnabled(bool defValue) {
    if (!IsProfileLoaded()) return defValue;
    // Once loaded, only 1 means on: a remote 0 or 2 gives false, not defValue.
    return DataEditor::Configs::ExperimentConfigs->PowerUpStoryEnabled == 1;
}

ProgressionMode LiveOpsRemoteConfig::GetProgressionMode(ProgressionMode defValue) {
    if (!IsProfileLoaded()) return defValue;
    // The cast accepts any number, so the listed cases act as the filter. A value that matches
    // none of them falls out of the switch to defValue, and a new mode is ignored until it gets a
    // case here. Unknown counts as a valid remote answer.
    switch (const auto mode = static_cast<ProgressionMode>(DataEditor::Configs::ExperimentConfigs->ProgressionType)) {
    case ProgressionMode::Normal:
    case ProgressionMode::BlendChallenge:
    case ProgressionMode::BlendHard:
    case ProgressionMode::Time:
    case ProgressionMode::TimeAndBlendChallenge:
    case ProgressionMode::GeneratedTime:
    case ProgressionMode::Unknown: return mode;
    }
    return defValue;
}

bool LiveOpsRemoteConfig::GetIsEnergySystemActive(bool defValue) {
    return IsProfileLoaded() ? DataEditor::Configs::ExperimentConfigs->EnergyIsActive == 1 : defValue;
}

bool LiveOpsRemoteConfig::GetIsDailyChallengeHasLevelIntAd(bool defValue) {
    return IsProfileLoaded() ? DataEditor::Configs::ExperimentConfigs->DailyChallengeHasLevelIntAd == 1 : defValue;
}

int LiveOpsRemoteConfig::GetIntWaterfallMode(int defValue) {
    // The integer is passed on without a range check, so callers must cope with any remote value.
    return IsProfileLoaded() ? DataEditor::Configs::ExperimentConfigs->IntWaterfallEnabled : defValue;
}

int LiveOpsRemoteConfig::GetReviveLifeAddition(int defValue) {
    return IsProfileLoaded() ? DataEditor::Configs::ExperimentConfigs->ReviveLifeAddition : defValue;
}

bool LiveOpsRemoteConfig::GetIsBoosterCoinOnly(bool defValue) {
    return IsProfileLoaded() ? DataEditor::Configs::ExperimentConfigs->BoosterCoinOnly == 1 : defValue;
}

int LiveOpsRemoteConfig::GetCNYEventFlag(int defValue) {
    return IsProfileLoaded() ? DataEditor::Configs::ExperimentConfigs->CNYEventFlag : defValue;
}

}  // namespace kinloom
