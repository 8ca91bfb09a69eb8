#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

struct SDL_Surface;

namespace engine {

// A texture the backend owns; 0 is "none" (a solid quad, or the screen as a target).
using TextureId = uint32_t;

struct PixelSize {
    int width = 0, height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

enum class BlendMode : uint8_t { None, Alpha, Additive };

// Whether every texel of a new texture is opaque, as its maker knows it; Unknown reads it from the pixels.
enum class Opacity : uint8_t { Unknown, Opaque, Translucent };

// One textured quad in target pixels (origin top-left, y down). `uv` is a rectangle of the texture in 0..1;
// the quad is rotated by `angle` degrees (clockwise on screen) about the centre of `dst`.
struct Quad {
    TextureId texture = 0;
    Rect uv{0, 0, 1, 1};
    Rect dst;
    Color tint = Color::White();
    BlendMode blend = BlendMode::Alpha;
    float angle = 0;
    bool flipX = false, flipY = false;
    bool operator==(const Quad&) const = default;
};

// What a recording backend remembers of one draw: the quad, the clip rect and the target it went to.
struct DrawRecord {
    Quad quad;
    std::optional<Rect> clip;
    TextureId target = 0;
    std::string label;  // set by the caller through SetLabel: what was drawn (a sprite key, an object name)
};

// Draws textured quads into the screen or a render target. The public calls are the same on every backend; the
// draw list can be recorded for tests. Textures come from RGBA32 surfaces.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    virtual std::string_view Name() const = 0;
    // Size of the screen in pixels.
    virtual PixelSize OutputSize() const = 0;

    // Copies the surface (any format; converted to RGBA32). Returns 0 and logs on failure.
    virtual TextureId CreateTexture(SDL_Surface* surface, Opacity opacity = Opacity::Unknown) = 0;
    // A texture that can be drawn into (SetTarget) and drawn from.
    virtual TextureId CreateRenderTarget(PixelSize size) = 0;
    void DestroyTexture(TextureId id);
    virtual PixelSize TextureSize(TextureId id) const = 0;
    // Bytes of texture memory held (for the cache's budget).
    virtual size_t TextureBytes() const = 0;
    // Every texel of the texture is fully opaque (known when it was made; render targets never are).
    virtual bool TextureIsOpaque(TextureId id) const { return false; }
    // A backend whose draws cost pixels (not the null one).
    virtual bool DrawsPixels() const { return false; }
    // A texture that is drawn into (its pixels may change after it was made).
    virtual bool TextureIsTarget(TextureId id) const { return false; }

    // Subsequent draws go to `target` (0: the screen). Resets the clip rect.
    void SetTarget(TextureId target);
    TextureId Target() const { return target_; }
    // Draws are cut to `clip` (target pixels); nullopt draws everywhere.
    void SetClip(std::optional<Rect> clip);
    const std::optional<Rect>& Clip() const { return clip_; }

    void Clear(Color color);
    void Draw(const Quad& quad);
    void FillRect(const Rect& dst, Color color, BlendMode blend = BlendMode::Alpha);
    // Shows the frame (a window), or ends it, after the held draws. A still picture that no flush showed for
    // kStillIdleFrames frames is freed (the board was left); a frame now and then that does not show it (a card
    // crossing the board) keeps it, so it is not made anew.
    void Present();
    static constexpr int kStillIdleFrames = 60;
    // Writes what the screen holds as a PNG. Backends without pixels return false.
    virtual bool SavePng(const std::string& path) { return false; }
    // A window on the desktop (so the system clipboard and the like are reachable).
    virtual bool HasWindow() const { return false; }

    // Recording: every Draw and FillRect is appended to the list while on (the null backend starts on). The
    // render pass empties it as a frame begins, so it holds the last frame's draws.
    void SetRecording(bool on) { recording_ = on; }
    bool Recording() const { return recording_; }
    const std::vector<DrawRecord>& Recorded() const { return recorded_; }
    void ClearRecorded() { recorded_.clear(); }
    // A label attached to the following recorded draws (cheap: only kept while recording).
    void SetLabel(std::string_view label) {
        if (recording_) label_ = label;
    }
    // Draw calls since the last ResetStats (counted whether recording or not), and those of them left out as
    // hidden under later opaque draws.
    int DrawCount() const { return drawCount_; }
    int HiddenCount() const { return hiddenCount_; }
    // Of the draws, those shown from the still picture (below) rather than drawn again.
    int StillCount() const { return stillCount_; }
    void ResetStats() { drawCount_ = hiddenCount_ = stillCount_ = 0; }

    // While on, what goes to the screen is held until Flush, which leaves out the clears and draws that later
    // opaque clears and draws cover on every pixel. Draws into render targets, and the screen's before a target
    // change or a texture's end, go out as they come. Turning it off flushes.
    void SetSkipHidden(bool on);
    bool SkipHidden() const { return skipHidden_; }
    void Flush();
    // While on with SkipHidden, the bottom of the screen's draws that repeats from one flush to the next (a
    // board's background, lines and empty slots under what moves) is drawn once into a texture of the screen's
    // size, and shown from it until one of those draws changes. The picture is the same. Off frees the texture.
    void SetCacheStill(bool on);
    bool CacheStill() const { return cacheStill_; }
    // Room kept for held commands (a frame after the first holds its draws without allocating).
    size_t HeldCapacity() const { return held_.capacity(); }

protected:
    RenderBackend() = default;
    virtual void DoSetTarget(TextureId target) = 0;
    virtual void DoSetClip(const std::optional<Rect>& clip) = 0;
    virtual void DoClear(Color color) = 0;
    virtual void DoDraw(const Quad& quad) = 0;
    virtual void DoDestroyTexture(TextureId id) = 0;
    virtual void DoPresent() {}

private:
    struct Held {
        bool clear = false;
        Quad quad;  // a clear keeps its colour in the tint
        std::optional<Rect> clip;
        bool operator==(const Held&) const = default;
    };
    bool Holding() const { return skipHidden_ && target_ == 0; }
    // The index of the first held command some later ones do not wholly hide; `covered`: later opaque ones
    // cover every pixel, so what the screen held before does not show.
    size_t FirstShown(bool& covered) const;
    // How many of the commands from `from` on may be shown from the still picture; bakes it anew when needed.
    size_t FromStill(const std::vector<Held>& held, size_t from);
    // Sends held[from, to) to the backend's current target, each under its own clip.
    void Replay(const std::vector<Held>& held, size_t from, size_t to);
    void DropStill();
    bool skipHidden_ = false;
    std::vector<Held> held_;
    int hiddenCount_ = 0;
    bool cacheStill_ = false;
    TextureId still_ = 0;
    PixelSize stillSize_;
    std::vector<Held> stillDrawn_;  // what the still picture holds
    std::vector<Held> lastShown_;   // what the last covered flush showed
    bool stillShownThisFrame_ = false;
    int stillIdleFrames_ = 0;
    // The screen size at which the picture's texture could not be made: not asked for again until it changes.
    std::optional<PixelSize> stillRefused_;
    int stillCount_ = 0;
    TextureId target_ = 0;
    std::optional<Rect> clip_;
    bool recording_ = false;
    std::vector<DrawRecord> recorded_;
    std::string label_;
    int drawCount_ = 0;
};

// Records draws and keeps texture sizes; draws no pixels. For tests and --headless.
std::unique_ptr<RenderBackend> MakeNullBackend(PixelSize size);
// A window on the renderer RendererChoice::Auto picks (RendererChoice.h).
// Returns null (and logs) when no window can be made.
std::unique_ptr<RenderBackend> MakeWindowBackend(const std::string& title, PixelSize size);
// SDL's software renderer into a surface; needs no display. SavePng writes the frame.
std::unique_ptr<RenderBackend> MakeOffscreenBackend(PixelSize size);

}  // namespace engine
