/*
 * Shows and hides the play button by scaling it, and forwards its clicks to ClickedCallback. One
 * tween member serves both directions, and each show or hide kills the running one before it sets
 * its own end state. The scene object is switched on before a show and off only once a hide has
 * finished.
 */
#include "features/challenges/DailyChallengePlayButton.h"

#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/localisation/CultureInfo.h"

namespace kinloom {

std::string DailyChallengePlayButton::DateLabel(const engine::DateTime& date, const engine::DateNames& names) {
    return CultureInfo::UpperCase(date.ToString("MMM dd", names));
}

std::string DailyChallengePlayButton::DateLabel(const engine::DateTime& date, const CultureInfo& culture) {
    return culture.ToUpper(date.ToString("MMM dd", culture.DateNames()));
}

void DailyChallengePlayButton::Awake() {
    if (engine::ui::Button* b = _button.Get()) b->onClick.Add(*this, [this] { ClickedCallback.InvokeLogged("daily challenge play"); });
}

void DailyChallengePlayButton::OnDestroy() { _buttonTween.Kill(); }

void DailyChallengePlayButton::SetAdsGOActive(bool value) {
    if (engine::SceneObject* ads = _adsGO.Get()) ads->SetActive(value);
}

bool DailyChallengePlayButton::IsAdsGOActive() const {
    const engine::SceneObject* ads = _adsGO.Get();
    return ads && ads->IsActiveSelf();
}

void DailyChallengePlayButton::SetButtonText(const std::string& text) {
    if (engine::ui::Text* t = _buttonText.Get()) t->SetText(text);
}

// The common start of both shows; returns null when no button is set, and the object is then
// active but nothing is scaled. Killing the tween matters after AnimateHide, whose completion
// would switch off the object just shown.
engine::ui::Button* DailyChallengePlayButton::ShowBegin() {
    GetSceneObject().SetActive(true);
    engine::ui::Button* b = _button.Get();
    if (b) b->SetInteractable(true);
    _buttonTween.Kill();
    return b;
}

void DailyChallengePlayButton::AnimateShow() {
    // Grows from the present scale, so a show that interrupts a hide carries on from where the
    // shrinking stopped.
    if (engine::ui::Button* b = ShowBegin()) _buttonTween = engine::tween::Scale(b->GetTransform(), 1.f, _showDuration);
}

void DailyChallengePlayButton::ImmediateShow() {
    if (engine::ui::Button* b = ShowBegin()) b->GetTransform().SetLocalScale(1.f);
}

void DailyChallengePlayButton::AnimateHide() {
    engine::ui::Button* b = _button.Get();
    _buttonTween.Kill();
    // With no button there is nothing to shrink, so the object goes at once.
    if (!b) {
        GetSceneObject().SetActive(false);
        return;
    }
    // Blocked from the first frame, so a press during the shrinking does not start a challenge.
    b->SetInteractable(false);
    _buttonTween = engine::tween::Scale(b->GetTransform(), 0.f, _hideDuration);
    _buttonTween.SetEase(engine::tween::Ease::Linear).OnComplete(*this, [this] { GetSceneObject().SetActive(false); });
}

void DailyChallengePlayButton::ImmediateHide() {
    _buttonTween.Kill();
    if (engine::ui::Button* b = _button.Get()) {
        b->SetInteractable(false);
        b->GetTransform().SetLocalScale(0.f);
    }
    GetSceneObject().SetActive(false);
}

}  // namespace kinloom
