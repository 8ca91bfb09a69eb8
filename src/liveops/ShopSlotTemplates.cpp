#include "liveops/ShopSlotTemplates.h"

#include <algorithm>
#include <string>

#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/ui/rewards/CurrencyAtlases.h"
#include "liveops/ShopSlotViews.h"
#include "liveops/ShopWindow.h"

namespace kinloom {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Sprite;

constexpr Color kInk = ShopLook::Ink;
constexpr Color kBuy = ShopLook::Buy;
constexpr Color kBadge = ShopLook::Pink;
constexpr Color kHint = ShopLook::Hint;

struct Look {
    Color card;
    const char* icon;
    float height = ShopSlotTemplates::kSlotHeight;
};


// A countdown: the time left, on its own row, shrunk to stay inside its box.
void BuildTimer(ui::ViewBuilder& b, engine::Ref<liveops::TimerView>& field, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size) {
    b.Panel("Timer").Anchor(anchor).Pos(pos).Size(size).Active(false);
    auto& timer = b.Last().AddComponent<liveops::TimerView>();
    field = &timer;
    b.Text("Time", "", 30).Stretch().Color(kInk).RaycastTarget(false).Bind(timer._timerText);
    b.Get<ui::Text>()->SetBold(true).SetWrap(false).SetAutoSize(true, 14, 30);
    b.End();
}

// The buy button's place at the row's right: its centre from the right edge and its size.
constexpr float kBuyX = -125, kBuyWidth = 210, kBuyHeight = 76;
// The row's texts start right of the icon and stop short of the buy button.
constexpr float kTextLeft = 160, kTextRight = -kBuyX + kBuyWidth / 2 + 8;
// A one-line text's box height over its band's, the line centred on the band: a script drawn on a tall line
// (Arabic's is twice its size) keeps its size instead of shrinking to the band's height.
constexpr float kTallLine = 1.6f;
// The row above the button (a countdown or the purchases left): its height and its gap below the row's top.
constexpr float kTopRowHeight = 32, kTopRowInset = 8;

// The top row's centre from the row's top, and the button's centre from the row's middle: a little below the
// middle, and lower still in a short row, so that the button's top stays under the top row.
constexpr engine::Vec2 TopRowAt() { return {kBuyX, -kTopRowInset - kTopRowHeight / 2}; }
engine::Vec2 BuyButtonAt(float rowHeight) {
    return {kBuyX, std::min(-8.f, rowHeight / 2 - kTopRowInset - kTopRowHeight - 2 - kBuyHeight / 2)};
}

// The button itself is the slot's "Button", its price row over it; the hint row above it; the countdown
// in its place while the slot is not for sale.
// The button with its price, at `at` from `anchor`.
BuyButton& MakeBuyButton(ui::ViewBuilder& b, engine::Vec2 anchor, engine::Vec2 at, engine::Vec2 size) {
    b.Panel("Button", Sprite::Shape("shape/rounded?r=24"), kBuy).Anchor(anchor).Pos(at).Size(size);
    auto& button = b.Last().AddComponent<ui::Button>();
    button.SetTargetGraphic(b.Get<ui::Image>());
    button.SetScaleTransition(0.95f);
    auto& buy = b.Last().AddComponent<BuyButton>();
    // A price in videos reads "0/5" beside this, so the button says what is asked.
    buy._watchAdIcon = CurrencyAtlases::IconReference(CurrencyAtlases::kVideo);
    b.Bind(buy._button).Bind(buy._background);
    b.Panel("Price").Stretch().Bind(buy._priceLayout);
    b.Image("PriceIcon", Color::White()).Anchor({0, 0.5f}).Pos({30, 0}).Size({40, 40}).RaycastTarget(false).Active(false).Bind(buy._icon);
    b.Text("PriceText", "", 28).Stretch({8, 8, 0, 0}).Color(Color::White()).RaycastTarget(false).Bind(buy._priceText);
    b.Get<ui::Text>()->SetBold(true);
    b.End();
    b.End();
    return buy;
}

void BuildBuyButton(ui::ViewBuilder& b, SlotView& slot, float rowHeight) {
    const engine::Vec2 at = BuyButtonAt(rowHeight), size{kBuyWidth, kBuyHeight};
    BuyButton& buy = MakeBuyButton(b, {1, 0.5f}, at, size);
    slot._buyButton = &buy;
    BuildTimer(b, buy._timerView, {1, 0.5f}, at, size);
    b.Panel("Amount").Anchor({1, 1}).Pos(TopRowAt()).Size({kBuyWidth, kTopRowHeight}).Active(false).Bind(buy._amountContainer);
    b.Text("AmountText", "", 20).Stretch().Color(kHint).RaycastTarget(false).Bind(buy._amountText);
    b.Get<ui::Text>()->SetWrap(false).SetAutoSize(true, 12, 20);
    b.End();
}

// One row of the shop: icon and first count on the left, name, description and reward items in the
// middle, the buy button on the right; the type badge over the icon, the offer badge beside the name.
void BuildSlot(engine::SceneObject& root, Look look) {
    auto& slot = root.AddComponent<SlotView>();
    slot._defaultItemView = ShopSlotTemplates::DefaultRewardItem();
    ui::ViewBuilder b(root);
    b.Height(look.height);
    const float icon = std::min(110.f, look.height - 64);
    b.Image("Card", Sprite::Shape("shape/rounded?r=26"), look.card).Stretch({8, 8, 6, 6}).RaycastTarget(false).Bind(slot._background);
    b.With<ui::Image>([](ui::Image& i) { i.SetPreserveAspect(false); });
    b.Image("Inner", Color(1, 1, 1, 0)).Stretch({18, 18, 14, 14}).RaycastTarget(false).Bind(slot._innerBackground);
    b.Image("Cooldown", Color(1, 1, 1, 0)).Stretch({18, 18, 14, 14}).RaycastTarget(false).Bind(slot._cooldownBackground);
    b.Image("Icon", Sprite::Emoji(look.icon)).Anchor({0, 0.5f}).Pos({84, 12}).Size({icon, icon}).RaycastTarget(false).Bind(slot._icon);
    b.Text("Count", "", 22).Anchor({0, 0}).Pos({84, 22}).Size({140, 30 * kTallLine}).Color(kInk).RaycastTarget(false).Bind(slot._count);
    b.Get<ui::Text>()->SetBold(true).SetWrap(false).SetAutoSize(true, 11, 22);
    // Name, description and rewards end where the buy button begins, whatever the row's width; a long
    // name shrinks to fit there.
    constexpr float kNameBand = 36;
    b.Text("Name", "", 28).Anchor({0, 1}, {1, 1}).Pivot({0, 1}).Pos({kTextLeft, -12 + kNameBand * (kTallLine - 1) / 2})
        .Size({-kTextLeft - kTextRight, kNameBand * kTallLine}).Color(kInk).Bind(slot._slotName);
    b.Get<ui::Text>()->SetBold(true).SetWrap(false);
    b.Get<ui::Text>()->SetAlignment(ui::TextAnchor::MiddleLeft);
    b.Get<ui::Text>()->SetAutoSize(true, 16, 28);
    b.Text("Description", "", 20).Anchor({0, 1}, {1, 1}).Pivot({0, 1}).Pos({kTextLeft, -50}).Size({-kTextLeft - kTextRight, 34}).Color(kHint)
        .Bind(slot._slotDescription);
    b.Get<ui::Text>()->SetAlignment(ui::TextAnchor::UpperLeft);
    b.Panel("Rewards").Anchor({0, 0}, {1, 0}).Pivot({0, 0}).Pos({kTextLeft, 10}).Size({-kTextLeft - kTextRight, 44}).Horizontal(2)
        .Bind(slot._contentLayout);
    b.End();
    BuildTimer(b, slot._timerView, {1, 1}, TopRowAt(), {kBuyWidth, kTopRowHeight});
    BuildBuyButton(b, slot, look.height);
    b.Panel("SlotBadge", Sprite::Shape("shape/rounded?r=16"), kBadge).Anchor({0, 1}).Pos({84, -18}).Size({140, 32}).Active(false);
    auto& badge = b.Last().AddComponent<ShopSlotBadgeView>();
    slot._shopSlotBadgeView = &badge;
    b.Bind(badge._background);
    b.Text("Text", "", 20).Stretch().Color(Color::White()).RaycastTarget(false).Bind(badge._text);
    b.Get<ui::Text>()->SetBold(true);
    b.End();
    b.Panel("OfferBadge", Sprite::Shape("shape/rounded?r=16"), kBadge).Anchor({1, 1}).Pos({-290, -30}).Size({110, 50}).Active(false);
    auto& offer = b.Last().AddComponent<OfferBadgeView>();
    slot._offerBadgeView = &offer;
    b.Bind(offer._background);
    b.Text("Title", "", 13).Top(20, 3).Color(Color::White()).RaycastTarget(false).Bind(offer._title);
    b.Text("SubTitle", "", 22).Bottom(28, 2).Color(Color::White()).RaycastTarget(false).Bind(offer._subTitle);
    b.Get<ui::Text>()->SetBold(true);
    b.End();
}

void BuildChainSlot(engine::SceneObject& root, Look look) {
    auto& slot = root.AddComponent<COShopSlotView>();
    ui::ViewBuilder b(root);
    b.Height(look.height);
    const float icon = std::min(110.f, look.height - 40);
    b.Image("Card", Sprite::Shape("shape/rounded?r=26"), look.card).Stretch({8, 8, 6, 6}).RaycastTarget(false).Bind(slot._background);
    b.With<ui::Image>([](ui::Image& i) { i.SetPreserveAspect(false); });
    b.Image("Icon", Sprite::Emoji(look.icon)).Anchor({0, 0.5f}).Pos({84, 0}).Size({icon, icon}).RaycastTarget(false).Bind(slot._icon);
    b.Text("Name", "", 30).Anchor({0, 1}, {1, 1}).Pivot({0, 1}).Pos({kTextLeft, -16}).Size({-kTextLeft - kTextRight, 42}).Color(kInk)
        .Bind(slot._slotName);
    b.Get<ui::Text>()->SetBold(true);
    b.Get<ui::Text>()->SetAlignment(ui::TextAnchor::MiddleLeft);
    b.Get<ui::Text>()->SetAutoSize(true, 16, 30);
    b.Text("Description", "", 20).Anchor({0, 1}, {1, 1}).Pivot({0, 1}).Pos({kTextLeft, -52}).Size({-kTextLeft - kTextRight, 60}).Color(kHint)
        .Bind(slot._slotDescription);
    b.Get<ui::Text>()->SetAlignment(ui::TextAnchor::UpperLeft);
    BuildTimer(b, slot._timerView, {1, 1}, TopRowAt(), {kBuyWidth, kTopRowHeight});
    b.Button("Open", "\u25B6").Anchor({1, 0.5f}).Pos(BuyButtonAt(look.height)).Size({kBuyWidth, kBuyHeight}).Color(kBuy).Bind(slot._button);
}

engine::Prefab SlotPrefab(std::string key, Look look) {
    return engine::Prefab{std::move(key), [look](engine::SceneObject& root) { BuildSlot(root, look); }, true};
}


engine::Prefab ChainPrefab(std::string key, float height = ShopSlotTemplates::kSlotHeight) {
    return engine::Prefab{std::move(key),
                          [height](engine::SceneObject& root) { BuildChainSlot(root, {Color::FromBytes(226, 236, 255), "\U0001F517", height}); }, true};
}

}  // namespace

engine::Prefab ShopSlotTemplates::DefaultSlot() { return SlotPrefab("ShopSlot", {Color::FromBytes(255, 236, 210), "\U0001F381"}); }

engine::Prefab ShopSlotTemplates::DefaultChainSlot() { return ChainPrefab("ShopChainSlot"); }

void ShopSlotTemplates::BuildRewardItem(engine::SceneObject& root, const RewardItemLook& look) {
    auto& view = root.AddComponent<RewardView>();
    ui::ViewBuilder b(root);
    b.Width(look.size.x).Height(look.size.y);
    if (look.tile.a > 0) b.Image("Background", Sprite::Shape("shape/rounded?r=22"), look.tile).Stretch().RaycastTarget(false).Bind(view._background);
    else b.Image("Background", Color(1, 1, 1, 0)).Stretch().RaycastTarget(false).Bind(view._background);
    if (look.tile.a > 0) b.With<ui::Image>([](ui::Image& i) { i.SetPreserveAspect(false); });
    // The icon over its count, so a long count ("1 Hour") keeps the item's whole width.
    b.Image("Icon", Color::White()).Anchor({0.5f, 1}).Pos({0, -look.icon / 2 - look.iconTop}).Size({look.icon, look.icon}).RaycastTarget(false)
        .Active(false).Bind(view._icon);
    // The count's box reaches past its band above and below, for a tall line.
    b.Text("Count", "", look.fontSize).Bottom(look.countHeight * kTallLine, -look.countHeight * (kTallLine - 1) / 2)
        .Color(kInk).RaycastTarget(false).Bind(view._text);
    if (look.bold) b.Get<ui::Text>()->SetBold(true);
    // A long count ("Keine Werbung") shrinks on one line rather than wrapping over the icon.
    b.Get<ui::Text>()->SetWrap(false).SetAutoSize(true, look.fontSize * 0.5f, look.fontSize);
}

engine::Prefab ShopSlotTemplates::DefaultRewardItem() {
    return engine::Prefab{"ShopRewardItem", [](engine::SceneObject& root) { BuildRewardItem(root, {}); }, true};
}

SlotView& ShopSlotTemplates::BuildOfferSlot(engine::SceneObject& root) {
    BuildSlot(root, {Color::FromBytes(255, 222, 200), "\u2B50", kSlotHeight});
    return *root.GetComponent<SlotView>();
}

BuyButton& ShopSlotTemplates::BuildBuyButton(ui::ViewBuilder& b, engine::Vec2 anchor, engine::Vec2 at, engine::Vec2 size) {
    return MakeBuyButton(b, anchor, at, size);
}

void ShopSlotTemplates::Register(engine::Registry& registry) {
    registry.AddPrefab(SlotPrefab("ShopSlotCoins", {Color::FromBytes(255, 240, 196), "\U0001FA99"}));
    registry.AddPrefab(SlotPrefab("ShopSlotHammers", {Color::FromBytes(226, 232, 244), "\U0001F528", kHammerHeight}));
    registry.AddPrefab(SlotPrefab("ShopSlotGift", {Color::FromBytes(236, 250, 226), "\U0001F381", kGiftHeight}));
    registry.AddPrefab(SlotPrefab("ShopSlotBundle", {Color::FromBytes(255, 226, 236), "\U0001F4E6", kBundleHeight}));
    registry.AddPrefab(SlotPrefab("TLOShopSlot", {Color::FromBytes(255, 222, 200), "\u2B50", kOfferHeight}));
    registry.AddPrefab(ChainPrefab("COShopSlot", kOfferHeight));
    registry.AddPrefab(DefaultRewardItem());
}

}  // namespace kinloom
