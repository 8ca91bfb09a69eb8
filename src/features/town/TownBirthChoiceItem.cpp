/*
 * Shows one birth candidate and reports when it is picked. ResetCandidates pairs items with
 * records by position and decides which of them carry a price; ResetView then stores the record,
 * fills the title and card, and lets ShowKind switch between the normal and the priced look. The
 * stored record is what lets Localize rebuild the title later. The newer item reuses this flow
 * through the virtual Translator and ShowKind, and both versions share BuildParts for their common
 * contents.
 */
#include "features/town/TownBirthChoiceItem.h"

#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/SimpleFrameSkin.h"
#include "features/stories_skins_shop/SkinFrame.h"
#include "features/town/CostTypeButton.h"
#include "features/town/TownPerson.h"
#include "features/town/TownViewText.h"
#include "foundation/localisation/Localizable.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/localisation/LocalizerService.h"
#include "game/EconomyDataService.h"

namespace kinloom {

namespace {

const engine::Color kInk = engine::Color::FromBytes(0x3B, 0x33, 0x52);
const engine::Color kPick = engine::Color::FromBytes(0x4C, 0xAF, 0x50);
const engine::Color kSpecial = engine::Color::FromBytes(0xF5, 0x9E, 0x2B);

}  // namespace

void TownBirthChoiceItem::Start() {
    if (auto* b = _pickNormalButton.Get()) b->onClick.Add(*this, [this] { PickCallback.InvokeCatching(*this); });
    if (auto* b = _pickAdButton.Get()) b->AddListener(*this, [this] { PickCallback.InvokeCatching(*this); });
}

LocalizerBase* TownBirthChoiceItem::Translator() const { return Localizable::GetLocalizer(); }

void TownBirthChoiceItem::ShowKind(bool special) {
    if (auto* b = _pickNormalButton.Get()) b->GetSceneObject().SetActive(!special);
    if (auto* b = _pickAdButton.Get()) b->GetSceneObject().SetActive(special);
}

// The presence of a cost alone makes the candidate special. ShowKind is virtual, so the newer item
// also switches its backs and badge from here.
void TownBirthChoiceItem::ResetView(const TownPersonData& personData, std::optional<CostItem> cost) {
    PersonData = personData;
    _isAd = cost.has_value();
    if (auto* t = _titleText.Get()) t->SetText(TownLabelText(Translator(), personData.BirthLabel()));
    if (auto* p = _townPerson.Get()) p->SetFromData(personData);
    ShowKind(_isAd);
    // A normal candidate leaves the priced button's earlier contents as they were; ShowKind has
    // already hidden it.
    if (cost)
        if (auto* b = _pickAdButton.Get()) b->SetUp(*cost);
}

// The title is composed from the record rather than held by a localizable, so it has to be rebuilt
// separately after the others.
void TownBirthChoiceItem::Localize() {
    LocalizableExtension::LocalizeAll(_localizables);
    if (auto* t = _titleText.Get()) t->SetText(TownLabelText(Translator(), PersonData.BirthLabel()));
}

void TownBirthChoiceItem::ApplySkin(const SkinFrame& frame) {
    if (auto* p = _townPerson.Get()) p->ApplySkin(frame);
}

std::optional<CostItem> TownBirthChoiceItem::SpecialPriceOf(int index, int specialCount,
                                                            const std::optional<CostItem>& price) {
    // Special candidates come first in the list. With a count of 1, index 0 passes (1 < 1 is
    // false) and gets the price, while index 1 fails (1 < 2) and gets none; a count of 0 makes
    // every candidate normal.
    if (!price || specialCount < index + 1) return std::nullopt;
    return price;
}

void TownBirthChoiceItem::ResetCandidates(const std::vector<engine::Ref<TownBirthChoiceItem>>& items,
                                          const std::vector<TownPersonData>& records) {
    const int specialCount = EconomyDataService::GetSpecialPersonCount();
    const std::optional<CostItem> price = EconomyDataService::GetSpecialPersonCostType();
    // Stops at the shorter list, so an item without a record keeps what it showed before. An empty
    // item reference still uses up its index, and the records after it do not shift.
    for (size_t i = 0; i < items.size() && i < records.size(); ++i)
        if (auto* item = items[i].Get()) item->ResetView(records[i], SpecialPriceOf(static_cast<int>(i), specialCount, price));
}

// Adds to whatever the root already holds, so a caller that wants something ahead of these parts
// among the children must create it first.
void TownBirthChoiceItem::BuildParts(TownBirthChoiceItem& item) {
    engine::SceneObject& root = item.GetSceneObject();
    engine::ui::ViewBuilder b(root);
    b.Text("Title", "", 28).Anchor({0.5f, 1}).Pos({0, -30}).Size({200, 50}).Color(kInk).RaycastTarget(false).Bind(item._titleText);
    TownPerson* person = engine::Instantiate<TownPerson>(TownPerson::Template(), &root);
    person->GetSceneObject().GetRectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    person->GetSceneObject().GetRectTransform()->SetAnchoredPosition({0, 20});
    person->GetSceneObject().GetTransform().SetLocalScale({1.3f, 1.3f, 1});
    person->SetNameTextColor(engine::Color::White());
    item._townPerson = person;
    b.Button("PickNormal", "\u2714").Anchor({0.5f, 0}).Pos({0, 50}).Size({180, 80}).Color(kPick).Bind(item._pickNormalButton);
    // Placed exactly over the normal button, with the same size, anchor and offset; ShowKind must
    // hide one of the two.
    CostTypeButton& ad = CostTypeButton::BuildInto(root, "PickSpecial", {180, 80}, kSpecial);
    ad.GetSceneObject().GetRectTransform()->SetAnchors({0.5f, 0}, {0.5f, 0});
    ad.GetSceneObject().GetRectTransform()->SetAnchoredPosition({0, 50});
    item._pickAdButton = &ad;
}

TownBirthChoiceItem& TownBirthChoiceItem::BuildInto(engine::SceneObject& parent, std::string name) {
    auto& object = engine::SceneObject::CreateUI(std::move(name), &parent);
    object.GetRectTransform()->SetSizeDelta({200, 420});
    auto& item = object.AddComponent<TownBirthChoiceItem>();
    BuildParts(item);
    return item;
}

// Null until Localize has supplied the service, so a title set by an earlier ResetView gets its
// translation only when Localize rebuilds it.
LocalizerBase* TownBirthChoiceItemNew::Translator() const { return localizerService; }

// The base call switches the buttons; the loops then do the same for the decorations and skip
// references that are empty.
void TownBirthChoiceItemNew::ShowKind(bool special) {
    TownBirthChoiceItem::ShowKind(special);
    for (auto& o : regular)
        if (auto* g = o.Get()) g->SetActive(!special);
    for (auto& o : premium)
        if (auto* g = o.Get()) g->SetActive(special);
}

// Hides the base Localize rather than overriding it: a call without a service through a base
// reference runs the base version. The service is kept by pointer for later ResetView calls, so it
// must outlive its use here.
void TownBirthChoiceItemNew::Localize(LocalizerService& service) {
    localizerService = &service;
    LocalizableExtension::LocalizeAll(_localizables, service);
    if (auto* t = _titleText.Get()) t->SetText(TownLabelText(&service, PersonData.BirthLabel()));
}

void TownBirthChoiceItemNew::ApplySkin(const SimpleFrameSkin& frame) {
    // The skin is applied by a task that is not awaited, so it may still be in progress when this
    // returns.
    if (auto* p = _townPerson.Get()) p->ApplySkin(frame).Forget();
}

TownBirthChoiceItemNew& TownBirthChoiceItemNew::BuildInto(engine::SceneObject& parent, std::string name) {
    auto& object = engine::SceneObject::CreateUI(std::move(name), &parent);
    object.GetRectTransform()->SetSizeDelta({200, 420});
    auto& item = object.AddComponent<TownBirthChoiceItemNew>();
    engine::ui::ViewBuilder b(object);
    // The backs are created before BuildParts so that they precede the title, card and buttons
    // among the children. Last() refers to the object just built, so each one is recorded before
    // the next is made.
    b.Image("RegularBack", engine::Sprite::Shape("shape/rounded?r=24"), engine::Color::FromBytes(0xEE, 0xF4, 0xFB)).Stretch().RaycastTarget(false);
    item.regular.emplace_back(&b.Last());
    b.Image("PremiumBack", engine::Sprite::Shape("shape/rounded?r=24"), engine::Color::FromBytes(0xFF, 0xE9, 0xB8)).Stretch().RaycastTarget(false);
    item.premium.emplace_back(&b.Last());
    b.Text("PremiumBadge", "\u2605", 34).Anchor({1, 1}).Pos({-26, -26}).Size({44, 44}).Color(kSpecial).RaycastTarget(false);
    item.premium.emplace_back(&b.Last());
    BuildParts(item);
    return item;
}

}  // namespace kinloom
