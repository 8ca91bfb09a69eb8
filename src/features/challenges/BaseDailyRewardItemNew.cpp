/*
 * Builds and drives the day cards of a daily reward: a numbered card with a centred row of reward
 * views and, on top, either a check and a lock or a gift box. Each Build opens a card in the
 * caller's builder, attaches the component, fills the row from a registry prefab and closes the
 * card again. After that, UpdateRewards fills the views, while SetViewState only switches parts on
 * and off. AnimateViewState does the same at once, except when a closed gift turns collectable,
 * where the opening animation takes over the change.
 */
#include "features/challenges/BaseDailyRewardItemNew.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/PurchaseSuccessView.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"
#include "features/challenges/DailyRewardGiftOpening.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {
void Show(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (auto* o = object.Get()) o->SetActive(on);
}
}  // namespace

// The number shown is capped by the rewards given, by `count` and by the views built. With three
// views and two rewards, views 0 and 1 are filled and view 2 is hidden; a fourth reward would have
// no view and is left out.
void BaseDailyRewardItemNew::ShowRewards(const std::vector<SimpleGameItem>& rewards, size_t count) {
    const size_t shown = std::min(rewards.size(), count);
    for (size_t i = 0; i < itemViews.size(); ++i) {
        SimpleGameItemView* view = itemViews[i].Get();
        if (!view) continue;
        if (i < shown) view->SetUp(rewards[i]);
        view->SetActive(i < shown);
    }
}

// The virtual SetViewState applies the whole look at once, so the sequence handed back is empty
// and a caller can chain it like a real animation.
tw::Sequence BaseDailyRewardItemNew::AnimateViewState(DailyRewardItemState state) {
    SetViewState(state);
    return tw::MakeSequence(*this);
}

// With the default card timings this runs 0.2 + 0.1 + 0.2 = 0.5 seconds. It ends at scale 1
// whatever the scale was before, and a null target gives an empty sequence.
tw::Sequence daily_reward_days::Pulse(engine::Component& owner, engine::Transform* target, float scale, float upTime, float downTime) {
    tw::Sequence s = tw::MakeSequence(owner);
    if (!target) return s;
    s.Append(tw::Scale(*target, scale, upTime).SetEase(tw::Ease::OutSine));
    s.AppendInterval(0.1f);
    s.Append(tw::Scale(*target, 1, downTime).SetEase(tw::Ease::InSine));
    return s;
}

engine::SceneObject& daily_reward_days::BuildCard(engine::ui::ViewBuilder& b, int day, engine::Vec2 size) {
    b.Panel("Day" + std::to_string(day), engine::Sprite::Shape("shape/rounded?r=28"), engine::Color(0.95f, 0.91f, 0.84f, 1)).Size(size);
    // Taken before any child is added, because Last() follows the newest element.
    engine::SceneObject& card = b.Last();
    // The frame follows the card, wide as the seventh day is.
    b.Image("Highlight", engine::Sprite::Shape("shape/outline?r=28&w=6"), PopupLook::Mark).Stretch({-4, -4, -4, -4}).RaycastTarget(false)
        .With<engine::ui::Image>([](engine::ui::Image& i) { i.SetPreserveAspect(false); });
    b.Image("Badge", engine::Sprite::Shape("shape/circle"), PopupLook::Accent).Anchor({0, 1}).Pos({34, -32}).Size({48, 48}).RaycastTarget(false);
    b.Text("Number", std::to_string(day), 28).Anchor({0, 1}).Pos({34, -32}).Size({48, 48}).Color(engine::Color::White())
        .Align(engine::ui::TextAnchor::MiddleCenter);
    b.Get<engine::ui::Text>()->SetBold(true);
    return card;
}

// Scales the row as a whole, so the reward views inside need no tweens of their own.
tw::Sequence BaseDailyRewardItemNew::AnimateDoubleReward() {
    return daily_reward_days::Pulse(*this, rewardParent ? &rewardParent->GetTransform() : nullptr, doublePulseScale, pulseUpTime, pulseDownTime);
}

void NormalDailyRewardItemNew::SetViewState(DailyRewardItemState state) {
    using S = DailyRewardItemState;
    BaseDailyRewardItemNew::SetViewState(state);
    // None is recorded by the base but leaves the parts as they were.
    if (state == S::None) return;
    const bool current = state == S::ActiveCollectable || state == S::ActiveClaimable;
    Show(highlight, current);
    // The check and the lock sit at the same spot as the row, so the rewards show only on the
    // current day, when both marks are hidden.
    Show(rewardParent, current);
    Show(check, state == S::Claimed);
    Show(lockMark, state == S::Locked);
}

void SpecialDailyRewardItemNew::SetViewState(DailyRewardItemState state) {
    using S = DailyRewardItemState;
    BaseDailyRewardItemNew::SetViewState(state);
    if (state == S::None) return;
    Show(highlight, state == S::ActiveCollectable || state == S::ActiveClaimable);
    // ActiveClaimable is the current day with its gift still shut; ActiveCollectable and Claimed
    // both show the rewards instead of the box.
    const bool closed = state == S::ActiveClaimable || state == S::Locked;
    Show(gift, closed);
    Show(rewardParent, !closed);
    // The opening animation is handed this transform, so a plain state change puts the box back to
    // scale 1 and its resting x, keeping y and z.
    if (auto* g = gift.Get()) {
        g->GetTransform().SetLocalScale(1.f);
        engine::Vec3 at = g->GetTransform().GetLocalPosition();
        at.x = kGiftRestX;
        g->GetTransform().SetLocalPosition(at);
    }
    if (auto* parent = rewardParent.Get()) parent->GetTransform().SetLocalScale(1.f);
}

tw::Sequence SpecialDailyRewardItemNew::AnimateViewState(DailyRewardItemState state) {
    engine::SceneObject* box = gift.Get();
    engine::SceneObject* rewards = rewardParent.Get();
    // Only the step from ActiveClaimable to ActiveCollectable opens the gift, and only with both
    // parts present; other changes apply at once.
    if (state != DailyRewardItemState::ActiveCollectable || ItemState != DailyRewardItemState::ActiveClaimable || !box || !rewards)
        return BaseDailyRewardItemNew::AnimateViewState(state);
    // The state is stored directly, since SetViewState would hide the box and show the rewards
    // before the animation could start.
    ItemState = state;
    DailyRewardGift opening{&box->GetTransform(), &box->GetTransform(), rewards, {}};
    return AnimateGiftOpening(*this, opening, engine::Engine::Current().GetCosmeticRandom());
}

engine::SceneObject& BaseDailyRewardItemNew::BuildCard(engine::ui::ViewBuilder& b, int day, engine::Vec2 size, float rowX, float rowWidth) {
    engine::SceneObject& card = daily_reward_days::BuildCard(b, day, size);
    b.Row("Rewards", 16).Anchor({0.5f, 0.5f}).Pos({rowX, -10}).Size({rowWidth, 140});
    b.With<engine::ui::HorizontalLayoutGroup>([](engine::ui::HorizontalLayoutGroup& g) { g.SetChildAlignment(engine::ui::TextAnchor::MiddleCenter); });
    // Closes only the row; the card stays open so that each Build can add its marks on top.
    b.End();
    return card;
}

// Needs the card's row to exist already. Without the row or the prefab no views are made, and
// ShowRewards then has nothing to fill.
void BaseDailyRewardItemNew::BuildRewardViews(engine::SceneObject& card, int count) {
    highlight = card.FindChild("Highlight");
    engine::SceneObject* row = card.FindChild("Rewards");
    rewardParent = row;
    if (!row) return;
    if (const engine::Prefab* view = engine::Engine::Current().GetRegistry().FindPrefab(PurchaseSuccessView::SmallItemKey))
        for (int i = 0; i < count; ++i)
            if (engine::SceneObject* made = engine::Instantiate(*view, row, "Reward" + std::to_string(i)))
                itemViews.push_back(made->GetComponent<SimpleGameItemView>());
}

// The check and the lock are added after the row and so are drawn over it. A state other than None
// has to be set after building to choose which parts show.
NormalDailyRewardItemNew& NormalDailyRewardItemNew::Build(engine::ui::ViewBuilder& b, int day) {
    engine::SceneObject& card = BuildCard(b, day, {180, 190}, 0, 160);
    auto& item = card.AddComponent<NormalDailyRewardItemNew>();
    item.BuildRewardViews(card, 1);
    b.Image("Check", engine::Sprite::Emoji("\u2705")).Anchor({0.5f, 0.5f}).Pos({0, -10}).Size({90, 90}).RaycastTarget(false);
    item.check = &b.Last();
    b.Image("Lock", engine::Sprite::Emoji("\U0001F512")).Anchor({0.5f, 0.5f}).Pos({0, -10}).Size({80, 80}).RaycastTarget(false);
    item.lockMark = &b.Last();
    // Closes the card panel that BuildCard left open.
    b.End();
    return item;
}

SpecialDailyRewardItemNew& SpecialDailyRewardItemNew::Build(engine::ui::ViewBuilder& b, int day) {
    engine::SceneObject& card = BuildCard(b, day, {568, 170}, 30, 440);
    auto& item = card.AddComponent<SpecialDailyRewardItemNew>();
    item.BuildRewardViews(card, 3);
    // The box starts at the same x that SetViewState restores, which is also the centre of the
    // reward row, 30 right of the card's middle.
    b.Image("Gift", engine::Sprite::Emoji("\U0001F381")).Anchor({0.5f, 0.5f}).Pos({kGiftRestX, -6}).Size({120, 120}).RaycastTarget(false);
    item.gift = &b.Last();
    b.End();
    return item;
}

}  // namespace kinloom
