#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/ui/TweenSlot.h"

namespace engine {
class RectTransform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

// The level header: this level's number and the next, and a bar between them that fills sublevel by
// sublevel past a node at each boundary. A level with more sublevels than the scene has nodes for gets nodes
// made like the last one.
class LevelView : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _levelFromText;
    engine::Ref<engine::ui::Image> _toNodeImage;
    engine::Ref<engine::ui::Text> _levelToText;
    std::vector<engine::Ref<engine::RectTransform>> _contentNodeRects;
    std::vector<engine::Ref<engine::ui::Image>> _contentNodeImages;
    engine::Ref<engine::ui::Image> _barImage;
    float _barFillSpeed = 1.5f;
    float _maxBarFillDuration = 0.5f;
    engine::Color _emptyColor = engine::Color::FromBytes(230, 214, 196);
    engine::Color _fillColor = engine::Color::FromBytes(229, 120, 76);
    engine::Ref<engine::ui::Text> _diffTitleText;

    void ResetView(int level, int sublevelCount);
    engine::tween::Sequence AnimateSublevelComplete(int completeSublevel, int maxSublevel);
    void SetLevelFromText(const std::string& text);
    void SetLevelToText(const std::string& text);
    void SetDiffTitleText(const std::string& text);

    float BarFill() const;
    // Inner nodes shown for the current level.
    int ActiveNodeCount() const;

    // What both generations' level views share: the first sublevelCount - 1 nodes shown and spaced evenly
    // along the bar, the rest hidden;
    static void PlaceNodes(const std::vector<engine::Ref<engine::RectTransform>>& nodes, int sublevelCount);
    // and the bar filled linearly to complete / max at the bar's fill speed, at most maxDuration long, into
    // `sequence` (an interval without a bar). Answers the fill's duration.
    static float AppendFill(engine::tween::Sequence& sequence, engine::Component& owner, const engine::Ref<engine::ui::Image>& bar,
                            int complete, int max, float speed, float maxDuration);

protected:
    void Awake() override;

private:
    void MakeNode();
    void ShowLevelTitle();
    TweenSlot _barTween;
    // A story's title replaces the main levels' translated "Level" for good.
    bool _customTitle = false;
};

}  // namespace kinloom
