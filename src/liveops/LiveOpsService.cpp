/*
 * Connects the game to the configuration service. The constructor supplies the player id and hooks
 * the notification listener; Initialize then hands over the settings with two callbacks, one that
 * follows the start's stages and one that reports a failed start. Later notifications drive the
 * rest: loaded user profiles lead to LoadProfiles, and initialised smart objects set a flag. Each
 * flag or profile pointer is stored before its event is raised, so a handler can read it at once.
 */
#include "liveops/LiveOpsService.h"

#include <cstdio>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "foundation/config/InternalProfile.h"
#include "foundation/config/Profile.h"
#include "foundation/util/DeveloperBuild.h"
#include "liveops/EventService.h"
#include "liveops/LiveOpsAbTestTracker.h"
#include "liveops/LiveOpsSmartObjectsEvents.h"
#include "sdk/core/PlatformSettings.h"
#include "sdk/liveops/ConfigService.h"
#include "sdk/publisher/PublisherCore.h"

namespace kinloom {
using sdk::liveops::ConfigService;

namespace {

// Names must match exactly, case included: "stage" or an empty name logs the warning and gives
// Production.
sdk::liveops::Environment EnvironmentNamed(const std::string& name) {
    if (name == "Development") return sdk::liveops::Environment::Development;
    if (name == "Stage") return sdk::liveops::Environment::Stage;
    if (name != "Production") engine::Log::Warning("[LiveOps System] Unknown environment " + name + "; Production is used");
    return sdk::liveops::Environment::Production;
}

}  // namespace

LiveOpsService::LiveOpsService(EventService& events) : events_(events) {
    auto& sdk = ConfigService::Instance();
    sdk.SetDeviceIdSupplier(&PlayerUniqueIdentifier);
    auto& listener = LiveOpsSmartObjectsEvents::Current();
    listener.Install(sdk);
    listener.OnUserProfileLoaded.Add(lifetime_, [this] { LoadProfiles(); });
    // Subscribed before the registry finishes: this runs before every handler the game adds.
    listener.OnSmartObjectInitialized.Add(lifetime_, [this] {
        IsSmartObjectsReady = true;
        OnSmartObjectsInitialized.InvokeCatching();
    });
    abTestTracker_ = std::make_unique<LiveOpsAbTestTracker>(*this, events);
}

// Defined here, where LiveOpsAbTestTracker is a complete type, as the unique_ptr needs in order to
// delete it.
LiveOpsService::~LiveOpsService() = default;

std::string LiveOpsService::PlayerUniqueIdentifier() {
    auto& prefs = engine::Prefs::Current();
    std::string key = sdk::PlatformSettings::Current().Get("application", "ApplicationId") + "_id";
    std::string id = prefs.GetString(key);
    if (ConfigService::IsAppScopedId(id)) return id;
    // A text of another form (a device id, a path) never names the player's folder.
    if (!id.empty()) engine::Log::Warning("[LiveOps System] The stored player id is not an app-scoped id; a new one replaces it");
    engine::Random random;
    char text[40];
    uint32_t a = random.NextUInt(), b = random.NextUInt(), c = random.NextUInt(), d = random.NextUInt();
    // Lays the four draws out as a version 4 GUID: the third group starts with 4, and the mask
    // with 0x8000 keeps the fourth between 8000 and bfff. For c = 0xffff1234 the fourth group is
    // bfff and the last one begins with 1234. The 36 characters and their terminator fit in the
    // buffer.
    std::snprintf(text, sizeof text, "%08x-%04x-4%03x-%04x-%04x%08x", a, b >> 16, b & 0xfff, (c >> 16 & 0x3fff) | 0x8000,
                  c & 0xffff, d);
    prefs.SetString(key, text);
    // Written now: a run that ends without quitting would otherwise come back as another player.
    prefs.Save();
    return text;
}

sdk::liveops::Environment LiveOpsService::SettingsEnvironment() {
    const auto settings = sdk::PublisherCore::Current().GetLiveOpsSettings();
    return EnvironmentNamed(DeveloperBuild::IsOn() ? settings.DebugBuild : settings.ProductionBuild);
}

void LiveOpsService::Initialize() {
    const auto settings = sdk::PublisherCore::Current().GetLiveOpsSettings();
    // Passed on as they are: the service starts offline without them.
    if (settings.ApiGameID.empty()) engine::Log::Warning("[LiveOps System] The live-ops game id is empty");
    if (settings.PublicKey.empty()) engine::Log::Warning("[LiveOps System] The live-ops public key is empty");
    sdk::liveops::InitConfig config;
    config.gameId = settings.ApiGameID;
    config.publicKey = settings.PublicKey;
    config.environment = SettingsEnvironment();
    config.installVersion = sdk::PublisherCore::Current().GetInstallVersion();
    // The service keeps these in its config beyond our owner handle: they check that we are still here.
    config.onProgress = [this, life = lifetime_.GetWeak()](int stage) {
        // Only stage 3 sets IsInitialized, which opens segment queries; every other stage passes
        // without effect.
        if (!life.Alive() || stage != 3) return;
        IsInitialized = true;
        OnLiveOpsInitialized.InvokeCatching();
    };
    config.onReady = [this, life = lifetime_.GetWeak()](const sdk::liveops::InitResponse& r) {
        if (life.Alive()) HandleReadyCallback(r);
    };
    ConfigService::Instance().Init(lifetime_, std::move(config));
}

void LiveOpsService::HandleReadyCallback(const sdk::liveops::InitResponse& response) {
    // Success needs nothing here, because the progress callback is what sets IsInitialized.
    if (!response.hasError) return;
    engine::Log::Error("LiveOps", std::string(EventConstants::ERROR_LIVEOPS_INIT) + " " + response.error.name + ": " + response.message);
    events_.SendErrorEvent(EventConstants::ERROR_LIVEOPS_INIT, response);
}

// The two records load independently, so each has its own pointer and event, and neither handler
// may count on the other record being there. A null result raises nothing and leaves the earlier
// pointer in place.
void LiveOpsService::LoadProfiles() {
    auto& sdk = ConfigService::Instance();
    sdk.LoadProfile(lifetime_, kinloom::Profile(), [this](std::shared_ptr<sdk::liveops::ProfileObject> p) {
        if (!p) return;
        // The cast is unchecked: it relies on the service answering with the type of the object
        // passed in above.
        Profile = std::static_pointer_cast<kinloom::Profile>(p);
        OnProfileLoaded.InvokeCatching();
    });
    sdk.LoadProfile(lifetime_, kinloom::InternalProfile(), [this](std::shared_ptr<sdk::liveops::ProfileObject> p) {
        if (!p) return;
        InternalProfile = std::static_pointer_cast<kinloom::InternalProfile>(p);
        OnInternalProfileLoaded.InvokeCatching();
    });
}

}  // namespace kinloom
