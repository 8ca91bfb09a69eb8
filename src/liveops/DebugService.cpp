#include "liveops/DebugService.h"

#include "engine/Prefs.h"
#include "liveops/LiveOpsClock.h"
#include "liveops/LiveOpsService.h"
#include "liveops/OfferService.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

float DebugService::CheatHoursOffset() const { return LiveOpsClock::CheatHoursOffset(); }
void DebugService::AddCheatHours(float hours) { LiveOpsClock::AddCheatHours(hours); }

std::string DebugService::GetUserID() const {
    return liveOps_.IsInitialized ? sdk::liveops::ConfigService::Instance().UserId() : std::string("Not initialized");
}

std::string DebugService::GetActiveExperiments() const {
    if (!liveOps_.IsInitialized) return "Not initialized";
    std::string out;
    const auto& tests = sdk::liveops::ConfigService::Instance().AbTests();
    for (size_t i = 0; i < tests.size(); ++i)
        if (tests[i].IsRunning()) out += std::to_string(i + 1) + ". " + tests[i].name + ": " + tests[i].variant + "\n";
    return out;
}

void DebugService::ResetProfile() {
    if (!liveOps_.IsInitialized) return;
    engine::Prefs::Current().DeleteKey("PREF_OFFERS_TRACKING_DATA");
    sdk::liveops::ConfigService::Instance().RestartProfile();
    offers_.UpdateOffers();
}

}  // namespace kinloom
