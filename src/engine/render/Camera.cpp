/*
 * Maps points between world space, target pixels and the 0..1 viewport for an orthographic view.
 * Every mapping starts from the target's current size, taken from the render texture when one is
 * set and otherwise from the screen, so a new target or a resize takes effect on the next call.
 * Position and orthographic size supply the rest, and the viewport conversions are built on the
 * screen ones.
 */
#include "engine/render/Camera.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Placement.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// A zero id from the backend leaves the size at zero too, and the destructor then has nothing to
// free.
RenderTexture::RenderTexture(RenderBackend& backend, PixelSize size)
    : backend_(&backend), id_(backend.CreateRenderTarget(size)), size_(id_ ? size : PixelSize{}) {}

RenderTexture::~RenderTexture() {
    if (id_) backend_->DestroyTexture(id_);
}

void Camera::SetOrthographicSize(float size) {
    // Written as !(size > 0) so that NaN is refused along with zero and negatives; infinity needs
    // the second test. A refused value leaves the old size in place, which keeps the divisor in
    // PixelsPerUnit above zero.
    if (!(size > 0) || !std::isfinite(size)) {
        Log::Warning("Render", fmt::format("orthographic size {} refused on {}", size, GetName()));
        return;
    }
    orthographicSize_ = size;
}

Vec2 Camera::TargetSize() const {
    if (target_) return {static_cast<float>(target_->Size().width), static_cast<float>(target_->Size().height)};
    PixelSize s = GetEngine().Module<RenderSystem>().ScreenSize();
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

int Camera::PixelWidth() const { return static_cast<int>(TargetSize().x); }
int Camera::PixelHeight() const { return static_cast<int>(TargetSize().y); }
float Camera::Aspect() const {
    Vec2 s = TargetSize();
    // A target without height counts as square.
    return s.y > 0 ? s.x / s.y : 1;
}
// The view is twice the orthographic size high: 1280 pixels at size 6.4 give 1280 / 12.8 = 100
// pixels per unit.
float Camera::PixelsPerUnit() const { return TargetSize().y / (2 * orthographicSize_); }

// The camera's position lands on the target's centre. On 720x1280 at 100 pixels per unit, with the
// camera at the origin, world (1, 2) becomes (460, 840).
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 cam = GetTransform().GetPosition();
    Vec2 size = TargetSize();
    float ppu = PixelsPerUnit();
    return {(world.x - cam.x) * ppu + size.x / 2, (world.y - cam.y) * ppu + size.y / 2, world.z - cam.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec3 cam = GetTransform().GetPosition();
    Vec2 size = TargetSize();
    float ppu = PixelsPerUnit();
    return {cam.x + (screen.x - size.x / 2) / ppu, cam.y + (screen.y - size.y / 2) / ppu, cam.z + screen.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    Vec2 size = TargetSize();
    // An axis of zero size gives 0 instead of a division by zero.
    return {size.x > 0 ? screen.x / size.x : 0, size.y > 0 ? screen.y / size.y : 0, screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    Vec2 size = TargetSize();
    return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const { return ScreenToViewportPoint(WorldToScreenPoint(world)); }
Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const { return ScreenToWorldPoint(ViewportToScreenPoint(viewport)); }

Affine2D Camera::WorldToTarget() const {
    return WorldToTargetMap(GetTransform().GetPosition().xy(), 2 * orthographicSize_, TargetSize());
}

Rect Camera::ViewRect() const {
    Vec3 cam = GetTransform().GetPosition();
    float h = 2 * orthographicSize_, w = h * Aspect();
    // The corner is the lower left one: size 6.4 on 720x1280 around the origin gives (-3.6, -6.4),
    // 7.2 wide and 12.8 high.
    return {cam.x - w / 2, cam.y - h / 2, w, h};
}

Camera* Camera::Main(World& world) {
    SceneObject* o = world.FindMainCameraObject();
    return o ? o->GetComponent<Camera>() : nullptr;
}

Camera* Camera::Main() {
    Engine* e = Engine::TryCurrent();
    return e ? Main(e->GetWorld()) : nullptr;
}

bool Camera::CloneInto(SceneObject& copy, RefRemap& remap) const {
    CloneFields(*this, copy, remap, &Camera::orthographicSize_, &Camera::depth_, &Camera::fieldOfView_,
            &Camera::cullingMask_, &Camera::background_, &Camera::clear_, &Camera::target_);
    return true;
}

}  // namespace engine
