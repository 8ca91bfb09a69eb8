#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/localisation/L10NData.h"

namespace engine {
class CanvasGroup;
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace kinloom {

class Localizable;

// The old generation's full-screen waiting cover with one line of text; it blocks input while shown.
class FullLoadingView : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::ui::Text> _loadingText1;
    L10NData _loadingText1LDefL10N{"loading.title", "Please wait...", "UI"};
    float _showDuration = 0.4f;
    float _hideDuration = 0.4f;
    std::vector<engine::Ref<Localizable>> _localizables;

    void Localize();
    // The text, or the translated default without one.
    virtual engine::tween::Sequence AnimateShow(std::optional<std::string> overrideText = std::nullopt);
    virtual engine::tween::Sequence AnimateHide();
    void ImmediateHide();
    // Covering the screen (from the start of a show to the start of a hide).
    bool IsShown() const { return _isShown; }

    // The cover, hidden, over the whole of `parent`, on an overlay canvas above popups.
    static FullLoadingView& Build(engine::SceneObject& parent);

private:
    void StopRunning();
    void SetInput(bool on);

    engine::tween::Sequence _showHideTween;
    bool _isShown = false;
};

}  // namespace kinloom
