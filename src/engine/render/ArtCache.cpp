#include "engine/render/ArtCache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

// Red goes into the top byte and alpha into the lowest, so opaque red is 0xFF0000FF. Channel
// relies on this order: index 0 is red, index 3 alpha.
uint32_t PackColor(Color c) {
    return (uint32_t{surface::ToByte(c.r)} << 24) | (uint32_t{surface::ToByte(c.g)} << 16) |
           (uint32_t{surface::ToByte(c.b)} << 8) | surface::ToByte(c.a);
}
float Channel(uint32_t packed, int i) { return ((packed >> (24 - 8 * i)) & 0xFF) / 255.f; }
constexpr uint32_t kWhite = 0xFFFFFFFF;

}  // namespace

// What a sprite key resolves to. It outlives the textures baked from it, so a key is parsed, or
// its glyph rendered, once.
struct ArtCache::Source {
    enum class Kind { Shape, Emoji, Missing } kind = Kind::Missing;
    ShapeSpec shape;
    SurfacePtr emoji;                 // the glyph at the strike
    std::vector<Key> sizes;           // entries made for this key, for stand-ins
    bool opaque = false;
};

size_t ArtCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>()(k.key);
    for (uint64_t v : {uint64_t(uint32_t(k.width)), uint64_t(uint32_t(k.height)), uint64_t(uint32_t(k.scale)), uint64_t(k.tint)})
        h ^= std::hash<uint64_t>()(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

ArtCache::ArtCache(RenderBackend& backend, size_t budgetBytes) : backend_(backend), budget_(budgetBytes) {}

ArtCache::~ArtCache() { Clear(); }

void ArtCache::Clear() {
    for (auto& [k, e] : entries_) backend_.DestroyTexture(e.id);
    entries_.clear();
    requested_.clear();
    // The sources themselves stay; only their lists are emptied, since those name entries that no
    // longer exist.
    for (auto& [k, s] : sources_) s->sizes.clear();
    bytes_ = 0;
}

// Failed lookups are remembered as Missing too, so a bad key is warned about once and not on every
// draw. The map holds pointers, so a returned reference survives later insertions.
ArtCache::Source& ArtCache::SourceFor(const std::string& key) {
    auto it = sources_.find(key);
    if (it != sources_.end()) return *it->second;
    auto source = std::make_unique<Source>();
    if (auto shape = ShapeSpec::Parse(key)) {
        source->kind = Source::Kind::Shape;
        source->shape = *shape;
        source->opaque = shape->Opaque();
    } else if (key.rfind("emoji/", 0) == 0) {
        source->emoji = emoji_.Render(std::string_view(key).substr(6));
        if (source->emoji) source->kind = Source::Kind::Emoji;
        else if (emoji_.Available()) Log::Warning("Render", "no emoji glyph for '" + key + "': drawing a placeholder");
    } else {
        Log::Warning("Render", "unknown sprite key '" + key + "': drawing a placeholder");
    }
    return *sources_.emplace(key, std::move(source)).first->second;
}

// The surface still belongs to the source, so the caller must not free it. Null when there is no
// glyph.
SDL_Surface* ArtCache::EmojiBase(const std::string& sequence) {
    Source& s = SourceFor("emoji/" + sequence);
    return s.emoji.get();
}

SurfacePtr ArtCache::Rasterize(Source& source, int width, int height, float scale, Color tint) {
    SurfacePtr s;
    switch (source.kind) {
        // Shapes apply scale and tint while drawing and return at once; falling through to the
        // Tint below would colour them twice.
        case Source::Kind::Shape: return source.shape.Rasterize(width, height, scale, tint);
        case Source::Kind::Emoji: s = surface::Scale(source.emoji.get(), width, height); break;
        default: s = surface::Placeholder(width, height); break;
    }
    if (s) surface::Tint(s.get(), tint);
    return s;
}

// Gives an empty result and records nothing when there is no surface or the backend makes no
// texture. The returned colour is white because the tint is already in the pixels.
ArtTexture ArtCache::Insert(Source* source, const Key& key, SurfacePtr surface) {
    if (!surface) return {};
    // A shape known opaque, baked without a see-through tint, needs no look at its pixels.
    const bool opaque = source && source->opaque && (key.tint & 0xFF) == 0xFF;
    TextureId id = backend_.CreateTexture(surface.get(), opaque ? Opacity::Opaque : Opacity::Unknown);
    if (!id) return {};
    PixelSize size{surface->w, surface->h};
    entries_[key] = {id, size, frame_};
    // Four bytes a pixel: a 100 x 50 texture counts as 20,000. Evict has to subtract by the same
    // formula or bytes_ drifts.
    bytes_ += static_cast<size_t>(size.width) * size.height * 4;
    if (source) source->sizes.push_back(key);
    ++stats_.rasterized;
    return {id, size, Color::White()};
}

ArtTexture ArtCache::StandIn(const Source& source, const Key& want) {
    // Colour modulation can only darken: an entry baked with a tint at least as bright in every channel can
    // stand in, with the quotient left to apply. Of those, the nearest in size.
    const Key* best = nullptr;
    long bestCost = 0;
    for (const Key& k : source.sizes) {
        bool usable = true;
        // The slack is smaller than one step of a colour byte (1/255, about 0.004), so it absorbs
        // rounding without admitting a darker entry.
        for (int i = 0; i < 4 && usable; ++i) usable = Channel(k.tint, i) + 1e-3f >= Channel(want.tint, i);
        if (!usable) continue;
        // For a wanted 100 x 40, an entry of 120 x 40 costs 20 and one of 90 x 35 costs 15, so the
        // second wins.
        long cost = std::labs(long(k.width) - want.width) + std::labs(long(k.height) - want.height);
        if (!best || cost < bestCost) best = &k, bestCost = cost;
    }
    if (!best) return {};
    auto it = entries_.find(*best);
    if (it == entries_.end()) return {};
    it->second.lastUsed = frame_;
    Color rest;
    float* out[4] = {&rest.r, &rest.g, &rest.b, &rest.a};
    for (int i = 0; i < 4; ++i) {
        // Baked at 0.8 and wanted at 0.4 leaves 0.5 to apply at drawing. A channel baked at 0 is
        // usable only if 0 is wanted, so 0 is right there.
        float baked = Channel(best->tint, i);
        *out[i] = baked > 0 ? std::min(1.f, Channel(want.tint, i) / baked) : 0.f;
    }
    ++stats_.scaledStandIns;
    return {it->second.id, it->second.size, rest};
}

ArtTexture ArtCache::Get(const Sprite& sprite, PixelSize size, float scale, Color tint) {
    // A ready texture bypasses the cache: it keeps its own size, and the tint is left for drawing.
    if (sprite.texture) return {sprite.texture, backend_.TextureSize(sprite.texture), tint};
    if (sprite.key.empty() || size.width <= 0 || size.height <= 0) return {};
    Source& source = SourceFor(sprite.key);
    // Only shapes depend on the scale, kept in steps of 1/256 (1.5 becomes 384). For other kinds
    // it is 0, so requests differing only in scale share an entry.
    Key key{sprite.key, size.width, size.height,
            source.kind == Source::Kind::Shape ? static_cast<int>(std::lround(scale * 256)) : 0, PackColor(tint)};
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        ++stats_.hits;
        return {it->second.id, it->second.size, Color::White(), source.opaque && tint.a >= 1};
    }
    uint64_t& last = requested_[key];
    bool repeated = last != 0 && last + 1 >= frame_;
    last = frame_;
    if (!repeated) {
        if (ArtTexture standIn = StandIn(source, key)) return standIn;
        // A tint brightening from frame to frame (a fade-in) finds nothing to darken: the untinted art at this
        // size serves every step after, instead of a new bake a frame.
        const bool tintTweening = key.tint != kWhite && std::ranges::any_of(source.sizes, [&](const Key& k) {
            auto e = entries_.find(k);
            return k.width == key.width && k.height == key.height && k.scale == key.scale && k.tint != key.tint &&
                   e != entries_.end() && e->second.lastUsed + 1 >= frame_;
        });
        if (tintTweening) {
            Key white = key;
            white.tint = kWhite;
            Insert(&source, white, Rasterize(source, size.width, size.height, scale, Color::White()));
            // White is at least as bright as any tint, so this finds the entry just made. Only if
            // that bake failed does control go on to the exact one.
            if (ArtTexture standIn = StandIn(source, key)) return standIn;
        }
    }
    ArtTexture made = Insert(&source, key, Rasterize(source, size.width, size.height, scale, tint));
    made.opaque = source.opaque && tint.a >= 1;
    return made;
}

ArtTexture ArtCache::GetOrMake(const std::string& key, const std::function<SurfacePtr()>& make) {
    return GetOrMake(key, std::function<SurfacePtr(ArtMeta&)>([&](ArtMeta&) { return make ? make() : nullptr; }));
}

ArtTexture ArtCache::GetOrMake(const std::string& key, const std::function<SurfacePtr(ArtMeta&)>& make) {
    // Get refuses sizes of zero or less, so -1 keeps these entries apart from sprite entries with
    // the same string. Evict recognises them by it.
    Key k{key, -1, -1, 0, 0};
    auto it = entries_.find(k);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        ++stats_.hits;
        return {it->second.id, it->second.size, Color::White(), false, it->second.meta};
    }
    ArtMeta meta;
    // A failed make leaves no entry, so the callback runs again on the next request.
    ArtTexture made = Insert(nullptr, k, make ? make(meta) : nullptr);
    if (made) entries_[k].meta = made.meta = meta;
    return made;
}

SurfacePtr ArtCache::RasterizeSurface(const Sprite& sprite, PixelSize size, float scale, Color tint) {
    if (sprite.texture || sprite.key.empty() || size.width <= 0 || size.height <= 0) return nullptr;
    return Rasterize(SourceFor(sprite.key), size.width, size.height, scale, tint);
}

ArtTexture ArtCache::GetMasked(const Sprite& sprite, PixelSize size, float scale, Color tint, const Sprite& mask,
                               const Rect& maskRect, float maskScale, bool inside) {
    // The string has to name whatever shapes the pixels, because a hit returns the old texture
    // without running the callback.
    std::string key = fmt::format("masked|{}|{}x{}|{:.3f}|{:08x}|{}|{},{},{},{}|{:.3f}|{}", sprite.key, size.width,
                                  size.height, scale, PackColor(tint), mask.key, maskRect.x, maskRect.y,
                                  maskRect.width, maskRect.height, maskScale, inside);
    return GetOrMake(key, [&]() -> SurfacePtr {
        SurfacePtr base = RasterizeSurface(sprite, size, scale, tint);
        int mw = static_cast<int>(std::lround(maskRect.width)), mh = static_cast<int>(std::lround(maskRect.height));
        SurfacePtr shape = mw > 0 && mh > 0 ? RasterizeSurface(mask, {mw, mh}, maskScale, Color::White()) : nullptr;
        if (!base) return nullptr;
        const int ox = static_cast<int>(std::lround(maskRect.x)), oy = static_cast<int>(std::lround(maskRect.y));
        for (int y = 0; y < base->h; ++y) {
            auto* row = static_cast<uint8_t*>(base->pixels) + y * base->pitch;
            for (int x = 0; x < base->w; ++x) {
                int mx = x - ox, my = y - oy;
                // Outside the mask's rectangle, or without a mask surface, coverage is 0: the
                // pixel is cleared when keeping the inside and left as it is when keeping the
                // outside.
                int m = shape && mx >= 0 && my >= 0 && mx < shape->w && my < shape->h
                            ? static_cast<const uint8_t*>(shape->pixels)[my * shape->pitch + mx * 4 + 3]
                            : 0;
                if (!inside) m = 255 - m;
                // Adding 127 rounds to nearest: alpha 200 under coverage 200 gives 40127 / 255 =
                // 157, where plain division would give 156.
                row[x * 4 + 3] = static_cast<uint8_t>((row[x * 4 + 3] * m + 127) / 255);
            }
        }
        return base;
    });
}

void ArtCache::Evict(std::unordered_map<Key, Entry, KeyHash>::iterator it) {
    bytes_ -= static_cast<size_t>(it->second.size.width) * it->second.size.height * 4;
    backend_.DestroyTexture(it->second.id);
    // The key must leave its source's list as well, or StandIn could choose it as the best match
    // and then find no entry.
    if (it->first.width >= 0) {
        auto src = sources_.find(it->first.key);
        if (src != sources_.end()) std::erase(src->second->sizes, it->first);
    }
    entries_.erase(it);
    ++stats_.evicted;
}

void ArtCache::BeginFrame() {
    ++frame_;
    // Requests this old can no longer count as repeated in Get, so dropping them changes nothing
    // but the size of the map.
    if (frame_ % 64 == 0) std::erase_if(requested_, [&](auto& r) { return r.second + 2 < frame_; });
    // Textures nobody drew for a few seconds go (old texts of a counter), so the budget is rarely reached.
    if (frame_ % 32 == 0) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            // Erasing invalidates the iterator of the erased entry, so the next one is taken
            // beforehand.
            auto next = std::next(it);
            if (it->second.lastUsed + kIdleFrames < frame_) Evict(it);
            it = next;
        }
    }
    if (bytes_ <= budget_) return;
    // Entries used in the frame just finished are left out, so the cache may stay over budget
    // while everything in it is being drawn. Keys are copied because Evict destroys the ones in
    // the map.
    std::vector<std::pair<uint64_t, Key>> old;
    for (auto& [k, e] : entries_)
        if (e.lastUsed + 1 < frame_) old.emplace_back(e.lastUsed, k);
    std::sort(old.begin(), old.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [used, k] : old) {
        // Going down to three quarters leaves room for new textures, so this sort need not run
        // again on the very next frame. With a budget of 64 MB, eviction stops at 48 MB or below.
        if (bytes_ <= budget_ * 3 / 4) break;
        Evict(entries_.find(k));
    }
}

}  // namespace engine
