#pragma once
#include "engine/Math.h"

namespace engine {

// A component whose colour and alpha an animation can drive, beyond the engine's own renderers, graphics
// and canvas groups (which the animator knows already). The animator finds it among the components of the
// animated object.
class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color AnimatedColor() const = 0;
    virtual void SetAnimatedColor(Color color) = 0;
};

}  // namespace engine
