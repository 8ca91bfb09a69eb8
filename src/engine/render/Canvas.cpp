/*
 * Fits root UI canvases to the screen or to their camera's view, maps points between canvas,
 * screen and target, and folds group alpha and input switches down the object tree. Most canvas
 * methods first resolve the effective mode, then take sizes from the camera or the screen. The
 * root rect is stored on the transform, so it follows a resize or a camera move only when
 * UpdateRootRect runs again, while the mappings read the camera at each call.
 */
#include "engine/render/Canvas.h"

#include "engine/Engine.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Placement.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {
Vec2 ScreenSizeOf(const Component& c) {
    PixelSize s = c.GetEngine().Module<RenderSystem>().ScreenSize();
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}
}  // namespace

void Canvas::SetSortingLayerName(std::string name) {
    sortingLayer_ = SortingLayers::IndexOf(name);
    // The name is read back from the index, so the two fields agree whatever name was passed in.
    sortingLayerName_ = SortingLayers::NameOf(sortingLayer_);
}

// A result of Camera guarantees that camera_ is set, which is why ScaleFactor and UpdateRootRect
// dereference it without a test of their own.
Canvas::RenderMode Canvas::EffectiveMode() const {
    return mode_ == RenderMode::Camera && !camera_ ? RenderMode::Overlay : mode_;
}

float Canvas::ScaleFactor() const {
    RenderMode mode = EffectiveMode();
    if (mode == RenderMode::World) return 1;
    Vec2 size = mode == RenderMode::Camera
                    ? Vec2{static_cast<float>(camera_->PixelWidth()), static_cast<float>(camera_->PixelHeight())}
                    : ScreenSizeOf(*this);
    // The logarithm of a zero size would be minus infinity, and UpdateRootRect divides by the
    // result.
    if (size.x <= 0 || size.y <= 0) return 1;
    // Matching between width and height in log space, so 0.5 is the geometric middle.
    float lw = std::log2(size.x / kReferenceResolution.x), lh = std::log2(size.y / kReferenceResolution.y);
    // A 1440x1280 screen gives lw = 1 and lh = 0: match 1 scales by 1, match 0 by 2, and 0.5 by
    // about 1.41.
    return std::exp2(math::Lerp(lw, lh, math::Clamp01(match_)));
}

// Each enabled canvas found on the way up replaces the last, so the topmost one wins. Disabled
// ancestors are passed over, and this canvas is the answer when none is enabled above it.
Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (SceneObject* o = GetSceneObject().GetParent(); o; o = o->GetParent())
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->IsEnabled()) root = c;
    return root;
}

bool Canvas::IsRootCanvas() const {
    for (SceneObject* o = GetSceneObject().GetParent(); o; o = o->GetParent())
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->IsEnabled()) return false;
    return true;
}

void Canvas::UpdateRootRect() {
    RectTransform* rt = GetSceneObject().GetRectTransform();
    RenderMode mode = EffectiveMode();
    // World canvases and canvases nested under an enabled one keep the rect they were given.
    if (!rt || mode == RenderMode::World || !IsRootCanvas()) return;
    float s = ScaleFactor();
    Vec2 size;
    Vec3 position;
    float worldPerScreenPixel = 1;
    if (mode == RenderMode::Camera) {
        size = {static_cast<float>(camera_->PixelWidth()), static_cast<float>(camera_->PixelHeight())};
        Vec3 cam = camera_->GetTransform().GetPosition();
        position = {cam.x, cam.y, cam.z + planeDistance_};
        // Turns screen pixels into world units, so the scaled rect fills the view. For a 1440x2560
        // camera at size 6.4, s is 2 and a pixel is 0.005 units: a 720x1280 rect at scale 0.01
        // covers 7.2x12.8 units.
        worldPerScreenPixel = 1 / camera_->PixelsPerUnit();
    } else {
        size = ScreenSizeOf(*this);
        // The centre of the screen, which puts the rect's lower left corner at the world origin.
        position = {size.x / 2, size.y / 2, 0};
    }
    Vec2 sizeDelta = size / s;
    Vec3 scale{s * worldPerScreenPixel, s * worldPerScreenPixel, 1};
    // Only real changes touch the transform, so a still canvas keeps its cached matrices.
    if (rt->GetAnchorMin() != Vec2{0.5f, 0.5f} || rt->GetAnchorMax() != Vec2{0.5f, 0.5f}) rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The position computed above is the rect's centre, so it is right only with a centred pivot.
    if (rt->GetPivot() != Vec2{0.5f, 0.5f}) rt->SetPivot({0.5f, 0.5f});
    if (rt->GetSizeDelta() != sizeDelta) rt->SetSizeDelta(sizeDelta);
    if (rt->GetPosition() != position) rt->SetPosition(position);
    if (rt->GetLocalScale() != scale) rt->SetLocalScale(scale);
    if (rt->GetLocalEulerAngles() != Vec3{}) rt->SetLocalEulerAngles({});
}

Camera* Canvas::EventCamera() const {
    if (mode_ == RenderMode::Overlay) return nullptr;
    if (camera_) return camera_.Get();
    // A camera canvas without a camera gets null here, as an overlay does; only world canvases
    // fall back to the main camera.
    return mode_ == RenderMode::World ? Camera::Main(GetSceneObject().GetWorld()) : nullptr;
}

Affine2D Canvas::WorldToTarget(const Camera* drawingCamera) const {
    RenderMode mode = EffectiveMode();
    if (mode != RenderMode::Overlay) {
        // The drawing camera counts for world canvases only, since several cameras may show them;
        // a camera canvas keeps to its own.
        const Camera* cam = mode == RenderMode::World && drawingCamera ? drawingCamera : EventCamera();
        if (cam) return cam->WorldToTarget();
    }
    // Flips y for overlays, and for world canvases when no camera is found: at height 1280, y =
    // 100 becomes 1180.
    Affine2D m;
    m.d = -1;
    m.ty = ScreenSizeOf(*this).y;
    return m;
}

bool Canvas::ScreenToWorld(Vec2 screen, Vec3& world) const {
    RenderMode mode = EffectiveMode();
    if (mode == RenderMode::Overlay) {
        world = {screen.x, screen.y, 0};
        return true;
    }
    Camera* cam = EventCamera();
    if (!cam) return false;
    // The canvas's depth from the camera; ScreenToWorldPoint adds the camera's z back, so the
    // point ends up at the canvas's own z.
    float z = GetTransform().GetPosition().z - cam->GetTransform().GetPosition().z;
    world = cam->ScreenToWorldPoint({screen.x, screen.y, z});
    return true;
}

RectTransform::ScreenToWorld Canvas::ScreenToWorldFunction() const {
    // The function may be kept longer than this call, so it holds a Ref and tests it on each use,
    // answering false when it is empty.
    Ref<const Canvas> self(this);
    return [self](Vec2 screen, Vec3& world) { return self && self->ScreenToWorld(screen, world); };
}

bool Canvas::CloneInto(SceneObject& copy, RefRemap& remap) const {
    CloneFields(*this, copy, remap, &Canvas::mode_, &Canvas::camera_, &Canvas::planeDistance_,
            &Canvas::sortingLayerName_, &Canvas::sortingLayer_, &Canvas::sortingOrder_, &Canvas::match_);
    return true;
}

CanvasGroup::State CanvasGroup::Combine(const State& parent, const CanvasGroup& g) {
    // Ignoring the parents replaces the input switches as well as the alpha.
    if (g.ignoreParentGroups_) return {g.alpha_, g.interactable_, g.blocksRaycasts_};
    // Two nested groups of alpha 0.5 give 0.25, and a switch turned off above stays off below
    // until a group ignores its parents.
    return {parent.alpha * g.alpha_, parent.interactable && g.interactable_, parent.blocksRaycasts && g.blocksRaycasts_};
}

CanvasGroup::State CanvasGroup::StateOf(const SceneObject& object) {
    // Walk up collecting groups, then fold them top-down so "ignore parent groups" cuts at the right place.
    std::vector<const CanvasGroup*> groups;
    for (const SceneObject* o = &object; o; o = o->GetParent()) {
        bool stop = false;
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->IsEnabled()) {
                groups.push_back(g);
                // Only the climb stops: the other groups on this object are still collected,
                // because the flag is acted on after the inner loop.
                stop = stop || g->ignoreParentGroups_;
            }
        if (stop) break;
    }
    // An object with no enabled group in reach gets these defaults: full alpha, interactable and
    // blocking raycasts.
    State s;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) s = Combine(s, **it);
    return s;
}

bool CanvasGroup::CloneInto(SceneObject& copy, RefRemap& remap) const {
    // The enabled flag is carried over separately because StateOf counts enabled groups only, so
    // it changes what the copy's subtree looks like.
    CloneFields(*this, copy, remap, &CanvasGroup::alpha_, &CanvasGroup::interactable_, &CanvasGroup::blocksRaycasts_,
            &CanvasGroup::ignoreParentGroups_).SetEnabled(IsEnabled());
    return true;
}

}  // namespace engine
