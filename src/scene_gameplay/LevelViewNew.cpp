/*
 * Drives the header's progress bar and the looks of its nodes. ResetView puts everything at the
 * start of a level, and AnimateSublevelComplete then fills the bar step by step, switching node
 * looks through callbacks placed behind the fill. Both go through _barTween, so only one bar
 * animation runs at a time.
 */
#include "scene_gameplay/LevelViewNew.h"

#include <algorithm>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/LevelView.h"

namespace kinloom {

namespace {

// Exactly one of the two looks is active. An empty reference is skipped, so a node may lack either
// look.
void SetLook(const engine::Ref<engine::SceneObject>& reachedLook, const engine::Ref<engine::SceneObject>& notReachedLook, bool reached) {
    if (auto* on = reachedLook.Get()) on->SetActive(reached);
    if (auto* off = notReachedLook.Get()) off->SetActive(!reached);
}

}  // namespace

// The two lists may differ in length: an index past the end of one gives an empty reference, which
// SetLook skips.
void LevelViewNew::SetNodeReached(size_t index, bool reached) {
    SetLook(index < _contentNodeActive.size() ? _contentNodeActive[index] : engine::Ref<engine::SceneObject>{},
            index < _contentNodeInActive.size() ? _contentNodeInActive[index] : engine::Ref<engine::SceneObject>{}, reached);
}

void LevelViewNew::ResetView(int level, int sublevelCount) {
    for (size_t j = 0; j < std::max(_contentNodeActive.size(), _contentNodeInActive.size()); ++j) SetNodeReached(j, false);
    SetLook(finishNodeActive, finishNodeInActive, false);
    LevelView::PlaceNodes(_contentNodeRects, sublevelCount);
    SetLevelFromText(std::to_string(level));
    SetLevelToText(std::to_string(level + 1));
    // Stopped before the fill is set to 0, or a running animation could write its own value over
    // it.
    _barTween.Stop();
    if (auto* bar = _barImage.Get()) bar->SetFillAmount(0);
}

engine::tween::Sequence LevelViewNew::AnimateSublevelComplete(int completeSublevel, int maxSublevel) {
    _barTween.Stop();
    auto sequence = engine::tween::MakeSequence(*this);
    LevelView::AppendFill(sequence, *this, _barImage, completeSublevel, maxSublevel, _barFillSpeed, _maxBarFillDuration);
    // The last sublevel has no boundary node and switches the finish node. With 4 sublevels,
    // completing 2 gives node 1, while completing 4 goes to the finish. Completing 0 gives node
    // -1, which is left out.
    if (completeSublevel == maxSublevel) {
        sequence.AppendCallback(*this, [this] { SetLook(finishNodeActive, finishNodeInActive, true); });
    } else if (const int node = completeSublevel - 1; node >= 0 && node < static_cast<int>(_contentNodeRects.size())) {
        auto* rect = _contentNodeRects[node].Get();
        if (rect && rect->GetSceneObject().IsActiveSelf())
            sequence.AppendCallback(*this, [this, node] {
                // Sets all nodes, not just the new one, so a node whose callback was lost when an
                // earlier animation was stopped is caught up here.
                for (size_t k = 0; k < _contentNodeRects.size(); ++k) SetNodeReached(k, static_cast<int>(k) <= node);
            });
    }
    // Kept in the slot so that the next call or ResetView can stop it.
    return _barTween.Replace(sequence);
}

void LevelViewNew::SetLevelFromText(const std::string& text) {
    if (auto* t = _levelFromText.Get()) t->SetText(text);
}

void LevelViewNew::SetLevelToText(const std::string& text) {
    if (auto* t = _levelToText.Get()) t->SetText(text);
}

float LevelViewNew::BarFill() const { return _barImage ? _barImage->GetFillAmount() : 0; }

int LevelViewNew::ShownNodeCount() const {
    int count = 0;
    for (const auto& rect : _contentNodeRects)
        if (rect && rect->GetSceneObject().IsActiveSelf()) ++count;
    return count;
}

bool LevelViewNew::IsNodeReached(int index) const {
    return index >= 0 && index < static_cast<int>(_contentNodeActive.size()) && _contentNodeActive[index] &&
           _contentNodeActive[index]->IsActiveSelf();
}

bool LevelViewNew::IsFinishReached() const { return finishNodeActive && finishNodeActive->IsActiveSelf(); }

}  // namespace kinloom
