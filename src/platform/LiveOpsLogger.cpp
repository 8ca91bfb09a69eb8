/*
 * Writes a snapshot of the live-ops state to the log, one topic after another. Offers, times,
 * level and tests come from the config service, while the payment flags come from LiveOpsService,
 * which is looked up separately. A missing system or profile therefore costs only its own line,
 * and the rest is still logged.
 */
#include "platform/LiveOpsLogger.h"

#include <string>

#include "app/Clock.h"
#include "engine/Log.h"
#include "foundation/config/Profile.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "LiveOps";
const char* Text(bool v) { return v ? "True" : "False"; }
}  // namespace

void LiveOpsLogger::LogAll() {
    auto& service = sdk::liveops::ConfigService::Instance();
    std::string offers;
    // An entry without an offer object is listed by its instance id. The separator is added only
    // once the text is non-empty, so two entries read "A, B".
    for (const auto& active : service.ActiveOffers())
        offers += (offers.empty() ? "" : ", ") + (active.offer ? active.offer->Name : active.instanceId);
    engine::Log::Info(kTag, "Active offers: " + (offers.empty() ? std::string("none") : offers));
    engine::Log::Info(kTag, "Local time " + Clock::Now().ToString() + ", server time " + service.Clock().UtcNow().ToString());
    if (auto* system = service.System())
        engine::Log::Info(kTag, "Level " + std::to_string(system->Level()) + ", sessions " + std::to_string(system->Sessions()));
    LiveOpsService* liveOps = LiveOpsSystem::FindIfInitialized<LiveOpsService>();
    // The service and its profile can each be missing, so both are tested before Payments() is
    // called.
    if (liveOps && liveOps->Profile) {
        Payments& p = liveOps->Profile->Payments();
        engine::Log::Info(kTag, std::string("Payments: all skins ") + Text(p.IsAllSkinsUnlocked()) + ", all stories " +
                                    Text(p.IsAllStoriesUnlocked()) + ", welcome pack " + Text(p.IsWelcomePackPurchased()) +
                                    ", no-ads " + Text(p.IsNoAdsPurchased()));
    } else {
        engine::Log::Info(kTag, "Payments: the profile is not loaded");
    }
    for (const auto& test : service.AbTests())
        engine::Log::Info(kTag, "A/B test " + test.name + ": cohort " + test.variant + ", status " + std::to_string(test.status));
}

}  // namespace kinloom
