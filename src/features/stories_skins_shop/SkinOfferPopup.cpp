#include "features/stories_skins_shop/SkinOfferPopup.h"

#include "engine/SceneObject.h"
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
    auto& popup = MakeActionPopup<SkinOfferPopup>(parent, {"SkinOfferPopup", "🖼️", "skin_offer.title", "A new look", "skin_offer.content", "Try this skin for free!", "skin_offer.button", "Claim"});
    engine::SceneObject& root = popup.GetSceneObject();
    popup._itemImage = engine::ui::FindInView<engine::ui::Image>(root, "Icon");
    if (auto* icon = popup._itemImage.Get())
        if (auto* rect = icon->GetSceneObject().GetRectTransform()) rect->SetSizeDelta({150, 150});
    if (auto* content = engine::ui::FindInView(root, "Content")) {
        engine::ui::ViewBuilder b(*content);
        b.Text("ClaimedText", "Claimed!", 40).Anchor({0.5f, 0}).Pos({0, 200}).Size({400, 60}).Color(PopupLook::Accent).RaycastTarget(false);
        b.Bind(popup._claimedText);
    }
    if (auto* t = popup._claimedText.Get()) t->SetColor(t->GetColor().WithAlpha(0));
    return popup;
}

void SkinOfferPopup::SetOfferSkin(const BaseSkin* skin) {
    _offeredSkinId = skin ? std::optional<std::string>(skin->Id()) : std::nullopt;
    _offeredSkinType = skin ? skin->SkinType() : SkinType::None;
    if (skin && !skin->ShopSprite().Empty())
        if (auto* image = _itemImage.Get()) image->SetSprite(skin->ShopSprite());
}

tw::Sequence SkinOfferPopup::AnimateShow() {
    for (auto* b : {_button.Get(), _closeButton.Get()})
        if (b) {
            b->SetInteractable(true);
            b->GetTransform().SetLocalScale({1, 1, 1});
        }
    if (auto* t = _claimedText.Get()) t->SetColor(t->GetColor().WithAlpha(0));
    if (auto* image = _itemImage.Get()) image->GetTransform().SetLocalScale({1, 1, 1});
    return ActionPopup::AnimateShow();
}

tw::Sequence SkinOfferPopup::AnimateClaim() {
    for (auto* b : {_button.Get(), _closeButton.Get()})
        if (b) b->SetInteractable(false);
    auto sequence = tw::MakeSequence(*this);
    if (_claimOneShotPlayer)
        sequence.AppendCallback(*this, [this] {
            if (auto* p = _claimOneShotPlayer.Get()) p->PlayOneShot();
        });
    auto* image = _itemImage.Get();
    if (image) sequence.Append(tw::Scale(image->GetTransform(), _itemScaleMult, _itemScaleUpDuration));
    else sequence.AppendInterval(_itemScaleUpDuration);
    for (auto* b : {_button.Get(), _closeButton.Get()})
        if (b) sequence.Join(tw::Scale(b->GetTransform(), 0, _itemScaleUpDuration));
    if (auto* t = _claimedText.Get()) {
        t->GetTransform().SetLocalScale({_itemScaleMult, _itemScaleMult, 1});
        sequence.Insert(0.2f, FadeTweens::GraphicAlpha(*t, 1, _itemScaleUpDuration));
    }
    sequence.AppendInterval(0.1f);
    if (image) sequence.Append(tw::Scale(image->GetTransform(), 1, _itemScaleDownDuration));
    else sequence.AppendInterval(_itemScaleDownDuration);
    if (auto* t = _claimedText.Get()) sequence.Join(tw::Scale(t->GetTransform(), 1, _itemScaleDownDuration));
    return sequence;
}

}  // namespace kinloom
