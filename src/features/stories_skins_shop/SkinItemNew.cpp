/*
 * Shows one reusable tile of the skins section from a single data record. SetUp is the way in: it
 * stores the id, kind and icon key, starts the icon load, and switches buttons, marks and cards by
 * payment and state. The icon comes through a coroutine that checks the stored key before it
 * touches the picture. Presses leave through two callbacks and change nothing on the tile, so a
 * new state shows after another SetUp.
 */
#include "features/stories_skins_shop/SkinItemNew.h"

#include "app/GameAtlases.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/SectionViews.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/util/IntExtension.h"

namespace kinloom {

// The ad and purchase buttons raise the same callback, which carries the tile but not which button
// was pressed.
void SkinItemNew::Awake() {
    for (auto* button : {adBtn.Get(), purchaseBtn.Get()})
        if (button) button->onClick.Add(*this, [this] { BuyCallback.Invoke(*this); });
    if (auto* b = selectBtn.Get()) b->onClick.Add(*this, [this] { UseCallback.Invoke(*this); });
}

void SkinItemNew::SetUp(const Data& data) {
    SetSkinId(data.Id);
    SetSkinType(data.Type);
    // Stored before the load starts, because LoadIcon compares its own key with this one; the
    // other way round, a load that finished at once would meet the previous key. SetUp does not
    // wait for the load, so a reused tile keeps its old picture until the new one arrives.
    iconKey = data.IconKey;
    LoadIcon(data.IconKey).Forget();
    SetPaymentView(data.Payment, data.State);
    SetStarParticleActive(data.Special);
    SetViewState(data.State);
}

// The key is taken by value because the coroutine can outlive the SetUp call and the data passed
// to it.
engine::Task<> SkinItemNew::LoadIcon(std::string key) {
    std::optional<engine::Sprite> sprite = co_await SectionViews::LoadIcon(*this, std::string(GameAtlases::SkinIcons), key);
    // If a set-up asks for "a" and the next for "b", and "a" arrives last, "a" no longer equals
    // `iconKey` and is dropped. A load without a sprite leaves the picture as it was.
    if (!sprite || key != iconKey) co_return;  // a later set-up wants another icon
    if (auto* image = _itemImage.Get()) image->SetSprite(*sprite);
}

// A locked skin gets the ad or the purchase button by its payment, and with any other payment
// neither. The use button depends on the state alone.
void SkinItemNew::SetPaymentView(std::pair<PaymentType, int> payment, SkinState state) {
    const bool locked = state == SkinState::Locked;
    SectionViews::Show(adBtn, locked && payment.first == PaymentType::Ads);
    SectionViews::Show(purchaseBtn, locked && payment.first == PaymentType::HardCurrency);
    // Written for each payment kind without a check, since the text belongs to the purchase button
    // and is hidden along with it.
    if (auto* text = coinAmount.Get()) text->SetText(IntExtension::FormatNumber(payment.second));
    SectionViews::Show(selectBtn, state == SkinState::Unused);
}

// Sets each visual on or off for any state, so a reused tile keeps nothing from its last skin.
// Used swaps the regular visuals for the selected ones; Unused keeps the regular ones and adds the
// claimed mark.
void SkinItemNew::SetViewState(SkinState state) {
    for (const auto& o : regularVisuals) SectionViews::Show(o, state != SkinState::Used);
    for (const auto& o : selectedVisuals) SectionViews::Show(o, state == SkinState::Used);
    SectionViews::Show(claimed, state == SkinState::Unused);
}

void SkinItemNew::SetActive(bool value) { GetSceneObject().SetActive(value); }

void SkinItemNew::SetStarParticleActive(bool value) { SectionViews::Show(_starParticleGO, value); }

SkinItemNew& SkinItemNew::BuildInto(engine::SceneObject& root) {
    namespace ui = engine::ui;
    using engine::Color;
    using engine::Sprite;
    const Color gold = SectionViews::Gold;
    const Color rose = SectionViews::Rose;
    auto& tile = root.AddComponent<SkinItemNew>();
    root.GetRectTransform()->SetSizeDelta({210, 300});
    ui::ViewBuilder b(root);
    // A button's label (or the last text made) translated by `id`.
    auto label = [&tile](engine::Ref<ui::Text> text, const char* id) { tile._localizables.push_back(TextLocalizable::Attach(text, id)); };
    SectionViews::Fill(b, "Card", Sprite::Shape("shape/rounded?r=30"), PopupLook::Card).Stretch().Bind(tile.regularVisuals);
    // Covers the same area as the plain card above; SetViewState shows one or the other.
    b.Panel("Selected").Stretch().Bind(tile.selectedVisuals);
    SectionViews::Fill(b, "Ring", Sprite::Shape("shape/rounded?r=30"), gold).Stretch();
    SectionViews::Fill(b, "Card", Sprite::Shape("shape/rounded?r=24"), PopupLook::Card).Stretch(ui::Padding::All(7));
    b.Text("InUse", "In use", 28).Anchor({0.5f, 0}).Pos({0, 48}).Size({190, 60}).Color(PopupLook::Ink);
    b.Get<ui::Text>()->SetBold(true);
    label(b.Get<ui::Text>(), "skins.in_use");
    b.End();
    b.Image("Stars", Sprite::Emoji("\u2728")).Anchor({1, 1}).Pos({-30, -30}).Size({46, 46}).RaycastTarget(false).Bind(tile._starParticleGO);
    b.Image("Icon", Sprite::Emoji("\U0001F381")).Anchor({0.5f, 1}).Pos({0, -100}).Size({140, 140}).RaycastTarget(false).Bind(tile._itemImage);
    b.Image("Claimed", Sprite::Emoji("\u2705")).Anchor({0, 1}).Pos({30, -30}).Size({40, 40}).RaycastTarget(false).Bind(tile.claimed);
    // The three buttons share one place. They cannot show together, because two need the Locked
    // state with different payments and the third needs Unused.
    const engine::Vec2 buttonAt{0, 50}, buttonSize{180, 70};
    b.Button("AdButton", "Free").Anchor({0.5f, 0}).Pos(buttonAt).Size(buttonSize).Color(rose).Bind(tile.adBtn);
    b.Do([&](engine::SceneObject& o) {
        ui::ViewBuilder inner(o);
        inner.Image("Icon", Sprite::Emoji("\U0001F3AC")).Anchor({0, 0.5f}).Pos({34, 0}).Size({44, 44}).RaycastTarget(false);
    });
    label(SectionViews::ButtonLabel(tile.adBtn), "skins.free");
    // The button's own label, found by the name "Label", doubles as the coin amount, so it starts
    // empty and SetPaymentView fills it.
    b.Button("PurchaseButton", "").Anchor({0.5f, 0}).Pos(buttonAt).Size(buttonSize).Color(gold).Bind(tile.purchaseBtn).Bind(tile.coinAmount, "Label");
    b.Do([&](engine::SceneObject& o) {
        ui::ViewBuilder inner(o);
        inner.Image("Coin", Sprite::Emoji("\U0001FA99")).Anchor({0, 0.5f}).Pos({34, 0}).Size({44, 44}).RaycastTarget(false);
    });
    b.Button("SelectButton", "Use").Anchor({0.5f, 0}).Pos(buttonAt).Size(buttonSize).Color(PopupLook::Accent).Bind(tile.selectBtn);
    label(SectionViews::ButtonLabel(tile.selectBtn), "skins.use");
    return tile;
}

}  // namespace kinloom
