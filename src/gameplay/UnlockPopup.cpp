/*
 * Fills, places and animates the unlock announcement. Build leaves the reward and the cost
 * inactive; the two setters switch them on or off and then have the shared line laid out again, so
 * they can be called in either order. Showing and hiding share one tween handle, and each kills
 * the other's unfinished run before it starts.
 */
#include "gameplay/UnlockPopup.h"

#include "engine/Format.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/rewards/CurrencyAtlases.h"

namespace kinloom {

void UnlockPopup::SetRewardQtyText(const std::vector<SimpleGameItem>& items) {
    bool found = false;
    for (const auto& item : items) {
        // Counts are not summed: coin items of 50 and then 20 leave "+20".
        if (item.Type != GameItemType::Coin) continue;
        found = true;
        if (auto* t = _rewardQtyText.Get()) t->SetText(engine::Format(_rewardQtyFormat, item.Count));
    }
    if (auto* group = _rewardGroup.Get()) group->SetActive(found);
    // Placed only after SetActive, because the layout reads the active flags of both lines.
    PlaceRewardAndCost();
}

void UnlockPopup::SetCost(int coins) {
    auto* text = _costText.Get();
    if (!text) return;
    // A cost of 50 shows "-50" and the coin emoji; 0 or less hides the line and empties its text.
    text->GetSceneObject().SetActive(coins > 0);
    text->SetText(coins > 0 ? engine::Format(_costFormat, coins, std::string(CurrencyAtlases::Emoji(ToString(GameItemType::Coin)))) : std::string());
    PlaceRewardAndCost();
}

// The reward and the cost share the line above the button: side by side when both show, else centred.
void UnlockPopup::PlaceRewardAndCost() {
    engine::SceneObject* reward = _rewardGroup.Get();
    engine::SceneObject* cost = _costText ? &_costText->GetSceneObject() : nullptr;
    const bool both = reward && cost && reward->IsActiveSelf() && cost->IsActiveSelf();
    auto place = [](engine::SceneObject* line, float x) {
        if (auto* rect = line ? line->GetComponent<engine::RectTransform>() : nullptr) rect->SetAnchoredPosition({x, 190});
    };
    place(reward, both ? -100.f : 0.f);
    place(cost, both ? 100.f : 0.f);
}

engine::tween::Sequence UnlockPopup::AnimateShow() {
    namespace tw = engine::tween;
    if (_showHideTween.IsActive()) _showHideTween.Kill();
    engine::Transform* popup = _contentRectTransform ? &_contentRectTransform->GetSceneObject().GetTransform() : nullptr;
    engine::Transform* action = _button ? &_button->GetSceneObject().GetTransform() : nullptr;
    engine::Transform* close = _closeButton ? &_closeButton->GetSceneObject().GetTransform() : nullptr;
    // Shrunk at once, not as a sequence step, so no part stands at full size before its own tween
    // begins.
    for (auto* t : {popup, action, close})
        if (t) t->SetLocalScale(0.f);
    tw::Sequence s = tw::MakeSequence(*this);
    s.AppendCallback(*this, [this] { SetGroupInput(true); });
    s.Append(PopupLook::FadeGroup(*this, _canvasGroup, 1, _fadeInDuration).SetEase(tw::Ease::Linear));
    if (popup) s.Append(tw::Scale(*popup, 1.f, _popupScaleDuration).SetEase(tw::Ease::OutBack));
    else s.AppendInterval(_popupScaleDuration);
    s.AppendInterval(0.5f);
    // Start time of the action button: 0.3 + 0.5 + 0.5 = 1.3 s with the default durations. It
    // repeats the steps appended above, and the intervals standing in for absent parts keep it
    // true, so a change to those steps must be made here too.
    const float buttonsAt = _fadeInDuration + _popupScaleDuration + 0.5f;
    if (action) s.Append(tw::Scale(*action, 1.f, _buttonEntranceDuration).SetEase(tw::Ease::OutBack));
    else s.AppendInterval(_buttonEntranceDuration);
    // Inserted at an absolute time, 1.3 + 0.4 = 1.7 s by default, which is just when the action
    // button has finished growing.
    if (close) s.Insert(buttonsAt + _closeButtonDelay, tw::Scale(*close, 1.f, _buttonEntranceDuration));
    _showHideTween = s;
    return s;
}

engine::tween::Sequence UnlockPopup::AnimateHide() {
    if (_showHideTween.IsActive()) _showHideTween.Kill();
    engine::tween::Sequence s = engine::tween::MakeSequence(*this);
    // Input goes off as the first step, so the buttons take no presses while the popup fades.
    s.AppendCallback(*this, [this] { SetGroupInput(false); });
    s.Append(PopupLook::FadeGroup(*this, _canvasGroup, 0, _hideFadeDuration));
    _showHideTween = s;
    return s;
}

UnlockPopup& UnlockPopup::Build(engine::SceneObject& parent) {
    engine::BuildHold hold;
    auto& view = MakeActionPopup<UnlockPopup>(parent, {"UnlockPopup", "🔓", "unlock.title", "Unlocked!", "unlock.content",
                                                       "Something new is waiting for you.", "unlock.button", "Great"});
    engine::ui::ViewBuilder b(view._contentRectTransform->GetSceneObject());
    b.Panel("Reward").Anchor({0.5f, 0}).Pos({0, 190}).Size({300, 56}).Active(false);
    // Taken before the text is added, while the panel is still the builder's last object. The cost
    // is built after End, outside this group, so each can be hidden without the other.
    view._rewardGroup = &b.Last();
    b.Text("RewardQty", "", 40).Stretch().Color(PopupLook::Accent).Bind(view._rewardQtyText);
    b.End();
    b.Text("Cost", "", 40).Anchor({0.5f, 0}).Pos({0, 190}).Size({200, 56}).Color(PopupLook::Ink).Active(false).Bind(view._costText);
    return view;
}

}  // namespace kinloom
