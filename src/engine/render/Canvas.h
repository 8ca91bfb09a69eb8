#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"

namespace engine {

class Camera;

// The root of a UI hierarchy (an object with a RectTransform). Overlay canvases are drawn on top of every camera
// and their world space is screen pixels (origin bottom-left, y up); camera canvases lie on their camera's view
// and sort among world renderers by sorting layer and order; world canvases are placed by their transform and
// sort the same way. Overlay and camera canvases are scaled from the 720x1280 reference, matched on height:
// on a 1280-pixel-high screen one UI pixel is one screen pixel, which is one world pixel at orthographic size 6.4.
class Canvas : public Component {
public:
    enum class RenderMode { Overlay, Camera, World };
    static constexpr Vec2 kReferenceResolution{720, 1280};

    RenderMode GetRenderMode() const { return mode_; }
    void SetRenderMode(RenderMode mode) { mode_ = mode; }
    // The camera of a camera canvas (and the one that maps screen points for a world canvas). A camera canvas
    // without one is drawn as an overlay.
    Camera* GetWorldCamera() const { return camera_.Get(); }
    void SetWorldCamera(Camera* camera) { camera_ = camera; }
    float GetPlaneDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d) { planeDistance_ = d; }
    const std::string& GetSortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name);
    int GetSortingLayerIndex() const { return sortingLayer_; }
    // Overlay canvases are drawn by this, lowest first; camera and world canvases use it within their layer.
    int GetSortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // 0 matches the reference width, 1 (the game's) its height.
    float GetMatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { match_ = m; }

    // Screen pixels per UI pixel (overlay and camera canvases; 1 for world canvases).
    float ScaleFactor() const;
    // The effective mode: a camera canvas without a camera is an overlay.
    RenderMode EffectiveMode() const;
    // The nearest canvas on this object or above it that has no canvas above it.
    Canvas* RootCanvas();
    bool IsRootCanvas() const;
    // Places the root rect of an overlay or camera canvas to cover the screen (the render system does this at
    // the start of the layout phase and before drawing).
    void UpdateRootRect();
    // Canvas world space to target pixels (origin top-left, y down), for the camera that draws it.
    Affine2D WorldToTarget(const Camera* drawingCamera = nullptr) const;
    // A screen point (pixels, y up) on the canvas's plane in world space; false when there is no camera to map it.
    bool ScreenToWorld(Vec2 screen, Vec3& world) const;
    // The form RectTransform's screen-point queries take.
    RectTransform::ScreenToWorld ScreenToWorldFunction() const;
    // The camera screen points go through: the canvas camera, else the main camera (world canvases).
    Camera* EventCamera() const;

    bool CloneInto(SceneObject& copy, RefRemap& remap) const override;

protected:
    void Awake() override { UpdateRootRect(); }

private:
    RenderMode mode_ = RenderMode::Overlay;
    Ref<Camera> camera_;
    float planeDistance_ = 100;
    std::string sortingLayerName_ = "Default";
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    float match_ = 1;
};

// Alpha and input switches for a UI subtree. Alpha multiplies down the tree until a group ignores its parents.
class CanvasGroup : public Component {
public:
    float GetAlpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = math::Clamp01(a); }
    bool GetInteractable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool GetBlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool GetIgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    // What the enabled groups on an object and its ancestors make of it.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State StateOf(const SceneObject& object);
    // Folds one more group into `parent` (walking down the tree).
    static State Combine(const State& parent, const CanvasGroup& group);

    bool CloneInto(SceneObject& copy, RefRemap& remap) const override;

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
