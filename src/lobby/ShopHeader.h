#pragma once
#include "engine/di/LifetimeScope.h"
#include "engine/task/Task.h"
#include "foundation/ui/ViewParts.h"
#include "game/GameItemType.h"

namespace engine {
namespace ui {
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class CurrencyView;
class LiveOpsService;
class ShopWindow;

// The scene's header over the live-ops shop: the coin counter shown on top of the shop while it is open, and
// the scroll to the coin or hammer packs once the shop's offers are built. It takes the shop's scroll, loading
// indicator and content from the window each time the shop opens.
class ShopHeader : public engine::Component, public engine::di::Injectable {
public:
    // Content positions of the shipped shop's coin and hammer packs, and the glide there.
    static constexpr float kCoinsPosition = 900;
    static constexpr float kHammersPosition = 3000;
    static constexpr float kScrollTime = 0.5f;
    static constexpr double kReadyTimeout = 1;

    engine::Ref<CurrencyView> coinPanel;
    engine::Ref<engine::ui::Button> closeBtn;
    engine::Ref<engine::RectTransform> offerParent;
    engine::Ref<engine::ui::ScrollView> scroll;
    engine::Ref<engine::SceneObject> loadingObj;
    engine::Ref<engine::CanvasGroup> contentCanvas;
    // What shows over the open shop.
    engine::Ref<engine::SceneObject> bar;

    void Inject(engine::di::Resolver& resolver) override;

    // At once, or counting from the number shown.
    void SetCoins(int value, bool immediate);
    void FocusCoins() { Focus(GameItemType::Coin, kCoinsPosition); }
    void FocusHammer() { Focus(GameItemType::Hammer, kHammersPosition); }
    // Gives every localised entry under the offers its texts.
    void InitializeLocalizations();
    // Offers are built (some entry of the content has a child), the loading indicator is off and the
    // content is shown (alpha above 0.9).
    bool ShopReady() const;
    // Waits a frame, then for the shop to be ready (at most a second), then glides the content to `position`.
    engine::Task<> FocusDelayScroll(float position, float time);
    // The packs asked for last (None before any focus).
    GameItemType Focused() const { return focused_; }

    // Takes the open shop's parts and shows the header over it; Detach hides it and lets them go.
    void Attach(ShopWindow& window);
    void Detach();

    // A bar along the top of the scene, above the shop window's layer, hidden until the shop opens.
    static ShopHeader& Build();

protected:
    void Awake() override;

private:
    void Focus(GameItemType type, float position);

    LocalizerService* localizerService = nullptr;
    GameItemType focused_ = GameItemType::None;
};

}  // namespace kinloom
