/*
 * Offers one skin for a video in a popup and animates its showing, hiding and claiming. Build
 * starts from the shared action popup and adds a star mark and an invisible claimed text;
 * SetOfferSkin then sets what is on offer. AnimateShow resets the text and picture that
 * AnimateClaim changes, so the popup can be shown again. The stars are off until the panel has
 * been shown, and go off again on either way of hiding.
 */
#include "features/stories_skins_shop/SkinOfferPopup.h"

#include "engine/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/ui/FadeTweens.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

namespace tw = engine::tween;

SkinOfferPopup& SkinOfferPopup::Build(engine::SceneObject& parent) {
    auto& popup = MakeActionPopup<SkinOfferPopup>(parent, {"SkinOfferPopup", "🖼️", "skin_offer.title", "Exclusive skin!", "skin_offer.desc",
                                                           "Watch a video and it is yours", "general.claim_caps", "CLAIM"});
    engine::SceneObject& root = popup.GetSceneObject();
    // The shared popup's "Icon" image becomes the skin's picture, enlarged to 150 by 150.
    popup._itemImage = engine::ui::FindInView<engine::ui::Image>(root, "Icon");
    if (auto* icon = popup._itemImage.Get())
        if (auto* rect = icon->GetSceneObject().GetRectTransform()) rect->SetSizeDelta({150, 150});
    if (auto* content = engine::ui::FindInView(root, "Content")) {
        engine::ui::ViewBuilder b(*content);
        b.Image("StarParticle", engine::Sprite::Emoji("✨")).Anchor({0.5f, 1}).Pos({95, -130}).Size({64, 64}).RaycastTarget(false).Active(false);
        // Last() refers to the image just added, so this must come before the next element is
        // built.
        popup._starParticleGO = &b.Last();
        b.Text("ClaimedText", "Claimed!", 40).Anchor({0.5f, 0}).Pos({0, 200}).Size({400, 60}).Color(PopupLook::Accent).RaycastTarget(false);
        b.Bind(popup._claimedText);
    }
    // Hidden through its alpha and not switched off, because AnimateClaim fades that alpha up to
    // 1.
    if (auto* t = popup._claimedText.Get()) t->SetColor(t->GetColor().WithAlpha(0));
    return popup;
}

// Copies the id and kind, so the skin may go away after the call. Null clears the offer; null or a
// skin with an empty shop sprite leaves the earlier picture in place.
void SkinOfferPopup::SetOfferSkin(const BaseSkin* skin) {
    _offeredSkinId = skin ? std::optional<std::string>(skin->Id()) : std::nullopt;
    _offeredSkinType = skin ? skin->SkinType() : SkinType::None;
    if (skin && !skin->ShopSprite().Empty())
        if (auto* image = _itemImage.Get()) image->SetSprite(skin->ShopSprite());
}

void SkinOfferPopup::SetStarParticleActive(bool on) {
    if (auto* o = _starParticleGO.Get()) o->SetActive(on);
}

tw::Sequence SkinOfferPopup::AnimateShow() {
    SetStarParticleActive(false);
    if (auto* t = _claimedText.Get()) t->SetColor(t->GetColor().WithAlpha(0));
    // A claim cut short can leave the picture enlarged, so its scale is put back before the base
    // animation is made.
    if (auto* image = _itemImage.Get()) image->GetTransform().SetLocalScale(1.f);
    return EnteringActionPopup::AnimateShow();
}

void SkinOfferPopup::OnPanelShown(tw::Sequence& s) {
    // Appended as a step, so the stars come on when the sequence gets here, not when this method
    // runs.
    s.AppendCallback(*this, [this] { SetStarParticleActive(true); });
}

tw::Sequence SkinOfferPopup::AnimateHide() {
    SetStarParticleActive(false);
    return EnteringActionPopup::AnimateHide();
}

void SkinOfferPopup::ImmediateHide() {
    EnteringActionPopup::ImmediateHide();
    SetStarParticleActive(false);
}

tw::Sequence SkinOfferPopup::AnimateClaim() {
    // Both buttons are disabled at once, before the sequence plays, so a second press cannot start
    // another claim meanwhile.
    for (auto* b : {_button.Get(), _closeButton.Get()})
        if (b) b->SetInteractable(false);
    auto sequence = tw::MakeSequence(*this);
    if (_claimOneShotPlayer)
        sequence.AppendCallback(*this, [this] {
            // Looked up again when the step runs, as the player may be gone by then.
            if (auto* p = _claimOneShotPlayer.Get()) p->PlayOneShot();
        });
    auto* image = _itemImage.Get();
    // Remembered before the picture grows, so that the later step brings it back to this size.
    const engine::Vec3 itemScale = image ? image->GetTransform().GetLocalScale() : engine::Vec3{1, 1, 1};
    // Without a picture, a pause of the same length keeps the timing of the steps that follow.
    if (image) sequence.Append(tw::Scale(image->GetTransform(), itemScale * _itemScaleMult, _itemScaleUpDuration));
    else sequence.AppendInterval(_itemScaleUpDuration);
    for (auto* b : {_button.Get(), _closeButton.Get()})
        if (b) sequence.Join(tw::Scale(b->GetTransform(), 0, _itemScaleUpDuration));
    if (auto* t = _claimedText.Get()) {
        // The text starts at the enlarged scale, unseen, so that it can shrink to 1 together with
        // the picture. Its fade is placed 0.2 seconds from the start of the sequence, whatever was
        // appended before.
        t->GetTransform().SetLocalScale(_itemScaleMult);
        sequence.Insert(0.2f, FadeTweens::GraphicAlpha(*t, 1, _itemScaleUpDuration));
    }
    sequence.AppendInterval(0.1f);
    if (image) sequence.Append(tw::Scale(image->GetTransform(), itemScale, _itemScaleDownDuration));
    else sequence.AppendInterval(_itemScaleDownDuration);
    // Joined to the step just appended, picture or pause, so the text settles in the same time.
    if (auto* t = _claimedText.Get()) sequence.Join(tw::Scale(t->GetTransform(), 1, _itemScaleDownDuration));
    return sequence;
}

}  // namespace kinloom
