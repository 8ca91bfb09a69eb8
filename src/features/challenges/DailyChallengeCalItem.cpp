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

void DailyChallengeCalItem::SetDateTexts(int day) {
    Day = day;
    const std::string text = day > 0 ? std::to_string(day) : std::string();
    for (auto& t : _dateTexts)
        if (t) t->SetText(text);
}

void DailyChallengeCalItem::SetViewState(DailyChallengeCalItemState state) {
    _state = state;
    auto show = [](engine::Ref<engine::SceneObject>& go, bool on) {
        if (go) go->SetActive(on);
    };
    show(_dateLockedGO, state == DailyChallengeCalItemState::Locked);
    show(_dateUnlockedGO, state == DailyChallengeCalItemState::Unlocked);
    show(_dateSelectedGO, state == DailyChallengeCalItemState::Selected);
    show(_dateWonGO, state == DailyChallengeCalItemState::Won);
    // Only a day that can be played takes a tap.
    if (auto* button = _dateButton.Get())
        button->SetInteractable(state == DailyChallengeCalItemState::Unlocked || state == DailyChallengeCalItemState::Selected);
}

tw::Tween DailyChallengeCalItem::AnimateWon() {
    _itemTween.Complete();
    SetViewAsWon();
    auto* won = _dateWonGO.Get();
    if (!won) return tw::MakeSequence(*this);
    won->GetTransform().SetLocalScale(0.5f);
    return _itemTween.Replace(tw::Scale(won->GetTransform(), 1.f, 0.2f));
}

tw::Tween DailyChallengeCalItem::AnimateSelectHighlight() {
    _itemTween.Complete();
    auto& t = GetTransform();
    auto s = tw::MakeSequence(*this);
    s.Append(tw::Scale(t, _highlightScaleUpValue, _highlightScaleUpDuration).SetEase(tw::Ease::OutSine));
    s.AppendInterval(_highlightScaleUpIdleDuration);
    s.Append(tw::Scale(t, 1.f, _highlightScaleNormalDuration).SetEase(tw::Ease::InSine));
    return _itemTween.Replace<tw::Tween>(s);
}

}  // namespace kinloom
