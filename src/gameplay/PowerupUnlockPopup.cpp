/*
 * Shows a power-up on a card with its icon, name and description, and reports the tap on the claim
 * button. Build makes the card and leaves it hidden, AnimateShow fills it and plays it in, and a
 * hide, animated or immediate, takes it away. Show and hide share one tween handle, so starting
 * one stops the other. The caller's action waits in a field from the show until a hide consumes
 * it.
 */
#include "gameplay/PowerupUnlockPopup.h"

#include "engine/render/Canvas.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/Localizable.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"
#include "game/PowerupData.h"
#include "gameplay/PowerupUnlockHide.h"

namespace kinloom {

engine::ui::Image* PowerupUnlockPopup::IconImage() const { return _iconImage.Get(); }

void PowerupUnlockPopup::Start() {
    if (auto* b = _claimButton.Get()) b->onClick.Add(*this, [this] { OnClaimButtonClicked(); });
    Localizable::FollowLanguage(*this, [this] {
        // _shown is empty until the first AnimateShow, so a language change before that writes
        // nothing.
        if (_shown) ShowTexts(*_shown);
    });
}

void PowerupUnlockPopup::ShowTexts(const PowerupData& data) {
    if (auto* name = _nameText.Get()) name->SetText(data.TitleL10N().GetRunningTranslateValue());
    if (auto* desc = _descText.Get()) {
        LocalizerBase* localizer = Localizable::GetRunningLocalizer();
        // With no running localizer the text is the default value of DescL10N, not what
        // GetUnlockDesc would give.
        desc->SetText(localizer ? data.GetUnlockDesc(*localizer) : data.DescL10N().DefValue());
    }
}

void PowerupUnlockPopup::SetInput(bool on) { PopupLook::SetInput(_canvasGroup, on); }

engine::tween::Tween PowerupUnlockPopup::AnimateShow(const PowerupData& data, std::function<void()> onStartHide) {
    // Stopped first, so a hide still fading cannot turn the group transparent while the card
    // enters.
    _tween.Stop();
    _onStartHide = std::move(onStartHide);
    if (auto* icon = _iconImage.Get()) icon->SetSprite(engine::Sprite::Emoji(data.IconSprite()));
    // Hiding does not clear this, so the texts keep following the language until the next show
    // replaces it.
    _shown = data;
    ShowTexts(data);
    auto sequence = PopupLook::Enter(*this, _canvasGroup, _popupTransform.Get(),
                                     {_fadeInDuration, _popupStartPos, {0, 0}, _moveDuration, _overshoot, _scaleDuration, _overshoot});
    return _tween.Replace(engine::tween::Tween(sequence));
}

engine::tween::Tween PowerupUnlockPopup::AnimateHide() {
    _tween.Stop();
    return _tween.Replace(engine::tween::Tween(PowerupUnlockHide::Animate(*this, _canvasGroup, _hideDuration, _onStartHide)));
}

void PowerupUnlockPopup::ImmediateHide() {
    _tween.Stop();
    PowerupUnlockHide::Now(_canvasGroup, _onStartHide);
}

void PowerupUnlockPopup::OnClaimButtonClicked() {
    // The hide starts before the claim is announced: a handler that calls AnimateShow then stops
    // this hide, while in the reverse order the hide would stop the new show.
    AnimateHide();
    ClaimCallback.InvokeCatching();
}

PowerupUnlockPopup& PowerupUnlockPopup::Build(engine::SceneObject& parent) {
    engine::BuildHold hold;
    auto& root = engine::SceneObject::CreateUI("PowerupUnlockPopup", &parent);
    auto& view = root.AddComponent<PowerupUnlockPopup>();
    engine::ui::ViewBuilder b(root);
    view._popupTransform = &PopupLook::OpenCard(b, {560, 600});
    b.Image("Icon", engine::Sprite::Emoji("💡")).Anchor({0.5f, 1}).Pos({0, -150}).Size({150, 150}).RaycastTarget(false).Bind(view._iconImage);
    b.Text("Name", "", 52).Anchor({0.5f, 1}).Pos({0, -280}).Size({500, 60}).Color(PopupLook::Accent).Bind(view._nameText);
    b.Text("Desc", "", 30).Anchor({0.5f, 1}).Pos({0, -385}).Size({480, 100}).Color(PopupLook::Ink).Bind(view._descText);
    // Three lines of a long language shrink into the place between the name and the button.
    b.Get<engine::ui::Text>()->SetAutoSize(true, 18, 30);
    engine::Ref<engine::ui::Text> claimLabel;
    b.Button("ClaimButton", "CLAIM").Anchor({0.5f, 0}).Pos({0, 80}).Size({280, 92}).Color(PopupLook::Accent).Bind(view._claimButton)
        .Bind(claimLabel, "Label");
    b.End();
    view._canvasGroup = &root.GetOrAddComponent<engine::CanvasGroup>();
    if (auto* claim = claimLabel.Get()) TextLocalizable::Follow(*claim, "general.claim_caps");
    // Needs _canvasGroup, set just above; no action has been given yet, so only the look changes.
    view.ImmediateHide();
    return view;
}

}  // namespace kinloom
