#pragma once
#include <memory>
#include <string>

#include "engine/Callback.h"
#include "engine/Lifetime.h"
#include "liveops/LiveOpsSegmentation.h"
#include "sdk/liveops/LiveOpsTypes.h"

namespace kinloom {

class Profile;
class InternalProfile;
class EventService;
class LiveOpsAbTestTracker;

// The game's handle on the live-ops configuration service: starts it with the build's settings, turns its
// stages and notifications into readiness flags and events, and loads the two player-profile records.
class LiveOpsService {
public:
    explicit LiveOpsService(EventService& events);
    ~LiveOpsService();
    engine::Lifetime& GetLifetime() { return lifetime_; }

    // Starts the service (once per run).
    void Initialize();

    bool IsInitialized = false;
    bool IsSmartObjectsReady = false;
    bool IsProfileReady() const { return Profile != nullptr; }
    bool IsInternalProfileReady() const { return InternalProfile != nullptr; }
    std::shared_ptr<kinloom::Profile> Profile;
    std::shared_ptr<kinloom::InternalProfile> InternalProfile;
    LiveOpsSegmentation Segmentation{*this};

    engine::Callback<> OnLiveOpsInitialized;
    engine::Callback<> OnProfileLoaded;
    engine::Callback<> OnInternalProfileLoaded;
    engine::Callback<> OnSmartObjectsInitialized;

    // The player's app-scoped id: a random GUID kept in the prefs under "<application id>_id"; a stored text
    // of another form is replaced. Never logged, never a hardware id.
    static std::string PlayerUniqueIdentifier();
    // The environment the settings name for this build: the debug one in a developer's build, else the
    // production one.
    static sdk::liveops::Environment SettingsEnvironment();

private:
    void LoadProfiles();
    void HandleReadyCallback(const sdk::liveops::InitResponse& response);

    EventService& events_;
    std::unique_ptr<LiveOpsAbTestTracker> abTestTracker_;
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
