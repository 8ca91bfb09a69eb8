/*
 * Runs the prize boxes of a race and the balloons that open above them. Build assembles a box
 * whose balloon holds either item views or fixed amount rows, and Fill loads a reward through the
 * virtual UpdateRewardView, so the box code is the same for both kinds. A tap goes from the button
 * to ClickedCallback with the box itself as argument; OnBoxClicked then toggles that box and
 * closes the rest of its row. The balloon's shown flag changes when an animation starts, not when
 * it ends.
 */
#include "features/race/RaceRewardBoxNew.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "engine/Format.h"
#include "features/race/RaceViews.h"
#include "foundation/util/IntExtension.h"
#include "game/GameItemExtension.h"
#include "features/stories_skins_shop/PurchaseSuccessView.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {
// Coins, hammers, solve, eraser, freeze.
constexpr std::array<const char*, RewardBalloon::kRowCount> kAmountIcons{"\U0001FA99", "\U0001F528", "\U0001F4A1", "\U0001F9FD", "\u2744\uFE0F"};
}  // namespace


void RewardBaloonNew::Awake() {
    // With hideOnStart off the balloon keeps its scale and counts as shown, so the first toggle
    // closes it.
    if (!hideOnStart) return;
    GetSceneObject().GetTransform().SetLocalScale(0.f);
    isShow = false;
}

tw::Tween RewardBaloonNew::AnimateShow() {
    // Set before the tween has run, so a second tap during the growth already counts as a tap on
    // an open balloon and closes it.
    isShow = true;
    return tw::Scale(GetSceneObject().GetTransform(), 1, showDuration).SetEase(tw::Ease::OutBack);
}

tw::Tween RewardBaloonNew::AnimateHide() {
    isShow = false;
    return tw::Scale(GetSceneObject().GetTransform(), 0, hideDuration);
}

void RewardBaloonNew::UpdateRewardView(const std::vector<SimpleGameItem>& rewards) {
    for (size_t i = 0; i < itemViews.size(); ++i) {
        SimpleGameItemView* view = itemViews[i].Get();
        if (!view) continue;
        if (i < rewards.size()) view->SetUp(rewards[i]);
        view->SetActive(i < rewards.size());
    }
}

void RewardBaloonNew::UpdateRewardView(const GameItem& reward) { UpdateRewardView(GameItemExtension::ToSimpleGameItems(&reward)); }

// The amounts must stay in the order of kAmountIcons, because one index picks the amount, the row,
// its icon and its text. Amounts of 50, 0, 2, 0, 0 leave the coin and the solve rows on.
void RewardBalloon::UpdateRewardView(const GameItem& reward) {
    const std::array<int, kRowCount> amounts{reward.HardCurrency(), reward.TownCurrency(), reward.SolveCurrency(),
                                             reward.EraserCurrency(), reward.FreezeCurrency()};
    for (size_t i = 0; i < kRowCount; ++i) {
        if (auto* row = rows[i].Get()) row->SetActive(amounts[i] > 0);
        if (auto* t = rowTexts[i].Get()) t->SetText(engine::Format(_qtyFormat, IntExtension::FormatNumber(amounts[i])));
    }
    // Switching rows on or off changes the height the balloon fits itself to, so the layout is
    // worked out again here, once every row is set.
    engine::ui::LayoutRebuilder::ForceRebuild(*GetSceneObject().GetRectTransform());
}

void RaceRewardBoxNew::Awake() {
    for (const auto& b : buttons)
        if (auto* button = b.Get()) button->onClick.Add(*this, [this] { ClickedCallback.InvokeLogged("race reward box", *this); });
}

void RaceRewardBoxNew::SetTakenActive(bool isTaken) {
    if (auto* o = activeObject.Get()) o->SetActive(!isTaken);
    if (auto* o = takenObject.Get()) o->SetActive(isTaken);
}

// No flag is stored: the taken face's own switch is the state, whether or not a parent is hidden.
// A box without that face never counts as taken.
bool RaceRewardBoxNew::IsTaken() const {
    const engine::SceneObject* taken = takenObject.Get();
    return taken && taken->IsActiveSelf();
}

void RaceRewardBoxNew::ToggleRewardBalloon() {
    RewardBaloonNew* b = balloon.Get();
    if (!b) return;
    if (b->IsShow()) b->AnimateHide();
    else b->AnimateShow();
}

void RaceRewardBoxNew::Fill(const GameItem& reward) {
    RewardBaloonNew* b = balloon.Get();
    if (!b) return;
    // Completing the tween puts the balloon at scale 0 before its content changes; otherwise the
    // new reward would be seen in the old balloon while it shrinks.
    b->AnimateHide().Complete();
    b->UpdateRewardView(reward);
}

void RaceRewardBoxNew::OnBoxClicked(const std::vector<engine::Ref<RaceRewardBoxNew>>& boxes, RaceRewardBoxNew& clicked) {
    clicked.ToggleRewardBalloon();
    for (const auto& box : boxes) {
        RaceRewardBoxNew* other = box.Get();
        // The tapped box was toggled just above; closing it here as well would undo an opening at
        // once.
        if (!other || other == &clicked) continue;
        if (RewardBaloonNew* b = other->balloon.Get(); b && b->IsShow()) b->AnimateHide();
    }
}

RaceRewardBoxNew& RaceRewardBoxNew::Build(engine::SceneObject& parent, int rank, engine::Vec2 size, int items, bool amountRows) {
    auto& root = engine::SceneObject::CreateUI("Box" + std::to_string(rank), &parent);
    root.GetRectTransform()->SetSizeDelta(size);
    auto& box = root.AddComponent<RaceRewardBoxNew>();
    engine::ui::ViewBuilder b(root);
    // Ranks outside 1 to 3 have no medal and get the gift instead.
    const char* face = rank >= 1 && rank <= 3 ? RaceMedals[static_cast<size_t>(rank - 1)] : "\U0001F381";
    // Fully transparent and as large as the box, it is the part that takes the taps; the images
    // over it are no raycast targets, so they do not block it.
    b.Button("Open", "").Stretch().Color(engine::Color(1, 1, 1, 0));
    box.buttons.push_back(b.Get<engine::ui::Button>());
    b.Image("Active", engine::Sprite::Emoji("\U0001F381")).Anchor({0.5f, 0.5f}).Size(size * 0.8f).RaycastTarget(false);
    box.activeObject = &b.Last();
    b.Image("Medal", engine::Sprite::Emoji(face)).Anchor({1, 0}).Pos({-size.x * 0.18f, size.y * 0.18f}).Size(size * 0.42f)
        .RaycastTarget(false);
    b.Image("Taken", engine::Sprite::Emoji("\u2705")).Anchor({0.5f, 0.5f}).Size(size * 0.6f).RaycastTarget(false);
    box.takenObject = &b.Last();
    // A new box starts as still to be won, until SetTakenActive says otherwise.
    b.Last().SetActive(false);

    if (amountRows) {
        // As tall as its shown rows.
        b.Panel("Balloon", engine::Sprite::Shape("shape/rounded?r=22"), engine::Color(1, 0.93f, 0.7f, 1)).Anchor({0.5f, 1}).Pivot({0.5f, 0})
            .Pos({0, 10}).Size({size.x * 1.4f, 0}).Vertical(4, {10, 10, 10, 10}, engine::ui::TextAnchor::UpperCenter).Fit(false, true);
        auto& rows = b.Last().AddComponent<RewardBalloon>();
        // Stored as the base type, so Fill and the toggling reach the amount rows through the
        // virtual call.
        box.balloon = &rows;
        for (size_t i = 0; i < RewardBalloon::kRowCount; ++i) {
            b.Panel("Row" + std::to_string(i)).Height(40).Horizontal(8, {}, engine::ui::TextAnchor::MiddleCenter);
            rows.rows[i] = &b.Last();
            b.Image("Icon", engine::Sprite::Emoji(kAmountIcons[i])).Width(36).Height(36).RaycastTarget(false);
            b.Text("Amount", "", 28).Width(size.x * 0.6f).Height(36).Color(PopupLook::Ink).Align(engine::ui::TextAnchor::MiddleLeft)
                .Bind(rows.rowTexts[i]);
            b.Get<engine::ui::Text>()->SetBold(true);
            b.End();
        }
        b.End();
        // `items` plays no part in this form, and the item prefab is not looked up.
        return box;
    }
    // The width grows with the item count: a box of 100 by 100 with three items gets a balloon of
    // 390 by 110.
    b.Panel("Balloon", engine::Sprite::Shape("shape/rounded?r=22"), engine::Color(1, 0.93f, 0.7f, 1)).Anchor({0.5f, 1}).Pivot({0.5f, 0})
        .Pos({0, 10}).Size({size.x * 1.3f * static_cast<float>(items), size.y * 1.1f});
    auto& balloon = b.Last().AddComponent<RewardBaloonNew>();
    box.balloon = &balloon;
    b.Row("Items", 6).Stretch({8, 8, 8, 8});
    b.With<engine::ui::HorizontalLayoutGroup>([](engine::ui::HorizontalLayoutGroup& g) { g.SetChildAlignment(engine::ui::TextAnchor::MiddleCenter); });
    engine::SceneObject& row = b.Last();
    b.End();
    b.End();
    // itemViews can end up shorter than `items`, or empty without the prefab; UpdateRewardView
    // goes by the views there are.
    if (const engine::Prefab* item = engine::Engine::Current().GetRegistry().FindPrefab(PurchaseSuccessView::SmallItemKey))
        for (int i = 0; i < items; ++i)
            if (engine::SceneObject* made = engine::Instantiate(*item, &row, "Item" + std::to_string(i)))
                balloon.itemViews.push_back(made->GetComponent<SimpleGameItemView>());
    return box;
}

}  // namespace kinloom
