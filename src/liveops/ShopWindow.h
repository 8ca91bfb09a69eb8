#pragma once
#include "engine/Callback.h"
#include "engine/Prefab.h"
#include "engine/render/RenderBackend.h"
#include "engine/task/Task.h"
#include "foundation/localisation/Language.h"
#include "foundation/ui/ViewParts.h"
#include "liveops/LiveOpsWindow.h"
#include "liveops/ShopSection.h"
#include "sdk/liveops/LiveOpsTypes.h"

namespace engine {
class Canvas;
namespace ui {
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace kinloom {

// The configuration-driven shop's window: a title bar with room for the scene's shop header, and a scroll
// of sections: the offers first, then the store's pages, each with its header unless it hides it. The
// content is built hidden behind the loading indicator and shown one frame after the last section reported,
// laid out, so what scrolls to a pack finds it in place.
class ShopWindow : public LiveOpsWindow {
public:
    // Content heights: a page's header and one slot card. The shipped shop's pages are counted in these.
    static constexpr float kSectionHeaderHeight = 100;
    static constexpr float kSlotHeight = 400;
    static constexpr float kTopBarHeight = 140;
    // Its canvas's order: over the scene's own canvases.
    static constexpr int kSortingOrder = 500;

    engine::Ref<engine::ui::Text> _header;
    engine::Ref<engine::ui::Image> _headerBackground;
    engine::Ref<engine::RectTransform> _content;
    engine::Ref<engine::CanvasGroup> _contentCanvasGroup;
    engine::Ref<engine::ui::ScrollView> _scroll;
    engine::Ref<engine::SceneObject> _contentLoadingContainer;
    engine::Ref<engine::ui::Button> _closeButton;
    // Templates of a section header and of a section.
    engine::Prefab _shopSectionHeader;
    engine::Prefab _shopSection;

    // What scrolls into the shop waits for this: at least `minChildren` in the content, one of them built,
    // no indicator, and the content faded in (alpha above 0.9).
    static bool IsContentReady(const engine::ui::ScrollView* scroll, const engine::SceneObject* loading,
                               const engine::CanvasGroup* content, int minChildren);
    // The shop's canvas scale for the screen it is on: the game's in portrait. In landscape the shop is laid
    // out on a canvas 1280 wide (720 tall on a 16:9 screen), so its texts keep the size a 720x1280 portrait
    // screen gives them instead of shrinking with the screen's height. A view that needs `extent` UI px (a
    // popup's card with its margin) is drawn smaller in landscape where that much would not fit the screen.
    static void FitToScreen(engine::Canvas& canvas, engine::Vec2 extent = {});
    // Screen pixels per UI pixel that fit gives.
    static float ScaleOnScreen(engine::PixelSize screen, engine::Vec2 extent = {});
    // Opens empty; Show builds it.
    static engine::Ref<ShopWindow> Open(const std::string& name, ShopContext context, std::function<void()> onClosed);
    // Scrolls to the top and builds the default store (when there is one), then rebuilds on every store update.
    void Show(const sdk::liveops::DefaultStore* store);
    void Refresh(const sdk::liveops::DefaultStore& store);
    // The loading indicator while hidden; the content, at full alpha and taking input, while shown.
    void SetContentVisible(bool isVisible);
    void OnSlotsRefreshed();
    int RequiredRefreshCallbacks() const { return _requiredRefreshCallbacks; }
    // Rebuilds on the configuration service's store updates, at most one subscription.
    void Subscribe();
    void Unsubscribe();

private:
    void AddShopSections(const sdk::liveops::DefaultStore& store);
    void AddOffersSection();
    ShopSectionHeader* SpawnShopSectionHeader(const sdk::liveops::ActivePage& page, const std::string& name);
    ShopSectionHeader* SpawnHeader(const std::string& title, const std::string& name);
    ShopSection* SpawnSection(const std::string& name);
    void UpdateOffersSiblingIndex(ShopSectionHeader* header, ShopSection& section);
    void LoadBackground();
    void RefreshSize();
    engine::Task<> RelayoutNextFrame(int relayout);
    // A section of an earlier build that still reports is not counted.
    std::function<void()> SlotsRefreshedOf(int build);

    ShopContext _context;
    int _requiredRefreshCallbacks = 0;
    int _build = 0;
    int _relayout = 0;
    bool _isSubscribed = false;
    engine::Callback<>::Connection _storeUpdated;
    engine::Callback<Language>::Connection _languageChanged;
};

}  // namespace kinloom
