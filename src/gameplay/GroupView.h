#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/ui/TweenSlot.h"

namespace engine {
class CanvasGroup;
namespace ui {
class ViewBuilder;
}
}  // namespace engine

namespace kinloom {

// What the in-level views share: a group that fades in and out, taking input while it shows. A new show or
// hide stops the one running.
class GroupView : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;

    // Input on at once, then the fade to 1.
    engine::tween::Tween AnimateShowGroup(float duration);
    // Input off at once, then the fade to 0.
    engine::tween::Tween AnimateHideGroup(float duration);
    void ImmediateHideGroup();
    void ImmediateShowGroup();
    float GroupAlpha() const;
    bool TakesInput() const;
    // A full-screen view built by `b` on its own object: a hidden group passing input, dimming the board.
    static void OpenScreen(GroupView& view, engine::ui::ViewBuilder& b);

protected:
    void SetInput(bool on);
    TweenSlot _showHide;
};

}  // namespace kinloom
