#include "engine/render/RenderBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    long Area() const { return Empty() ? 0 : long(x1 - x0) * (y1 - y0); }
};

PixelRect Cut(PixelRect a, const PixelRect& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

bool Whole(float v) { return std::fabs(v - std::round(v)) < 1e-3f; }

// The pixels a rect surely fills, however the renderer rounds it: whole-pixel rects as they stand, others
// shrunk to the pixels inside them less one on the far side.
PixelRect SurelyFilled(const Rect& r) {
    if (Whole(r.x) && Whole(r.y) && Whole(r.width) && Whole(r.height)) {
        int x = int(std::lround(r.x)), y = int(std::lround(r.y));
        return {x, y, x + int(std::lround(r.width)), y + int(std::lround(r.height))};
    }
    return {int(std::ceil(r.x)), int(std::ceil(r.y)), int(std::floor(r.xMax())) - 1, int(std::floor(r.yMax())) - 1};
}

// What the backend's clip rect lets through (it rounds the edges to the nearest pixel).
PixelRect ClipPixels(const Rect& c) {
    return {int(std::floor(c.x + 0.5f)), int(std::floor(c.y + 0.5f)), int(std::floor(c.xMax() + 0.5f)),
            int(std::floor(c.yMax() + 0.5f))};
}

// True when the rects together hold every pixel of `screen`.
bool Cover(const std::vector<PixelRect>& rects, const PixelRect& screen) {
    std::vector<int> xs{screen.x0, screen.x1}, ys{screen.y0, screen.y1};
    for (const PixelRect& r : rects) {
        xs.insert(xs.end(), {std::clamp(r.x0, screen.x0, screen.x1), std::clamp(r.x1, screen.x0, screen.x1)});
        ys.insert(ys.end(), {std::clamp(r.y0, screen.y0, screen.y1), std::clamp(r.y1, screen.y0, screen.y1)});
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    for (size_t i = 0; i + 1 < xs.size(); ++i)
        for (size_t j = 0; j + 1 < ys.size(); ++j) {
            bool in = std::ranges::any_of(rects, [&](const PixelRect& r) {
                return r.x0 <= xs[i] && xs[i + 1] <= r.x1 && r.y0 <= ys[j] && ys[j + 1] <= r.y1;
            });
            if (!in) return false;
        }
    return true;
}

}  // namespace

void RenderBackend::SetTarget(TextureId target) {
    // Held screen draws may show this target's texture: they go out before it is drawn into.
    if (target != 0) Flush();
    target_ = target;
    clip_.reset();
    DoSetTarget(target);
}

void RenderBackend::SetClip(std::optional<Rect> clip) {
    if (clip && (clip->width < 0 || clip->height < 0)) clip = Rect{clip->x, clip->y, 0, 0};
    clip_ = clip;
    if (!Holding()) DoSetClip(clip_);
}

void RenderBackend::Clear(Color color) {
    if (!Holding()) return DoClear(color);
    Held h;
    h.clear = true;
    h.quad.tint = color;
    h.clip = clip_;
    held_.push_back(h);
}

void RenderBackend::Draw(const Quad& quad) {
    ++drawCount_;
    if (recording_) recorded_.push_back({quad, clip_, target_, label_});
    if (!Holding()) return DoDraw(quad);
    held_.push_back({false, quad, clip_});
}

void RenderBackend::FillRect(const Rect& dst, Color color, BlendMode blend) {
    Quad q;
    q.dst = dst;
    q.tint = color;
    q.blend = color.a >= 1 && blend == BlendMode::Alpha ? BlendMode::None : blend;
    Draw(q);
}

void RenderBackend::DestroyTexture(TextureId id) {
    auto uses = [id](const Held& h) { return !h.clear && h.quad.texture == id; };
    if (std::ranges::any_of(held_, uses)) Flush();
    // A later draw naming the gone texture draws nothing: the still picture must not show its old pixels.
    if (std::ranges::any_of(stillDrawn_, uses)) stillDrawn_.clear();
    DoDestroyTexture(id);
}

void RenderBackend::SetSkipHidden(bool on) {
    if (!on) Flush();
    skipHidden_ = on;
}

void RenderBackend::SetCacheStill(bool on) {
    if (on == cacheStill_) return;
    Flush();
    cacheStill_ = on;
    // Switching it anew tries a picture that could not be made again.
    stillRefused_.reset();
    if (on) return;
    DropStill();
    lastShown_ = {};
}

void RenderBackend::DropStill() {
    if (still_) DestroyTexture(still_);
    still_ = 0;
    stillDrawn_ = {};
}

void RenderBackend::Present() {
    Flush();
    stillIdleFrames_ = stillShownThisFrame_ || !still_ ? 0 : stillIdleFrames_ + 1;
    if (stillIdleFrames_ >= kStillIdleFrames) DropStill();
    stillShownThisFrame_ = false;
    DoPresent();
}

size_t RenderBackend::FirstShown(bool& covered) const {
    covered = false;
    const PixelSize size = OutputSize();
    const PixelRect screen{0, 0, size.width, size.height};
    if (screen.Empty()) return 0;
    // Only large opaque pieces are worth adding up: a covered screen is covered by a few of them.
    const long large = screen.Area() / 16;
    constexpr size_t kMostPieces = 12;
    std::vector<PixelRect> pieces;
    PixelRect bounds{screen.x1, screen.y1, screen.x0, screen.y0};
    for (size_t i = held_.size(); i-- > 0;) {
        const Held& h = held_[i];
        const Quad& q = h.quad;
        PixelRect filled;
        if (h.clear) {
            filled = h.clip ? SurelyFilled(*h.clip) : screen;
        } else {
            // A rotated quad, a blended one that lets anything through, or one of an unknown texture hides nothing.
            if (q.angle != 0 || q.blend == BlendMode::Additive) continue;
            if (q.blend == BlendMode::Alpha && (q.tint.a < 1 || (q.texture != 0 && !TextureIsOpaque(q.texture))))
                continue;
            if (q.texture != 0) {
                const PixelSize t = TextureSize(q.texture);
                if (std::lround(q.uv.width * t.width) <= 0 || std::lround(q.uv.height * t.height) <= 0) continue;
            }
            filled = SurelyFilled(q.dst);
        }
        if (h.clip) filled = Cut(filled, ClipPixels(*h.clip));
        filled = Cut(filled, screen);
        if (filled.Area() < large) continue;
        pieces.push_back(filled);
        bounds = {std::min(bounds.x0, filled.x0), std::min(bounds.y0, filled.y0), std::max(bounds.x1, filled.x1),
                  std::max(bounds.y1, filled.y1)};
        const bool spans = bounds.x0 <= 0 && bounds.y0 <= 0 && bounds.x1 >= screen.x1 && bounds.y1 >= screen.y1;
        if (spans && Cover(pieces, screen)) {
            covered = true;
            return i;
        }
        if (pieces.size() == kMostPieces) break;
    }
    return 0;
}

void RenderBackend::Replay(const std::vector<Held>& held, size_t from, size_t to) {
    // Each command goes out under the clip it was given (a backend's clear reads Clip()).
    for (size_t i = from; i < to; ++i) {
        const Held& h = held[i];
        if (i == from || clip_ != h.clip) {
            clip_ = h.clip;
            DoSetClip(clip_);
        }
        if (h.clear) DoClear(h.quad.tint);
        else DoDraw(h.quad);
    }
}

size_t RenderBackend::FromStill(const std::vector<Held>& held, size_t from) {
    // Fewer draws than this cost less than showing the whole picture.
    constexpr size_t kFewest = 3;
    // A drawn-into texture may show other pixels under the same draw: the still part ends before it.
    size_t stable = 0;
    while (from + stable < held.size() &&
           (held[from + stable].clear || !TextureIsTarget(held[from + stable].quad.texture)))
        ++stable;
    auto common = [&](const std::vector<Held>& other) {
        size_t n = 0;
        while (n < stable && n < other.size() && held[from + n] == other[n]) ++n;
        return n;
    };
    const PixelSize size = OutputSize();
    const bool made = still_ != 0 && stillSize_ == size;
    size_t shown = made && !stillDrawn_.empty() && common(stillDrawn_) == stillDrawn_.size() ? stillDrawn_.size() : 0;
    const size_t repeated = common(lastShown_);
    lastShown_.assign(held.begin() + static_cast<long>(from), held.end());
    // What the last flush showed too is worth a picture once it is longer than what the picture holds.
    if (repeated < kFewest || repeated < shown + kFewest) return shown;
    if (!made) {
        DropStill();
        // A failure is logged by the maker once; asking again every frame would only repeat it.
        if (stillRefused_ == size) return 0;
        still_ = CreateRenderTarget(size);
        stillSize_ = size;
        if (!still_) {
            stillRefused_ = size;
            return 0;
        }
        stillRefused_.reset();
    }
    // The commands start under an opaque cover of every pixel that shows, so what the texture held before
    // does not matter.
    DoSetTarget(still_);
    Replay(held, from, from + repeated);
    DoSetTarget(0);
    stillDrawn_.assign(held.begin() + static_cast<long>(from), held.begin() + static_cast<long>(from + repeated));
    return repeated;
}

void RenderBackend::Flush() {
    if (held_.empty()) {
        // Clips set while holding reached only clip_: the backend takes the current one before drawing directly.
        if (Holding()) DoSetClip(clip_);
        return;
    }
    bool covered = false;
    size_t from = FirstShown(covered);
    std::vector<Held> held;
    held.swap(held_);
    for (size_t i = 0; i < from; ++i)
        if (!held[i].clear) ++hiddenCount_;
    const std::optional<Rect> current = clip_;
    if (covered && cacheStill_) {
        if (const size_t still = FromStill(held, from); still > 0) {
            for (size_t i = from; i < from + still; ++i)
                if (!held[i].clear) ++stillCount_;
            from += still;
            stillShownThisFrame_ = true;
            clip_.reset();
            DoSetClip(clip_);
            Quad picture;
            picture.texture = still_;
            picture.dst = {0, 0, float(stillSize_.width), float(stillSize_.height)};
            picture.blend = BlendMode::None;
            DoDraw(picture);
        }
    }
    Replay(held, from, held.size());
    // The current clip comes back for what is drawn next.
    if (clip_ != current) {
        clip_ = current;
        DoSetClip(clip_);
    }
    // The next frame holds its draws in this storage rather than a new vector.
    held.clear();
    if (held_.empty()) held_.swap(held);
}

}  // namespace engine
