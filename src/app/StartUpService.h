#pragma once
#include <set>
#include <string>

#include "engine/Callback.h"
#include "engine/DisposeBag.h"
#include "engine/Lifetime.h"
#include "engine/Ref.h"
#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"

namespace engine {
class MessageBus;
}

namespace kinloom {

class AdMediationService;
class AnalyticService;
class AttributionService;
class IInventoryAdapter;
class IPurchaseAdapter;
class IRewardAdapter;
class LoadingTransition;
class RemoteConfigService;
class SceneLoader;

// The first entry point of the global scope, run only by the container. It prepares the engine and the
// offline detector, starts the live-ops configuration service behind the loading screen and waits for the
// configuration (3 s, then as long as it takes, with the no-internet notice while offline), then picks the
// generation: the newer one counts the boot, starts the SDKs without waiting for them and lets the scene
// loader open the first scene; the old one goes through the scene loader's LoadOldDesign.
class StartUpService {
public:
    static constexpr const char* _prefKeyBootCount = "PrefKey_BootCount";
    static constexpr const char* Orvo = "orvo";
    static constexpr const char* Mediation = "mediation";
    static constexpr double kConfigWaitSeconds = 3.0;
    static constexpr int kTargetFrameRate = 60;

    // The SDKs and the game's adapters for the live-ops services (an adapter not built yet is null).
    struct Sdks {
        // A component of the boot scene, so held by handle.
        engine::Ref<AnalyticService> analyticService;
        RemoteConfigService* remoteConfigService = nullptr;
        AttributionService* attributionService = nullptr;
        AdMediationService* adMediationService = nullptr;
        IPurchaseAdapter* iapService = nullptr;
        IInventoryAdapter* gameInventoryService = nullptr;
        IRewardAdapter* gameRewardService = nullptr;
    };

    StartUpService(SceneLoader& sceneLoader, LoadingTransition& loadingTransition, engine::MessageBus& bus, Sdks sdks);
    StartUpService(const StartUpService&) = delete;
    StartUpService& operator=(const StartUpService&) = delete;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    void Initialize();
    engine::Task<> StartAsync(engine::CancelToken cancellation);

    // The pre-bidding SDK's application id ("" skips that SDK).
    static std::string GetPreBidAppId();
    // The run is the newer generation's (the experiment's "RedesignGroup").
    static bool RedesignGroup();

private:
    void InitLiveOpsSystem();
    void TryShowInternetConnection();
    void OnLiveOpsReady();
    bool WhileSdkNotInit();
    void InitializeRuntimeValues();
    void IncrementBootCount();
    void SdkInitialization();
    void OnPublisherCoreInitialized();
    void OnAdMediationInitialized();
    void FinishLiveOpsSystemInit();

    engine::Ref<SceneLoader> sceneLoader;
    engine::Ref<LoadingTransition> loadingTransition;
    engine::MessageBus* bus;
    Sdks sdks;
    bool liveOpsInit = false;
    std::set<std::string> sdkNotInitialized{Orvo, Mediation};
    size_t prevSdkCount = 3;
    engine::Callback<>::Connection onLiveOpsReady;
    engine::DisposeBag connectionWatch;
    engine::Lifetime lifetime_;

    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
