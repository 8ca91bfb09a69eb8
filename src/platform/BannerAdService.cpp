#include "platform/BannerAdService.h"

#include "analytics/AnalyticFrontEnd.h"
#include "app/ProductService.h"
#include "app/ProgressService.h"
#include "app/StartUpService.h"
#include "app/signals/BannerShowChangedSignal.h"
#include "app/signals/LoadGameplaySignal.h"
#include "app/signals/LoadingSceneSignal.h"
#include "app/signals/SceneChangedSignal.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "game/EconomyDataService.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/RemoteShop.h"
#include "lobby/MenuButton.h"
#include "platform/AdPreBid.h"
#include "platform/BannerChecker.h"
#include "platform/SafeAreaService.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/ads/AdMediation.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "BannerAdService";
constexpr const char* kShopPlacement = "Shop";
constexpr const char* kDebugPlacement = "debug";

const char* LobbyPlacement(SectionWindow::SectionType section) {
    using S = SectionWindow::SectionType;
    switch (section) {
    case S::Skins: return "Skins";
    case S::Story: return "Story";
    case S::Play: return "Home";
    case S::Calendar: return "DailyChallenge";
    case S::Town: return "Town";
    default: return "";
    }
}

const char* GamePlacement(GameplayMode mode) {
    switch (mode) {
    case GameplayMode::Default: return "game";
    case GameplayMode::StoryClassic: return "story";
    case GameplayMode::StoryGraph: return "story_graph";
    case GameplayMode::DailyChallenge: return "daily_challenge";
    default: return "";
    }
}
}  // namespace

BannerAdService::BannerAdService(engine::MessageBus& bus, ProductService* productService, ProgressService* progressService,
                                 AnalyticFrontEnd* analytics)
    : bus_(bus),
      productService_(productService),
      progressService_(progressService),
      analytics_(analytics),
      units_(AdUnitIds::FromSettings("Banner")) {}

void BannerAdService::Initialize() {
    subscriptions_.Add(bus_.SubscribeAsync<MenuButton::ToggleSection>(
        lifetime_, [this](MenuButton::ToggleSection m, engine::CancelToken token) { return ToggleSectionAsync(m.SectionType, token); }));
    subscriptions_.Add(bus_.Subscribe<SceneChangedSignal>(lifetime_, [this](const SceneChangedSignal& s) { OnSceneChanged(s.Scene); }));
    subscriptions_.Add(bus_.Subscribe<LoadingSceneSignal>(lifetime_, [this](const LoadingSceneSignal& s) {
        if (s.Type == LoadingType::GameTransition) OnGameTransitionLoading(s.Loading);
    }));
    subscriptions_.Add(bus_.Subscribe<LoadGameplaySignal>(lifetime_, [this](const LoadGameplaySignal& s) { OnLoadGameplay(s.Mode); }));

    // Buying no-ads takes the banner away at once.
    if (productService_) productService_->IsNoAdsChangedCallback.Add(lifetime_, [this](bool) { TrySetBannerAd(); });

    // The live-ops services may come after this one: the shop window is followed from when they exist.
    if (auto* system = engine::Engine::CurrentModule<LiveOpsSystem>()) {
        if (system->IsInitialized()) WireShop();
        else system->OnInitialized.Add(lifetime_, [this] { WireShop(); });
    }

    auto& mediation = sdk::ads::AdMediation::Current();
    RequestPreBidThenLoad(lifetime_, sdk::ads::AdFormat::Banner, units_.androidSlot, units_.android, mediation.IsTablet() ? 728 : 320,
                          mediation.IsTablet() ? 90 : 50);
    // The banner's events come only once the mediation SDK runs; registering now misses none.
    mediation.Banner.OnRevenuePaid.Add(lifetime_, [this](const std::string& unit, const sdk::ads::AdInfo& info) {
        // The old generation's banner reports its own revenue.
        if (analytics_ && StartUpService::RedesignGroup()) analytics_->TrackAdRevenue(unit, info);
    });

    // The product service reads its stored flag only after this one starts, so this first broadcast
    // announces the banner to everyone; the first state change corrects it.
    SafeAreaService::RefreshSafeArea(!IsPermanentNoAds());
}

void BannerAdService::WireShop() {
    auto* service = LiveOpsSystem::FindIfInitialized<RemoteShopService>();
    RemoteShop* shop = service ? &service->remoteShop : nullptr;
    if (!shop || shop == wiredShop_) return;
    wiredShop_ = shop;
    shop->OnShopOpened.Add(lifetime_, [this] { OnShopOpenChanged(true); });
    shop->OnShopClosed.Add(lifetime_, [this] { OnShopOpenChanged(false); });
    if (shop->IsOpen() != shopOpen_) OnShopOpenChanged(shop->IsOpen());
}

bool BannerAdService::IsPermanentNoAds() const { return productService_ && productService_->IsNoAds(); }

// Only permanent no-ads hides the banner: the temporary kind leaves it.
bool BannerAdService::IsBannerAdShowable() const {
    if (IsPermanentNoAds()) return false;
    return !progressService_ || progressService_->LevelNumber() >= kStartLevelNumber;
}

void BannerAdService::TrySetBannerAd() {
    if (!IsBannerAdShowable()) {
        if (isShow_) Hide();
        SafeAreaService::RefreshSafeArea(false);
        return;
    }
    const Decision d = CanShowBannerAd();
    if (!d.allowed) {
        // A banner that was not shown leaves the layout as it is.
        if (isShow_) {
            SafeAreaService::RefreshSafeArea(d.safeArea);
            Hide();
        }
        return;
    }
    if (isShow_) return;
    Show(d.placement);
    // No room for a banner the layer had none of: the layout would keep an empty strip until the next change.
    SafeAreaService::RefreshSafeArea(d.safeArea && isShow_);
}

BannerAdService::Decision BannerAdService::CanShowBannerAd() const {
    if (debugOverride_) return Decision{*debugOverride_, kDebugPlacement, *debugOverride_};
    // A game transition hides the banner but keeps its room, so the layout does not jump under the curtain.
    if (loading_) return Decision{false, "", !IsPermanentNoAds()};
    Decision d;
    if (currentScene_ == SceneLoader::SceneType::Game) d = CanShowBannerAdGame();
    else if (currentScene_ == SceneLoader::SceneType::Lobby) d = CanShowBannerAdLobby();
    d.safeArea = d.allowed;
    return d;
}

BannerAdService::Decision BannerAdService::CanShowBannerAdLobby() const {
    Decision d;
    d.placement = shopOpen_ ? kShopPlacement : LobbyPlacement(activeSection_);
    d.allowed = !d.placement.empty() && EconomyDataService::IsBannerAdPlacement(d.placement);
    return d;
}

BannerAdService::Decision BannerAdService::CanShowBannerAdGame() const {
    if (shopOpen_) return Decision{EconomyDataService::IsBannerAdPlacement(kShopPlacement), kShopPlacement, false};
    // In a level no remote switch is asked.
    return Decision{true, GamePlacement(gameplayMode_), false};
}

void BannerAdService::OnDebugSetBannerState(std::optional<bool> state) {
    debugOverride_ = state;
    TrySetBannerAd();
}

void BannerAdService::OnVisibilityChanged(bool isVisible) {
    if (isVisible) {
        if (isShow_) Hide();
        return;
    }
    TrySetBannerAd();
}

bool BannerAdService::IsReady() const { return sdk::ads::AdLayer::Current().IsBannerReady(); }

void BannerAdService::Show(const std::string& placement) {
    if (!IsReady()) {
        engine::Log::Info(kTag, "No banner ready for " + placement);
        return;
    }
    if (!isShow_ || placement != currentPlacement_) {
        engine::Log::Info(kTag, "Show " + placement);
        sdk::ads::AdLayer::Current().ShowBanner();
    }
    currentPlacement_ = placement;
    SetIsShow(true);
}

void BannerAdService::Hide() {
    if (isShow_) engine::Log::Info(kTag, "Hide");
    SetIsShow(false);
    sdk::ads::AdLayer::Current().HideBanner();
}

void BannerAdService::SetIsShow(bool value) {
    isShow_ = value;
    bus_.Publish(BannerShowChangedSignal(value));
}

float BannerAdService::GetBannerCanvasHeight() const { return GetHeightInCanvas(BannerChecker::MeasurePixels()); }

float BannerAdService::GetHeightInCanvas(float heightInScreen) const {
    return BannerChecker::HeightInReference(heightInScreen, kReferenceHeight);
}

engine::Task<> BannerAdService::ToggleSectionAsync(SectionWindow::SectionType type, engine::CancelToken) {
    OnToggleSection(type);
    co_return;
}

void BannerAdService::OnToggleSection(SectionWindow::SectionType type) {
    // The shop is a window over the section: the section under it stays the one to come back to.
    if (type == SectionWindow::SectionType::Shop) return;
    activeSection_ = type;
    TrySetBannerAd();
}

void BannerAdService::OnSceneChanged(SceneLoader::SceneType scene) {
    currentScene_ = scene;
    TrySetBannerAd();
}

void BannerAdService::OnGameTransitionLoading(bool loading) {
    loading_ = loading;
    TrySetBannerAd();
}

void BannerAdService::OnLoadGameplay(GameplayMode mode) {
    gameplayMode_ = mode;
    TrySetBannerAd();
}

void BannerAdService::OnShopOpenChanged(bool open) {
    shopOpen_ = open;
    TrySetBannerAd();
}

}  // namespace kinloom
