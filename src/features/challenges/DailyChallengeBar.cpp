/*
 * Draws the daily-challenge win count as a bar, a number and a row of milestone nodes. Widths come
 * from the node whose range holds the count, and the nodes are reached through Milestones, which
 * first applies the remote values when there are any. A view is either set at once or played as a
 * sequence, and most entry points stop the running fill first so that two writers don't fight over
 * the width.
 */
#include "features/challenges/DailyChallengeBar.h"

#include <string>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Text.h"
#include "features/challenges/DailyChallengeBarMilestone.h"
#include "features/challenges/DailyChallengeMilestoneOverride.h"
#include "features/challenges/DailyChallengeRules.h"
#include "game/EconomyDataService.h"

namespace kinloom {

namespace tw = engine::tween;

// Remote values are applied once. While none are available the flag stays unset, so a later call
// tries again and the local values serve until then.
const std::vector<engine::Ref<DailyChallengeBarMilestone>>& DailyChallengeBar::Milestones() {
    if (overriden) return _milestones;
    std::vector<DailyChallengeMilestoneOverride> remote;
    if (!EconomyDataService::TryGetDailyChallengeMilestones(remote) || remote.empty()) return _milestones;
    std::vector<int> winCounts;
    for (const auto& m : remote) winCounts.push_back(m.EndValue);
    const size_t n = DailyChallengeRules::ApplicableMilestoneCount(winCounts, _milestones.size());
    for (size_t i = 0; i < n; ++i)
        if (auto* node = _milestones[i].Get()) node->OverrideMilestone(remote[i]);
    // The first milestone left with local values must start right after the last remote one: if
    // that ends at 10, this one starts at 11.
    if (n > 0 && n < _milestones.size())
        if (auto* next = _milestones[n].Get()) next->SetMinVal(remote[n - 1].EndValue + 1);
    overriden = true;
    return _milestones;
}

DailyChallengeBarMilestone* DailyChallengeBar::GetBarMilestone(int index) {
    const auto& nodes = Milestones();
    return index >= 0 && index < static_cast<int>(nodes.size()) ? nodes[static_cast<size_t>(index)].Get() : nullptr;
}

void DailyChallengeBar::SetCountText(int value) {
    _countShown = value;
    if (auto* t = _countText.Get()) t->SetText(std::to_string(value));
}

// Counts at or past the last milestone's end stay with that last node, so the bar doesn't drop
// back once everything is reached. A count outside every range gives nullptr, and the width
// methods then use the first node's start width.
DailyChallengeBarMilestone* DailyChallengeBar::NodeFor(int value) {
    const auto& nodes = Milestones();
    if (nodes.empty()) return nullptr;
    DailyChallengeBarMilestone* last = nodes.back().Get();
    if (last && value >= last->_endValue) return last;
    for (const auto& ref : nodes)
        if (ref && ref->IsInRange(value)) return ref.Get();
    return nullptr;
}

float DailyChallengeBar::GetBarWidth(int value) {
    if (auto* node = NodeFor(value)) return node->GetWidth(value);
    auto* first = GetBarMilestone(0);
    return first ? first->_startWidth : 0;
}

float DailyChallengeBar::GetBarAnimFromWidth(int value) {
    if (auto* node = NodeFor(value)) return node->GetAnimFromWidth(value);
    auto* first = GetBarMilestone(0);
    return first ? first->_startWidth : 0;
}

float DailyChallengeBar::BarWidth() const {
    const auto* bar = _barRectTransform.Get();
    return bar ? bar->GetSizeDelta().x : 0;
}

void DailyChallengeBar::SetWidth(float width) {
    if (auto* bar = _barRectTransform.Get()) bar->SetSizeDelta({width, bar->GetSizeDelta().y});
}

// A null claim list leaves the chest images as they are. An index beyond the list's end counts as
// unclaimed, so its chest is shown.
void DailyChallengeBar::SetNodes(int value, const std::vector<bool>* isChestsClaimed) {
    const auto& nodes = Milestones();
    for (size_t i = 0; i < nodes.size(); ++i) {
        DailyChallengeBarMilestone* node = nodes[i].Get();
        if (!node) continue;
        node->SetNodeActiveSprite(value >= node->_endValue);
        if (isChestsClaimed) node->SetChestImageEnabled(!(i < isChestsClaimed->size() && (*isChestsClaimed)[i]));
    }
}

void DailyChallengeBar::UpdateViewImmediate(int value, const std::vector<bool>& isChestsClaimed) {
    _barTween.Stop();
    SetCountText(value);
    SetWidth(GetBarWidth(value));
    SetNodes(value, &isChestsClaimed);
}

// Prepares the moment before a win is counted: for value 5 the number and nodes show 4, while the
// width is the starting width for reaching 5. AnimateBarTo with the same value can then play the
// step.
void DailyChallengeBar::UpdateViewAnimFromImmediate(int value, const std::vector<bool>& isChestsClaimed) {
    _barTween.Stop();
    SetCountText(value - 1);
    SetWidth(GetBarAnimFromWidth(value));
    SetNodes(value - 1, &isChestsClaimed);
}

tw::Sequence DailyChallengeBar::AnimateBarEntrance(int value, const std::vector<bool>& isChestsClaimed) {
    _barTween.Stop();
    SetCountText(0);
    SetWidth(GetBarWidth(0));
    // The nodes take their final look at once; only the width and the number start from zero.
    SetNodes(value, &isChestsClaimed);
    auto s = tw::MakeSequence(*this);
    if (auto* bar = _barRectTransform.Get()) {
        // Read after SetWidth above, so the fill starts at the width for zero.
        const float from = bar->GetSizeDelta().x, to = GetBarWidth(value);
        s.Append(tw::Value<float>(*this, from, to, _entranceBarDuration, [this](float w) { SetWidth(w); }));
    } else {
        // Without a bar the same time still passes, so the final number isn't set early.
        s.AppendInterval(_entranceBarDuration);
    }
    const auto& nodes = Milestones();
    // The first node enters with the bar, the second and third together 0.2 seconds later.
    for (size_t i = 0; i < nodes.size() && i < 3; ++i)
        if (auto* node = nodes[i].Get()) s.Insert(i == 0 ? 0.f : 0.2f, node->AnimateEntrance());
    s.AppendCallback(*this, [this, value] { SetCountText(value); });
    return s;
}

tw::Sequence DailyChallengeBar::AnimateBarTo(int value) {
    _barTween.Stop();
    auto s = tw::MakeSequence(*this);
    // Starts from the width now on screen, so a fill stopped midway continues without a jump.
    s.Append(tw::Value<float>(*this, BarWidth(), GetBarWidth(value), _barAnimDuration, [this](float w) { SetWidth(w); }).SetEase(tw::Ease::Linear));
    s.AppendCallback(*this, [this, value] {
        SetCountText(value);
        // Runs after the fill, so a node lights up only when the bar has arrived; null keeps the
        // chests unchanged.
        SetNodes(value, nullptr);
    });
    _barTween.Replace<tw::Tween>(s);
    return s;
}

tw::Sequence DailyChallengeBar::AnimateCrownHighlight() {
    auto s = tw::MakeSequence(*this);
    auto* crown = _crownRectTransform.Get();
    // An empty sequence lets callers chain the result without checking for a crown.
    if (!crown) return s;
    s.Append(tw::Scale(*crown, _crownScaleUpValue, _crownScaleUpDuration).SetEase(tw::Ease::OutSine));
    s.Append(tw::Scale(*crown, 1.f, _crownScaleNormalDuration).SetEase(tw::Ease::InSine));
    return s;
}

}  // namespace kinloom
