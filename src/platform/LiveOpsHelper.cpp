#include "platform/LiveOpsHelper.h"

#include "app/ProgressService.h"
#include "app/signals/LevelIncreasedSignal.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "foundation/config/DataEditor.h"
#include "foundation/config/Profile.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"
#include "platform/LiveOpsRemoteConfig.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

namespace {

LiveOpsService* Service() {
    return LiveOpsSystem::FindIfInitialized<LiveOpsService>();
}

bool ProfileReady() {
    LiveOpsService* service = Service();
    return service && service->IsSmartObjectsReady && service->IsProfileReady();
}

}  // namespace

void LiveOpsHelper::Initialize() {
    subscriptions_.Add(bus_->Subscribe<LevelIncreasedSignal>(lifetime_, [](const LevelIncreasedSignal& s) { WriteLevel(s.Level); }));
    LiveOpsService* service = Service();
    if (!service) {
        engine::Log::Warning("LiveOps", "LiveOpsHelper: the live-ops services are not set up; the profile is not written");
        return;
    }
    // The profile object may arrive after the configuration objects: the step runs once both are there.
    if (ProfileReady()) OnProfileLoaded();
    service->OnSmartObjectsInitialized.Add(lifetime_, [this] {
        if (ProfileReady()) OnProfileLoaded();
    });
    service->OnProfileLoaded.Add(lifetime_, [this] {
        if (ProfileReady()) OnProfileLoaded();
    });
}

void LiveOpsHelper::OnProfileLoaded() {
    if (auto experiments = DataEditor::Configs::ExperimentConfigs)
        WriteProgressionMode(static_cast<ProgressionMode>(experiments->ProgressionType));
    ProgressionMode mode = LiveOpsRemoteConfig::GetProgressionMode(progress_->ProgressionMode());
    progress_->SetProgressionMode(mode);
    WriteProgressionMode(mode);
    WriteLevel(progress_->LevelNumber());
}

void LiveOpsHelper::WriteProgressionMode(ProgressionMode mode) {
    if (!ProfileReady()) return;
    Service()->Profile->Activity().ProgressionMode(static_cast<int>(mode));
}

void LiveOpsHelper::WriteLevel(int levelNumber) {
    if (auto* system = sdk::liveops::ConfigService::Instance().System()) system->SetLevel(levelNumber);
}

}  // namespace kinloom
