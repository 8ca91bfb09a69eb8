#pragma once
#include <memory>
#include <vector>

#include "engine/Callback.h"
#include "engine/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "gameplay/GroupView.h"
#include "gameplay/HintItem.h"
#include "level/manager/IClueListView.h"
#include "level/model/Sublevel.h"

namespace engine {
class RectTransform;
namespace ui {
struct Padding;
class ViewBuilder;
class Image;
class Text;
class VerticalLayoutGroup;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class SkinPanel;

// The clue list above the tree: one row per clue of the active sublevel. A sublevel with more clues than the
// scene made rows for gets rows made like the last one, so no clue goes unshown.
class HintView : public GroupView, public IClueListView, public engine::ui::IBeginDrag {
public:
    engine::Ref<engine::ui::Image> _backgroundRenderer;
    std::vector<engine::Ref<HintItem>> _hintItems;
    engine::Ref<engine::ui::VerticalLayoutGroup> _verticalGroup;
    // The bar at the list's right edge, shown while the rows run past the viewport.
    engine::Ref<engine::RectTransform> _scrollTrack;
    engine::Ref<engine::RectTransform> _scrollThumb;
    engine::Callback<> BeginDragCallback;

    engine::tween::Tween AnimateShow(float duration) { return AnimateShowGroup(duration); }
    engine::tween::Tween AnimateHide(float duration) { return AnimateHideGroup(duration); }
    void ImmediateHide() { ImmediateHideGroup(); }

    // The panel behind the rows takes the panel skin's look.
    virtual void ApplySkin(const SkinPanel& skinPanel);
    // Rows 0..n-1 show the clues, the rest are off; the layout is laid out at once.
    virtual void ResetView(const HintList& hints, int currStageNumber, int totalStageCount);
    // The play loops tell the list whether a bottom banner takes room from the screen.
    virtual void HandleBannerEnabled(bool isBannerEnabled) { _bannerShown = isBannerEnabled; }
    bool BannerShown() const { return _bannerShown; }
    // Folds away the rows of these clues, all together.
    engine::tween::Sequence AnimateHideHints(const HintList& hints);
    // Every active row turns selectable or not, together.
    engine::tween::Sequence AnimateHintsSelectable(bool value);

    const std::vector<engine::Ref<HintItem>>& HintItems() const { return _hintItems; }
    // The rows given clues at the last reset.
    int RowCount() const { return _shownCount; }
    engine::Ref<engine::ui::Text> RowText(int index) const;
    engine::Ref<engine::ui::Text> FirstClueText() const override;

    void OnBeginDrag(const engine::ui::PointerEvent& e) override;

    // A row under the list's layout, looking like the last row there is.
    HintItem& MakeRow();
    // The masked viewport (inset in the builder's container) and the content growing with its rows, which
    // this view scrolls; the content's layout becomes the list's. Both are closed again on return.
    void BuildScrollingRows(engine::ui::ViewBuilder& b, const engine::ui::Padding& inset, const engine::ui::Padding& rowPadding);
    // Shows the scroll bar when the rows overflow, its thumb sized and placed by the scroll.
    void UpdateScrollBar();

protected:
    void LateUpdate() override { UpdateScrollBar(); }

private:
    int _shownCount = 0;
    bool _bannerShown = false;
};

}  // namespace kinloom
