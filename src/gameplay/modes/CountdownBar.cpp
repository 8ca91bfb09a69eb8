/*
 * Shows the time left as a fill that narrows to the left, and the stars still within reach as
 * icons that pop in and out. ResetViewAndState stores the three limits and places the zones;
 * SetTime then works from those limits and from the star count of the previous call. Build ends
 * with a reset of its own, so a new bar already has limits to work with.
 */
#include "gameplay/modes/CountdownBar.h"

#include <algorithm>
#include <cstdint>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Image.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/util/IntExtension.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {
// Both anchors get the same x while each keeps its y, so a separator stays stretched over the
// bar's height and a star stays on its middle line.
void SetAnchorX(engine::RectTransform* rect, float x) {
    if (!rect) return;
    rect->SetAnchorMin({x, rect->GetAnchorMin().y});
    rect->SetAnchorMax({x, rect->GetAnchorMax().y});
}
}  // namespace

// With limits 60, 90 and 120, 60 s left means 60 used and 3 stars, 59 s left means 61 used and 2
// stars, and 0 s left means 120 used and none.
int CountdownBar::StarCount(int star3, int star2, int star1, int intTimeLeft) {
    // The difference in 64 bits, clamped: a time left far beyond the limit cannot overflow it.
    const int64_t used = std::clamp<int64_t>(static_cast<int64_t>(star1) - intTimeLeft, INT32_MIN, INT32_MAX);
    return IntExtension::GetStarCount(static_cast<int>(used), star3, star2, star1);
}

engine::RectTransform* CountdownBar::Star(int number) const {
    switch (number) {
        case 1: return _star1RectTransform.Get();
        case 2: return _star2RectTransform.Get();
        case 3: return _star3RectTransform.Get();
        default: return nullptr;
    }
}

// The limits come in the order three, two, one star, so normally from smallest to largest.
void CountdownBar::ResetViewAndState(int star3, int star2, int star1) {
    _star3MaxDuration = star3;
    _star2MaxDuration = star2;
    _star1MaxDuration = star1;
    _activeStarCount = 3;
    if (auto* bar = _barRectTransform.Get()) bar->SetSizeDelta({_barFullWidth, bar->GetSizeDelta().y});
    // These stay 0 when the one-star limit is not positive, which avoids dividing by zero and
    // leaves both separators at the left edge.
    float a = 0, b = 0;
    if (star1 > 0) {
        // Each separator stands where the fill ends when its limit is reached. For 60, 90 and 120,
        // a is 30/120 = 0.25 and b is 60/120 = 0.5, which puts the stars in the middle of their
        // zones at 0.125, 0.375 and 0.75.
        a = static_cast<float>(star1 - star2) / static_cast<float>(star1);
        b = static_cast<float>(star1 - star3) / static_cast<float>(star1);
    } else {
        engine::Log::Error("CountdownBar", engine::Format("A one-star limit of {0} s has no zones", star1));
    }
    SetAnchorX(_separator1RectTransform.Get(), a);
    SetAnchorX(_separator2RectTransform.Get(), b);
    SetAnchorX(_star1RectTransform.Get(), a / 2);
    SetAnchorX(_star2RectTransform.Get(), (a + b) / 2);
    SetAnchorX(_star3RectTransform.Get(), (b + 1) / 2);
    // Complete jumps each tween to its end, so the stars are at full size at once with no visible
    // growth.
    for (int n = 1; n <= 3; ++n) AnimateStarActive(n).Complete();
}

// The fill follows the fractional time and moves smoothly, while the stars follow whole seconds.
// With a limit of 120, 45 s left gives 0.375 of 244, a width of 91.5; time beyond the limit keeps
// the bar full.
void CountdownBar::SetTime(float timeLeft, int intTimeLeft) {
    float fill = 1;
    if (_star1MaxDuration > 0) fill = std::clamp(std::max(timeLeft, 0.f) / static_cast<float>(_star1MaxDuration), 0.f, 1.f);
    if (auto* bar = _barRectTransform.Get()) bar->SetSizeDelta({_barFullWidth * fill, bar->GetSizeDelta().y});
    const int stars = StarCount(_star3MaxDuration, _star2MaxDuration, _star1MaxDuration, intTimeLeft);
    // Only the stars between the old and the new count are animated, so repeated calls within one
    // zone start no tweens. A jump over two zones, from 3 to 1, shrinks stars 3 and 2.
    if (stars < _activeStarCount)
        for (int n = _activeStarCount; n > stars; --n) AnimateStarInactive(n);
    else if (stars > _activeStarCount)
        for (int n = _activeStarCount + 1; n <= stars; ++n) AnimateStarActive(n);
    _activeStarCount = stars;
}

tw::Tween CountdownBar::AnimateStarActive(int number) {
    engine::RectTransform* star = Star(number);
    // An empty sequence in place of a star's tween lets callers chain on the result, as
    // ResetViewAndState does with Complete.
    if (!star) return tw::MakeSequence(*this);
    return tw::Scale(*star, 1, _activeDuration).SetEase(tw::Ease::OutBack).SetOwner(*this);
}

tw::Tween CountdownBar::AnimateStarInactive(int number) {
    engine::RectTransform* star = Star(number);
    if (!star) return tw::MakeSequence(*this);
    return tw::Scale(*star, 0, _inactiveDuration).SetEase(tw::Ease::InBack).SetOwner(*this);
}

CountdownBar& CountdownBar::Build(engine::SceneObject& parent) {
    engine::BuildHold hold;
    auto& root = engine::SceneObject::CreateUI("CountdownBar", &parent);
    auto& bar = root.AddComponent<CountdownBar>();
    engine::ui::ViewBuilder b(root);
    root.GetRectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    root.GetRectTransform()->SetSizeDelta({bar._barFullWidth, 30});
    b.Image("Track", engine::Sprite::Shape("shape/rounded"), engine::Color::FromBytes(230, 214, 196)).Stretch().RaycastTarget(false);
    // Anchor and pivot both sit on the left edge, so a smaller width takes away from the right.
    // The height of 0 is relative to the stretched anchors and means the full height of the track.
    b.Image("Fill", engine::Sprite::Shape("shape/rounded"), engine::Color::FromBytes(111, 190, 92)).Anchor({0, 0}, {0, 1}).Pivot({0, 0.5f})
        .Pos({0, 0}).Size({bar._barFullWidth, 0}).RaycastTarget(false).Bind(bar._barRectTransform);
    // The x positions do not matter yet; the reset at the end sets them.
    for (auto* field : {&bar._separator1RectTransform, &bar._separator2RectTransform}) {
        b.Image(field == &bar._separator1RectTransform ? "Separator1" : "Separator2", engine::Color::FromBytes(70, 52, 44))
            .Anchor({0, 0}, {0, 1}).Size({4, 8}).RaycastTarget(false).Bind(*field);
    }
    int n = 1;
    for (auto* field : {&bar._star1RectTransform, &bar._star2RectTransform, &bar._star3RectTransform}) {
        b.Image("Star" + std::to_string(n++), engine::Sprite::Emoji("⭐")).Anchor({0, 0.5f}).Pos({0, 26}).Size({40, 40}).RaycastTarget(false)
            .Bind(*field);
    }
    // Must follow the bindings, since an unbound separator or star would be skipped and left
    // unplaced.
    bar.ResetViewAndState(60, 90, 120);
    return bar;
}

}  // namespace kinloom
