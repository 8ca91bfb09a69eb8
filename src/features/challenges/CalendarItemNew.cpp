#include "features/challenges/CalendarItemNew.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace kinloom {

void CalendarItemNew::Awake() {
    if (engine::ui::Button* b = _dateButton.Get()) b->onClick.Add(*this, [this] { DateClickedCallback.InvokeLogged("calendar day", *this); });
}

void CalendarItemNew::OnDestroy() { _itemTween.Kill(); }

void CalendarItemNew::SetDateTexts(int day) {
    Day = day;
    for (const auto& t : _dateTexts)
        if (engine::ui::Text* text = t.Get()) text->SetText(day > 0 ? std::to_string(day) : std::string());
}

void CalendarItemNew::Show(DailyChallengeCalItemState value) {
    state = value;
    // Only a day that can be played takes a tap.
    if (engine::ui::Button* b = _dateButton.Get())
        b->SetInteractable(value == DailyChallengeCalItemState::Unlocked || value == DailyChallengeCalItemState::Selected);
    const std::pair<engine::Ref<engine::SceneObject>&, DailyChallengeCalItemState> markers[] = {
        {_dateLockedGO, DailyChallengeCalItemState::Locked},
        {_dateUnlockedGO, DailyChallengeCalItemState::Unlocked},
        {_dateSelectedGO, DailyChallengeCalItemState::Selected},
        {_dateWonGO, DailyChallengeCalItemState::Won}};
    for (const auto& [marker, shownIn] : markers)
        if (engine::SceneObject* go = marker.Get()) go->SetActive(shownIn == value);
}

void CalendarItemNew::AnimateWon() {
    _itemTween.Complete();
    engine::SceneObject* won = _dateWonGO.Get();
    if (won) won->GetTransform().SetLocalScale(0.5f);
    SetViewAsWon();
    if (!won) return;
    _itemTween = engine::tween::MakeSequence(*this);
    _itemTween.Append(engine::tween::Scale(won->GetTransform(), 1.f, 0.2f));
}

void CalendarItemNew::AnimateSelectHighlight() {
    _itemTween.Complete();
    engine::Transform& t = GetTransform();
    _itemTween = engine::tween::MakeSequence(*this);
    _itemTween.Append(engine::tween::Scale(t, _highlightScaleUpValue, _highlightScaleUpDuration).SetEase(engine::tween::Ease::OutSine));
    _itemTween.AppendInterval(_highlightScaleUpIdleDuration);
    _itemTween.Append(engine::tween::Scale(t, 1.f, _highlightScaleNormalDuration).SetEase(engine::tween::Ease::InSine));
}

}  // namespace kinloom
