/*
 * Carries out the debug actions on the live-ops services passed in, which must outlive this
 * object. Cheat hours go to the shared clock outside production and to a private number in
 * production; the queries and the reset depend on the live-ops service having been initialized.
 */
#include "liveops/DebugService.h"

#include "engine/Prefs.h"
#include "liveops/LiveOpsClock.h"
#include "liveops/LiveOpsService.h"
#include "liveops/OfferService.h"
#include "liveops/OffersTracking.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

DebugService::DebugService(LiveOpsService& liveOps, OfferService& offers)
    : liveOps_(liveOps), offers_(offers),
      debugClock_(LiveOpsService::SettingsEnvironment() != sdk::liveops::Environment::Production) {}

float DebugService::CheatHoursOffset() const { return debugClock_ ? LiveOpsClock::CheatHoursOffset() : productionOffset_; }

void DebugService::AddCheatHours(float hours) {
    if (debugClock_) LiveOpsClock::AddCheatHours(hours);
    else productionOffset_ += hours;
}

std::string DebugService::GetUserID() const {
    return liveOps_.IsInitialized ? sdk::liveops::ConfigService::Instance().UserId() : std::string("Not initialized");
}

std::string DebugService::GetActiveExperiments() const {
    if (!liveOps_.IsInitialized) return "Not initialized";
    std::string out;
    const auto& tests = sdk::liveops::ConfigService::Instance().AbTests();
    // Numbers are positions in the full list, so they can skip: with the first and third of three
    // tests running, the lines start with "1." and "3.".
    for (size_t i = 0; i < tests.size(); ++i)
        if (tests[i].IsRunning()) out += std::to_string(i + 1) + ". " + tests[i].name + ": " + tests[i].variant + "\n";
    return out;
}

void DebugService::ResetProfile() {
    if (!liveOps_.IsInitialized) return;
    // The loaded record stays in use for the run; the next impression writes it back.
    engine::Prefs::Current().DeleteKey(OffersTrackingData::kPrefKey);
    // The restart comes before the update, so that the offers are rebuilt from the new profile.
    sdk::liveops::ConfigService::Instance().RestartProfile();
    offers_.UpdateOffers();
}

}  // namespace kinloom
