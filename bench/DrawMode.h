#pragma once
#include <cstdint>

#include "engine/render/RenderSystem.h"

// The benchmarks' drawing argument: 0 draws everything, 1 leaves out the draws later ones hide, 2 also shows
// the still part of the frame from its picture (the game's way).
inline void SetDrawMode(engine::RenderSystem& render, int64_t mode) {
    render.SetSkipHidden(mode >= 1);
    render.SetCacheStill(mode >= 2);
}
