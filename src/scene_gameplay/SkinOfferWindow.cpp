/*
 * Shows one skin as an offer and plays its claim animation. SetOfferSkin keeps the skin and loads
 * its icon from the atlas, and the action button passes the click to the level's window handler.
 * AnimateClaim only animates and grants nothing, so its caller decides when the claim counts.
 * BuildInto creates the view and leaves it hidden.
 */
#include "scene_gameplay/SkinOfferWindow.h"

#include "app/AtlasAddressableRef.h"
#include "app/AudioManager.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/SimpleBaseSkin.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"
#include "game/GameConstants.h"
#include "scene_gameplay/LevelGenericWindowHandler.h"

namespace kinloom {

namespace tw = engine::tween;

// Each service is looked up with TryResolve and may be absent, so its uses here test the pointer
// first.
void SkinOfferWindow::Inject(engine::di::Resolver& resolver) {
    audioManager = resolver.TryResolve<AudioManager>();
    _levelGenericWindowHandler = resolver.TryResolve<LevelGenericWindowHandler>();
    localizer_ = resolver.TryResolve<LocalizerService>();
}

engine::Task<> SkinOfferWindow::SetOfferSkin(const SimpleBaseSkin* skin) {
    // Stored before the wait, so OfferedSkin is already right while the icon still loads. A null
    // skin clears the offer and leaves the old icon in place.
    OfferedSkin = skin;
    if (skin) co_await SetImage(skin->ShopIconKey);
}

// The key is taken by value, so the coroutine holds its own copy across the wait.
engine::Task<> SkinOfferWindow::SetImage(std::string item) {
    std::optional<engine::Sprite> sprite = co_await AtlasAddressableRef::LoadSprite(*this, Atlas, item);
    if (!sprite) co_return;
    // Looked up after the wait, since the image may have gone while the sprite loaded.
    if (auto* image = _itemImage.Get()) image->SetSprite(*sprite);
}

tw::Sequence SkinOfferWindow::AnimateClaim() {
    auto* icon = _itemImage ? _itemImage->GetSceneObject().GetRectTransform() : nullptr;
    // The icon's present scale is the base: from 1 it grows to 1.25 and returns to 1, and a layout
    // with another scale gets its own value back.
    const engine::Vec3 scale = icon ? icon->GetLocalScale() : engine::Vec3{1, 1, 1};
    // Switched off before the sequence starts, so a second click cannot claim again during the
    // animation.
    for (auto* button : {_actionButton.Get(), _closeButton.Get()})
        if (button) button->SetInteractable(false);
    tw::Sequence s = tw::MakeSequence(*this);
    s.AppendCallback(*this, [this] {
        if (audioManager) audioManager->PlayClip(std::string(GameConstants::CoinCollect));
    });
    if (icon) s.Append(tw::Scale(*icon, scale * _itemScaleMult, _itemScaleUpDuration));
    else s.AppendInterval(_itemScaleUpDuration);
    for (auto* button : {_actionButton.Get(), _closeButton.Get()})
        if (button) s.Join(tw::Scale(*button->GetSceneObject().GetRectTransform(), 0, _itemScaleUpDuration));
    s.AppendInterval(0.1f);
    if (icon) s.Append(tw::Scale(*icon, scale, _itemScaleDownDuration));
    else s.AppendInterval(_itemScaleDownDuration);
    return s;
}

void SkinOfferWindow::OnActionButtonClicked() {
    if (_levelGenericWindowHandler) _levelGenericWindowHandler->OnSkinOfferAction();
}

void SkinOfferWindow::BuildInto(engine::SceneObject& root) {
    auto& view = root.AddComponent<SkinOfferWindow>();
    engine::ui::ViewBuilder b(root);
    BuildFrame(b, view);
    engine::Ref<engine::ui::Text> title, body, action;
    b.Text("Title", "Exclusive skin!", 50).Top(90, 40).Color(PopupLook::Ink).Bind(title);
    b.Image("ItemImage", engine::Sprite::Emoji("🖼️")).Anchor({0.5f, 0.5f}).Pos({0, 60}).Size({260, 260})
        .RaycastTarget(false).Bind(view._itemImage);
    b.Text("Body", "Watch a video and it is yours", 32).Anchor({0.5f, 0}).Pos({0, 250}).Size({520, 80})
        .Color(PopupLook::Ink).Bind(body);
    b.End();
    // The action button is not made here, so its text is found through the child named Label.
    if (auto* button = view._actionButton.Get())
        if (auto* label = button->GetSceneObject().FindChild("Label")) action = label->GetComponent<engine::ui::Text>();
    if (auto* t = action.Get()) t->SetText("CLAIM");
    view._localizables.push_back(TextLocalizable::Attach(title, "skin_offer.title"));
    view._localizables.push_back(TextLocalizable::Attach(body, "skin_offer.desc"));
    // Attached only if the label was found; title and body are made above and need no such test.
    if (action) view._localizables.push_back(TextLocalizable::Attach(action, "general.claim_caps"));
    view.ImmediateHide();
}

}  // namespace kinloom
