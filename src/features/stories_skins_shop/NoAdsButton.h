#pragma once
#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class SceneObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace kinloom {

// A small button of the no-ads offer that pops in and out by scale and reports its clicks.
class NoAdsButton : public engine::Component {
public:
    static constexpr const char* PrefabKey = "NoAdsButton";

    engine::Ref<engine::ui::Button> _button;
    float _showDuration = 0.3f;
    float _hideDuration = 0.3f;
    engine::Callback<> ClickedCallback;

    bool IsShown() const { return _isShown; }
    engine::tween::Tween AnimateShow();
    // The object goes inactive when the shrink ends.
    engine::tween::Tween AnimateHide();
    void ImmediateHide();

    // Shown, under `parent`.
    static NoAdsButton& Build(engine::SceneObject& parent);
    static NoAdsButton& BuildInto(engine::SceneObject& root);

protected:
    void Start() override;

private:
    bool _isShown = true;
    engine::tween::Tween _scaleTween;
};

}  // namespace kinloom
