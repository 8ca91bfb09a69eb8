#include "features/events/CalendarBar.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/assets/FillObject.h"

namespace kinloom {

namespace tw = engine::tween;

void CalendarBarMilestone::Start() {
    if (auto* text = _nodeText.Get()) text->SetText(std::to_string(_endValue));
}

void CalendarBarMilestone::SetNodeActiveSprite(bool active) {
    if (!_hasNodeSprites) return;
    if (auto* node = _nodeImage.Get()) node->SetSprite(active ? _nodeActiveSprite : _nodeInactiveSprite);
}

void CalendarBarMilestone::SetGiftImageEnabled(bool enabled) {
    if (auto* gift = _giftImage.Get()) gift->GetSceneObject().SetActive(enabled);
}

float CalendarBarMilestone::GetFillPct(int value) const {
    const int steps = std::clamp(value - _startValue + 1, 0, std::max(0, _endValue - _startValue + 1));
    return _startFillPct + _addFillPct * static_cast<float>(steps);
}

CalendarBarMilestone* CalendarBar::GetBarMilestone(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _milestones.size()) return nullptr;
    return _milestones[static_cast<size_t>(index)].Get();
}

float CalendarBar::GetFillPct(int value) const {
    if (_milestones.empty()) return 0;
    const CalendarBarMilestone* last = _milestones.back().Get();
    if (last && value >= last->EndValue()) return last->GetFillPct(value);
    for (const auto& ref : _milestones)
        if (const CalendarBarMilestone* m = ref.Get(); m && m->IsInRange(value)) return m->GetFillPct(value);
    const CalendarBarMilestone* first = _milestones.front().Get();
    return first ? first->StartFillPct() : 0;
}

void CalendarBar::SetFillAmount(float fill) {
    if (auto* image = _barImage.Get()) image->SetFillAmount(fill);
    if (auto* fillObject = _fillObject.Get()) fillObject->SetFill(fill);
}

float CalendarBar::GetCurrentFill() const {
    if (const FillObject* fillObject = _fillObject.Get()) return fillObject->FillAmount();
    if (const engine::ui::Image* image = _barImage.Get()) return image->GetFillAmount();
    return 0;
}

tw::Tween CalendarBar::DOFill(float end, float duration) {
    return tw::To<float>(*this, [this] { return GetCurrentFill(); }, [this](float f) { SetFillAmount(f); },
                         std::clamp(end, 0.f, 1.f), duration)
        .SetEase(tw::Ease::Linear);
}

void CalendarBar::SetNodes(int value) {
    for (const auto& ref : _milestones)
        if (CalendarBarMilestone* m = ref.Get()) m->SetNodeActiveSprite(value >= m->EndValue());
}

void CalendarBar::UpdateViewImmediate(int value, const std::vector<bool>& isGiftsClaimed) {
    if (_barTween.IsActive()) _barTween.Kill();
    SetFillAmount(std::clamp(GetFillPct(value), 0.f, 1.f));
    SetNodes(value);
    for (size_t i = 0; i < _milestones.size(); ++i)
        if (CalendarBarMilestone* m = _milestones[i].Get()) m->SetGiftImageEnabled(!(i < isGiftsClaimed.size() && isGiftsClaimed[i]));
}

tw::Tween CalendarBar::AnimateBarTo(int value) {
    if (_barTween.IsActive()) _barTween.Kill();
    tw::Sequence seq = tw::MakeSequence(*this);
    seq.Append(DOFill(GetFillPct(value), _barAnimDuration));
    seq.AppendCallback(*this, [this, value] { SetNodes(value); });
    _barTween = seq;
    return seq;
}

bool CalendarBar::CheckMilestones(size_t rewardCount) const {
    if (_milestones.size() >= rewardCount) return true;
    engine::Log::Error("Calendar", "The gift bar has " + std::to_string(_milestones.size()) + " milestones for " +
                                       std::to_string(rewardCount) + " rewards");
    return false;
}

}  // namespace kinloom
