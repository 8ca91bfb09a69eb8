/*
 * Shows the event town's tutorial card and animates it in and out. BuildInto creates the card
 * hidden with built-in English text, SetWindow swaps in the event's art and texts, and OpenWindow
 * plays the show sequence. The close button plays the hide sequence and then raises CloseCallback.
 * Show, hide and immediate hide share _tween, and each kills the running one before it touches the
 * card.
 */
#include "features/events/CalendarTutorialPopup.h"

#include "engine/RectTransform.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/events/EventArt.h"
#include "features/events/EventWindow.h"
#include "features/events/EventWindowExtensions.h"
#include "features/events/EventWindowManager.h"
#include "features/events/LocalizationMaps.h"
#include "features/events/StringHash.h"
#include "foundation/assets/AddressableSprite.h"
#include "foundation/config/EventSchema.h"
#include "foundation/config/ModelReference.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

namespace tw = engine::tween;

void CalendarTutorialPopup::Start() {
    if (auto* close = _closeButton.Get())
        close->onClick.Add(*this, [this] {
            // AnimateHide has already appended the step that deactivates the object, so this
            // callback comes after it: listeners of CloseCallback find the popup faded out and
            // inactive.
            tw::Sequence hide = AnimateHide();
            hide.AppendCallback(*this, [this] { CloseCallback.InvokeCatching(); });
        });
}

// Each lookup may fail without harm to the card. With no event or no data nothing changes; with
// data but no calendar config or map the art is still requested and the texts stay as built.
engine::Task<> CalendarTutorialPopup::SetWindow(std::shared_ptr<config::LiveGameEvent> gameEvent) {
    auto data = gameEvent ? gameEvent->EventData.Get() : nullptr;
    if (!data) co_return;
    // The image requests are not awaited, so this task can finish before the art has arrived.
    for (const auto& visual : eventVisuals)
        if (auto* v = visual.Get()) v->SetImage(data->EventKey).Forget();
    auto calendar = config::Resolve<config::CalendarConfig>(data->Config.id);
    auto map = calendar ? calendar->LocalizationMap.Get() : nullptr;
    if (!map) co_return;
    for (LocalizationTextEntry& entry : eventLocalization) {
        std::string text;
        // A key the map lacks leaves that text as it was.
        if (LocalizationMaps::TryGetEntry(*map, entry.Key(), text)) entry.SetText(text);
    }
}

// The sequence can be dropped here because _tween holds it.
void CalendarTutorialPopup::OpenWindow(std::function<void()>) { (void)AnimateShow(); }

bool CalendarTutorialPopup::IsActive() const { return GetSceneObject().IsActiveSelf(); }

void CalendarTutorialPopup::SetActive(bool value) { GetSceneObject().SetActive(value); }

void CalendarTutorialPopup::Localize() { LocalizableExtension::LocalizeAll(_localizables); }

// Only the height changes; the width is read back from the card, so the layout's value survives
// the animation.
void CalendarTutorialPopup::SetPopupHeight(float height) {
    if (auto* popup = _popupRectTransform.Get()) popup->SetSizeDelta({popup->GetSizeDelta().x, height});
}

tw::Sequence CalendarTutorialPopup::AnimateShow() {
    // A hide still running would go on fading the group and then deactivate the object in the
    // middle of this show.
    if (_tween.IsActive()) _tween.Kill();
    if (auto* animator = _animator.Get()) animator->Play(_animIdleStateName, 0);
    // The start height and scale are set before the sequence plays, so the first visible frame
    // already has the small, enlarged card.
    SetPopupHeight(_popupFromHeight);
    engine::RectTransform* popup = _popupRectTransform.Get();
    if (popup) popup->SetLocalScale(_showInitScale);
    tw::Sequence s = tw::MakeSequence(*this);
    // The object is activated by the sequence's first step and not right away, so IsActive on a
    // hidden popup turns true only once the sequence has begun to play.
    s.AppendCallback(*this, [this] {
        GetSceneObject().SetActive(true);
        PopupLook::SetInput(_canvasGroup, true);
    });
    // Fade and scale run side by side for _scaleShowDuration; the card settles from scale 2.5 down
    // to 1 while it becomes opaque.
    s.Append(PopupLook::FadeGroup(*this, _canvasGroup, 1, _scaleShowDuration).SetEase(tw::Ease::Linear));
    if (popup) s.Join(tw::Scale(*popup, 1, _scaleShowDuration).SetEase(tw::Ease::OutBack));
    s.AppendInterval(_popupHeightDelay);
    // With the default timings the growth starts at 0.5 + 0.07 = 0.57 seconds and ends at 1.17.
    // OutBack carries the height a little past 700 before it settles. The getter and setter look
    // the card up on each call, so a card that is gone reads as 0 and is not written.
    s.Append(tw::To<float>(
                 *this, [this] { return _popupRectTransform ? _popupRectTransform->GetSizeDelta().y : 0.f; },
                 [this](float h) { SetPopupHeight(h); }, _popupToHeight, _popupHeightDuration)
                 .SetEase(tw::Ease::OutBack, _popupHeightEaseMult));
    // The animator's show state waits for the card to reach its full height.
    s.AppendCallback(*this, [this] {
        if (auto* animator = _animator.Get()) animator->Play(_animShowStateName, 0);
    });
    _tween = s;
    return s;
}

tw::Sequence CalendarTutorialPopup::AnimateHide() {
    if (_tween.IsActive()) _tween.Kill();
    tw::Sequence s = PopupLook::Exit(*this, _canvasGroup, _hideDuration);
    // Deactivation has to follow the fade, as an inactive object would vanish at once. A caller
    // may append more steps to the returned sequence, as the close button does.
    s.AppendCallback(*this, [this] { GetSceneObject().SetActive(false); });
    _tween = s;
    return s;
}

// Hides without a sequence and without raising CloseCallback.
void CalendarTutorialPopup::ImmediateHide() {
    if (_tween.IsActive()) _tween.Kill();
    PopupLook::HideNow(_canvasGroup);
    GetSceneObject().SetActive(false);
}

void CalendarTutorialPopup::Register(engine::Registry& registry) {
    // One builder serves two addresses, the second made from SuffixedEventKey, so a lookup by
    // either key gives this popup.
    for (std::string key : {EventWindowManager::GetWindowAddressKey("", EventWindowExtensions::CalendarTutorialWindow),
                            EventWindowManager::GetWindowAddressKey(EventWindowExtensions::SuffixedEventKey,
                                                                    EventWindowExtensions::CalendarTutorialWindow)})
        registry.AddWindow({.key = key, .build = [](engine::SceneObject& root) { BuildInto(root); }, .uiRoot = true});
}

CalendarTutorialPopup& CalendarTutorialPopup::BuildInto(engine::SceneObject& root) {
    namespace ui = engine::ui;
    using engine::Color;
    // Five above the event window's order, so the tutorial is drawn over it.
    root.GetOrAddComponent<engine::Canvas>().SetSortingOrder(EventWindow::kSortingOrder + 5);
    auto& view = root.AddComponent<CalendarTutorialPopup>();
    view._canvasGroup = &root.GetOrAddComponent<engine::CanvasGroup>();
    const Color red = Color::FromBytes(168, 32, 44), gold = Color::FromBytes(242, 193, 78);
    ui::ViewBuilder b(root);
    // Laid out for its full height; the children keep to the top and the bottom while it grows.
    view._popupRectTransform = &PopupLook::OpenCard(b, {620, view._popupToHeight});
    // The anchors span the card's width and the pivot sits on the top edge, so the band hangs 150
    // down from the top and stays there while the card grows.
    b.Image("Band", engine::Sprite::Shape("shape/rounded?r=40"), red).Anchor({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 150}).RaycastTarget(false).With<ui::Image>([](ui::Image& i) { i.SetPreserveAspect(false); });
    b.Image("Lantern", engine::Sprite::Emoji("🏮")).Anchor({0, 1}).Pos({80, -75}).Size({90, 90}).RaycastTarget(false);
    // The emoji is the picture until SetWindow asks this component for the event's own sprite.
    auto& lantern = b.Last().AddComponent<AddressableSprite>();
    lantern.image = b.Last().GetComponent<ui::Image>();
    lantern.address = EventArt::AtlasKey;
    view.eventVisuals.emplace_back(&lantern);
    engine::Ref<ui::Text> title, content, closeLabel;
    b.Text("Title", "The lantern town", 46).Anchor({0.5f, 1}).Pos({30, -75}).Size({420, 90}).Color(gold).Bind(title);
    b.Text("Content", "Place people right on the festive slots of your levels to earn envelopes. Spend them here on new "
                      "townsfolk, fill the houses and open a gift at every milestone of the bar.",
           34)
        .Stretch({50, 180, 50, 160})
        .Color(PopupLook::Ink)
        .Bind(content);
    b.Image("Envelopes", engine::Sprite::Emoji("🧧")).Anchor({0.5f, 0}).Pos({0, 210}).Size({80, 80}).RaycastTarget(false);
    b.Button("CloseButton", "OK").Anchor({0.5f, 0}).Pos({0, 80}).Size({300, 96}).Color(PopupLook::Accent).Bind(view._closeButton).Bind(closeLabel, "Label");
    b.End();
    // These two keys are looked up in the event's own map by SetWindow. The close label goes
    // through the general localisation instead and is refreshed by Localize.
    view.eventLocalization = {{"title", title}, {"town", content}};
    view._localizables.push_back(TextLocalizable::Attach(closeLabel, "general.ok_caps"));
    // Comes last because it needs the canvas group bound above.
    view.ImmediateHide();
    return view;
}

}  // namespace kinloom
