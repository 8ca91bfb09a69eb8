#pragma once
#include "engine/render/Graphic.h"

namespace kinloom {

// Draws the sparks of the firework's particles inside an overlay canvas. Particles are drawn by cameras,
// and an overlay canvas is drawn after every camera, so a town on such a canvas would cover its own
// fireworks; under a camera the particles draw themselves and this draws nothing.
class TownFireworkSparks : public engine::Graphic {
public:
    void OnDraw(engine::DrawContext& context) override;
};

}  // namespace kinloom
