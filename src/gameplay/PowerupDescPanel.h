#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "foundation/ui/TweenSlot.h"

namespace engine {
class RectTransform;
class SceneObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class SkinPanel;

// The panel that slides out from under the power-up bar while a power-up is armed, telling what it does. It
// takes its texts and its skin from its caller, so either generation's bar can use it.
class PowerupDescPanel : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::ui::Image> _backgroundImage;
    engine::Ref<engine::RectTransform> _lineParentRectTransform;
    engine::Ref<engine::ui::Image> _lineImage;
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::Text> _descText;
    float _showDuration = 0.3f;
    float _hideDuration = 0.3f;
    float _extraHideDistance = 15;
    // The anchored y while shown.
    float endValueDistance = 0;

    engine::tween::Tween AnimateShow();
    engine::tween::Tween AnimateHide();
    void ImmediateHide();
    void SetTitleText(const std::string& value);
    void SetDescText(const std::string& value);
    void ApplySkinPanel(const SkinPanel& skin);
    // Out of sight above its anchor, where a hide ends.
    float HiddenY() const;
    bool IsShown() const { return _shown; }

    // The panel inside a clipping strip that hangs under `parent`'s bottom edge.
    static PowerupDescPanel& Build(engine::SceneObject& parent);

private:
    TweenSlot _tween;
    bool _shown = false;
};

}  // namespace kinloom
