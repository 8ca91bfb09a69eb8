/*
 * Plays the celebration of a finished town in steps that the player moves along. AnimateStart
 * rewinds the view, fills the reward cards and brings the box in; the open button runs
 * AnimateOpenBox, and the claim button hides the view and raises ClaimCallback. Both animations
 * end by activating the button for the next step, which keeps the steps in order. Build leaves the
 * view inactive and AnimateStart does not change that, so the caller also has to call
 * SetActive(true).
 */
#include "features/town/TownCompleteViewNew.h"

#include "app/AudioManager.h"
#include "app/HapticService.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/town/Town.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/FadeTweens.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"

namespace kinloom {

namespace tw = engine::tween;
namespace ui = engine::ui;
using engine::Color;
using engine::Sprite;
using engine::Vec3;

// Either service may be missing: the pointer is then null and AnimateOpenBox goes on without that
// effect.
void TownCompleteViewNew::Inject(engine::di::Resolver& resolver) {
    audioManager = resolver.TryResolve<AudioManager>();
    hapticService = resolver.TryResolve<HapticService>();
}

TownCompleteViewNew& TownCompleteViewNew::Build(engine::SceneObject& parent) {
    // Awake sees the bound fields.
    engine::BuildHold hold;
    auto& root = engine::SceneObject::CreateUI("TownCompleteViewNew", &parent);
    auto& view = root.AddComponent<TownCompleteViewNew>();
    ui::ViewBuilder b(root);
    // Anchors at the parent's corners with a zero size delta make the root fill the parent at
    // whatever size it has.
    b.Root().GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    b.Root().GetRectTransform()->SetSizeDelta({0, 0});
    b.Image("Gray", Color::FromBytes(20, 16, 34)).Stretch().Bind(view.grayImg);
    b.Image("Rays", Sprite::Shape("shape/shadow?r=330&blur=200&color=#FFF1A8&a=0.8")).Anchor({0.5f, 0.5f}).Pos({0, 60}).Size({720, 720}).RaycastTarget(false).Bind(view.rays);
    // A bare marker: SetStartState reads its position as the place the box sets out from.
    b.Panel("BoxStart").Anchor({0.5f, 0.5f}).Pos({0, -520}).Size({10, 10}).Bind(view.boxStart);
    b.End();
    b.Image("Glow", Sprite::Shape("shape/circle"), Color::FromBytes(255, 250, 220)).Anchor({0.5f, 0.5f}).Pos({0, 60}).Size({140, 140}).RaycastTarget(false).Bind(view.glow);
    b.Image("Box", Sprite::Emoji("\U0001F381")).Anchor({0.5f, 0.5f}).Pos({0, 60}).Size({300, 300}).RaycastTarget(false).Bind(view.boxParent);
    b.Panel("Rewards").Anchor({0.5f, 0.5f}).Pos({0, 60}).Size({620, 170}).Horizontal(16, {}, ui::TextAnchor::MiddleCenter).Bind(view.rewardsParent);
    // A fixed set of three cards, which is also the most SetRewards can show. Three at 150 with
    // two gaps of 16 take 482 of the 620 units of the row.
    for (int i = 0; i < 3; ++i) {
        b.Panel("Reward" + std::to_string(i), Sprite::Shape("shape/rounded?r=24"), Color::FromBytes(255, 240, 214)).Width(150).Height(160);
        auto& item = b.Last().AddComponent<SimpleGameItemView>();
        b.Image("Icon", Sprite::Emoji("\U0001F381")).Anchor({0.5f, 1}).Pos({0, -56}).Size({88, 88}).RaycastTarget(false).Bind(item.gameItemIcon);
        b.Text("Amount", "", 34).Anchor({0.5f, 0}).Pos({0, 28}).Size({140, 46}).Color(PopupLook::Ink).Bind(item.amount);
        b.End();
        view.rewards.push_back(&item);
    }
    b.End();
    // Relies on the button having a child named "Label" that carries the text.
    auto label = [](ui::Button& button) { return engine::Ref<ui::Text>(ui::FindChildChecked<ui::Text>(button.GetSceneObject(), "Label")); };
    // Both buttons sit at the same spot, so they must not be active together. SetStartState turns
    // both off, and AnimateOpenBox turns this one off long before it turns the claim button on.
    b.Button("OpenButton", "Tap to open!").Anchor({0.5f, 0.5f}).Pos({0, -260}).Size({340, 100}).Color(PopupLook::Mark).Bind(view.actionBtn);
    TextLocalizable::Attach(label(*view.actionBtn), "claim_reward.instruction");
    b.Button("ClaimButton", "CLAIM").Anchor({0.5f, 0.5f}).Pos({0, -260}).Size({300, 100}).Color(PopupLook::Accent).Bind(view.claimBtn);
    TextLocalizable::Attach(label(*view.claimBtn), "general.claim_caps");
    root.SetActive(false);
    return view;
}

void TownCompleteViewNew::Awake() {
    if (auto* b = actionBtn.Get()) b->onClick.Add(*this, [this] { OnAction(); });
    if (auto* b = claimBtn.Get()) b->onClick.Add(*this, [this] { OnClaim(); });
}

void TownCompleteViewNew::SetActive(bool state) { GetSceneObject().SetActive(state); }

// Rewinds what the two animations change, so the same view can be shown again for another town.
// The box returns to the marker at startScale, 0.3 of its size, and is switched on again because
// the opening switched it off.
void TownCompleteViewNew::SetStartState() {
    if (auto* box = boxParent.Get()) {
        box->SetLocalScale(Vec3{startScale, startScale, 1});
        if (auto* start = boxStart.Get()) box->SetAnchoredPosition(start->GetAnchoredPosition());
        box->GetSceneObject().SetActive(true);
    }
    for (auto* rect : {glow.Get(), rays.Get(), rewardsParent.Get()})
        if (rect) rect->SetLocalScale(Vec3{0, 0, 1});
    // Just the alpha is rewound; the backdrop keeps the tint it was built with.
    if (auto* gray = grayImg.Get()) gray->SetColor(gray->GetColor().WithAlpha(0));
    if (auto* r = rewardsParent.Get()) r->GetSceneObject().SetActive(false);
    for (auto* button : {actionBtn.Get(), claimBtn.Get()})
        if (button) button->GetSceneObject().SetActive(false);
}

// Matches items to cards by position: with two items, cards 0 and 1 are filled and card 2 is
// hidden.
void TownCompleteViewNew::SetRewards(const std::vector<SimpleGameItem>& items) {
    for (size_t i = 0; i < rewards.size(); ++i) {
        auto* view = rewards[i].Get();
        if (!view) continue;
        const bool shown = i < items.size();
        view->SetActive(shown);
        if (!shown) continue;
        // Set ahead of SetUp, because the icon is loaded by ShowIcon instead.
        view->ignoreImage = true;
        view->SetUp(items[i]);
        // Not waited for, so a slow icon does not hold up the animation.
        ShowIcon(rewards[i], items[i]).Forget();
    }
}

// Takes the card's Ref and the item by value, since the coroutine can outlive the caller's list.
// The Ref is resolved again after the wait, as the card may be gone by then.
engine::Task<> TownCompleteViewNew::ShowIcon(engine::Ref<SimpleGameItemView> view, SimpleGameItem item) {
    engine::Task<> load;
    if (auto* v = view.Get()) {
        if (auto* icon = v->gameItemIcon.Get()) {
            // Emptied before the load, so an icon from an earlier show neither appears nor passes
            // the Empty() test below.
            icon->SetSprite(Sprite{});
            icon->GetSceneObject().SetActive(false);
        }
        load = v->SetImage(item);
    }
    co_await std::move(load);
    if (auto* v = view.Get())
        if (auto* icon = v->gameItemIcon.Get()) icon->GetSceneObject().SetActive(!icon->GetSprite().Empty());
}

tw::Sequence TownCompleteViewNew::AnimateStart(std::vector<SimpleGameItem> items, Town* completeTown) {
    // Killed, not completed: SetStartState sets the values afresh, so the old end state is not
    // needed.
    sequence.Kill();
    town = completeTown;
    SetStartState();
    SetRewards(items);
    auto s = tw::MakeSequence(*this);
    // Scale and move run side by side, then backdrop and rays follow in turn: with the default
    // times 0.5 + 0.5 + 0.3, the open button appears after 1.3 seconds.
    if (auto* box = boxParent.Get()) {
        s.Append(tw::Scale(*box, 1, moveTime));
        s.Join(tw::AnchorPos(*box, {0, 0}, moveTime));
    }
    if (auto* gray = grayImg.Get()) s.Append(FadeTweens::GraphicAlpha(*gray, bgAlpha, moveTime));
    s.AppendCallback(*this, [this] {
        if (auto* r = rays.Get()) r->GetSceneObject().SetActive(true);
    });
    if (auto* r = rays.Get()) s.Append(tw::Scale(*r, 1, raysTime));
    s.AppendCallback(*this, [this] {
        if (auto* b = actionBtn.Get()) b->GetSceneObject().SetActive(true);
    });
    sequence = s;
    return s;
}

void TownCompleteViewNew::OnAction() { AnimateOpenBox().Forget(); }

engine::Task<> TownCompleteViewNew::AnimateOpenBox() {
    // Off before anything else, so a second tap cannot start a second opening.
    if (auto* b = actionBtn.Get()) b->GetSceneObject().SetActive(false);
    if (auto* g = glow.Get()) g->GetSceneObject().SetActive(true);
    auto s = tw::MakeSequence(*this);
    // The glow grows from 0 to 5 times its 140 units, 700 across, enough to cover the 300-unit box
    // while the callback below swaps it for the rewards.
    if (auto* g = glow.Get()) s.Append(tw::Scale(*g, glowScaleGoal, glowScaleTime));
    s.AppendCallback(*this, [this] {
        if (auto* r = rewardsParent.Get()) r->GetSceneObject().SetActive(true);
        if (audioManager) audioManager->PlayClip(kCollectSound);
        if (hapticService) hapticService->HapticLight();
        if (auto* g = glow.Get()) g->GetSceneObject().SetActive(false);
        if (auto* box = boxParent.Get()) box->GetSceneObject().SetActive(false);
    });
    if (auto* r = rewardsParent.Get()) s.Append(tw::Scale(*r, 1, rewardTime));
    s.AppendCallback(*this, [this] {
        if (auto* b = claimBtn.Get()) b->GetSceneObject().SetActive(true);
    });
    // Takes the place of the start sequence without killing it; the open button appears in that
    // sequence's last step, so a tap finds it at its end.
    sequence = s;
    co_await s;
}

void TownCompleteViewNew::OnClaim() {
    // Hidden before the callback, so a listener that shows the view again is not undone.
    SetActive(false);
    ClaimCallback.Invoke(town.Get());
}

}  // namespace kinloom
