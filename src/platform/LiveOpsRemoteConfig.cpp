#include "platform/LiveOpsRemoteConfig.h"

#include "engine/Engine.h"
#include "foundation/config/DataEditor.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"

namespace kinloom {

bool LiveOpsRemoteConfig::IsProfileLoaded() {
    auto* system = engine::Engine::CurrentModule<LiveOpsSystem>();
    if (!system || !system->IsInitialized()) return false;
    return system->Find<LiveOpsService>().IsProfileReady() && DataEditor::Configs::ExperimentConfigs != nullptr;
}

bool LiveOpsRemoteConfig::GetPowerupStoryEnabled(bool defValue) {
    if (!IsProfileLoaded()) return defValue;
    return DataEditor::Configs::ExperimentConfigs->PowerUpStoryEnabled == 1;
}

ProgressionMode LiveOpsRemoteConfig::GetProgressionMode(ProgressionMode defValue) {
    if (!IsProfileLoaded()) return defValue;
    int remote = DataEditor::Configs::ExperimentConfigs->ProgressionType;
    switch (static_cast<ProgressionMode>(remote)) {
    case ProgressionMode::Normal:
    case ProgressionMode::BlendChallenge:
    case ProgressionMode::BlendHard:
    case ProgressionMode::Time:
    case ProgressionMode::TimeAndBlendChallenge:
    case ProgressionMode::GeneratedTime:
    case ProgressionMode::Unknown: return static_cast<ProgressionMode>(remote);
    }
    return defValue;
}

}  // namespace kinloom
