#pragma once
#include <memory>
#include <vector>

#include "engine/Callback.h"
#include "engine/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "gameplay/GroupView.h"
#include "level/manager/IClueListView.h"
#include "level/model/Sublevel.h"

namespace engine {
class RectTransform;
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace kinloom {

// The clue list above the tree: one row per clue of the active sublevel, made as many as the sublevel has;
// answered clues fade out.
class HintView : public GroupView, public IClueListView, public engine::ui::IBeginDrag {
public:
    engine::Ref<engine::RectTransform> _contentRectTransform;
    engine::Ref<engine::ui::Text> _stageText;
    float _rowHeight = 46;
    float _hintHideDuration = 0.3f;
    float _answeredAlpha = 0.25f;

    engine::Callback<> BeginDragCallback;

    // The rows of `hints`, in order, and "Stage n / count".
    void ResetHints(const HintList& hints, int sublevelNumber, int sublevelCount);
    engine::tween::Tween AnimateShow(float duration) { return AnimateShowGroup(duration); }
    engine::tween::Tween AnimateHide(float duration) { return AnimateHideGroup(duration); }
    void ImmediateHide() { ImmediateHideGroup(); }
    // The rows of these clues fade to the answered look.
    engine::tween::Sequence AnimateHideHints(const HintList& hints);
    // A bottom banner takes room from the screen.
    void SetBannerShown(bool shown) { _bannerShown = shown; }
    bool BannerShown() const { return _bannerShown; }
    void SetHintSelectable(bool selectable) { _hintSelectable = selectable; }
    bool HintSelectable() const { return _hintSelectable; }

    int RowCount() const { return static_cast<int>(_rows.size()); }
    engine::Ref<engine::ui::Text> RowText(int index) const;
    engine::Ref<engine::ui::Text> FirstClueText() const override;

    void OnBeginDrag(const engine::ui::PointerEvent& e) override;

private:
    struct Row {
        std::shared_ptr<HintData> hint;
        engine::Ref<engine::ui::Text> text;
    };
    std::vector<Row> _rows;
    bool _bannerShown = false;
    bool _hintSelectable = false;
};

}  // namespace kinloom
