#pragma once
#include "engine/render/Graphic.h"

namespace engine {
class Particles;
}

namespace engine::ui {

// Draws the Particles on its object inside the canvas, in tree order like any other graphic, faded by the
// canvas groups above it; that emitter's camera pass is then off. Particle sizes and speeds are the canvas's
// pixels. A world renderer on an overlay canvas lands off every camera, so effects in windows need this.
class CanvasParticles : public Graphic {
public:
    CanvasParticles() { SetRaycastTarget(false); }

    // An emitter on `o` drawn by its canvas.
    static Particles& AddTo(SceneObject& o);

    void OnDraw(DrawContext& context) override;
    bool CloneInto(SceneObject& copy, RefRemap& remap) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Hand(bool toCanvas);
};

}  // namespace engine::ui
