#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/render/Camera.h"

namespace kinloom {

// Places a camera for the screen's shape: a blend, by aspect ratio, of a set-up made for tall screens and
// one made for wide screens.
class CamAspectConfigurator : public engine::Component {
public:
    class Config {
    public:
        Config() = default;
        Config(std::string name, float aspectRatio, engine::Vec3 position, engine::Vec3 eulerAngle, float fov)
            : _name(std::move(name)), _aspectRatio(aspectRatio), _position(position), _eulerAngle(eulerAngle), _fov(fov) {}

        const std::string& Name() const { return _name; }
        float AspectRatio() const { return _aspectRatio; }
        engine::Vec3 Position() const { return _position; }
        engine::Vec3 EulerAngle() const { return _eulerAngle; }
        float FOV() const { return _fov; }

        // Position and angles blend with pct clamped to 0..1, the field of view with pct as given; the blend
        // has no name and an aspect ratio of 0.
        static Config Lerp(const Config& tallConfig, const Config& wideConfig, float pct);

    private:
        std::string _name;
        float _aspectRatio = 0;  // width / height
        engine::Vec3 _position{};
        engine::Vec3 _eulerAngle{};
        float _fov = 60;
    };

    engine::Ref<engine::Camera> _camera;
    Config _wideConfig;
    Config _tallConfig;
    bool _configOnAwake = false;

    // For the camera's own pixel aspect (width / height).
    void Configure();
    void Configure(float aspectRatio);
    void Configure(const Config& config);
    Config GetConfig(float aspectRatio) const;
    // Authoring command: configures and says which set-up it used.
    void ConfigureContext();

protected:
    void Start() override;
};

}  // namespace kinloom
