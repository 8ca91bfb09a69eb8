/*
 * Draws a sprite component into the target and defines the masks that can cut it. Rendering maps
 * the local rectangle through the object's transform, fills a SpriteDraw, then walks the context's
 * masks if the renderer interacts with them. A mask either narrows the backend's clip before the
 * normal draw or is composed with the sprite into one texture that replaces that draw. The
 * backend's clip is shared state, so the render saves it first and puts it back at the end.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/render/Camera.h"

namespace engine {

void SpriteRenderer::SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }

// A size that was set counts in sliced and tiled modes, or when there is no sprite; a simple
// sprite ignores it. Otherwise pixels are divided by pixels per unit, with 100 standing in for a
// value of zero or less: 200 pixels at 100 per unit are 2 world units.
Vec2 SpriteRenderer::GetSize() const {
    if (mode_ != SpriteDrawMode::Simple && hasSize_) return size_;
    float ppu = sprite_.pixelsPerUnit > 0 ? sprite_.pixelsPerUnit : 100;
    return hasSize_ && sprite_.Empty() ? size_ : sprite_.size / ppu;
}

Rect SpriteRenderer::LocalRect() const {
    Vec2 s = GetSize();
    return {-s.x / 2, -s.y / 2, s.x, s.y};
}

Rect SpriteRenderer::GetBounds() const { return WorldBoundsOf(GetTransform(), LocalRect()); }

void SpriteRenderer::Render(RenderContext& ctx) {
    if (sprite_.Empty() || color_.a <= 0) return;
    Placement p = Place(ctx.LocalToTarget(GetTransform()), LocalRect());
    float ppu = sprite_.pixelsPerUnit > 0 ? sprite_.pixelsPerUnit : 100;
    SpriteDraw d;
    d.sprite = &sprite_;
    d.dst = p.dst;
    d.angle = p.angle;
    // Target pixels per world unit over sprite pixels per unit: 200 / 100 draws each sprite pixel
    // 2 target pixels wide.
    d.scale = p.UniformScale() / ppu;
    d.tint = color_;
    d.mode = mode_;
    // A mirrored transform and a set flip cancel each other out, hence the inequality.
    d.flipX = flipX_ != p.mirrored;
    d.flipY = flipY_;
    ctx.backend.SetLabel(sprite_.key);

    std::optional<Rect> savedClip = ctx.backend.Clip();
    const SpriteMask* shaped = nullptr;
    if (GetMaskInteraction() != SpriteMaskInteraction::None) {
        for (const SpriteMask* m : ctx.masks) {
            Placement mp = Place(ctx.LocalToTarget(m->GetTransform()), m->LocalRect());
            if (m->IsRect() && GetMaskInteraction() == SpriteMaskInteraction::VisibleInsideMask) {
                Rect clip = SnapToPixels(mp.dst);
                ctx.backend.SetClip(savedClip ? Intersect(clip, *savedClip) : clip);
            } else if (!shaped && d.angle == 0 && mp.angle == 0) {
                // Set before the texture is known, so when none comes back the unmasked sprite is
                // not drawn in its place.
                shaped = m;
                Rect dst = SnapToPixels(d.dst);
                Rect mdst = SnapToPixels(mp.dst);
                // Outside a rect mask cannot be a clip rect: it is composed like a shape.
                static const Sprite kRect = Sprite::Shape("shape/rect");
                ArtTexture t = ctx.art.GetMasked(sprite_, {int(dst.width), int(dst.height)}, d.scale, color_,
                                                 m->IsRect() ? kRect : m->GetSprite(),
                                                 {mdst.x - dst.x, mdst.y - dst.y, mdst.width, mdst.height},
                                                 mp.UniformScale() / std::max(1.f, m->GetSprite().pixelsPerUnit),
                                                 GetMaskInteraction() == SpriteMaskInteraction::VisibleInsideMask);
                if (t) {
                    Quad q;
                    q.texture = t.id;
                    q.dst = dst;
                    q.tint = t.tint;
                    q.flipX = d.flipX;
                    q.flipY = d.flipY;
                    ctx.backend.Draw(q);
                }
            }
        }
    }
    // Also reached when the sprite or a shape mask is rotated: the sprite is then drawn whole,
    // within whatever clip is set.
    if (!shaped) DrawSprite(ctx.art, d);
    if (ctx.backend.Clip() != savedClip) ctx.backend.SetClip(savedClip);
}

bool SpriteRenderer::CloneInto(SceneObject& copy, RefRemap& remap) const {
    auto& r = CloneFields(*this, copy, remap, &SpriteRenderer::sprite_, &SpriteRenderer::color_,
            &SpriteRenderer::mode_, &SpriteRenderer::size_, &SpriteRenderer::hasSize_, &SpriteRenderer::flipX_,
            &SpriteRenderer::flipY_);
    CopyRendererValues(r);
    return true;
}

// Unlike the renderer's, a size set here wins even over a sprite's native size.
Vec2 SpriteMask::GetSize() const {
    if (hasSize_ || sprite_.Empty()) return size_;
    float ppu = sprite_.pixelsPerUnit > 0 ? sprite_.pixelsPerUnit : 100;
    return sprite_.size / ppu;
}

Rect SpriteMask::LocalRect() const {
    Vec2 s = GetSize();
    return {-s.x / 2, -s.y / 2, s.x, s.y};
}

void SpriteMask::SetRange(const std::string& backLayer, int backOrder, const std::string& frontLayer, int frontOrder) {
    backLayer_ = SortingLayers::IndexOf(backLayer);
    backOrder_ = backOrder;
    frontLayer_ = SortingLayers::IndexOf(frontLayer);
    frontOrder_ = frontOrder;
}

bool SpriteMask::Covers(int layer, int order) const {
    // Layer and order fold into one number, so layer 2 with order -5 gives 199995. Layers stay
    // apart while orders lie within ±49999. Both ends of the range are included.
    auto key = [](int l, int o) { return static_cast<long>(l) * 100000 + o; };
    long k = key(layer, order);
    return k >= key(backLayer_, backOrder_) && k <= key(frontLayer_, frontOrder_);
}

bool SpriteMask::CloneInto(SceneObject& copy, RefRemap& remap) const {
    // A mask is not a Renderer, so its enabled state is carried over here.
    CloneFields(*this, copy, remap, &SpriteMask::sprite_, &SpriteMask::size_, &SpriteMask::hasSize_,
            &SpriteMask::backLayer_, &SpriteMask::backOrder_, &SpriteMask::frontLayer_,
            &SpriteMask::frontOrder_).SetEnabled(IsEnabled());
    return true;
}

}  // namespace engine
