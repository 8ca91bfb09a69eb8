/*
 * Draws a canvas by walking its object tree depth first and handing each enabled graphic a shared
 * DrawContext. The context carries the group alpha, set anew for every object before its graphics
 * draw, and a stack of clip rects that clippers push and pop around the children. Its draw methods
 * turn a placement into a quad, fold the alpha into the tint and pass it through Emit to the
 * backend; sprites go through engine::DrawSprite instead.
 */
#include "engine/render/Graphic.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"

namespace engine {

DrawContext::DrawContext(RenderBackend& backend, ArtCache& art, Canvas& canvas, const Camera* camera,
                         Affine2D worldToTarget)
    : backend_(backend), art_(art), canvas_(canvas), camera_(camera), worldToTarget_(worldToTarget) {
    // A clip already set on the backend becomes the bottom of the stack, so pushed clips are cut
    // to it and the matching pops bring it back.
    if (backend_.Clip()) clips_.push_back(*backend_.Clip());
}

Placement DrawContext::Place(const Transform& t, const Rect& local) const {
    return engine::Place(worldToTarget_ * t.LocalToWorld(), local);
}

void DrawContext::PushClip(const Rect& r) {
    // Cutting to the top is enough, since that one was already cut to those below: 0..100 and then
    // 50..150 gives 50..100. An empty overlap is pushed too, which keeps pushes and pops paired.
    Rect clip = clips_.empty() ? r : Intersect(r, clips_.back());
    clips_.push_back(clip);
    backend_.SetClip(clip);
}

void DrawContext::PopClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    backend_.SetClip(Clip());
}

void DrawContext::Emit(Quad q) {
    if (q.tint.a <= 0 || q.dst.width <= 0 || q.dst.height <= 0) return;
    backend_.Draw(q);
}

void DrawContext::DrawSprite(const Sprite& sprite, const Placement& at, Color color, SpriteDrawMode mode, bool flipX,
                             bool flipY) {
    SpriteDraw d;
    d.sprite = &sprite;
    d.dst = at.dst;
    d.angle = at.angle;
    d.scale = at.UniformScale();
    d.tint = color.WithAlpha(color.a * alpha_);
    d.mode = mode;
    // Two flips cancel out: a flipped sprite in a mirrored placement is drawn unflipped.
    d.flipX = flipX != at.mirrored;
    d.flipY = flipY;
    engine::DrawSprite(art_, d);
}

void DrawContext::FillRect(const Placement& at, Color color) {
    Quad q;
    q.dst = at.angle == 0 ? SnapToPixels(at.dst) : at.dst;
    q.tint = color.WithAlpha(color.a * alpha_);
    q.angle = at.angle;
    // Only an opaque, unrotated rect may overwrite what lies beneath. The test uses the final
    // tint, so an opaque colour in a group at alpha 0.5 still blends.
    q.blend = q.tint.a >= 1 && at.angle == 0 ? BlendMode::None : BlendMode::Alpha;
    Emit(q);
}

void DrawContext::DrawTexture(const ArtTexture& t, const Placement& at, Color color, Rect uv) {
    if (!t) return;
    Quad q;
    q.texture = t.id;
    q.uv = uv;
    q.dst = at.angle == 0 ? SnapToPixels(at.dst) : at.dst;
    q.tint = (t.tint * color).WithAlpha(t.tint.a * color.a * alpha_);
    q.angle = at.angle;
    q.flipX = at.mirrored;
    Emit(q);
}

void DrawContext::DrawCached(const std::string& key, const std::function<SurfacePtr()>& make, const Placement& at,
                             Color tint) {
    ArtTexture t = art_.GetOrMake(key, make);
    if (!t) return;
    Placement p = at;
    // Sizes less than a pixel off are taken as equal, to avoid resampling: a 100x20 surface placed
    // at x 10.4 with size 99.6x20.3 is drawn at x 10, 100x20.
    if (p.angle == 0 && std::fabs(p.dst.width - t.size.width) < 1 && std::fabs(p.dst.height - t.size.height) < 1)
        p.dst = {std::round(p.dst.x), std::round(p.dst.y), float(t.size.width), float(t.size.height)};
    DrawTexture(t, p, tint);
}

RectTransform* Graphic::GetRectTransform() const { return GetSceneObject().GetRectTransform(); }

Canvas* Graphic::GetCanvas() const { return GetSceneObject().GetComponentInParent<Canvas>(); }

void Graphic::CopyGraphicValues(Graphic& to) const {
    // Written to the field directly, so a SetColor override in the target does not run.
    to.color_ = color_;
    to.raycastTarget_ = raycastTarget_;
    to.SetEnabled(IsEnabled());
}

namespace {

// The state is passed by value: a group changes its own object and what is below it, not its
// siblings.
void Walk(DrawContext& ctx, SceneObject& o, CanvasGroup::State state) {
    if (!o.IsActiveInHierarchy() || o.IsDestroying()) return;
    for (CanvasGroup* g : o.GetComponents<CanvasGroup>())
        if (g->IsEnabled()) state = CanvasGroup::Combine(state, *g);
    // Alpha only multiplies down the tree: nothing under an invisible group can show.
    if (state.alpha <= 0) return;
    ctx.SetAlpha(state.alpha);
    for (Graphic* g : o.GetComponents<Graphic>()) {
        if (!g->IsEnabled()) continue;
        ctx.SetLabel(o.GetName());
        // A graphic that throws is logged and the rest of the canvas is still drawn.
        try {
            g->OnDraw(ctx);
        } catch (const std::exception& e) {
            Log::Exception("draw " + o.GetName(), e);
        }
    }
    // Collected once, so that EndClip is called on exactly the clippers that began, even if one is
    // switched off while the children draw. They end in reverse order because clips form a stack.
    std::vector<CanvasClipper*> clippers;
    for (CanvasClipper* c : o.GetComponents<CanvasClipper>())
        if (c->IsEnabled()) clippers.push_back(c);
    for (CanvasClipper* c : clippers) c->BeginClip(ctx);
    for (Transform* child : o.GetTransform().Children()) Walk(ctx, child->GetSceneObject(), state);
    for (auto it = clippers.rbegin(); it != clippers.rend(); ++it) (*it)->EndClip(ctx);
}

}  // namespace

void DrawCanvas(DrawContext& ctx, SceneObject& root) {
    SceneObject* parent = root.GetParent();
    // The walk starts at root, so the groups above it have to be gathered here; otherwise a canvas
    // nested under a faded group would show at full strength.
    Walk(ctx, root, parent ? CanvasGroup::StateOf(*parent) : CanvasGroup::State{});
}

}  // namespace engine
