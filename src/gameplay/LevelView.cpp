/*
 * Draws progress through a level as a bar with a node at each boundary between sublevels, and the
 * level numbers at its ends. A reset empties the bar and spaces out the nodes; each completed
 * sublevel then fills the bar to its share and colors the node reached there. Node rects and node
 * images are two lists matched by index, so they have to grow together. The title follows the
 * language until a custom one is set.
 */
#include "gameplay/LevelView.h"

#include <algorithm>
#include <cmath>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Prefab.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/localisation/L10NData.h"
#include "foundation/localisation/Localizable.h"
#include "foundation/ui/FadeTweens.h"

namespace kinloom {

void LevelView::ResetView(int level, int sublevelCount) {
    // The last boundary is the end node, which is kept apart, so 5 sublevels need 4 inner nodes. A
    // count of 0 or 1 needs none.
    const size_t inner = static_cast<size_t>(std::max(sublevelCount - 1, 0));
    while (_contentNodeRects.size() < inner && !_contentNodeRects.empty()) MakeNode();
    if (auto* end = _toNodeImage.Get()) end->SetColor(_emptyColor);
    // Comes after missing nodes are made, so a copy of an already filled node is emptied too.
    for (const auto& ref : _contentNodeImages)
        if (auto* image = ref.Get()) image->SetColor(_emptyColor);
    PlaceNodes(_contentNodeRects, sublevelCount);
    SetLevelFromText(std::to_string(level));
    SetLevelToText(std::to_string(level + 1));
    // Stopped before the bar is emptied; a fill still running would go on writing over the zero.
    _barTween.Stop();
    if (auto* bar = _barImage.Get()) bar->SetFillAmount(0);
}

void LevelView::PlaceNodes(const std::vector<engine::Ref<engine::RectTransform>>& nodes, int sublevelCount) {
    const size_t inner = static_cast<size_t>(std::max(sublevelCount - 1, 0));
    for (size_t j = 0; j < nodes.size(); ++j) {
        auto* rect = nodes[j].Get();
        if (!rect) continue;
        rect->GetSceneObject().SetActive(j < inner);
        if (j >= inner) continue;
        // With 4 sublevels the nodes stand at 0.25, 0.5 and 0.75, just where the bar stops after
        // each. This is reached only with at least 2 sublevels, so the divisor is never zero.
        const float x = static_cast<float>(j + 1) / static_cast<float>(sublevelCount);
        // Only the horizontal anchors move; the node keeps its own vertical ones.
        rect->SetAnchors({x, rect->GetAnchorMin().y}, {x, rect->GetAnchorMax().y});
    }
}

float LevelView::AppendFill(engine::tween::Sequence& sequence, engine::Component& owner, const engine::Ref<engine::ui::Image>& bar,
                            int complete, int max, float speed, float maxDuration) {
    // A maximum of zero or less counts as complete and fills the bar.
    const float target = max > 0 ? static_cast<float>(complete) / static_cast<float>(max) : 1.f;
    const float from = bar ? bar->GetFillAmount() : 0.f;
    // Speed is in bar lengths per second. At 1.5, going from 0.25 to 0.5 takes about 0.17 s, while
    // a whole bar would take 0.67 s and is cut to a limit of 0.5.
    const float d = std::min(std::abs(target - from) / speed, maxDuration);
    if (auto* image = bar.Get()) sequence.Append(FadeTweens::ImageFill(owner, *image, target, d));
    else sequence.AppendInterval(d);
    return d;
}

engine::tween::Sequence LevelView::AnimateSublevelComplete(int completeSublevel, int maxSublevel) {
    _barTween.Stop();
    auto sequence = engine::tween::MakeSequence(*this);
    const float d = AppendFill(sequence, *this, _barImage, completeSublevel, maxSublevel, _barFillSpeed, _maxBarFillDuration);
    engine::ui::Image* node = nullptr;
    // The last sublevel lights the end node. Otherwise sublevel n lights inner node n - 1, so 2 of
    // 4 lights index 1, at the middle of the bar; a hidden or lost node is left out and just the
    // bar moves.
    if (completeSublevel == maxSublevel) node = _toNodeImage.Get();
    else if (const int j = completeSublevel - 1; j >= 0 && j < static_cast<int>(_contentNodeImages.size()))
        if (auto* image = _contentNodeImages[j].Get(); image && image->GetSceneObject().IsActiveSelf()) node = image;
    // The color starts halfway through the fill and lasts as long as the fill, so it ends half a
    // fill after the bar has arrived.
    if (node) sequence.Insert(d * 0.5f, FadeTweens::GraphicColor(*this, *node, _fillColor, d).SetEase(engine::tween::Ease::InQuad));
    return _barTween.Replace(sequence);
}

void LevelView::SetLevelFromText(const std::string& text) {
    if (auto* t = _levelFromText.Get()) t->SetText(text);
}

void LevelView::SetLevelToText(const std::string& text) {
    if (auto* t = _levelToText.Get()) t->SetText(text);
}

void LevelView::SetDiffTitleText(const std::string& text) {
    _customTitle = true;
    if (auto* t = _diffTitleText.Get()) t->SetText(text);
}

void LevelView::Awake() {
    ShowLevelTitle();
    // Shows the title again on a language change; once a custom title is set the call returns
    // without touching it.
    Localizable::FollowLanguage(*this, [this] { ShowLevelTitle(); });
}

void LevelView::ShowLevelTitle() {
    if (_customTitle) return;
    if (auto* t = _diffTitleText.Get()) t->SetText(L10NData("level.header.title", "Level", "UI").GetRunningTranslateValue());
}

float LevelView::BarFill() const { return _barImage ? _barImage->GetFillAmount() : 0; }

int LevelView::ActiveNodeCount() const {
    int count = 0;
    for (const auto& rect : _contentNodeRects)
        if (rect && rect->GetSceneObject().IsActiveSelf()) ++count;
    return count;
}

// Needs at least one node in the list, which the reset checks before calling.
void LevelView::MakeNode() {
    auto* last = _contentNodeRects.back().Get();
    if (!last) {
        // Even without a living node to copy, both lists grow by one empty entry: they stay
        // matched, and the reset's loop still comes to its end.
        _contentNodeRects.push_back({});
        _contentNodeImages.push_back({});
        return;
    }
    auto* parent = last->GetSceneObject().GetTransform().GetParent();
    engine::SceneObject* copy = engine::Instantiate(last->GetSceneObject(), parent ? &parent->GetSceneObject() : nullptr);
    _contentNodeRects.push_back(copy ? copy->GetRectTransform() : nullptr);
    _contentNodeImages.push_back(copy ? copy->GetComponent<engine::ui::Image>() : nullptr);
}

}  // namespace kinloom
