/*
 * Builds and runs the connection notice, whose retry is handed in anew with each show. AnimateShow
 * stores the retry and plays the entrance; the action button then runs it as often as it is
 * tapped, until the next show replaces it. The close and no-ads buttons leave the stored retry
 * untouched. Build wires the references that Start subscribes to and leaves the popup hidden.
 */
#include "menu/NoInternetPopup.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

namespace tw = engine::tween;

void NoInternetPopup::Start() {
    if (auto* b = _actionButton.Get()) b->onClick.Add(*this, [this] { OnActionClicked(); });
    if (auto* b = _closeButton.Get()) b->onClick.Add(*this, [this] { OnCloseClicked(); });
    if (auto* b = _noAdsButton.Get()) b->onClick.Add(*this, [this] { NoAdsCallback.Invoke(); });
}

void NoInternetPopup::OnActionClicked() {
    // Listeners hear of the tap before the retry runs. The popup does not hide itself here: a
    // retry that goes through MenuLevelStart::PlayOnline hides it once the connection is back, and
    // one that is still offline shows it again.
    ActionCallback.Invoke();
    // Copied first: a retry that fails shows the popup again and hands in its action anew.
    if (auto retry = _extraActionCallback) retry();
}

void NoInternetPopup::OnCloseClicked() {
    AnimateHide();
    CloseCallback.Invoke();
}

tw::Sequence NoInternetPopup::AnimateShow(std::function<void()> extraActionCallback) {
    // Stored before the entrance starts, so the action button already has this caller's retry
    // while the popup animates in. An empty function is allowed and leaves the button with only
    // ActionCallback.
    _extraActionCallback = std::move(extraActionCallback);
    return Enter();
}

tw::Sequence NoInternetPopup::AnimateHide() { return Exit(); }

void NoInternetPopup::ImmediateHide() { HideNow(); }

void NoInternetPopup::Localize() { LocalizableExtension::LocalizeAll(_localizables); }

NoInternetPopup& NoInternetPopup::Build(engine::SceneObject& parent) {
    engine::BuildHold hold;
    auto& root = engine::SceneObject::CreateUI("NoInternetPopup", &parent);
    auto& popup = root.AddComponent<NoInternetPopup>();
    engine::Ref<engine::ui::Text> title, content, action, noAds;
    engine::ui::ViewBuilder b(root);
    popup._popupRectTransform = PopupLook::OpenCard(b, {600, 640});
    b.Text("Title", "No connection", 44).Anchor({0.5f, 1}).Pos({0, -64}).Size({480, 70}).Color(PopupLook::Ink)
        .With<engine::ui::Text>([](engine::ui::Text& t) { t.SetFont("Title").SetBold(true); }).Bind(title);
    b.Button("CloseButton", "✕").Anchor({1, 1}).Pos({-44, -44}).Size({64, 64}).Color(PopupLook::Mark).Bind(popup._closeButton);
    b.Image("Icon", engine::Sprite::Emoji("📡")).Anchor({0.5f, 1}).Pos({0, -180}).Size({120, 120}).RaycastTarget(false);
    b.Text("ContentText", "This level needs the internet. Check your connection and try again.", 32).Stretch({50, 50, 260, 260})
        .Color(PopupLook::Ink).Bind(content);
    b.Button("ActionButton", "Try again").Anchor({0.5f, 0}).Pos({0, 170}).Size({320, 96}).Color(PopupLook::Accent)
        .Bind(popup._actionButton).Bind(action, "Label");
    b.Button("NoAdsButton", "No Ads").Anchor({0.5f, 0}).Pos({0, 60}).Size({320, 80}).Color(engine::Color::FromBytes(120, 96, 200))
        .Bind(popup._noAdsButton).Bind(noAds, "Label");
    b.End();
    popup._canvasGroup = &root.GetOrAddComponent<engine::CanvasGroup>();
    // The texts are bound during the build above and get their keys here, so this must follow the
    // last Bind. A text left out of this list would keep its English wording when Localize runs.
    popup._localizables = {TextLocalizable::Attach(title, "no_internet.title"), TextLocalizable::Attach(content, "no_internet.content"),
                           TextLocalizable::Attach(action, "no_internet.try_again"), TextLocalizable::Attach(noAds, "no_ads.title")};
    popup.ImmediateHide();
    return popup;
}

}  // namespace kinloom
