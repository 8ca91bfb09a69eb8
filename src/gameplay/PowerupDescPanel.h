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
    // Out of sight beyond its anchor (above it when it hangs below the bar, under it when it stands on it),
    // where a hide ends.
    float HiddenY() const;
    bool IsShown() const { return _shown; }

    // Which edge of the bar the panel's strip is fixed to.
    enum class Side { Below, Above };
    // The panel inside a clipping strip on `parent`'s bottom or top edge; above keeps it off what lies under
    // the bar (a clue list the armed power-up asks the player to tap).
    static PowerupDescPanel& Build(engine::SceneObject& parent, Side side = Side::Below);

private:
    Side _side = Side::Below;
    TweenSlot _tween;
    bool _shown = false;
};

}  // namespace kinloom
