#pragma once
#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class World;

// A texture a camera renders into, shown elsewhere through Sprite::FromTexture (the town view). It frees its
// backend texture when the last holder lets go.
class RenderTexture {
public:
    RenderTexture(RenderBackend& backend, PixelSize size);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;
    TextureId Id() const { return id_; }
    PixelSize Size() const { return size_; }

private:
    RenderBackend* backend_;
    TextureId id_;
    PixelSize size_;
};

// An orthographic view of the world. Screen points are pixels from the bottom-left corner of the screen (or of
// the render texture), y up; their z is a distance from the camera along its view. Viewport points are the
// same in 0..1. The camera looks along +z from its position; orthographic size is half the view's height.
class Camera : public Component {
public:
    enum class Clear { SolidColor, Nothing };

    float GetOrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size);
    // Vertical field of view in degrees, for set-ups made for a perspective view; the 2D pass draws
    // orthographic and does not read it.
    float GetFieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float GetDepth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    // Bit i set: objects on layer i are drawn.
    uint32_t GetCullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ >> layer) & 1u; }
    Color GetBackgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    Clear GetClearFlags() const { return clear_; }
    void SetClearFlags(Clear clear) { clear_ = clear; }
    // Renders into `texture` instead of the screen (null: the screen).
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { target_ = std::move(texture); }
    const std::shared_ptr<RenderTexture>& GetTargetTexture() const { return target_; }

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;
    // Target pixels per world unit.
    float PixelsPerUnit() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // World space to target pixels (origin top-left, y down): what the render pass draws with.
    Affine2D WorldToTarget() const;
    // The world rectangle the camera sees.
    Rect ViewRect() const;

    // The camera of the active object tagged "MainCamera" in the current engine, or null.
    static Camera* Main();
    static Camera* Main(World& world);

    bool CloneInto(SceneObject& copy, RefRemap& remap) const override;

private:
    Vec2 TargetSize() const;
    float orthographicSize_ = 5;
    float depth_ = 0;
    float fieldOfView_ = 60;
    uint32_t cullingMask_ = 0xFFFFFFFFu;
    Color background_ = Color::FromBytes(49, 77, 121);
    Clear clear_ = Clear::SolidColor;
    std::shared_ptr<RenderTexture> target_;
};

}  // namespace engine
