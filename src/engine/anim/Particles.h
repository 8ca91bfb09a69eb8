#pragma once
#include <cstdint>

#include "engine/anim/ParticleSimulation.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// A particle emitter drawn as sprites (a white circle unless given other art), sorted like any renderer.
// It plays once or loops (Settings()), stepped in its Update by the scaled frame time (or unscaled);
// particles move in the emitter's local space. A one-shot play can destroy its object once the last
// particle is gone.
class Particles : public Renderer {
public:
    Particles();

    ParticleSettings& Settings() { return sim_.Settings(); }
    const ParticleSettings& Settings() const { return sim_.Settings(); }
    const Sprite& GetSprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    // The same seed gives the same particles.
    void SetSeed(uint64_t seed) { sim_.SetSeed(seed); }

    void Play() { sim_.Play(); }
    // Clears what is out and plays from the start.
    void Restart() {
        sim_.Clear();
        sim_.Play();
    }
    // Stops emitting; particles out live on (clear: they go at once).
    void Stop(bool clear = false);
    bool IsEmitting() const { return sim_.Emitting(); }
    // Emitting, or particles still out.
    bool IsAlive() const { return sim_.Alive(); }
    int ParticleCount() const { return int(sim_.Particles().size()); }
    const ParticleSimulation& Simulation() const { return sim_; }

    bool GetPlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    bool GetDestroyWhenDone() const { return destroyWhenDone_; }
    void SetDestroyWhenDone(bool destroy) { destroyWhenDone_ = destroy; }
    bool GetUnscaledTime() const { return unscaled_; }
    void SetUnscaledTime(bool unscaled) { unscaled_ = unscaled; }
    // On an interface canvas the canvas draws the particles (ui::CanvasParticles); the camera pass then skips them.
    bool IsDrawnByCanvas() const { return drawnByCanvas_; }
    void SetDrawnByCanvas(bool on) { drawnByCanvas_ = on; }
    // Draws every live particle through `toTarget` (the emitter's local space to target pixels).
    void DrawParticles(ArtCache& art, const Affine2D& toTarget, float alpha) const;

    Rect GetBounds() const override;
    void Render(RenderContext& context) override;
    bool CloneInto(SceneObject& copy, RefRemap& remap) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    ParticleSimulation sim_;
    Sprite sprite_;
    bool playOnAwake_ = false;
    bool destroyWhenDone_ = false;
    bool unscaled_ = false;
    bool played_ = false;
    bool drawnByCanvas_ = false;
};

}  // namespace engine
