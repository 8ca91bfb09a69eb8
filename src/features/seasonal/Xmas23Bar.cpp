/*
 * Converts a count of owned parts into a fill share of the bar and keeps the milestones' nodes and
 * gifts in step with it. Each milestone maps its own value range to a stretch of the bar, and the
 * bar picks the milestone that covers the value. UpdateViewImmediate sets everything at once,
 * while AnimateBarTo moves the fill and switches the nodes at the end.
 */
#include "features/seasonal/Xmas23Bar.h"

#include <algorithm>
#include <string>

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/FadeTweens.h"

namespace kinloom {

void Xmas23BarMilestone::Awake() {
    if (auto* text = _nodeText.Get()) text->SetText(std::to_string(_endValue));
}

void Xmas23BarMilestone::SetNodeActiveSprite(bool value) {
    if (auto* node = _nodeImage.Get()) node->SetSprite(value ? _nodeActiveImage : _nodeInactiveImage);
}

void Xmas23BarMilestone::SetGiftImageEnabled(bool value) {
    if (auto* gift = _giftImage.Get()) gift->GetSceneObject().SetActive(value);
}

bool Xmas23BarMilestone::IsGiftImageEnabled() const {
    auto* gift = _giftImage.Get();
    return gift && gift->GetSceneObject().IsActiveSelf();
}

float Xmas23BarMilestone::FillPct(int value) const {
    // The floor of 0 keeps the clamp's bounds in order when a milestone ends before it starts.
    const int span = std::max(0, _endValue - _startValue + 1);
    // With the defaults (1 to 10, 0.03 each) a value of 4 gives 0.12, 0 gives 0, and 15 is held at
    // 0.3.
    return _startFillPct + _addFillPct * static_cast<float>(std::clamp(value - _startValue + 1, 0, span));
}

float Xmas23BarMilestone::FullFillPct() const { return FillPct(_endValue); }

float Xmas23Bar::GetFillPct(int value) const {
    std::vector<const Xmas23BarMilestone*> milestones;
    for (const auto& m : _milestones)
        if (m) milestones.push_back(m.Get());
    if (milestones.empty()) return 0;
    // Relies on the milestones being in ascending order, so that the back one has the highest end;
    // FillPct holds larger values at its full share.
    if (value >= milestones.back()->_endValue) return milestones.back()->FillPct(value);
    for (const Xmas23BarMilestone* m : milestones)
        if (m->IsInRange(value)) return m->FillPct(value);
    // Reached by a value no range covers, such as 0 when the first range starts at 1.
    return milestones.front()->_startFillPct;
}

void Xmas23Bar::UpdateNodes(int value) {
    for (const auto& m : _milestones)
        if (auto* milestone = m.Get()) milestone->SetNodeActiveSprite(value >= milestone->_endValue);
}

void Xmas23Bar::UpdateViewImmediate(int value, const std::vector<bool>& giftsClaimed) {
    // A fill tween left running would overwrite the amount set below.
    _barTween.Kill();
    if (auto* bar = _barImage.Get()) bar->SetFillAmount(GetFillPct(value));
    UpdateNodes(value);
    // Gifts are matched to milestones by position, so an unset Ref still takes up its index.
    for (size_t i = 0; i < _milestones.size(); ++i)
        if (auto* milestone = _milestones[i].Get()) milestone->SetGiftImageEnabled(!(i < giftsClaimed.size() && giftsClaimed[i]));
}

engine::tween::Tween Xmas23Bar::AnimateBarTo(int value) {
    _barTween.Kill();
    auto* bar = _barImage.Get();
    if (!bar) {
        // There is no tween whose completion could switch the nodes, so they are switched now.
        UpdateNodes(value);
        return {};
    }
    auto fill = FadeTweens::ImageFill(*this, *bar, GetFillPct(value), _barAnimDuration);
    fill.OnComplete(*this, [this, value] { UpdateNodes(value); });
    _barTween = fill;
    return fill;
}

Xmas23BarMilestone* Xmas23Bar::GetBarMilestone(int index) const {
    if (index < 0 || index >= static_cast<int>(_milestones.size())) return nullptr;
    return _milestones[static_cast<size_t>(index)].Get();
}

float Xmas23Bar::FillAmount() const {
    auto* bar = _barImage.Get();
    return bar ? bar->GetFillAmount() : 0.f;
}

}  // namespace kinloom
