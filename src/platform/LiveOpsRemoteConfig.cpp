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

}  // namespace kinloom
