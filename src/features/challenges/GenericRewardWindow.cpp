/*
 * Fills, shows and hides a card of rewards, and builds that card in code. SetupView spreads the
 * items over the item views, AnimateShow brings the card in and stores a callback, and a tap on
 * the button leads through OnContinue to AnimateHide, whose last step hands control to that
 * callback. Show and hide share one tween handle and finish the earlier run before starting their
 * own, so the two do not fight over the card. Register stores a builder under the window's key,
 * and that builder leaves the card hidden.
 */
#include "features/challenges/GenericRewardWindow.h"

#include "engine/Engine.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/PurchaseSuccessView.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"

namespace kinloom {

namespace tw = engine::tween;

void GenericRewardWindow::Inject(engine::di::Resolver& resolver) { localizer = resolver.TryResolve<LocalizerService>(); }

void GenericRewardWindow::Awake() {
    if (auto* b = continueButton.Get()) b->onClick.Add(*this, [this] { OnContinue(); });
}

void GenericRewardWindow::OnEnable() { Localize(); }

void GenericRewardWindow::Localize() {
    if (localizer) LocalizableExtension::LocalizeAll(_localizables, *localizer);
}

// The views are made with the layout and only filled here: with 3 views and 2 items, views 0 and 1
// are set up and view 2 is switched off. Items beyond the last view stay in `rewards` without
// being shown.
engine::Task<> GenericRewardWindow::SetupView(std::vector<SimpleGameItem> items) {
    rewards = std::move(items);
    for (size_t i = 0; i < rewardItems.size(); ++i) {
        SimpleGameItemView* view = rewardItems[i].Get();
        if (!view) continue;
        if (i < rewards.size()) view->SetUp(rewards[i]);
        view->SetActive(i < rewards.size());
    }
    co_return;
}

// A show or hide still running ends first, its callbacks included, so a flow waiting for the hide is never left waiting.
void GenericRewardWindow::CompleteRunning() {
    if (tween.IsActive()) tween.Complete();
}

tw::Sequence GenericRewardWindow::AnimateShow(std::function<void()> onHide) {
    // Has to come before the new callback is stored: a hide that is still running would otherwise
    // end by calling the new one, and the earlier caller would wait for ever.
    CompleteRunning();
    hideCallback = std::move(onHide);
    engine::RectTransform* popup = popupRect.Get();
    engine::Transform* button = continueButton ? &continueButton->GetSceneObject().GetTransform() : nullptr;
    if (popup) popup->SetLocalScale(0.f);
    if (button) button->SetLocalScale(0.f);
    if (auto* b = continueButton.Get()) b->SetInteractable(false);
    tw::Sequence s = tw::MakeSequence(*this);
    s.AppendCallback(*this, [this] { PopupLook::SetInput(canvasGroup, true); });
    s.Append(PopupLook::FadeGroup(*this, canvasGroup, 1, showFade).SetEase(tw::Ease::Linear));
    // Runs alongside the fade. With the defaults it lasts 0.6 s against the fade's 0.3 s, so the
    // button starts to grow at 0.6 + 0.5 = 1.1 s and takes taps at 1.5 s.
    if (popup) s.Join(tw::Scale(*popup, 1, popupScaleUpTime).SetEase(tw::Ease::OutBack, popupScaleOvershoot));
    s.AppendInterval(buttonShowDelay);
    if (button) s.Append(tw::Scale(*button, 1, buttonShowTime).SetEase(tw::Ease::OutBack));
    // Taps count only once the button has grown.
    s.AppendCallback(*this, [this] {
        if (auto* b = continueButton.Get()) b->SetInteractable(true);
    });
    tween = s;
    return s;
}

tw::Sequence GenericRewardWindow::AnimateHide() {
    CompleteRunning();
    tw::Sequence s = tw::MakeSequence(*this);
    // Input goes off ahead of the fade, so a card that is half gone takes no more taps.
    s.AppendCallback(*this, [this] { PopupLook::SetInput(canvasGroup, false); });
    s.Append(PopupLook::FadeGroup(*this, canvasGroup, 0, hideFade));
    s.AppendCallback(*this, [this] {
        // Taken first: the callback may show the window again with a new one.
        std::function<void()> done = std::move(hideCallback);
        // A moved-from std::function is left in an unspecified state, so it is emptied by hand;
        // otherwise a second hide might call the same callback again.
        hideCallback = nullptr;
        if (done) done();
    });
    tween = s;
    return s;
}

// Disabling the button first keeps a double tap from starting two hides. ContinueCallback runs
// while the card is still fading; the callback given to AnimateShow follows only after the fade.
void GenericRewardWindow::OnContinue() {
    if (auto* b = continueButton.Get()) b->SetInteractable(false);
    AnimateHide();
    if (ContinueCallback) ContinueCallback();
}

void GenericRewardWindow::Register(engine::Registry& registry) {
    registry.AddWindow({.key = Key, .build = [](engine::SceneObject& root) { BuildInto(root); }});
}

GenericRewardWindow& GenericRewardWindow::BuildInto(engine::SceneObject& root) {
    auto& window = root.AddComponent<GenericRewardWindow>();
    BuildLayout(window, root, {"generic_reward.title", "Rewards", "\U0001F381", 3});
    return window;
}

void GenericRewardWindow::BuildLayout(GenericRewardWindow& window, engine::SceneObject& root, const Look& look) {
    engine::ui::ViewBuilder b(root);
    window.popupRect = &PopupLook::OpenCard(b, {look.rewardViews > 3 ? 680.f : 600.f, 620});
    b.Image("Ribbon", engine::Sprite::Emoji(look.badge)).Anchor({0.5f, 1}).Pos({0, -90}).Size({120, 120}).RaycastTarget(false);
    b.Text("Title", look.title, 56).Anchor({0.5f, 1}).Pos({0, -200}).Size({520, 80}).Color(PopupLook::Ink);
    b.Get<engine::ui::Text>()->SetBold(true);
    window._localizables.push_back(TextLocalizable::Attach(b.Get<engine::ui::Text>(), look.titleId));
    b.Row("Items", 24).Anchor({0.5f, 0.5f}).Pos({0, -20}).Size({look.rewardViews > 3 ? 640.f : 540.f, 180});
    b.With<engine::ui::HorizontalLayoutGroup>([](engine::ui::HorizontalLayoutGroup& g) {
        g.SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
    });
    // Held because the builder moves on to other objects, while the item views are created under
    // this row after the card is closed.
    engine::SceneObject& row = b.Last();
    b.End();
    b.Button("Continue", "Continue").Anchor({0.5f, 0}).Pos({0, 90}).Size({300, 100}).Color(PopupLook::Accent).Bind(window.continueButton);
    window._localizables.push_back(TextLocalizable::Attach(engine::ui::FindChildChecked<engine::ui::Text>(window.continueButton->GetSceneObject(), "Label"),
                                                           "purchase_success.button"));
    b.End();
    // Without this prefab `rewardItems` stays empty: SetupView still stores the rewards, but there
    // is no view to show them.
    if (const engine::Prefab* item = engine::Engine::Current().GetRegistry().FindPrefab(PurchaseSuccessView::BigItemKey))
        for (int i = 0; i < look.rewardViews; ++i)
            if (engine::SceneObject* made = engine::Instantiate(*item, &row, "Reward" + std::to_string(i)))
                window.rewardItems.push_back(made->GetComponent<SimpleGameItemView>());
    window.canvasGroup = &root.GetOrAddComponent<engine::CanvasGroup>();
    PopupLook::HideNow(window.canvasGroup);
}

}  // namespace kinloom
