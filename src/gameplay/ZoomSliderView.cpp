#include "gameplay/ZoomSliderView.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace kinloom {

void ZoomSliderView::Awake() {
    if (auto* slider = _slider.Get())
        slider->onValueChanged.Add(*this, [this](float v) {
            if (_interactable) ValueChangedCallback.Invoke(v);
        });
    if (auto* in = _zoomInButton.Get()) in->onClick.Add(*this, [this] { Step(_buttonStep); });
    if (auto* out = _zoomOutButton.Get()) out->onClick.Add(*this, [this] { Step(-_buttonStep); });
}

void ZoomSliderView::Step(float delta) {
    if (auto* slider = _slider.Get(); slider && _interactable) slider->SetValue(std::clamp(slider->GetValue() + delta, 0.f, 1.f));
}

float ZoomSliderView::Value() const { return _slider ? _slider->GetValue() : 0; }

void ZoomSliderView::SetValueWithoutNotify(float value) {
    if (auto* slider = _slider.Get()) slider->SetValueWithoutNotify(value);
}

void ZoomSliderView::SetInteractable(bool on) {
    _interactable = on;
    if (auto* slider = _slider.Get()) slider->SetInteractable(on);
}

void ZoomSliderView::SetVisible(bool visible) { GetSceneObject().SetActive(visible); }

bool ZoomSliderView::IsVisible() const { return GetSceneObject().IsActiveSelf(); }

}  // namespace kinloom
