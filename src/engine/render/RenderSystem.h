#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ArtCache.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Engine;
class RenderTexture;
class SceneObject;

// The engine's rendering module: the backend, the art cache and the render pass, which runs in the Render phase.
// A frame: clear the screen; every enabled camera by depth draws, into the screen or its render texture, the
// world renderers on layers it sees, world canvases and its camera canvases, sorted by sorting layer, order and
// tree order; then overlay canvases by sorting order. Root rects of overlay and camera canvases are placed at
// the start of the layout phase and again before drawing.
// Without a backend set, a null backend of 540x960 is used (tests, --headless).
class RenderSystem {
public:
    explicit RenderSystem(Engine& engine);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Set it before anything is drawn: textures of the previous backend are dropped; render textures made on it
    // keep it until they end.
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& Backend();
    ArtCache& Art();
    PixelSize ScreenSize();
    std::shared_ptr<RenderTexture> CreateRenderTexture(PixelSize size);

    // The colour of screen pixels no camera covers.
    void SetClearColor(Color c) { clearColor_ = c; }
    Color GetClearColor() const { return clearColor_; }
    // Off: the Render phase draws nothing (the cache and backend stay).
    void SetEnabled(bool on) { enabled_ = on; }
    bool IsEnabled() const { return enabled_; }
    // On (the default): screen draws wholly covered by later opaque ones (a screen under a full-screen cover,
    // a clear under an opaque backdrop) are left out on backends that draw pixels. The picture is the same.
    void SetSkipHidden(bool on) { skipHidden_ = on; }
    bool SkipsHidden() const { return skipHidden_; }
    // On (the default) with SkipHidden: the bottom of the screen's draws that stays the same from frame to
    // frame (a board's background, lines and empty slots) is drawn once into a screen-sized texture and shown
    // from it until it changes. The picture is the same.
    void SetCacheStill(bool on) { cacheStill_ = on; }
    bool CachesStill() const { return cacheStill_; }

    // What the Render phase does; callable directly (benchmarks, a screenshot after the last frame).
    void RenderFrame();
    void UpdateCanvases();
    bool SaveScreenshot(const std::string& path);

    struct FrameStats {
        // draws: asked for; hidden: of them, left out as covered; still: shown from the still picture.
        int cameras = 0, renderers = 0, canvases = 0, draws = 0, hidden = 0, still = 0;
    };
    const FrameStats& LastFrame() const { return stats_; }

private:
    Engine& engine_;
    std::unique_ptr<RenderBackend> backend_;
    // A swapped-out backend stays while a render texture made on it lives: the texture frees its target there.
    struct Made {
        std::weak_ptr<RenderTexture> texture;
        const RenderBackend* backend;
    };
    std::vector<Made> made_;
    std::vector<std::unique_ptr<RenderBackend>> retired_;
    std::unique_ptr<ArtCache> art_;
    Color clearColor_ = Color::Black();
    bool enabled_ = true;
    bool skipHidden_ = true;
    bool cacheStill_ = true;
    FrameStats stats_;
};

// True when `a` is drawn before (under) `b`: by the first renderer on each (sorting layer, then order), then by
// tree order. For queries that report hits in draw order.
bool DrawnBefore(const SceneObject& a, const SceneObject& b);

}  // namespace engine
