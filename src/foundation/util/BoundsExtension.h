#pragma once
#include <span>

#include "engine/Bounds.h"

namespace kinloom {

class BoundsExtension {
public:
    // The smallest box that holds every box of the list; an empty list gives the zero box and a warning.
    static engine::Bounds GetBounds(std::span<const engine::Bounds> bounds);
};

}  // namespace kinloom
