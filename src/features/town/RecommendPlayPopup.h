#pragma once
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/localisation/L10NData.h"
#include "foundation/ui/PopupLook.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class SceneObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class Localizable;

// The old screens' answer to a birth short of hammers: play the next level, which earns them. Play only
// reports; the owner hides the popup and starts the level. Close hides it, then reports.
class RecommendPlayPopup : public engine::Component, public PopupShowHideTimings {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _popupRectTransform;
    engine::Ref<engine::ui::Button> _playButton;
    engine::Ref<engine::ui::Text> _playButtonText;
    L10NData _playButtonL10N{"home.level", "Lv. {0}", "UI"};
    engine::Ref<engine::ui::Button> _closeButton;
    std::vector<engine::Ref<Localizable>> _localizables;

    engine::Callback<> PlayCallback;
    engine::Callback<> CloseCallback;

    RecommendPlayPopup() {
        _popupFromPos = {0, 0};
        _popupToPos = {0, 167};
    }

    // The popup over `parent`, hidden.
    static RecommendPlayPopup& Build(engine::SceneObject& parent);

    // `levelNumber` is the next level to play.
    virtual engine::tween::Sequence AnimateShow(int levelNumber);
    engine::tween::Sequence AnimateHide();
    void ImmediateHide();
    void Localize();

protected:
    void Awake() override;

private:
    engine::tween::Sequence Replace(engine::tween::Sequence s);

    engine::tween::Sequence showHide;
};

}  // namespace kinloom
