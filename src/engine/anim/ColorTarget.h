#pragma once
#include "engine/Math.h"

namespace engine {

// Something whose colour and alpha an animation can drive: renderers, UI graphics and canvas groups
// implement it (a canvas group has only an alpha: it reports white and keeps only the alpha it is given).
// The animator finds it among the components of the animated object.
class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color AnimatedColor() const = 0;
    virtual void SetAnimatedColor(Color color) = 0;
};

}  // namespace engine
