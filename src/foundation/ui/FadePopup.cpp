/*
 * Shows and hides a popup by fading its canvas group and scaling its content at the same time, and
 * can build such a popup's view. Show and Hide share _showHideTween, and each completes a running
 * sequence before it builds its own. Input goes on as a show begins and off as a hide begins.
 */
#include "foundation/ui/FadePopup.h"

#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

namespace tw = engine::tween;

void FadePopup::Start() {
    if (auto* b = _button.Get()) b->onClick.Add(*this, [this] { OnButtonClicked(); });
}

// Completes rather than kills, so the next sequence follows a finished show or hide and not one
// stopped halfway.
void FadePopup::CompleteRunning() {
    if (_showHideTween.IsActive()) _showHideTween.Complete();
}

void FadePopup::SetGroupInput(bool on) { PopupLook::SetInput(_canvasGroup, on); }

tw::Sequence FadePopup::Show(bool activation) {
    CompleteRunning();
    tw::Sequence s = tw::MakeSequence(*this);
    // The first step of the sequence, so the object is active and takes input before the fade
    // begins.
    s.AppendCallback(*this, [this, activation] {
        if (activation) GetSceneObject().SetActive(true);
        SetGroupInput(true);
    });
    s.Append(PopupLook::FadeGroup(*this, _canvasGroup, 1, _showDuration));
    if (auto* content = _contentRectTransform.Get())
        s.Join(tw::Scale(*content, 1, _showDuration).SetEase(tw::Ease::OutBack));
    _showHideTween = s;
    return s;
}

tw::Sequence FadePopup::Hide(bool activation) {
    CompleteRunning();
    tw::Sequence s = tw::MakeSequence(*this);
    // Comes before the fade, so that a popup on its way out takes no more taps.
    s.AppendCallback(*this, [this] { SetGroupInput(false); });
    s.Append(PopupLook::FadeGroup(*this, _canvasGroup, 0, _hideDuration));
    // Joined to the fade, so both run over the same time; without content the fade runs alone.
    if (auto* content = _contentRectTransform.Get()) s.Join(tw::Scale(*content, 0, _hideDuration));
    // Appended last, because switching the object off any earlier would cut the fade short.
    if (activation) s.AppendCallback(*this, [this] { GetSceneObject().SetActive(false); });
    _showHideTween = s;
    return s;
}

// Jumps to the look that Hide ends with, but has no step of its own that deactivates the object. A
// running sequence is completed first, or it would go on changing the alpha and scale set here.
void FadePopup::ImmediateHide() {
    CompleteRunning();
    SetGroupInput(false);
    if (auto* g = _canvasGroup.Get()) g->SetAlpha(0);
    if (auto* content = _contentRectTransform.Get()) content->SetLocalScale(engine::Vec3{0, 0, 0});
}

void FadePopup::SetContentText(const std::string& value) {
    if (auto* t = _contentText.Get()) t->SetText(value);
}

void FadePopup::SetButtonText(const std::string& value) {
    if (auto* t = _buttonText.Get()) t->SetText(value);
}

void FadePopup::BuildView(engine::SceneObject& popup, FadePopup& view, const std::string& contentId,
                          const std::string& buttonId) {
    engine::ui::ViewBuilder b(popup);
    // The card becomes the content that Show and Hide scale.
    view._contentRectTransform = PopupLook::OpenCard(b, {560, 460});
    b.Image("Icon", engine::Sprite::Emoji("🎬")).Anchor({0.5f, 1}).Pos({0, -96}).Size({112, 112}).RaycastTarget(false);
    b.Text("ContentText", "", 34).Stretch({40, 40, 170, 150}).Color(PopupLook::Ink).Bind(view._contentText);
    b.Button("Button", "").Anchor({0.5f, 0}).Pos({0, 88}).Size({280, 96}).Color(PopupLook::Accent).Bind(view._button)
        .Bind(view._buttonText, "Label");
    b.End();

    // A canvas group already on the popup is kept, and one is added only if there is none.
    view._canvasGroup = &popup.GetOrAddComponent<engine::CanvasGroup>();
    // The builder calls above must have bound both texts by now, since the loop uses them without
    // a check.
    for (auto [text, id] : {std::pair{view._contentText, contentId}, std::pair{view._buttonText, buttonId}}) {
        auto& label = text->GetSceneObject().AddComponent<TextLocalizable>();
        label._uiText = text;
        label._overrideL10NId = id;
        view._localizables.push_back(engine::Ref<Localizable>(&label));
    }
}

}  // namespace kinloom
