#include "liveops/LiveOpsService.h"

#include <cstdio>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "foundation/config/InternalProfile.h"
#include "foundation/config/Profile.h"
#include "sdk/core/PlatformSettings.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {
using sdk::liveops::ConfigService;
using sdk::liveops::NotificationKind;

LiveOpsService::LiveOpsService() {
    auto& sdk = ConfigService::Instance();
    sdk.SetDeviceIdSupplier(&PlayerUniqueIdentifier);
    sdk.OnNotification.Add(lifetime_, [this](const sdk::liveops::Notification& n) { OnNotification(n); });
    OnUserProfileLoaded.Add(lifetime_, [this] { LoadProfiles(); });
}

std::string LiveOpsService::PlayerUniqueIdentifier() {
    auto& prefs = engine::Prefs::Current();
    std::string key = sdk::PlatformSettings::Current().Get("application", "ApplicationId") + "_id";
    std::string id = prefs.GetString(key);
    if (!id.empty()) return id;
    engine::Random random;
    char text[40];
    uint32_t a = random.NextUInt(), b = random.NextUInt(), c = random.NextUInt(), d = random.NextUInt();
    std::snprintf(text, sizeof text, "%08x-%04x-4%03x-%04x-%04x%08x", a, b >> 16, b & 0xfff, (c >> 16 & 0x3fff) | 0x8000,
                  c & 0xffff, d);
    prefs.SetString(key, text);
    // Written now: a run that ends without quitting would otherwise come back as another player.
    prefs.Save();
    return text;
}

void LiveOpsService::Initialize() {
    auto& settings = sdk::PlatformSettings::Current();
    sdk::liveops::InitConfig config;
    config.gameId = settings.Get("liveops", "ApiGameID");
    config.publicKey = settings.Get("liveops", "PublicKey");
    config.installVersion = settings.Get("publisher", "InstallVersion");
    // The service keeps these in its config beyond our owner handle: they check that we are still here.
    config.onProgress = [this, life = lifetime_.GetWeak()](int stage) {
        if (!life.Alive() || stage != 3) return;
        IsInitialized = true;
        OnLiveOpsInitialized.InvokeCatching();
    };
    config.onReady = [this, life = lifetime_.GetWeak()](const sdk::liveops::InitResponse& r) {
        if (!life.Alive() || !r.hasError) return;
        InitError = r.error.name + ": " + r.message;
        engine::Log::Error("LiveOps", "error_liveops_init " + InitError);
    };
    ConfigService::Instance().Init(lifetime_, std::move(config));
}

void LiveOpsService::OnNotification(const sdk::liveops::Notification& n) {
    switch (n.kind) {
    case NotificationKind::OfferActivated:
    case NotificationKind::OfferGroupActivated:
    case NotificationKind::OfferDeactivated:
    case NotificationKind::OfferGroupDeactivated: OnOffersUpdated.InvokeCatching(); break;
    case NotificationKind::GameEventActivated:
    case NotificationKind::GameEventDeactivated: OnEventsUpdated.InvokeCatching(); break;
    case NotificationKind::SegmentChanged: OnSegmentsUpdated.InvokeCatching(); break;
    case NotificationKind::UserProfilesLoaded: OnUserProfileLoaded.InvokeCatching(); break;
    case NotificationKind::SmartObjectsInitialized:
        IsSmartObjectsReady = true;
        OnSmartObjectsInitialized.InvokeCatching();
        OnSmartObjectInitialized.InvokeCatching();
        break;
    case NotificationKind::AbTestStarted: OnABTestStarted.InvokeCatching(n.test); break;
    default: break;
    }
}

void LiveOpsService::LoadProfiles() {
    auto& sdk = ConfigService::Instance();
    sdk.LoadProfile(lifetime_, kinloom::Profile(), [this](std::shared_ptr<sdk::liveops::ProfileObject> p) {
        if (!p) return;
        Profile = std::static_pointer_cast<kinloom::Profile>(p);
        OnProfileLoaded.InvokeCatching();
    });
    sdk.LoadProfile(lifetime_, kinloom::InternalProfile(), [this](std::shared_ptr<sdk::liveops::ProfileObject> p) {
        if (!p) return;
        InternalProfile = std::static_pointer_cast<kinloom::InternalProfile>(p);
        OnInternalProfileLoaded.InvokeCatching();
    });
}

bool LiveOpsService::IsInSegment(const std::string& segmentId) const {
    return IsInitialized && ConfigService::Instance().IsInSegment(segmentId);
}

}  // namespace kinloom
