/*
 * Sets a camera's position, angles and field of view to suit an aspect ratio. GetConfig turns the
 * ratio into a weight between the tall and the wide set-up, and Configure(const Config&) writes
 * the blend to the camera. Without a camera nothing changes.
 */
#include "foundation/ui/CameraShapeConfigurator.h"

#include <algorithm>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace kinloom {

using Config = CamAspectConfigurator::Config;

// Only the field of view can leave the range: 60 and 40 at a pct of 1.5 give 30, while position
// and angles stop at the second set-up.
Config Config::Lerp(const Config& a, const Config& b, float pct) {
    float t = engine::math::Clamp01(pct);
    return Config({}, 0, engine::Vec3::Lerp(a._position, b._position, t),
                  engine::Vec3::Lerp(a._eulerAngle, b._eulerAngle, t), a._fov + (b._fov - a._fov) * pct);
}

Config CamAspectConfigurator::GetConfig(float aspectRatio) const {
    float range = _wideConfig.AspectRatio() - _tallConfig.AspectRatio();
    // Ratios at or below the tall one count as 0. With set-ups for 0.5 and 1.5, a screen of 0.75
    // gives 0.25 / 1, a quarter of the way to the wide one.
    float over = std::max(aspectRatio - _tallConfig.AspectRatio(), 0.f);
    // Two set-ups made for one ratio: the wide one as soon as the screen is wider.
    float t = range > 0 ? engine::math::Clamp01(over / range) : (over > 0 ? 1.f : 0.f);
    return Config::Lerp(_tallConfig, _wideConfig, t);
}

void CamAspectConfigurator::Configure(const Config& config) {
    auto* cam = _camera.Get();
    if (!cam) return;
    cam->GetTransform().SetPosition(config.Position());
    cam->GetTransform().SetEulerAngles(config.EulerAngle());
    cam->SetFieldOfView(config.FOV());
}

void CamAspectConfigurator::Configure(float aspectRatio) { Configure(GetConfig(aspectRatio)); }

void CamAspectConfigurator::Configure() {
    if (auto* cam = _camera.Get()) Configure(cam->Aspect());
}

void CamAspectConfigurator::ConfigureContext() {
    auto* cam = _camera.Get();
    if (!cam) return;
    Config config = GetConfig(cam->Aspect());
    Configure(config);
    engine::Log::Info(engine::Format("Camera configured using {0}", config.Name()));
}

void CamAspectConfigurator::Start() {
    if (_configOnAwake) Configure();
}

}  // namespace kinloom
