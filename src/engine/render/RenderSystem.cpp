/*
 * Gathers what a frame draws from the world, sorts it and sends it to the backend. The layout hook
 * places canvas root rects early in its phase, and the render hook runs the whole pass. That pass
 * walks the world once into separate lists, draws the sorted items once per camera, then puts the
 * overlay canvases on top of the screen. The backend and the art cache are made on first use, and
 * the cache is bound to the backend it was made with, so the two are replaced together. Draw order
 * between two objects can also be asked for outside a frame, from their place in the hierarchy.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphic.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) {
    engine_.AddPhaseHook(FramePhase::Layout, engine_.GetLifetime(), [this] { UpdateCanvases(); }, -1000);
    // The flag is read at each Render phase, so switching it needs no new hook; canvases are still
    // laid out while drawing is off.
    engine_.AddPhaseHook(FramePhase::Render, engine_.GetLifetime(), [this] {
        if (enabled_) RenderFrame();
    });
}

RenderSystem::~RenderSystem() {
    // The cache holds textures of the backend it was built on, so it goes first.
    art_.reset();
    backend_.reset();
}

// The old backend joins the retired list before unused ones are erased, so it is freed at once
// unless a living render texture was made on it. Dead entries leave made_ first, or they would
// keep a backend alive for nothing.
void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    art_.reset();
    std::erase_if(made_, [](const Made& m) { return m.texture.expired(); });
    auto inUse = [this](const RenderBackend* b) {
        return std::ranges::any_of(made_, [b](const Made& m) { return m.backend == b; });
    };
    if (backend_) retired_.push_back(std::move(backend_));
    std::erase_if(retired_, [&](const std::unique_ptr<RenderBackend>& b) { return !inUse(b.get()); });
    backend_ = std::move(backend);
}

RenderBackend& RenderSystem::Backend() {
    if (!backend_) backend_ = MakeNullBackend({540, 960});
    return *backend_;
}

ArtCache& RenderSystem::Art() {
    if (!art_) art_ = std::make_unique<ArtCache>(Backend());
    return *art_;
}

PixelSize RenderSystem::ScreenSize() { return Backend().OutputSize(); }

std::shared_ptr<RenderTexture> RenderSystem::CreateRenderTexture(PixelSize size) {
    std::erase_if(made_, [](const Made& m) { return m.texture.expired(); });
    auto texture = std::make_shared<RenderTexture>(Backend(), size);
    // The entry is weak: it records which backend the texture needs without prolonging the
    // texture's life.
    made_.push_back({texture, &Backend()});
    return texture;
}

bool RenderSystem::SaveScreenshot(const std::string& path) { return Backend().SavePng(path); }

void RenderSystem::UpdateCanvases() {
    engine_.GetWorld().VisitAll(false, [](SceneObject& o) {
        if (Canvas* c = o.GetComponent<Canvas>(); c && c->IsEnabled()) c->UpdateRootRect();
        return true;
    });
}

namespace {

// Exactly one of the two pointers is set, and the draw loop picks its branch by testing
// `renderer`.
struct Item {
    SortKey key;
    Renderer* renderer = nullptr;
    Canvas* canvas = nullptr;
};

// An object that throws a std::exception loses the rest of its own drawing, while the frame goes
// on with the next one. Anything else thrown passes through.
template <class F>
void Guard(const SceneObject& o, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(std::string(what) + " " + o.GetName(), e);
    }
}

// A null camera means an overlay canvas. The root rect is placed again first, because the draw
// context takes its transform from it.
void DrawCanvasWith(RenderBackend& backend, ArtCache& art, Canvas& canvas, const Camera* camera) {
    canvas.UpdateRootRect();
    DrawContext ctx(backend, art, canvas, camera, canvas.WorldToTarget(camera));
    DrawCanvas(ctx, canvas.GetSceneObject());
    if (backend.Clip()) backend.SetClip(std::nullopt);
}

}  // namespace

void RenderSystem::RenderFrame() {
    RenderBackend& backend = Backend();
    ArtCache& art = Art();
    art.BeginFrame();
    backend.ResetStats();
    backend.ClearRecorded();
    // Set anew each frame because the end of the pass turns it off. The still picture depends on
    // held draws, so it is on only together with this.
    backend.SetSkipHidden(skipHidden_ && backend.DrawsPixels());
    backend.SetCacheStill(cacheStill_ && skipHidden_ && backend.DrawsPixels());
    stats_ = {};

    std::vector<std::pair<SortKey, Camera*>> cameras;
    std::vector<Item> items;
    std::vector<std::pair<SortKey, Canvas*>> overlays;
    std::vector<const SpriteMask*> masks;
    // Numbers objects in visiting order, which breaks ties between equal layers and orders.
    long tree = 0;
    engine_.GetWorld().VisitAll(false, [&](SceneObject& o) {
        ++tree;
        for (const auto& c : o.Components()) {
            Component* comp = c.get();
            if (!comp->IsAlive() || !comp->IsEnabled()) continue;
            if (auto* r = dynamic_cast<Renderer*>(comp)) {
                items.push_back({{r->GetSortingLayerIndex(), r->GetSortingOrder(), tree}, r, nullptr});
            } else if (auto* canvas = dynamic_cast<Canvas*>(comp)) {
                // A canvas that is not a root gets no entry of its own.
                if (!canvas->IsRootCanvas()) continue;
                if (canvas->EffectiveMode() == Canvas::RenderMode::Overlay)
                    overlays.push_back({{0, canvas->GetSortingOrder(), tree}, canvas});
                else
                    items.push_back({{canvas->GetSortingLayerIndex(), canvas->GetSortingOrder(), tree}, nullptr, canvas});
            } else if (auto* cam = dynamic_cast<Camera*>(comp)) {
                cameras.push_back({{0, 0, tree}, cam});
            } else if (auto* mask = dynamic_cast<SpriteMask*>(comp)) {
                masks.push_back(mask);
            }
        }
        return true;
    });
    // Lower depth draws first and equal depths follow tree order. Two cameras on one object have
    // equal keys, so the stable sort keeps their component order.
    std::stable_sort(cameras.begin(), cameras.end(), [](auto& a, auto& b) {
        if (a.second->GetDepth() != b.second->GetDepth()) return a.second->GetDepth() < b.second->GetDepth();
        return a.first < b.first;
    });
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
    std::sort(overlays.begin(), overlays.end(), [](auto& a, auto& b) { return a.first < b.first; });

    backend.SetTarget(0);
    backend.SetLabel("clear");
    // A screen camera that clears paints every pixel again: clearing before it would only cost a full pass.
    const bool cameraClearsScreen = std::any_of(cameras.begin(), cameras.end(), [](const auto& entry) {
        // A camera drawing into a texture does not count, since its clear leaves the screen
        // untouched.
        return !entry.second->GetTargetTexture() && entry.second->GetClearFlags() == Camera::Clear::SolidColor;
    });
    if (!cameraClearsScreen) backend.Clear(clearColor_);
    for (auto& [key, cam] : cameras) {
        const auto& target = cam->GetTargetTexture();
        // This also resets the clip, so the clear below is not cut by the previous camera's.
        // Moving to a texture first flushes the held screen draws.
        backend.SetTarget(target ? target->Id() : 0);
        if (cam->GetClearFlags() == Camera::Clear::SolidColor) backend.Clear(cam->GetBackgroundColor());
        RenderContext ctx{backend, art, *cam, cam->WorldToTarget(), {}};
        const Rect view = cam->ViewRect();
        ++stats_.cameras;
        for (const Item& item : items) {
            if (item.renderer) {
                Renderer& r = *item.renderer;
                SceneObject& o = r.GetSceneObject();
                if (!cam->Sees(o.GetLayer()) || !r.GetBounds().Overlaps(view)) continue;
                // The context is shared by all items of this camera; without this a renderer would
                // inherit the masks of the one before.
                ctx.masks.clear();
                if (r.GetMaskInteraction() != SpriteMaskInteraction::None)
                    for (const SpriteMask* m : masks)
                        if (m->Covers(r.GetSortingLayerIndex(), r.GetSortingOrder())) ctx.masks.push_back(m);
                // Counted per camera: one renderer seen by two cameras adds 2.
                ++stats_.renderers;
                Guard(o, "render", [&] { r.Render(ctx); });
            } else {
                Canvas& canvas = *item.canvas;
                // A canvas in Camera mode is drawn by its own camera alone, whatever the layers;
                // others go to every camera that sees their layer.
                bool mine = canvas.GetRenderMode() == Canvas::RenderMode::Camera
                                ? canvas.GetWorldCamera() == cam
                                : cam->Sees(canvas.GetSceneObject().GetLayer());
                if (!mine) continue;
                ++stats_.canvases;
                // A structured binding cannot be captured under every compiler: name the camera first.
                Camera* camera = cam;
                Guard(canvas.GetSceneObject(), "draw canvas", [&] { DrawCanvasWith(backend, art, canvas, camera); });
            }
        }
        if (backend.Clip()) backend.SetClip(std::nullopt);
    }
    // The last camera may have left a texture as the target.
    backend.SetTarget(0);
    for (auto& entry : overlays) {
        Canvas& canvas = *entry.second;
        ++stats_.canvases;
        Guard(canvas.GetSceneObject(), "draw canvas", [&] { DrawCanvasWith(backend, art, canvas, nullptr); });
    }
    // Turning this off flushes the held draws, and the flush is what counts hidden and still ones,
    // so the stats are read after it.
    backend.SetSkipHidden(false);
    backend.Present();
    stats_.draws = backend.DrawCount();
    stats_.hidden = backend.HiddenCount();
    stats_.still = backend.StillCount();
}

namespace {

// Sibling indices from the root down, with the scene's place first.
std::vector<long> TreePath(const SceneObject& o) {
    std::vector<long> path;
    // Collected from the object upwards, then reversed so that comparison starts at the scene. The
    // third child of the first root in scene 2 gives {2, 0, 2}; its parent's {2, 0} is a prefix
    // and compares as less, so parents come before children.
    for (const SceneObject* p = &o; p; p = p->GetParent()) path.push_back(p->GetTransform().GetSiblingIndex());
    const Scene* scene = o.GetScene();
    path.push_back(scene ? scene->GetId() : 0);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

// An object without a renderer counts as layer 0, order 0. The ancestor walk runs only when both
// tie, and an object is never before itself.
bool DrawnBefore(const SceneObject& a, const SceneObject& b) {
    const Renderer* ra = a.GetComponent<Renderer>();
    const Renderer* rb = b.GetComponent<Renderer>();
    int la = ra ? ra->GetSortingLayerIndex() : 0, lb = rb ? rb->GetSortingLayerIndex() : 0;
    if (la != lb) return la < lb;
    int oa = ra ? ra->GetSortingOrder() : 0, ob = rb ? rb->GetSortingOrder() : 0;
    if (oa != ob) return oa < ob;
    return TreePath(a) < TreePath(b);
}

}  // namespace engine
