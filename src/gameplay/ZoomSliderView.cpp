/*
 * Ties a slider and two buttons to one value between 0 and 1 and dims their bar when nothing
 * touches it. The buttons only move the slider; its change listener wakes the bar and passes the
 * value on. Update counts the time since the last wake and puts the bar to rest. The bar state
 * starts unset, so the first SetBarActive call sets the alpha at once and later changes are
 * tweened.
 */
#include "gameplay/ZoomSliderView.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/ui/FadeTweens.h"

namespace kinloom {

void ZoomSliderView::Start() {
    if (auto* slider = _slider.Get())
        slider->onValueChanged.Add(*this, [this](float v) {
            SetBarActive(true);
            SliderValueChangedCallback.InvokeLogged("ZoomSliderView.SliderValueChanged", v);
        });
    if (auto* in = _zoomInButton.Get())
        in->onClick.Add(*this, [this] {
            // The slider moves before the click is reported, so a click listener that reads
            // Value() gets the new one.
            AddSliderValue(_buttonZoomStep);
            ZoomInClickedCallback.InvokeLogged("ZoomSliderView.ZoomInClicked");
        });
    if (auto* out = _zoomOutButton.Get())
        out->onClick.Add(*this, [this] {
            AddSliderValue(-_buttonZoomStep);
            ZoomOutClickedCallback.InvokeLogged("ZoomSliderView.ZoomOutClicked");
        });
}

void ZoomSliderView::Update() {
    // An empty optional also differs from true, so a bar that was never set is not counted down.
    if (_isBarActive != true) return;
    _barActiveTick += static_cast<float>(GetEngine().GetTime().DeltaTime());
    if (_barActiveTick >= _barActiveDuration) SetBarActive(false);
}

void ZoomSliderView::AddSliderValue(float delta) {
    // From 0.95 a step of 0.1 gives 1.05, which is cut to 1.
    if (auto* slider = _slider.Get()) slider->SetValue(std::clamp(slider->GetValue() + delta, 0.f, 1.f));
}

void ZoomSliderView::SetBarActive(bool value) {
    const float alpha = value ? 1.f : _barInactiveFadeValue;
    // Tests whether a state was ever set, not whether it is true.
    if (!_isBarActive) {
        _fadeTween.Stop();
        SetBarAlpha(alpha);
    } else if (*_isBarActive != value) {
        if (auto* group = _parentCanvasGroup.Get()) _fadeTween.Replace(FadeTweens::GroupAlpha(*group, alpha, _barAnimDuration));
    }
    // Runs even when the bar is already active: a long drag keeps restarting the count without
    // restarting the fade.
    if (value) _barActiveTick = 0;
    _isBarActive = value;
}

void ZoomSliderView::SetBarAlpha(float alpha) {
    if (auto* group = _parentCanvasGroup.Get()) group->SetAlpha(alpha);
}

float ZoomSliderView::BarAlpha() const { return _parentCanvasGroup ? _parentCanvasGroup->GetAlpha() : 1; }

float ZoomSliderView::Value() const { return _slider ? _slider->GetValue() : 0; }

void ZoomSliderView::SetValueWithoutNotify(float value) {
    if (auto* slider = _slider.Get()) slider->SetValueWithoutNotify(value);
}

void ZoomSliderView::SetSliderEnabled(bool value) {
    _enabled = value;
    for (auto* group : {_parentCanvasGroup.Get(), _handleCanvasGroup.Get()})
        if (group) {
            group->SetInteractable(value);
            group->SetBlocksRaycasts(value);
        }
    // Without groups the slider itself is what takes the touches.
    if (!_parentCanvasGroup)
        if (auto* slider = _slider.Get()) slider->SetInteractable(value);
}

void ZoomSliderView::SetVisible(bool visible) { GetSceneObject().SetActive(visible); }

bool ZoomSliderView::IsVisible() const { return GetSceneObject().IsActiveSelf(); }

void ZoomSliderView::StandUpright(engine::SceneObject& slider) {
    if (auto* s = slider.GetComponent<engine::ui::Slider>()) s->SetDirection(engine::ui::Slider::Direction::BottomToTop);
    auto rect = [&slider](std::string_view name) {
        engine::SceneObject* found = engine::ui::FindInView(slider, name);
        return found ? found->GetRectTransform() : nullptr;
    };
    if (auto* track = rect("Track")) {
        // Both x anchors are 0.5, so 16 is the full width; the height follows the parent less 24,
        // 276 in a slider 300 tall.
        track->SetAnchors({0.5f, 0}, {0.5f, 1});
        track->SetSizeDelta({16, -24});
    }
    if (auto* fill = rect("Fill Area")) {
        fill->SetOffsetMin({12, 20});
        fill->SetOffsetMax({-12, -20});
    }
    if (auto* area = rect("Handle Slide Area")) {
        // The 20 left free at each end is half the handle's height of 40 set below.
        area->SetOffsetMin({0, 20});
        area->SetOffsetMax({0, -20});
    }
    if (auto* handle = rect("Handle")) handle->SetSizeDelta({0, 40});
}

}  // namespace kinloom
