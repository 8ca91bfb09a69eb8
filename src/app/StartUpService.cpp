/*
 * Takes the game from launch to its first scene. StartAsync starts live-ops and suspends until
 * OnLiveOpsReady sets liveOpsInit; the experiment flag then selects either the old design or the
 * newer path, which starts the SDKs and loads the first scene. SDK callbacks meanwhile take their
 * names out of sdkNotInitialized, whose size sets the loading bar. The scene loader and the
 * loading screen are held by handle and looked up again after each wait, since they may be gone by
 * then.
 */
#include "app/StartUpService.h"

#include "analytics/AnalyticService.h"
#include "app/LoadingTransition.h"
#include "app/OfflineDetection.h"
#include "app/RuntimeData.h"
#include "app/SceneLoader.h"
#include "app/signals/AdMediationInitializedSignal.h"
#include "app/signals/GameLoadedSignal.h"
#include "app/signals/LiveOpsInitializedSignal.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/Prefs.h"
#include "engine/task/Awaitables.h"
#include "foundation/config/DataEditor.h"
#include "liveops/InventoryService.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/PurchaseService.h"
#include "liveops/RewardService.h"
#include "platform/AdMediationService.h"
#include "platform/AttributionService.h"
#include "platform/RemoteConfigService.h"
#include "sdk/core/PlatformSettings.h"
#include "sdk/prebid/PreBid.h"
#include "sdk/publisher/PublisherCore.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "StartUp";
constexpr LoadingType kGame = LoadingType::GameTransition;
}  // namespace

StartUpService::StartUpService(SceneLoader& sceneLoader, LoadingTransition& loadingTransition, engine::MessageBus& bus,
                               Sdks sdks)
    : sceneLoader(&sceneLoader), loadingTransition(&loadingTransition), bus(&bus), sdks(sdks) {}

void StartUpService::Initialize() {
    OfflineDetection::Start();
    engine::Application& app = engine::Engine::Current().GetApplication();
    app.SetKeepAwake(true);
    app.SetTargetFrameRate(kTargetFrameRate);
    app.SetMultiTouchEnabled(false);
    // The engine's tweens have no fixed capacity to reserve.
}

engine::Task<> StartUpService::StartAsync(engine::CancelToken cancellation) {
    InitLiveOpsSystem();
    if (auto* loading = loadingTransition.Get()) {
        loading->ImmediateShow(kGame);
        loading->SetLoading(kGame, true);
    }
    // The time-out is no failure: without the configuration the notice follows the offline detector.
    const bool ready = co_await engine::WaitUntil([this] { return liveOpsInit; }, kConfigWaitSeconds, cancellation);
    // The notice is set once here from the current connection state, and the connection handlers
    // update it afterwards. The second wait has no time limit, so only the configuration or a
    // cancellation ends it.
    if (!ready) {
        TryShowInternetConnection();
        co_await engine::WaitUntil([this] { return liveOpsInit; }, cancellation);
    }
    if (auto* loading = loadingTransition.Get()) {
        // Clears a notice the wait may have left on screen. The bar's 0.3 is also the base that
        // WhileSdkNotInit adds to.
        loading->SetNoInternet(false);
        loading->SetLoadingBar(kGame, 0.3f);
    }
    const bool redesign = RedesignGroup();
    engine::Log::Info(kTag, std::string("RedesignGroup ") + (redesign ? "True" : "False"));
    auto splashDone = [this] {
        LoadingTransition* loading = loadingTransition.Get();
        // A loading screen that no longer exists counts as done; otherwise this wait could never
        // end.
        return !loading || loading->SplashDone;
    };
    // The old design leaves here, so it neither counts the boot, starts the SDKs nor publishes
    // GameLoadedSignal.
    if (!redesign) {
        co_await engine::WaitUntil(splashDone, cancellation);
        SceneLoader* loader = sceneLoader.Get();
        if (!loader) co_return;
        engine::Task<> old = loader->LoadOldDesign();
        co_await old;
        co_return;
    }
    InitializeRuntimeValues();
    // Started ahead of the splash wait, so the SDKs can use that time to initialize.
    SdkInitialization();
    co_await engine::WaitUntil(splashDone, cancellation);
    // prevSdkCount starts at 3 and the set holds at most two names, so the first check already
    // succeeds: it moves the bar and does not hold the first scene back for the SDKs.
    co_await engine::WaitUntil([this] { return WhileSdkNotInit(); }, cancellation);
    SceneLoader* loader = sceneLoader.Get();
    if (!loader) co_return;
    engine::Task<> first = loader->FirstLoad();
    co_await first;
    bus->Publish(GameLoadedSignal{});
}

void StartUpService::InitLiveOpsSystem() {
    LiveOpsService& liveOps = LiveOpsSystem::Get<LiveOpsService>();
    // Connected before Initialize, so that a ready report raised during that call is not missed.
    onLiveOpsReady = liveOps.OnSmartObjectsInitialized.Add(lifetime_, [this] { OnLiveOpsReady(); });
    // The configuration's models and the save records are prepared by its own hooks.
    DataEditor::Init();
    liveOps.Initialize();
    connectionWatch.Add(OfflineDetection::OnConnectionLost(lifetime_, [this] { TryShowInternetConnection(); }));
    connectionWatch.Add(OfflineDetection::OnConnectionRestored(lifetime_, [this] { TryShowInternetConnection(); }));
}

void StartUpService::TryShowInternetConnection() {
    // Lost and restored connections share this handler; it reads the detector's present state, so
    // it need not know which event called it.
    if (auto* loading = loadingTransition.Get()) loading->SetNoInternet(OfflineDetection::ConnectionLost());
}

void StartUpService::OnLiveOpsReady() {
    liveOpsInit = true;
    // Disconnecting makes this a one-time step: a later report would not publish the signal again.
    onLiveOpsReady.Disconnect();
    bus->Publish(LiveOpsInitializedSignal{});
    // Once the configuration is there the connection no longer concerns the loading screen, so its
    // handlers are dropped.
    connectionWatch.Dispose();
}

bool StartUpService::WhileSdkNotInit() {
    // True means the count changed since the last call, not that every SDK is ready. With two
    // names left the bar goes to 0.3 + 0.4 / 3, about 0.43; with none left it would be 0.7.
    if (sdkNotInitialized.size() == prevSdkCount) return false;
    prevSdkCount = sdkNotInitialized.size();
    if (auto* loading = loadingTransition.Get())
        loading->SetLoadingBar(kGame, 0.3f + 0.4f / static_cast<float>(prevSdkCount + 1));
    return true;
}

void StartUpService::InitializeRuntimeValues() {
    RuntimeData::SetRedesign(true);
    IncrementBootCount();
}

void StartUpService::IncrementBootCount() {
    auto& prefs = engine::Prefs::Current();
    // A missing key counts as 0, so the first boot stores 1.
    prefs.SetInt(_prefKeyBootCount, prefs.GetInt(_prefKeyBootCount, 0) + 1);
}

void StartUpService::SdkInitialization() {
    if (sdks.analyticService) {
        sdks.analyticService->Initialize(AnalyticType::Game);
        sdks.analyticService->Initialize(AnalyticType::Attribution);
    }
    auto& publisher = sdk::PublisherCore::Current();
    // The publisher core is shared by the run and may be ready already; its handler is then called
    // directly instead of waiting for a callback.
    if (publisher.IsInitialized()) {
        OnPublisherCoreInitialized();
    } else {
        publisher.OnInitialized.Add(lifetime_, [this] { OnPublisherCoreInitialized(); });
        // Started once per run, by whichever generation comes first.
        publisher.Initialize();
    }
    if (const std::string appId = GetPreBidAppId(); !appId.empty()) {
        auto& preBid = sdk::prebid::PreBid::Current();
        preBid.SetMediationNetwork(Mediation);
        preBid.Initialize(appId);
    }
    if (sdks.adMediationService) {
        // The handler is added before Initialize so that a completion during the call still
        // reaches it.
        sdks.adMediationService->InitializedCallback.Add(lifetime_, [this] { OnAdMediationInitialized(); });
        sdks.adMediationService->Initialize();
    }
    FinishLiveOpsSystemInit();
}

void StartUpService::OnPublisherCoreInitialized() {
    // These services start only once the publisher core has reported, with remote configuration
    // between the two analytics types.
    if (sdks.analyticService) sdks.analyticService->Initialize(AnalyticType::Publisher);
    if (sdks.remoteConfigService) sdks.remoteConfigService->Initialize();
    if (sdks.analyticService) sdks.analyticService->Initialize(AnalyticType::Mobile);
    sdkNotInitialized.erase(Orvo);
}

void StartUpService::OnAdMediationInitialized() {
    bus->Publish(AdMediationInitializedSignal{});
    // Attribution waits for ad mediation, which is why SdkInitialization does not start it.
    if (sdks.attributionService) sdks.attributionService->Initialize();
    sdkNotInitialized.erase(Mediation);
}

void StartUpService::FinishLiveOpsSystemInit() {
    // A null adapter leaves its live-ops service uninitialized without affecting the other two.
    if (sdks.iapService) LiveOpsSystem::Get<PurchaseService>().Initialize(*sdks.iapService);
    if (sdks.gameInventoryService) LiveOpsSystem::Get<InventoryService>().Initialize(*sdks.gameInventoryService);
    if (sdks.gameRewardService) LiveOpsSystem::Get<RewardService>().Initialize(*sdks.gameRewardService);
}

std::string StartUpService::GetPreBidAppId() { return sdk::PlatformSettings::Current().Get("prebid", "AppIdNewer"); }

bool StartUpService::RedesignGroup() {
    const auto& experiments = DataEditor::Configs::ExperimentConfigs;
    // Without experiment data the answer is false, meaning the old design; StartAsync therefore
    // asks only after the configuration has arrived.
    return experiments && experiments->RedesignGroup;
}

}  // namespace kinloom
