/*
 * Maps a progress value to a bar fill and shows it at once or through a tween, with the
 * milestones' nodes and gifts following the same value. Each milestone turns a value within its
 * own range into a fill, and the bar picks which milestone answers. Both update paths end the
 * tween held in _barTween first, so that two updates never drive the fill together. BuildInto
 * creates the drawn bar from a list of segments, which must be in ascending order because the
 * lookup treats the last milestone as the highest.
 */
#include "features/events/CalendarBar.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ViewBuilder.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/assets/FillObject.h"

namespace kinloom {

namespace tw = engine::tween;

// The label is written once, from the end value held at that moment; a later change to _endValue
// does not reach the text.
void CalendarBarMilestone::Start() {
    if (auto* text = _nodeText.Get()) text->SetText(std::to_string(_endValue));
}

// The flag alone decides, not the sprites, so code that assigns the sprites must set it too, as
// BuildInto does.
void CalendarBarMilestone::SetNodeActiveSprite(bool active) {
    if (!_hasNodeSprites) return;
    if (auto* node = _nodeImage.Get()) node->SetSprite(active ? _nodeActiveSprite : _nodeInactiveSprite);
}

void CalendarBarMilestone::SetGiftImageEnabled(bool enabled) {
    if (auto* gift = _giftImage.Get()) gift->GetSceneObject().SetActive(enabled);
}

// The start value itself counts as a step. With range 1 to 5, start fill 0 and 0.1 per step, value
// 3 gives 3 steps and 0.3, value 0 gives 0, and value 9 is held at 5 steps, 0.5.
float CalendarBarMilestone::GetFillPct(int value) const {
    const int steps = std::clamp(value - _startValue + 1, 0, std::max(0, _endValue - _startValue + 1));
    return _startFillPct + _addFillPct * static_cast<float>(steps);
}

CalendarBarMilestone* CalendarBar::GetBarMilestone(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _milestones.size()) return nullptr;
    return _milestones[static_cast<size_t>(index)].Get();
}

// Values past the last end lie in no range, so they are caught first and get the last milestone's
// full fill. A value that no range covers falls through to the first milestone's start fill, so
// the ranges have to adjoin to keep the bar from dropping back between them.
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

// The fill object wins when both are set. SetFillAmount writes to both, so either can serve as the
// start of the next tween.
float CalendarBar::GetCurrentFill() const {
    if (const FillObject* fillObject = _fillObject.Get()) return fillObject->FillAmount();
    if (const engine::ui::Image* image = _barImage.Get()) return image->GetFillAmount();
    return 0;
}

// The start is read through the getter, so the bar moves on from the fill it currently shows.
tw::Tween CalendarBar::DOFill(float end, float duration) {
    return tw::To<float>(*this, [this] { return GetCurrentFill(); }, [this](float f) { SetFillAmount(f); },
                         std::clamp(end, 0.f, 1.f), duration)
        .SetEase(tw::Ease::Linear);
}

void CalendarBar::SetNodes(int value) {
    for (const auto& ref : _milestones)
        if (CalendarBarMilestone* m = ref.Get()) m->SetNodeActiveSprite(value >= m->EndValue());
}

// The tween is killed before the fill is set; left running, it would overwrite the new fill and
// later set the nodes for its old value.
void CalendarBar::UpdateViewImmediate(int value, const std::vector<bool>& isGiftsClaimed) {
    if (_barTween.IsActive()) _barTween.Kill();
    SetFillAmount(std::clamp(GetFillPct(value), 0.f, 1.f));
    SetNodes(value);
    for (size_t i = 0; i < _milestones.size(); ++i)
        if (CalendarBarMilestone* m = _milestones[i].Get()) m->SetGiftImageEnabled(!(i < isGiftsClaimed.size() && isGiftsClaimed[i]));
}

// The nodes change only once the fill has arrived, after 0.2 seconds by default. The returned
// tween is the one kept in _barTween, so the next update kills what the caller holds.
tw::Tween CalendarBar::AnimateBarTo(int value) {
    if (_barTween.IsActive()) _barTween.Kill();
    tw::Sequence seq = tw::MakeSequence(*this);
    seq.Append(DOFill(GetFillPct(value), _barAnimDuration));
    seq.AppendCallback(*this, [this, value] { SetNodes(value); });
    _barTween = seq;
    return seq;
}

// Surplus milestones are accepted; a shortage is only logged and reported, and the bar stays as it
// is.
bool CalendarBar::CheckMilestones(size_t rewardCount) const {
    if (_milestones.size() >= rewardCount) return true;
    engine::Log::Error("Calendar", "The gift bar has " + std::to_string(_milestones.size()) + " milestones for " +
                                       std::to_string(rewardCount) + " rewards");
    return false;
}

CalendarBar& CalendarBar::BuildInto(engine::SceneObject& root, const std::vector<Segment>& segments) {
    namespace ui = engine::ui;
    using engine::Color;
    using engine::Sprite;
    auto& bar = root.AddComponent<CalendarBar>();
    ui::ViewBuilder b(root);
    b.Root().GetRectTransform()->SetSizeDelta({560, 110});
    b.Image("Track", Sprite::Shape("shape/rounded?r=18"), Color::FromBytes(90, 24, 32)).Anchor({0, 0.5f}, {1, 0.5f}).Size({0, 36}).RaycastTarget(false).With<ui::Image>([](ui::Image& i) { i.SetPreserveAspect(false); });
    b.Image("Fill", Sprite::Shape("shape/rect"), Color::FromBytes(242, 193, 78)).Anchor({0, 0.5f}, {1, 0.5f}).Size({-8, 26}).RaycastTarget(false).Bind(bar._barImage);
    bar._barImage->SetType(ui::Image::Type::Filled).SetFillMethod(ui::Image::FillMethod::Horizontal).SetPreserveAspect(false);
    bar._barImage->SetFillAmount(0);
    for (const Segment& segment : segments) {
        // The same sum as the milestone's GetFillPct at its end value, so the fill's share of the
        // bar matches the node's anchor when the gift is reached. Start fill 0.5 with 0.1 per step
        // over 6 to 8 puts it at 0.8.
        const float at = segment.startFill + segment.addFill * static_cast<float>(segment.end - segment.start + 1);
        b.Panel("Milestone" + std::to_string(segment.end)).Anchor({at, 0.5f}).Size({70, 110});
        auto& m = b.Last().AddComponent<CalendarBarMilestone>();
        m._startValue = segment.start;
        m._endValue = segment.end;
        m._startFillPct = segment.startFill;
        m._addFillPct = segment.addFill;
        m._nodeInactiveSprite = Sprite::Shape("shape/circle");
        m._nodeActiveSprite = Sprite::Emoji("\xE2\xAD\x90");
        m._hasNodeSprites = true;
        b.Image("Node", m._nodeInactiveSprite, Color::FromBytes(255, 236, 200)).Anchor({0.5f, 0.5f}).Size({44, 44}).RaycastTarget(false).Bind(m._nodeImage);
        // Below the bar on the screen's light backdrop: drawn in the track's dark red to be read.
        b.Text("Target", "", 22).Anchor({0.5f, 0}).Pos({0, 6}).Size({70, 28}).Color(Color::FromBytes(90, 24, 32)).RaycastTarget(false).Bind(m._nodeText);
        b.Image("Gift", Sprite::Emoji("\xF0\x9F\x8E\x81")).Anchor({0.5f, 1}).Pos({0, -4}).Size({52, 52}).RaycastTarget(false).Bind(m._giftImage);
        b.End();
        // Appended in segment order, which makes the index given to GetBarMilestone the segment's
        // index.
        bar._milestones.emplace_back(&m);
    }
    return bar;
}

}  // namespace kinloom
