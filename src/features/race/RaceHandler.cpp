#include "features/race/RaceHandler.h"

#include "app/RaceService.h"
#include "engine/Log.h"
#include "engine/di/LifetimeScope.h"
#include "features/race/RaceData.h"
#include "lobby/UIRoot.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Race";

// The window of a race status, or nullptr for a race that offers none.
AddressableWindow* WindowFor(UIRoot& root, RaceStatus status) {
    switch (status) {
        case RaceStatus::Ready:
        case RaceStatus::OverCooldown: return root.RaceOffer();
        case RaceStatus::InProgress: return root.RaceProgress();
        case RaceStatus::Finished: return root.RaceResult();
        case RaceStatus::InCooldown: return root.RaceCooldown();
        default: return nullptr;
    }
}
}  // namespace

RaceHandler::RaceHandler(UIRoot* uiRoot, RaceService& raceService) : uiRoot(uiRoot), raceService(&raceService) {}

std::unique_ptr<RaceHandler> RaceHandler::Make(engine::di::LifetimeScope& scope) {
    return std::make_unique<RaceHandler>(scope.TryResolve<UIRoot>(), scope.Resolve<RaceService>());
}

// The race windows come with the race screens; until then the tap names the window it asks for.
void RaceHandler::OnRaceButtonClicked() {
    RaceStatus status = raceService->GetCurrentRace().GetRaceStatus();
    UIRoot* root = uiRoot.Get();
    const AddressableWindow* handle = root ? WindowFor(*root, status) : nullptr;
    if (!handle) {
        engine::Log::Info(kTag, "No race window for status " + std::to_string(static_cast<int>(status)));
        return;
    }
    engine::Log::Warning(kTag, "The race window \"" + handle->Key() + "\" is not there yet");
}

}  // namespace kinloom
