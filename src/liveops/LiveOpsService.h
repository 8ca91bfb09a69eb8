#pragma once
#include <memory>
#include <string>

#include "engine/Callback.h"
#include "engine/Lifetime.h"
#include "sdk/liveops/LiveOpsTypes.h"

namespace kinloom {

class Profile;
class InternalProfile;

// The game's handle on the live-ops configuration service: starts it with the build's settings, turns its
// stages and notifications into readiness flags and events, and loads the two player-profile records.
class LiveOpsService {
public:
    LiveOpsService();
    engine::Lifetime& GetLifetime() { return lifetime_; }

    // Starts the service (once per run).
    void Initialize();

    bool IsInitialized = false;
    bool IsSmartObjectsReady = false;
    bool IsProfileReady() const { return Profile != nullptr; }
    bool IsInternalProfileReady() const { return InternalProfile != nullptr; }
    std::shared_ptr<kinloom::Profile> Profile;
    std::shared_ptr<kinloom::InternalProfile> InternalProfile;
    // The start's error, when its ready answer carried one ("error_liveops_init" goes to the event service).
    std::string InitError;

    engine::Callback<> OnLiveOpsInitialized;
    engine::Callback<> OnProfileLoaded;
    engine::Callback<> OnInternalProfileLoaded;
    engine::Callback<> OnSmartObjectsInitialized;

    // The listener's events (the smart-objects one reaches this service first, then the game's handlers).
    engine::Callback<> OnOffersUpdated;
    engine::Callback<> OnSegmentsUpdated;
    engine::Callback<> OnSmartObjectInitialized;
    engine::Callback<> OnUserProfileLoaded;
    engine::Callback<> OnEventsUpdated;
    engine::Callback<const sdk::liveops::AbTest&> OnABTestStarted;

    bool IsInSegment(const std::string& segmentId) const;
    // The player's app-scoped id: a random UUID kept in the prefs under "<application id>_id"; never logged.
    static std::string PlayerUniqueIdentifier();

private:
    void OnNotification(const sdk::liveops::Notification& n);
    void LoadProfiles();

    engine::Lifetime lifetime_;
};

}  // namespace kinloom
