/*
 * Builds the cards of the daily reward and switches their parts by state: a normal card with one
 * amount, and a special one whose rewards wait behind a gift box. UpdateRewards sets what a card
 * pays and SetViewState what it shows. A state change is immediate except on the special card,
 * where going from claimable to collectable plays the gift opening. That animation leaves the box
 * and labels shrunk and faded, and the next SetViewState with a real state puts them back.
 */
#include "features/challenges/DailyRewardItem.h"

#include <string>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/challenges/DailyRewardGiftOpening.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/util/IntExtension.h"

namespace kinloom {

namespace tw = engine::tween;
using S = DailyRewardItemState;

namespace {
void Show(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (auto* o = object.Get()) o->SetActive(on);
}
// Null for an unset object, and the currency getters below pass that null on to their callers.
engine::Transform* TransformOf(const engine::Ref<engine::SceneObject>& object) { return object ? &object->GetTransform() : nullptr; }
bool IsCurrent(S state) { return state == S::ActiveCollectable || state == S::ActiveClaimable; }

}  // namespace

// By default the change is made at once and the sequence is empty, so callers can treat both kinds
// of card alike.
tw::Sequence BaseDailyRewardItem::AnimateViewState(S state) {
    SetViewState(state);
    return tw::MakeSequence(*this);
}

tw::Sequence BaseDailyRewardItem::Pulse(engine::Transform* target) {
    return daily_reward_days::Pulse(*this, target, doublePulseScale, pulseUpTime, pulseDownTime);
}

engine::Transform* NormalDailyRewardItem::HardCurrencyRefTransform() const { return TransformOf(coinIcon); }
engine::Transform* NormalDailyRewardItem::TownCurrencyRefTransform() const { return TransformOf(hammerIcon); }
engine::Transform* NormalDailyRewardItem::SolveCurrencyRefTransform() const { return TransformOf(hintIcon); }

void NormalDailyRewardItem::UpdateRewards(const GameItem& reward) {
    // One amount for the day: the last currency present wins it, as the card has room for one number.
    for (auto [icon, amount] : {std::pair{coinIcon, reward.HardCurrency()}, std::pair{hammerIcon, reward.TownCurrency()},
                                std::pair{hintIcon, reward.SolveCurrency()}, std::pair{eraserIcon, reward.EraserCurrency()}}) {
        // Only the image component is switched here, while SetViewState switches the icon's
        // object. An icon is seen when both are on, so neither call undoes the other, whichever
        // comes first.
        if (auto* image = icon ? icon->GetComponent<engine::ui::Image>() : nullptr) image->SetEnabled(amount >= 1);
        // With 50 coins and 2 hints both icons are enabled and the number reads 2. When no amount
        // reaches 1, the old text stays.
        if (amount >= 1 && amountText) amountText->SetText(IntExtension::FormatNumber(amount));
    }
}

void NormalDailyRewardItem::SetViewState(S state) {
    BaseDailyRewardItem::SetViewState(state);
    // None changes nothing on the card itself.
    if (state == S::None) return;
    const bool current = IsCurrent(state);
    Show(highlight, current);
    // Icons and amount belong to the current day only; a claimed card shows the check in their
    // place and a locked one the lock.
    for (auto& icon : {coinIcon, hammerIcon, hintIcon, eraserIcon}) Show(icon, current);
    if (amountText) amountText->GetSceneObject().SetActive(current);
    Show(check, state == S::Claimed);
    Show(lockMark, state == S::Locked);
}

// The icons' common parent is pulsed, so all of them move together and not just the coin.
tw::Sequence NormalDailyRewardItem::AnimateDoubleReward() { return Pulse(coinIcon ? coinIcon->GetTransform().GetParent() : nullptr); }

NormalDailyRewardItem& NormalDailyRewardItem::Build(engine::ui::ViewBuilder& b, int day) {
    engine::SceneObject& card = daily_reward_days::BuildCard(b, day, {180, 170});
    auto& item = card.AddComponent<NormalDailyRewardItem>();
    item.highlight = card.FindChild("Highlight");
    b.Panel("Icons").Anchor({0.5f, 0.5f}).Pos({0, 4}).Size({150, 80});
    // Pointers to the item's fields let the loop store each new icon. The middles are 32 apart and
    // the icons 64 wide, so neighbours overlap.
    for (auto [field, name, emoji, x] : {std::tuple{&item.coinIcon, "Coin", "🪙", -48.f}, std::tuple{&item.hammerIcon, "Hammer", "🔨", -16.f},
                                         std::tuple{&item.hintIcon, "Hint", "💡", 16.f}, std::tuple{&item.eraserIcon, "Eraser", "🧽", 48.f}}) {
        b.Image(name, engine::Sprite::Emoji(emoji)).Anchor({0.5f, 0.5f}).Pos({x, 0}).Size({64, 64}).RaycastTarget(false);
        *field = &b.Last();
    }
    b.End();
    b.Text("Amount", "", 30).Anchor({0.5f, 0}).Pos({0, 26}).Size({160, 40}).Color(PopupLook::Ink).Bind(item.amountText);
    b.Image("Check", engine::Sprite::Emoji("\u2705")).Anchor({0.5f, 0.5f}).Pos({0, -6}).Size({84, 84}).RaycastTarget(false);
    item.check = &b.Last();
    b.Image("Lock", engine::Sprite::Emoji("\U0001F512")).Anchor({0.5f, 0.5f}).Pos({0, -6}).Size({76, 76}).RaycastTarget(false);
    item.lockMark = &b.Last();
    // Closes the card that BuildCard left open; the Icons panel was closed above.
    b.End();
    return item;
}

engine::Transform* SpecialDailyRewardItem::HardCurrencyRefTransform() const { return TransformOf(coinRow.icon); }
engine::Transform* SpecialDailyRewardItem::TownCurrencyRefTransform() const { return TransformOf(hammerRow.icon); }
engine::Transform* SpecialDailyRewardItem::SolveCurrencyRefTransform() const { return TransformOf(hintRow.icon); }

// Each currency has a row with its own number here, so none hides another. A row below 1 is
// switched off, but its text is still written.
void SpecialDailyRewardItem::UpdateRewards(const GameItem& reward) {
    for (auto [row, amount] : {std::pair{&coinRow, reward.HardCurrency()}, std::pair{&hammerRow, reward.TownCurrency()},
                               std::pair{&hintRow, reward.SolveCurrency()}, std::pair{&eraserRow, reward.EraserCurrency()}}) {
        Show(row->root, amount >= 1);
        if (row->amount) row->amount->SetText(IntExtension::FormatNumber(amount));
    }
}

void SpecialDailyRewardItem::SetViewState(S state) {
    BaseDailyRewardItem::SetViewState(state);
    if (state == S::None) return;
    Show(highlight, IsCurrent(state));
    // Claimable counts as closed: the box stays shut until the state moves on to collectable, and
    // the rewards show from then on and when claimed.
    const bool closed = state == S::ActiveClaimable || state == S::Locked;
    Show(rewardParent, !closed);
    // The opening starts the rewards at scale 0, so one cut short would leave them too small or
    // unseen.
    if (auto* parent = rewardParent.Get()) parent->GetTransform().SetLocalScale(1.f);
    // Whatever an opening left half done, the box is back whole at its rest.
    if (auto* box = giftParent.Get()) {
        box->SetActive(closed);
        box->GetTransform().SetLocalScale(1.f);
        // Only x is put back, as the opening slides the box along x alone; y and z keep their
        // values.
        engine::Vec3 at = box->GetTransform().GetLocalPosition();
        at.x = giftRestX;
        box->GetTransform().SetLocalPosition(at);
    }
    for (auto& label : giftLabels) {
        if (!label) continue;
        engine::Color c = label->GetColor();
        // The opening fades the labels to 0, and making the object active again would not bring
        // the alpha back.
        c.a = 1;
        label->SetColor(c);
        label->GetSceneObject().SetActive(closed);
    }
}

tw::Sequence SpecialDailyRewardItem::AnimateViewState(S state) {
    engine::SceneObject* box = giftParent.Get();
    engine::SceneObject* boxImage = gift.Get();
    engine::SceneObject* rewards = rewardParent.Get();
    // ItemState still holds the old state here, so this test has to come before the assignment
    // below. Any other change, or a card lacking one of the three parts, takes the immediate way.
    if (state != S::ActiveCollectable || ItemState != S::ActiveClaimable || !box || !boxImage || !rewards)
        return BaseDailyRewardItem::AnimateViewState(state);
    // The state and the highlight are set directly, because SetViewState would hide the box and
    // show the rewards before the animation could.
    ItemState = state;
    Show(highlight, true);
    // The box's parent slides and shrinks while the image inside it shakes. The burst is left
    // empty, so the sequence gets no callback for it.
    DailyRewardGift opening{&box->GetTransform(), &boxImage->GetTransform(), rewards, {}, {}};
    // Null labels may go in, as AnimateGiftOpening skips them.
    for (auto& label : giftLabels) opening.labels.push_back(label.Get());
    return AnimateGiftOpening(*this, opening, engine::Engine::Current().GetCosmeticRandom());
}

tw::Sequence SpecialDailyRewardItem::AnimateDoubleReward() { return Pulse(TransformOf(rewardParent)); }

SpecialDailyRewardItem& SpecialDailyRewardItem::Build(engine::ui::ViewBuilder& b, int day) {
    engine::SceneObject& card = daily_reward_days::BuildCard(b, day, {568, 170});
    auto& item = card.AddComponent<SpecialDailyRewardItem>();
    item.highlight = card.FindChild("Highlight");
    // Built at giftRestX, the same value SetViewState returns the box to; changing the field moves
    // both.
    b.Panel("GiftParent").Anchor({0.5f, 0.5f}).Pos({item.giftRestX, -4}).Size({300, 150});
    item.giftParent = &b.Last();
    b.Image("Gift", engine::Sprite::Emoji("\U0001F381")).Anchor({0.5f, 0.5f}).Pos({0, 0}).Size({120, 120}).RaycastTarget(false);
    item.gift = &b.Last();
    b.End();
    // Added after the box's panel is closed, so the label does not slide along with the box and
    // has to be faded separately.
    b.Text("GiftLabel", "Open your big gift!", 30).Anchor({0.5f, 0.5f}).Pos({150, -4}).Size({250, 100}).Color(PopupLook::Ink);
    b.Get<engine::ui::Text>()->SetBold(true);
    item.giftLabels.push_back(b.Get<engine::ui::Text>());
    b.Panel("Rewards").Anchor({0.5f, 0.5f}).Pos({20, -6}).Size({500, 140});
    // A sibling of the box, so shrinking the box leaves the rewards free to grow.
    item.rewardParent = &b.Last();
    // Row pointers let the loop fill the item's own rows. Every row is built, and UpdateRewards
    // later hides those without an amount.
    for (auto [row, name, emoji, x] : {std::tuple{&item.coinRow, "Coins", "🪙", -180.f}, std::tuple{&item.hammerRow, "Hammers", "🔨", -60.f},
                                       std::tuple{&item.hintRow, "Hints", "💡", 60.f}, std::tuple{&item.eraserRow, "Erasers", "🧽", 180.f}}) {
        b.Panel(name).Anchor({0.5f, 0.5f}).Pos({x, 0}).Size({110, 140});
        row->root = &b.Last();
        b.Image("Icon", engine::Sprite::Emoji(emoji)).Anchor({0.5f, 1}).Pos({0, -40}).Size({70, 70}).RaycastTarget(false);
        row->icon = &b.Last();
        b.Text("Amount", "", 28).Anchor({0.5f, 0}).Pos({0, 22}).Size({110, 40}).Color(PopupLook::Ink).Bind(row->amount);
        b.End();
    }
    b.End();
    // The End before this one closes the Rewards panel, and this one the card opened by BuildCard,
    // so the builder is back at the caller's level.
    b.End();
    return item;
}

}  // namespace kinloom
