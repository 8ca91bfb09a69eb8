#include "gameplay/ProgressTextBar.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace kinloom {

void ProgressTextBar::SetFill(float fraction) {
    if (auto* image = _fillImage.Get()) image->SetFillAmount(fraction);
}

engine::tween::Tween ProgressTextBar::AnimateFill(float fraction) {
    auto* image = _fillImage.Get();
    if (!image) return {};
    engine::Ref<engine::ui::Image> ref(image);
    return engine::tween::To<float>(
        *this, [ref] { return ref ? ref->GetFillAmount() : 0.f; },
        [ref](float f) {
            if (auto* i = ref.Get()) i->SetFillAmount(f);
        },
        fraction, _fillDuration);
}

void ProgressTextBar::SetText(std::string text) {
    if (auto* t = _text.Get()) t->SetText(std::move(text));
}

float ProgressTextBar::Fill() const { return _fillImage ? _fillImage->GetFillAmount() : 0; }

std::string ProgressTextBar::Text() const { return _text ? _text->GetText() : std::string(); }

}  // namespace kinloom
