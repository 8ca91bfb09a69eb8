#pragma once
#include "engine/Math.h"
#include "engine/Prefab.h"

namespace engine {
class Registry;
class SceneObject;
namespace ui {
class ViewBuilder;
}
}

namespace kinloom {

class BuyButton;
class SlotView;

// The shop's colours: its ink, paper, pink (badges, the close button), green (buy) and the muted hint ink.
struct ShopLook {
    static constexpr engine::Color Ink = engine::Color::FromBytes(58, 44, 60);
    static constexpr engine::Color Paper = engine::Color::FromBytes(255, 248, 236);
    static constexpr engine::Color Pink = engine::Color::FromBytes(234, 120, 152);
    static constexpr engine::Color Buy = engine::Color::FromBytes(108, 186, 104);
    static constexpr engine::Color Hint = engine::Color::FromBytes(120, 96, 130);
};

// The shop's view templates: the section's default slot view and reward item, and the looks the shipped
// configuration names by catalogue key.
struct ShopSlotTemplates {
    // Row heights on a 720-wide screen. Below the offers section with four offers and the specials (under no
    // header), the shipped store's coin packs start at 900 and, after the gifts, its hammer packs at 3000;
    // the hammer rows are tall enough that the content scrolls that far.
    static constexpr float kSlotHeight = 200;
    static constexpr float kOfferHeight = 125;
    static constexpr float kBundleHeight = 150;
    static constexpr float kGiftHeight = 300;
    static constexpr float kHammerHeight = 340;
    // Slots that name no template (or one that is not found); a SlotView.
    static engine::Prefab DefaultSlot();
    // A chain offer whose template is not found; a COShopSlotView.
    static engine::Prefab DefaultChainSlot();
    // A reward item's measures: the item, its icon's side, its count's font and row, and whether the count is bold.
    struct RewardItemLook {
        engine::Vec2 size{66, 44};
        float icon = 22;
        float fontSize = 17;
        float countHeight = 22;
        bool bold = false;
        // A rounded tile behind the item, clear for none, and the icon's gap below the item's top.
        engine::Color tile{1, 1, 1, 0};
        float iconTop = 0;
    };
    // A reward item of a slot; a RewardView.
    static engine::Prefab DefaultRewardItem();
    // A reward item built into `root` with `look`; a RewardView.
    static void BuildRewardItem(engine::SceneObject& root, const RewardItemLook& look);
    // A time-limited offer's slot built into `root` (an offer popup's body); a SlotView.
    static SlotView& BuildOfferSlot(engine::SceneObject& root);
    // A buy button with its price, made by `b` at `at` from `anchor`.
    static BuyButton& BuildBuyButton(engine::ui::ViewBuilder& b, engine::Vec2 anchor, engine::Vec2 at, engine::Vec2 size);
    static void Register(engine::Registry& registry);
};

}  // namespace kinloom
