/*
 * Reports taps on a day cell and plays its won and highlight animations, holding both in one tween
 * so that they never overlap.
 */
#include "features/challenges/CalendarItemNew.h"

#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace kinloom {

void CalendarItemNew::Awake() {
    if (engine::ui::Button* b = _dateButton.Get()) b->onClick.Add(*this, [this] { DateClickedCallback.InvokeLogged("calendar day", *this); });
}

void CalendarItemNew::OnDestroy() { _itemTween.Kill(); }

void CalendarItemNew::AnimateWon() {
    // Finishing the running tween first brings its target to the end scale, so an interrupted
    // pulse can't leave the cell enlarged.
    _itemTween.Complete();
    engine::Transform* won = ShowWonSmall();
    if (!won) return;
    _itemTween = engine::tween::MakeSequence(*this);
    _itemTween.Append(engine::tween::Scale(*won, 1.f, 0.2f));
}

void CalendarItemNew::AnimateSelectHighlight() {
    _itemTween.Complete();
    _itemTween = HighlightPulse();
}

}  // namespace kinloom
