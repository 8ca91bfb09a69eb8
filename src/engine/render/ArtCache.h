#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/EmojiFont.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"

namespace engine {

// What a caller keeps with a texture it made (a text's bounds and measured size, in layout units).
struct ArtMeta {
    Rect bounds;
    Vec2 size;
};

// A texture to draw: its id and size, and the tint still to apply when drawing (white when the cache baked it).
struct ArtTexture {
    TextureId id = 0;
    PixelSize size;
    Color tint = Color::White();
    bool opaque = false;  // every pixel opaque: drawn without blending
    ArtMeta meta;         // as the maker left it (GetOrMake)
    explicit operator bool() const { return id != 0; }
};

// Procedural sprites, emoji glyphs and caller-made textures (texts), rasterised at the pixel size they are drawn
// at and kept by (key, pixel size, tint), so a still frame draws every quad 1:1 from baked textures. While a size
// or tint changes from frame to frame (a tween), the cache draws the nearest texture it has scaled or colour-
// modulated instead of rasterising every step; once a request repeats on the next frame it rasterises exactly.
// Textures undrawn for kIdleFrames frames are dropped, and the least recently used first when the cache holds
// more than its budget.
class ArtCache {
public:
    // Frames a texture may go undrawn before it is dropped.
    static constexpr uint64_t kIdleFrames = 240;
    explicit ArtCache(RenderBackend& backend, size_t budgetBytes = size_t{96} << 20);
    ~ArtCache();
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    RenderBackend& Backend() { return backend_; }

    // Art of `sprite` at `size` pixels; the lengths in a shape key are multiplied by `scale` (screen pixels per
    // sprite pixel). A texture sprite comes back as it is, with `tint` to apply. An unknown key gives a
    // magenta checker and logs once.
    ArtTexture Get(const Sprite& sprite, PixelSize size, float scale, Color tint);
    // A texture made by the caller, kept under `key` (a text's content, style and size). `make` runs on a miss;
    // a null surface gives an empty ArtTexture.
    ArtTexture GetOrMake(const std::string& key, const std::function<SurfacePtr()>& make);
    // The same, where the maker also fills in what is kept with the texture.
    ArtTexture GetOrMake(const std::string& key, const std::function<SurfacePtr(ArtMeta&)>& make);
    // The sprite's pixels at `size` with `tint` baked, as a surface of its own (shapes, emoji, placeholders; null
    // for texture sprites).
    SurfacePtr RasterizeSurface(const Sprite& sprite, PixelSize size, float scale, Color tint);
    // `sprite` at `size`, kept only inside (or only outside) the shape of `mask` drawn at `maskRect` (pixels from
    // the sprite's top-left corner): an image-shaped mask composed on surfaces, cached like the rest.
    ArtTexture GetMasked(const Sprite& sprite, PixelSize size, float scale, Color tint, const Sprite& mask,
                         const Rect& maskRect, float maskScale, bool inside);
    // The emoji glyph at the font's strike (for measuring); null when missing.
    SDL_Surface* EmojiBase(const std::string& sequence);

    // Once per rendered frame, before drawing: ages entries and evicts over the budget.
    void BeginFrame();
    // Drops every texture.
    void Clear();

    struct Stats {
        int hits = 0, rasterized = 0, scaledStandIns = 0, evicted = 0;
    };
    const Stats& GetStats() const { return stats_; }
    void ResetStats() { stats_ = {}; }
    size_t Bytes() const { return bytes_; }
    size_t Entries() const { return entries_.size(); }
    uint64_t Frame() const { return frame_; }

private:
    struct Key {
        std::string key;
        int width = 0, height = 0, scale = 0;
        uint32_t tint = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        TextureId id = 0;
        PixelSize size;
        uint64_t lastUsed = 0;
        ArtMeta meta;
    };
    struct Source;

    Source& SourceFor(const std::string& key);
    // The art at the size with `tint` baked in (into shapes as they are made).
    SurfacePtr Rasterize(Source& source, int width, int height, float scale, Color tint);
    ArtTexture StandIn(const Source& source, const Key& want);
    ArtTexture Insert(Source* source, const Key& key, SurfacePtr surface);
    void Evict(std::unordered_map<Key, Entry, KeyHash>::iterator it);

    RenderBackend& backend_;
    size_t budget_;
    size_t bytes_ = 0;
    uint64_t frame_ = 1;
    EmojiFont emoji_;
    std::unordered_map<std::string, std::unique_ptr<Source>> sources_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::unordered_map<Key, uint64_t, KeyHash> requested_;
    Stats stats_;
};

}  // namespace engine
