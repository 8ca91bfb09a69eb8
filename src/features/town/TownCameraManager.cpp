/*
 * Turns a pointer press into a town pick and moves the view between poses. Update passes the press
 * through the interface check, the mapping from screen to world and the collider probes, and the
 * collider's tag then decides which callback is raised. Travel along x moves the camera's parent
 * while poses move the camera's own local transform, so the two can run together without
 * overwriting each other. Without a camera, poses act in reverse on a view of the town. Update and
 * Select obey the selection flag, whereas SelectAt picks regardless of it.
 */
#include "features/town/TownCameraManager.h"

#include <array>
#include <string>

#include "app/RuntimeData.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/EventSystem.h"
#include "features/seasonal/EventItem.h"
#include "features/town/Building.h"
#include "features/town/Town.h"
#include "features/town/TownLot.h"
#include "game/GameConstants.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "TownCamera";

// A component the tapped collider should have had within reach: the tap picks nothing, which the log tells.
void LogMissing(const engine::BoxCollider2D& collider, const char* what) {
    engine::Log::Warning(kTag, "Tapped " + collider.GetSceneObject().GetName() + " has no " + what + " within " +
                                   std::to_string(Town::kColliderSearchDepth) + " objects");
}

}  // namespace

// Read on first need and kept once positive, so poses scale from the original size and do not
// compound: with a base of 5, a reference scale of 1.4 gives 7 and a following scale of 1 gives 5
// again. Returns 0 while there is no camera, and the next call tries again.
float TownCameraManager::BaseOrthographicSize() {
    if (_baseOrthographicSize <= 0)
        if (const engine::Camera* camera = _camera.Get()) _baseOrthographicSize = camera->GetOrthographicSize();
    return _baseOrthographicSize;
}

void TownCameraManager::UpdateCameraX(float x) {
    engine::Transform* parent = _cameraParentTransform.Get();
    if (!parent) return;
    engine::Vec3 p = parent->GetPosition();
    parent->SetPosition({x, p.y, p.z});
}

engine::tween::Tween TownCameraManager::AnimateCameraX(float toX, float duration) {
    engine::Transform* parent = _cameraParentTransform.Get();
    if (!parent) return {};
    return engine::tween::MoveX(*parent, toX, duration).SetOwner(*this);
}

engine::tween::Sequence TownCameraManager::AnimateDisplacement(const engine::Transform& reference, std::optional<float> duration) {
    engine::tween::Sequence pose = engine::tween::MakeSequence(*this);
    engine::Camera* camera = _camera.Get();
    const float d = duration.value_or(_dispDefDuration);
    if (!camera) {
        // A reference at (2, 3), turned by 10 and scaled by 2, sends the view to (-2, -3), turned
        // by -10, at scale 0.5. The view keeps its own z.
        if (engine::Transform* view = _townView.Get()) {
            const engine::Vec3 at = reference.GetLocalPosition();
            pose.Append(engine::tween::LocalMove(*view, {-at.x, -at.y, view->GetLocalPosition().z}, d));
            pose.Join(engine::tween::LocalRotate(*view, -reference.GetLocalEulerAngles().z, d));
            // A scale of zero has no inverse, so the view then keeps the scale it has.
            if (const float distance = reference.GetLocalScale().y; distance > 0) pose.Join(engine::tween::Scale(*view, 1 / distance, d));
        }
        return pose;
    }
    engine::Transform& t = camera->GetTransform();
    pose.Append(engine::tween::LocalMove(t, reference.GetLocalPosition(), d));
    pose.Join(engine::tween::LocalRotate(t, reference.GetLocalEulerAngles().z, d));
    if (const float base = BaseOrthographicSize(); base > 0) {
        // The tween runs after this method returns, so it looks the camera up at each step; once
        // the camera is gone it reads 0 and writes nothing.
        engine::Ref<engine::Camera> cam = camera;
        pose.Join(engine::tween::To<float>(
            *this, [cam] { return cam ? cam.Get()->GetOrthographicSize() : 0.f; },
            [cam](float size) {
                if (engine::Camera* c = cam.Get()) c->SetOrthographicSize(size);
            },
            base * reference.GetLocalScale().y, d));
    }
    return pose;
}

bool TownCameraManager::IsMouseOverUI(engine::Vec2 position, engine::Vec2& townScreenPoint) const {
    townScreenPoint = {0, 0};
    const std::vector<engine::ui::RaycastHit> hits = engine::ui::EventSystem::Current().RaycastAll(position);
    // The picture's index tells whether something covers it: a button then the picture gives 1 and
    // blocks the tap, the picture then a backdrop gives 0 and lets it through. Without the
    // picture, any hit blocks and townScreenPoint stays (0, 0).
    for (size_t i = 0; i < hits.size(); ++i) {
        const engine::SceneObject* o = hits[i].object.Get();
        if (o && o->GetLayer() == kTownPictureLayer) {
            townScreenPoint = position;
            // Anything over the town's picture is the interface; what lies under it (the screen's own backdrop)
            // does not take the tap.
            return i > 0;
        }
    }
    return !hits.empty();
}

std::optional<engine::Vec2> TownCameraManager::GetRay(engine::Vec2 townScreenPoint) const {
    const engine::Camera* camera = _camera.Get();
    if (RuntimeData::Redesign()) {
        const engine::RectTransform* picture = renderTexture.Get();
        engine::Canvas* canvas = picture ? picture->GetSceneObject().GetComponentInParent<engine::Canvas>() : nullptr;
        if (!camera || !picture || !canvas) {
            engine::Log::Warning(kTag, "Tap ignored: no camera or picture rect to see the town through");
            return std::nullopt;
        }
        engine::Vec2 local;
        const engine::Rect r = picture->GetRect();
        // An empty rectangle or a failed conversion drops to the pointer path below.
        if (r.width > 0 && r.height > 0 &&
            picture->ScreenPointToLocalPoint(townScreenPoint, canvas->RootCanvas()->ScreenToWorldFunction(), local)) {
            // The local point becomes a share of the rectangle: with r.x at -200 and a width of
            // 400, a local x of 100 gives 300 / 400 = 0.75.
            const engine::Vec3 viewport{(local.x - r.x) / r.width, (local.y - r.y) / r.height, 0};
            return camera->ViewportToWorldPoint(viewport).xy();
        }
    }
    // Reads the pointer itself, because townScreenPoint is (0, 0) when the press hit no picture.
    const engine::Vec2 screen = engine::Input::Current().PointerPosition();
    if (camera) return camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
    if (const engine::Canvas* canvas = _townCanvas.Get()) {
        engine::Vec3 world;
        if (canvas->ScreenToWorld(screen, world)) return world.xy();
    }
    engine::Log::Warning(kTag, "Tap ignored: no camera to see the town through");
    return std::nullopt;
}

void TownCameraManager::Update() {
    if (!_isSelectEnabled) return;
    const engine::Input& input = engine::Input::Current();
    if (!input.PointerDown()) return;
    engine::Vec2 townPoint;
    if (IsMouseOverUI(input.PointerPosition(), townPoint)) return;
    // A press that cannot be mapped raises no callback at all, unlike one on empty ground, which
    // raises SelectNothingCallback.
    if (std::optional<engine::Vec2> world = GetRay(townPoint)) SelectAt(*world);
}

void TownCameraManager::SelectAt(engine::Vec2 world) {
    // A thin disc rather than a point: its centre first, then its rim; the collider drawn on top wins.
    const engine::Physics2D& physics = engine::Physics2D::Current();
    const float r = _rayRadius;
    // With the default radius, a tap at (1, 1) probes (1, 1), (1.02, 1), (0.98, 1), (1, 1.02) and
    // (1, 0.98). The first hit ends the search even when its tag is not selectable.
    const std::array<engine::Vec2, 5> probes{world, world + engine::Vec2{r, 0}, world + engine::Vec2{-r, 0},
                                             world + engine::Vec2{0, r}, world + engine::Vec2{0, -r}};
    for (engine::Vec2 probe : probes) {
        if (const engine::BoxCollider2D* collider = physics.TopmostAt(probe, _rayLayerMask).collider.Get()) {
            SelectCollider(*collider);
            return;
        }
    }
    SelectNothingCallback.Invoke();
}

// Raises exactly one callback per call: a successful branch returns at once, and everything else
// reaches the last line.
void TownCameraManager::SelectCollider(const engine::BoxCollider2D& collider) {
    const engine::SceneObject& o = collider.GetSceneObject();
    if (o.CompareTag(GameConstants::TagTownLot)) {
        if (TownLot* lot = TownLot::GetFromCollider(collider)) {
            engine::Log::Info(kTag, "Selected town lot " + o.GetName());
            return SelectTownLotCallback.Invoke(lot);
        }
        LogMissing(collider, "building site");
    } else if (o.CompareTag(GameConstants::TagBuilding)) {
        if (Building* building = Building::GetFromCollider(collider)) {
            engine::Log::Info(kTag, "Selected building " + o.GetName());
            return SelectBuildingCallback.Invoke(building);
        }
        LogMissing(collider, "building");
    } else if (o.CompareTag(GameConstants::TagTown)) {
        if (Town* town = Town::GetFromCollider(collider)) {
            engine::Log::Info(kTag, "Selected town " + town->TownId);
            return SelectTownCallback.Invoke(town);
        }
        LogMissing(collider, "town");
    } else if (o.CompareTag(GameConstants::TagEventItem)) {
        if (EventItem* item = EventItem::GetFromCollider(collider)) {
            engine::Log::Info(kTag, "Selected event item " + std::to_string(item->PoolIndex));
            return SelectEventItem.Invoke(item);
        }
        LogMissing(collider, "event item");
    }
    // Not selectable, or its component is missing: the same as tapping empty space.
    SelectNothingCallback.Invoke();
}

}  // namespace kinloom
