#include "features/challenges/BaseDailyRewardItemNew.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/PurchaseSuccessView.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {
void Show(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (auto* o = object.Get()) o->SetActive(on);
}
}  // namespace

void BaseDailyRewardItemNew::UpdateRewards(const std::vector<SimpleGameItem>& rewards) {
    const size_t shown = special ? rewards.size() : std::min<size_t>(rewards.size(), 1);
    for (size_t i = 0; i < itemViews.size(); ++i) {
        SimpleGameItemView* view = itemViews[i].Get();
        if (!view) continue;
        if (i < shown) view->SetUp(rewards[i]);
        view->SetActive(i < shown);
    }
}

void BaseDailyRewardItemNew::SetViewState(DailyRewardItemState state) {
    using S = DailyRewardItemState;
    ItemState = state;
    if (state == S::None) return;
    const bool current = state == S::ActiveCollectable || state == S::ActiveClaimable;
    Show(highlight, current);
    if (special) {
        const bool closed = state == S::ActiveClaimable || state == S::Locked;
        Show(gift, closed);
        Show(rewardParent, !closed);
        if (auto* g = gift.Get()) g->GetTransform().SetLocalScale(1.f);
        return;
    }
    Show(rewardParent, current);
    Show(check, state == S::Claimed);
    Show(lockMark, state == S::Locked);
}

tw::Sequence BaseDailyRewardItemNew::AnimateDoubleReward() {
    tw::Sequence s = tw::MakeSequence(*this);
    if (auto* parent = rewardParent.Get()) {
        s.Append(tw::Scale(parent->GetTransform(), doublePulseScale, pulseUpTime).SetEase(tw::Ease::OutSine));
        s.AppendInterval(0.1f);
        s.Append(tw::Scale(parent->GetTransform(), 1, pulseDownTime).SetEase(tw::Ease::InSine));
    }
    return s;
}

BaseDailyRewardItemNew& BaseDailyRewardItemNew::Build(engine::ui::ViewBuilder& b, int day, bool special) {
    const engine::Vec2 size = special ? engine::Vec2{568, 170} : engine::Vec2{180, 190};
    b.Panel("Day" + std::to_string(day), engine::Sprite::Shape("shape/rounded?r=28"), engine::Color(0.95f, 0.91f, 0.84f, 1)).Size(size);
    auto& item = b.Last().AddComponent<BaseDailyRewardItemNew>();
    item.special = special;
    b.Image("Highlight", engine::Sprite::Shape("shape/outline?r=28&w=6"), PopupLook::Mark).Stretch({-4, -4, -4, -4}).RaycastTarget(false);
    item.highlight = &b.Last();
    b.Image("Badge", engine::Sprite::Shape("shape/circle"), PopupLook::Accent).Anchor({0, 1}).Pos({34, -32}).Size({48, 48}).RaycastTarget(false);
    b.Text("Number", std::to_string(day), 28).Anchor({0, 1}).Pos({34, -32}).Size({48, 48}).Color(engine::Color::White())
        .Align(engine::ui::TextAnchor::MiddleCenter);
    b.Get<engine::ui::Text>()->SetBold(true);
    b.Row("Rewards", 16).Anchor({0.5f, 0.5f}).Pos({special ? 30.f : 0.f, -10}).Size({special ? 440.f : 160.f, 140});
    b.With<engine::ui::HorizontalLayoutGroup>([](engine::ui::HorizontalLayoutGroup& g) { g.SetChildAlignment(engine::ui::TextAnchor::MiddleCenter); });
    engine::SceneObject& row = b.Last();
    item.rewardParent = &row;
    b.End();
    if (const engine::Prefab* view = engine::Engine::Current().GetRegistry().FindPrefab(PurchaseSuccessView::SmallItemKey))
        for (int i = 0; i < (special ? 3 : 1); ++i)
            if (engine::SceneObject* made = engine::Instantiate(*view, &row, "Reward" + std::to_string(i)))
                item.itemViews.push_back(made->GetComponent<SimpleGameItemView>());
    if (special) {
        b.Image("Gift", engine::Sprite::Emoji("\U0001F381")).Anchor({0.5f, 0.5f}).Pos({30, -6}).Size({120, 120}).RaycastTarget(false);
        item.gift = &b.Last();
    } else {
        b.Image("Check", engine::Sprite::Emoji("\u2705")).Anchor({0.5f, 0.5f}).Pos({0, -10}).Size({90, 90}).RaycastTarget(false);
        item.check = &b.Last();
        b.Image("Lock", engine::Sprite::Emoji("\U0001F512")).Anchor({0.5f, 0.5f}).Pos({0, -10}).Size({80, 80}).RaycastTarget(false);
        item.lockMark = &b.Last();
    }
    b.End();
    return item;
}

}  // namespace kinloom
