#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/ui/TweenSlot.h"

namespace engine {
class RectTransform;
class SceneObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

// The header's level view: this level's number and the next, and a bar with a node at each sublevel boundary
// and a finish node for the last sublevel. Each node has a reached and a not-reached look, swapped when the
// fill gets there.
class LevelViewNew : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _levelFromText;
    engine::Ref<engine::ui::Text> _levelToText;
    std::vector<engine::Ref<engine::RectTransform>> _contentNodeRects;
    std::vector<engine::Ref<engine::SceneObject>> _contentNodeActive;
    std::vector<engine::Ref<engine::SceneObject>> _contentNodeInActive;
    engine::Ref<engine::SceneObject> finishNodeActive;
    engine::Ref<engine::SceneObject> finishNodeInActive;
    engine::Ref<engine::ui::Image> _barImage;
    float _barFillSpeed = 1.5f;
    float _maxBarFillDuration = 0.5f;

    void ResetView(int level, int sublevelCount);
    engine::tween::Sequence AnimateSublevelComplete(int completeSublevel, int maxSublevel);
    void SetLevelFromText(const std::string& text);
    void SetLevelToText(const std::string& text);

    float BarFill() const;
    // Boundary nodes shown for the current level.
    int ShownNodeCount() const;
    bool IsNodeReached(int index) const;
    bool IsFinishReached() const;

private:
    void SetNodeReached(size_t index, bool reached);
    TweenSlot _barTween;
};

}  // namespace kinloom
