/*
 * Plays the card that comes up before a timed level and passes its button press on through
 * StartCallback. Build lays the tree out under a canvas, binds the parts to the component's fields
 * and leaves the card hidden. AnimateShow and AnimateHide share one stored tween, which each kills
 * before starting its own, and ImmediateHide kills it too. The canvas group carries both the
 * visibility and the input state, and IsShown reads the two together.
 */
#include "gameplay/modes/ChallengeIntroPopup.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/ScaleTweener.h"
#include "gameplay/CountdownTimer.h"

namespace kinloom {

namespace tw = engine::tween;

// AnimateShow shrinks the card to zero and grows it back to this recorded scale. With no rect
// bound when this runs, _ownScale keeps its default of 1 on each axis.
void ChallengeIntroPopup::Awake() {
    if (auto* rect = _rectTransform.Get()) _ownScale = rect->GetLocalScale();
}

// Build gives the button label its default text; the running translation replaces it here.
void ChallengeIntroPopup::Start() {
    if (auto* button = _button.Get()) {
        button->onClick.Add(*this, [this] { StartCallback.InvokeLogged("ChallengeIntroPopup.Start"); });
        if (auto* label = button->GetSceneObject().FindChild("Label"))
            if (auto* text = label->GetComponent<engine::ui::Text>()) text->SetText(_buttonL10NData.GetRunningTranslateValue());
    }
}

CountdownTimer* ChallengeIntroPopup::Timer() const { return _timer.Get(); }

// The number fills the {0} of the translated pattern, so level 7 gives "Challenge 7" with the
// default text. Build puts the pattern itself in the title, so call this before the card is shown.
void ChallengeIntroPopup::SetTitleLevelNumber(int levelNumber) {
    if (auto* title = _titleText.Get()) title->SetText(engine::Format(_titleL10NData.GetRunningTranslateValue(), levelNumber));
}

void ChallengeIntroPopup::SetCountdownTime(int seconds) {
    if (auto* timer = _timer.Get()) timer->SetTime(seconds);
}

void ChallengeIntroPopup::SetInput(bool on) { PopupLook::SetInput(_canvasGroup, on); }

// Only a missing duration falls back to the default; an explicit 0 is kept.
tw::Sequence ChallengeIntroPopup::AnimateShow(std::optional<float> duration) {
    const float d = duration.value_or(_defShowDuration);
    // A hide still under way would go on pulling the alpha down while this fade raises it.
    if (_showHideTween.IsActive()) _showHideTween.Kill();
    auto s = tw::MakeSequence(*this);
    // First in the sequence, so input opens as the fade begins and not when it ends.
    s.AppendCallback(*this, [this] { SetInput(true); });
    s.Append(PopupLook::FadeGroup(*this, _canvasGroup, 1, d).SetEase(tw::Ease::Linear));
    if (auto* rect = _rectTransform.Get()) {
        // Set at once, outside the sequence, so the card never flashes at full size before
        // growing. Join runs the growth alongside the fade, and OutBack carries it a little past
        // _ownScale before it settles.
        rect->SetLocalScale(engine::Vec3{0, 0, 0});
        s.Join(tw::Scale(*rect, _ownScale, d).SetEase(tw::Ease::OutBack, 3));
    }
    _showHideTween = s;
    return s;
}

tw::Sequence ChallengeIntroPopup::AnimateHide(std::optional<float> duration) {
    const float d = duration.value_or(_defHideDuration);
    if (_showHideTween.IsActive()) _showHideTween.Kill();
    auto s = tw::MakeSequence(*this);
    // Input closes before the fade, so the button cannot be pressed again while the card
    // disappears.
    s.AppendCallback(*this, [this] { SetInput(false); });
    // Only the alpha changes here; the scale stays as it is, since the next AnimateShow resets it
    // to zero anyway.
    s.Append(PopupLook::FadeGroup(*this, _canvasGroup, 0, d));
    _showHideTween = s;
    return s;
}

void ChallengeIntroPopup::ImmediateHide() {
    // A tween left running would write the alpha again after the group has been hidden.
    if (_showHideTween.IsActive()) _showHideTween.Kill();
    PopupLook::HideNow(_canvasGroup);
}

// Both conditions are needed: a card that is fading out is still visible but no longer
// interactable, and it counts as not shown. Without a canvas group the answer is false.
bool ChallengeIntroPopup::IsShown() const {
    auto* group = _canvasGroup.Get();
    return group && group->GetAlpha() > 0 && group->GetInteractable();
}

ChallengeIntroPopup& ChallengeIntroPopup::Build(engine::SceneObject& canvas) {
    engine::BuildHold hold;
    auto& root = engine::SceneObject::CreateUI("ChallengeIntroPopup", &canvas);
    // The component comes before its views because the calls below bind into its fields.
    auto& popup = root.AddComponent<ChallengeIntroPopup>();
    engine::ui::ViewBuilder b(root);
    b.Group(0, false, false);
    popup._canvasGroup = root.GetComponent<engine::CanvasGroup>();
    root.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    root.GetRectTransform()->SetOffsetMin({0, 0});
    root.GetRectTransform()->SetOffsetMax({0, 0});
    // A light veil: the whole tree stays readable behind the card.
    b.Image("Backdrop", engine::Color{0.1f, 0.08f, 0.16f, 0.3f}).Stretch();
    // The card has its own panel beside the backdrop, so the show animation scales the card while
    // the veil only fades.
    b.Panel("Content").Anchor({0.5f, 0.5f}).Pos({0, -40}).Size({520, 420});
    popup._rectTransform = b.Last().GetRectTransform();
    PopupLook::Shadow(b, 28);
    b.Image("Card", engine::Sprite::Shape("shape/rounded?r=40"), PopupLook::Card).Stretch();
    b.Image("Icon", engine::Sprite::Emoji("🏆")).Anchor({0.5f, 1}).Pos({0, 0}).Size({110, 110}).RaycastTarget(false);
    b.Text("Title", popup._titleL10NData.DefValue(), 48).Anchor({0.5f, 1}).Pos({0, -100}).Size({460, 64}).Color(PopupLook::Ink)
        .RaycastTarget(false).Bind(popup._titleText);
    b.Panel("Timer", engine::Sprite::Shape("shape/rounded"), engine::Color::FromBytes(246, 232, 214)).Anchor({0.5f, 0.5f}).Pos({0, 10})
        .Size({240, 84});
    b.Image("Clock", engine::Sprite::Emoji("⏱️")).Anchor({0, 0.5f}).Pos({40, 0}).Size({52, 52}).RaycastTarget(false);
    b.Panel("Countdown").Anchor({0, 0}, {1, 1}).Stretch({72, 8, 8, 8});
    auto& timer = b.Last().AddComponent<CountdownTimer>();
    timer._safeTextColor = PopupLook::Ink;
    timer._dangerTextColor = engine::Color::FromBytes(214, 52, 52);
    auto& pulse = b.Last().AddComponent<ScaleTweener>();
    // The timer holds this tweener through _scaleTweener, so the pulse must not start by itself on
    // waking.
    pulse._tweenOnAwake = false;
    timer._scaleTweener = &pulse;
    b.Text("Time", "0:00", 46).Stretch().Color(PopupLook::Ink).RaycastTarget(false).Bind(timer._timeText);
    b.End();
    popup._timer = &timer;
    b.End();
    // The two End calls above closed Countdown and Timer, so the button is a child of Content and
    // scales with the card.
    b.Button("StartButton", popup._buttonL10NData.DefValue()).Anchor({0.5f, 0}).Pos({0, 80}).Size({300, 96}).Bind(popup._button);
    b.End();
    popup.ImmediateHide();
    return popup;
}

}  // namespace kinloom
