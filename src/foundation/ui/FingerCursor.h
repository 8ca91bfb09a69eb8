#pragma once
#include <optional>

#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "foundation/ui/TweenSlot.h"

namespace kinloom {

// The pointing finger of the tutorials. One fade at a time: a new fade or an immediate one stops the running one.
class FingerCursor : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::ui::Image> _image;
    float _fadeDefDuration = 0.3f;

    engine::RectTransform* RectTransform() const { return _rectTransform.Get(); }
    engine::ui::Image* Image() const { return _image.Get(); }

    // Linear, over `_fadeDefDuration` when no duration is given (a duration of 0 fades at once).
    engine::tween::Tween AnimateFade(float value, std::optional<float> duration = std::nullopt);
    // The colour stays, only the alpha changes.
    void ImmediateFade(float value);

private:
    TweenSlot _tween;
};

}  // namespace kinloom
