/*
 * Passes a cell's button tap on as the cell itself and plays its two animations through one shared
 * tween slot, completing whatever still runs there before the next begins.
 */
#include "features/challenges/DailyChallengeCalItem.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace kinloom {

namespace tw = engine::tween;

void DailyChallengeCalItem::Awake() {
    if (auto* button = _dateButton.Get()) button->onClick.Add(*this, [this] { DateClickedCallback.Invoke(*this); });
}

void DailyChallengeCalItem::SetDayNameText(const std::string& text) {
    if (auto* t = _dayNameText.Get()) t->SetText(text);
}

tw::Tween DailyChallengeCalItem::AnimateWon() {
    _itemTween.Complete();
    engine::Transform* won = ShowWonSmall();
    // With no marker to grow, the caller still gets a tween to chain, just an empty one.
    if (!won) return tw::MakeSequence(*this);
    return _itemTween.Replace(tw::Scale(*won, 1.f, 0.2f));
}

tw::Tween DailyChallengeCalItem::AnimateSelectHighlight() {
    _itemTween.Complete();
    return _itemTween.Replace<tw::Tween>(HighlightPulse());
}

}  // namespace kinloom
