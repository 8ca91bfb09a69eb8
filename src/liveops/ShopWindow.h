#pragma once
#include "engine/task/Task.h"
#include "foundation/ui/ViewParts.h"
#include "liveops/LiveOpsWindow.h"

namespace engine {
namespace ui {
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace kinloom {

// The configuration-driven shop's window: a title bar with room for the scene's shop header, and a scroll
// of the store's pages, each a header and a section of slot cards. The content is built hidden behind the
// loading indicator and shown one frame later, laid out, so what scrolls to a pack finds it in place.
class ShopWindow : public LiveOpsWindow {
public:
    // Content heights: a page's header and one slot card. The shipped shop's pages are counted in these.
    static constexpr float kSectionHeaderHeight = 100;
    static constexpr float kSlotHeight = 400;
    static constexpr float kTopBarHeight = 140;
    // Its canvas's order: over the scene's own canvases.
    static constexpr int kSortingOrder = 500;

    struct Slot {
        std::string name;
        std::string icon;    // an emoji
        std::string reward;  // what it gives, as text
        std::string price;   // the buy button's label
        std::function<void()> onBuy;  // none: nothing to press (back later)
    };
    struct Page {
        std::string name;
        std::vector<Slot> slots;
    };

    engine::Ref<engine::ui::Text> _header;
    engine::Ref<engine::RectTransform> _content;
    engine::Ref<engine::CanvasGroup> _contentCanvasGroup;
    engine::Ref<engine::ui::ScrollView> _scroll;
    engine::Ref<engine::SceneObject> _contentLoadingContainer;
    engine::Ref<engine::ui::Button> _closeButton;

    static engine::Ref<ShopWindow> Open(const std::string& name, const std::string& title, std::vector<Page> pages,
                                        std::function<void()> onClosed);
    // The loading indicator while hidden; the content, at full alpha and taking input, while shown.
    void SetContentVisible(bool isVisible);

private:
    void AddPage(const Page& page, int index);
    engine::Task<> RefreshSize();
};

}  // namespace kinloom
