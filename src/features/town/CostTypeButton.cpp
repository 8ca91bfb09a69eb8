/*
 * Builds a price button that carries an advertisement look and a currency look, and switches
 * between them for each price. Both SetUp forms set the looks and the amount at once; the one
 * taking a cost then loads its icon from the atlas, while the other is handed a sprite. They share
 * a request counter with LoadIcon, which uses it to tell whether its price is still the one shown.
 */
#include "features/town/CostTypeButton.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/assets/AtlasSpriteLoad.h"
#include "foundation/util/IntExtension.h"

namespace kinloom {

const char* CostTypeButton::IconName(config::CostType type) {
    switch (type) {
        case config::CostType::Coins: return "Coin";
        case config::CostType::Hammers: return "Hammer";
        default: return "";
    }
}

void CostTypeButton::SetInteractable(bool interactable) {
    if (auto* b = actionButton.Get()) b->SetInteractable(interactable);
}

void CostTypeButton::SetUp(const CostItem& cost) {
    // A Free cost is neither a currency nor an advertisement, so both looks are hidden.
    const bool currency = cost.Type == config::CostType::Coins || cost.Type == config::CostType::Hammers;
    if (auto* o = adsVisuals.Get()) o->SetActive(cost.Type == config::CostType::Ads);
    if (auto* o = currencyVisuals.Get()) o->SetActive(currency);
    if (auto* o = currencyAdMark.Get()) o->SetActive(false);
    if (auto* t = currencyCost.Get()) t->SetText(IntExtension::FormatNumber(cost.Amount));
    // Counted up even when no icon is needed. If coins are request 1 and an advertisement price
    // follows as 2, the coin load finds 1 against 2 and leaves the icon alone.
    const int request = ++_iconRequest;
    if (currency && currencyIcon.Get()) LoadIcon(IconName(cost.Type), request).Forget();
}

void CostTypeButton::SetUp(const engine::Sprite& icon, int amount, bool afterAd) {
    // No load starts here; the new number keeps an earlier atlas load from replacing the sprite
    // set below.
    ++_iconRequest;
    if (auto* o = adsVisuals.Get()) o->SetActive(false);
    if (auto* o = currencyVisuals.Get()) o->SetActive(true);
    if (auto* o = currencyAdMark.Get()) o->SetActive(afterAd);
    if (auto* t = currencyCost.Get()) t->SetText(IntExtension::FormatNumber(amount));
    if (auto* i = currencyIcon.Get()) {
        i->SetSprite(icon).SetColor(engine::Color::White());
        i->SetPreserveAspect(true);
    }
}

CostTypeButton& CostTypeButton::BuildInto(engine::SceneObject& parent, std::string name, engine::Vec2 size,
                                          engine::Color fill) {
    engine::ui::ViewBuilder outer(parent);
    outer.Button(std::move(name), "").Size(size).Color(fill);
    engine::SceneObject& root = outer.Last();
    auto& button = root.AddComponent<CostTypeButton>();
    // Bound only now because the field lives on a component of the button's own object, which has
    // to exist first.
    outer.Bind(button.actionButton);
    const engine::Color ink = engine::Color::White();
    // Sizes the content by the button's height: 100 gives icons of 60, an advertisement label of
    // 42 and an amount of 48.
    const float h = size.y * 0.6f;
    engine::ui::ViewBuilder b(root);
    b.Panel("AdsVisuals").Stretch().Horizontal(8, {}, engine::ui::TextAnchor::MiddleCenter).Bind(button.adsVisuals);
    b.Image("AdIcon", engine::Sprite::Emoji("\U0001F3AC")).Width(h).Height(h).RaycastTarget(false);
    b.Text("AdLabel", "AD", h * 0.7f).Width(size.x * 0.4f).Height(h).Color(ink).RaycastTarget(false);
    b.End();
    b.Panel("CurrencyVisuals").Stretch().Horizontal(8, {}, engine::ui::TextAnchor::MiddleCenter).Bind(button.currencyVisuals);
    b.Image("AdMark", engine::Sprite::Emoji("\U0001F3AC")).Width(h).Height(h).RaycastTarget(false).Active(false).Bind(button.currencyAdMark);
    b.Image("CurrencyIcon", engine::Color::Clear()).Width(h).Height(h).RaycastTarget(false).Bind(button.currencyIcon);
    b.Text("CurrencyCost", "0", h * 0.8f).Width(size.x * 0.45f).Height(h).Color(ink).RaycastTarget(false).Bind(button.currencyCost);
    b.End();
    return button;
}

engine::Task<> CostTypeButton::LoadIcon(const char* name, int request) {
    // The name is kept across the wait as a bare pointer, which works because IconName returns
    // string literals; a temporary string's pointer would not last.
    std::optional<engine::Sprite> sprite = co_await TryLoadAtlasSprite(*this, iconAtlas, name);
    if (request != _iconRequest) co_return;
    if (!sprite) {
        engine::Log::Warning("Town", std::string("The price icon \"") + name + "\" of the atlas \"" + iconAtlas +
                                         "\" is missing; the amount shows alone");
        co_return;
    }
    // The image is built with a clear colour, so it needs the white tint as well as the sprite to
    // be seen.
    if (auto* icon = currencyIcon.Get()) icon->SetSprite(*sprite).SetColor(engine::Color::White());
}

}  // namespace kinloom
