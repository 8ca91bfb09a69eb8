/*
 * Turns the configuration service's notifications into game events. Install subscribes
 * OnNotification, which routes each one by its kind: offer and game-event changes must first pass
 * IsKnownRecord, while other kinds are acted on directly or dropped.
 */
#include "liveops/LiveOpsSmartObjectsEvents.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {
using sdk::liveops::ConfigService;
using sdk::liveops::NotificationKind;

LiveOpsSmartObjectsEvents& LiveOpsSmartObjectsEvents::Current() {
    return engine::Engine::Current().Module<LiveOpsSmartObjectsEvents>();
}

void LiveOpsSmartObjectsEvents::Install(ConfigService& service) {
    // A second call returns here, even with another service; a second subscription would raise
    // every event twice.
    if (installed_) return;
    installed_ = true;
    service.OnNotification.Add(lifetime_, [this](const sdk::liveops::Notification& n) { OnNotification(n); });
}

// Looks the record up in the models as they are now, so the answer can change with the
// configuration. An empty id is logged as "no record".
bool LiveOpsSmartObjectsEvents::IsKnownRecord(const sdk::liveops::Notification& n) const {
    if (ConfigService::Instance().Models().Find(n.recordId)) return true;
    engine::Log::Warning(std::string("[LiveOps System] ") + sdk::liveops::NotificationName(n.kind) + " for " +
                         (n.recordId.empty() ? std::string("no record") : n.recordId) + ", which the configuration lacks; skipped");
    return false;
}

void LiveOpsSmartObjectsEvents::OnNotification(const sdk::liveops::Notification& n) {
    // Activation and deactivation raise the same event, without the record, so handlers must read
    // the current state for themselves. There is no default case: a kind not listed here does
    // nothing.
    switch (n.kind) {
    case NotificationKind::ProfileConflict: ConfigService::Instance().ResolveConflict(sdk::liveops::ProfileSide::Cloud); return;
    case NotificationKind::OfferActivated:
    case NotificationKind::OfferGroupActivated:
    case NotificationKind::OfferDeactivated:
    case NotificationKind::OfferGroupDeactivated:
        if (IsKnownRecord(n)) OnOffersUpdated.InvokeCatching();
        return;
    case NotificationKind::GameEventActivated:
    case NotificationKind::GameEventDeactivated:
        if (IsKnownRecord(n)) OnEventsUpdated.InvokeCatching();
        return;
    case NotificationKind::OfferPurchased:
    case NotificationKind::OfferGroupItemPurchased:
    case NotificationKind::OfferFailedToPurchase:
    case NotificationKind::StoreItemFailedToPurchase: return;
    case NotificationKind::SegmentChanged: OnSegmentsUpdated.InvokeCatching(); return;
    case NotificationKind::UserProfilesLoaded: OnUserProfileLoaded.InvokeCatching(); return;
    case NotificationKind::SmartObjectsInitialized: OnSmartObjectInitialized.InvokeCatching(); return;
    case NotificationKind::AbTestStarted: OnABTestStarted.InvokeCatching(n.test); return;
    case NotificationKind::AbTestEnded: return;
    }
}

}  // namespace kinloom
