#pragma once
#include <optional>
#include <string>

#include "app/SceneLoader.h"
#include "app/SectionWindow.h"
#include "engine/DisposeBag.h"
#include "engine/Lifetime.h"
#include "engine/task/Task.h"
#include "game/GameplayMode.h"
#include "platform/AdUnitIds.h"

namespace engine {
class MessageBus;
}

namespace kinloom {

class AnalyticFrontEnd;
class ProductService;
class ProgressService;
class RemoteShop;

// The newer generation's banner, an entry point of the global scope. It decides by itself from the scene,
// the lobby section, the loading screen, the level's mode and the shop window, and keeps the safe area in step.
class BannerAdService {
public:
    static constexpr float kReferenceHeight = 1920;
    static constexpr int kStartLevelNumber = 2;

    // What the last evaluation concluded: allowed or not, for which placement, and whether the layout keeps
    // the banner's room.
    struct Decision {
        bool allowed = false;
        std::string placement;
        bool safeArea = false;
    };

    BannerAdService(engine::MessageBus& bus, ProductService* productService, ProgressService* progressService,
                    AnalyticFrontEnd* analytics = nullptr);
    BannerAdService(const BannerAdService&) = delete;
    BannerAdService& operator=(const BannerAdService&) = delete;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    // Container-called: the signals, the shop window, the pre-bid, and the first safe-area broadcast.
    void Initialize();

    // Re-evaluates the banner; every state change runs it.
    void TrySetBannerAd();
    Decision CanShowBannerAd() const;
    // None clears the override.
    void OnDebugSetBannerState(std::optional<bool> state);
    // Something covers the banner's place (true): hidden at once; uncovered: evaluated again.
    void OnVisibilityChanged(bool isVisible);

    // Nothing while the layer has no banner ready; the layer is asked only for a hidden banner or a new placement.
    void Show(const std::string& placement);
    void Hide();
    bool IsReady() const;
    void SetIsShow(bool value);

    // Banner height in units of the 1920-high reference canvas.
    float GetBannerCanvasHeight() const;
    float GetHeightInCanvas(float heightInScreen) const;

    bool IsShow() const { return isShow_; }
    const std::string& CurrentPlacement() const { return currentPlacement_; }
    SectionWindow::SectionType ActiveSection() const { return activeSection_; }
    bool IsShopOpen() const { return shopOpen_; }

    // The state changes, as their signals and the shop window report them.
    void OnToggleSection(SectionWindow::SectionType type);
    void OnSceneChanged(SceneLoader::SceneType scene);
    void OnGameTransitionLoading(bool loading);
    void OnLoadGameplay(GameplayMode mode);
    void OnShopOpenChanged(bool open);

private:
    bool IsBannerAdShowable() const;
    bool IsPermanentNoAds() const;
    Decision CanShowBannerAdLobby() const;
    Decision CanShowBannerAdGame() const;
    engine::Task<> ToggleSectionAsync(SectionWindow::SectionType type, engine::CancelToken token);
    void WireShop();

    engine::MessageBus& bus_;
    ProductService* productService_;
    ProgressService* progressService_;
    AnalyticFrontEnd* analytics_;
    AdUnitIds units_;

    SectionWindow::SectionType activeSection_ = SectionWindow::SectionType::None;
    SceneLoader::SceneType currentScene_ = SceneLoader::SceneType::None;
    bool shopOpen_ = false;
    bool loading_ = false;
    GameplayMode gameplayMode_ = GameplayMode::Default;
    std::optional<bool> debugOverride_;

    bool isShow_ = false;
    std::string currentPlacement_;
    RemoteShop* wiredShop_ = nullptr;
    engine::DisposeBag subscriptions_;
    engine::Lifetime lifetime_;

    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
