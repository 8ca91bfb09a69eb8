#pragma once
#include <optional>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "foundation/ui/TweenSlot.h"

namespace engine {
class CanvasGroup;
class SceneObject;
namespace ui {
class Button;
class Slider;
}  // namespace ui
}  // namespace engine

namespace kinloom {

// The zoom slider at the side of the board (0 far, 1 close) with its zoom-in and zoom-out buttons. Used, it
// shows opaque; left alone for a while it fades to half so it does not hide the tree.
class ZoomSliderView : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> _parentCanvasGroup;
    engine::Ref<engine::CanvasGroup> _handleCanvasGroup;
    engine::Ref<engine::ui::Slider> _slider;
    engine::Ref<engine::ui::Button> _zoomInButton;
    engine::Ref<engine::ui::Button> _zoomOutButton;
    float _buttonZoomStep = 0.1f;
    float _barActiveDuration = 2;
    float _barInactiveFadeValue = 0.5f;
    float _barAnimDuration = 0.25f;

    engine::Callback<float> SliderValueChangedCallback;
    engine::Callback<> ZoomInClickedCallback;
    engine::Callback<> ZoomOutClickedCallback;

    float Value() const;
    void SetValueWithoutNotify(float value);
    // Clamped to 0..1; a change notifies as a drag does.
    void AddSliderValue(float delta);
    void SetBarActive(bool value);
    std::optional<bool> IsBarActive() const { return _isBarActive; }
    void SetSliderEnabled(bool value);
    bool IsSliderEnabled() const { return _enabled; }
    void SetVisible(bool visible);
    bool IsVisible() const;
    float BarAlpha() const;
    // The view builder lays a slider across; the zoom slider runs up its bar, so its track, fill and handle
    // stand upright.
    static void StandUpright(engine::SceneObject& slider);

protected:
    void Start() override;
    void Update() override;

private:
    void SetBarAlpha(float alpha);
    std::optional<bool> _isBarActive;
    float _barActiveTick = 0;
    bool _enabled = true;
    TweenSlot _fadeTween;
};

}  // namespace kinloom
