/*
 * Builds the cards of the model choice and fills them from a BuildingModel. BuildInto creates the
 * objects and binds the refs, Start connects both pick buttons to PickCallback, and ResetView
 * stores the model and switches between the normal and the premium look. Both card kinds share
 * their icon, reward and buttons through BuildParts; they differ in how the look is switched, by
 * two parent objects or by two lists of objects.
 */
#include "features/town/BuildingChoiceItem.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "features/town/BuildingModel.h"
#include "features/town/CostTypeButton.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"

namespace kinloom {

namespace {

const engine::Color kInk = engine::Color::FromBytes(0x3B, 0x33, 0x52);

void ShowAll(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool shown) {
    for (auto& o : objects)
        if (auto* g = o.Get()) g->SetActive(shown);
}

}  // namespace

void BuildingChoiceItem::Start() {
    // The card itself is the argument, so the receiver gets whatever model the last ResetView
    // stored, not the one present when the listener was added.
    if (auto* b = _pickNormalButton.Get()) b->onClick.Add(*this, [this] { PickCallback.InvokeCatching(*this); });
    if (auto* b = _pickAdButton.Get()) b->AddListener(*this, [this] { PickCallback.InvokeCatching(*this); });
}

void BuildingChoiceItem::ResetView(BuildingModel& model) {
    _model = &model;
    // BuildParts creates the icon with a clear colour; without the switch to white the sprite
    // would stay invisible.
    for (auto& ref : _iconImages)
        if (auto* image = ref.Get()) image->SetSprite(model.IconSprite).SetColor(engine::Color::White());
    // In a card made by BuildInto the pick buttons are children of these two objects, so this also
    // decides which button can be pressed.
    if (auto* o = _defaultGO.Get()) o->SetActive(!model.IsExclusive());
    if (auto* o = _exclusiveGO.Get()) o->SetActive(model.IsExclusive());
}

void BuildingChoiceItem::SetReward(const SimpleGameItem* reward) {
    // A null reward, the None type and a count of zero or less all hide the reward. The view is
    // then left unfilled and keeps its earlier content until a reward is shown again.
    const bool shown = reward && reward->Type != GameItemType::None && reward->Count > 0;
    if (auto* o = _currencyReward.Get()) o->SetActive(shown);
    if (shown)
        if (auto* view = _simpleGameItemView.Get()) view->SetUp(*reward, _hardCurrencyFormat);
}

void BuildingChoiceItem::SetPremiumCost(const CostItem& cost) {
    if (auto* b = _pickAdButton.Get()) b->SetUp(cost);
}

void BuildingChoiceItem::SetActive(bool active) { GetSceneObject().SetActive(active); }

void BuildingChoiceItem::Localize() { LocalizableExtension::LocalizeAll(_localizables); }

void BuildingChoiceItemNew::ResetView(BuildingModel& model) {
    // The base version is not called, so the model has to be stored here for Model() and the pick
    // receiver. The pick buttons stay on the card's root in this look and are therefore switched
    // one by one below.
    _model = &model;
    const bool exclusive = model.IsExclusive();
    ShowAll(premium, exclusive);
    ShowAll(regular, !exclusive);
    if (auto* image = icon.Get()) image->SetSprite(model.IconSprite).SetColor(engine::Color::White());
    if (auto* b = _pickAdButton.Get()) b->GetSceneObject().SetActive(exclusive);
    if (auto* b = _pickNormalButton.Get()) b->GetSceneObject().SetActive(!exclusive);
}

// This overload hides the base Localize() by name: a call without arguments on a
// BuildingChoiceItemNew needs the base class named.
void BuildingChoiceItemNew::Localize(LocalizerService& service) { LocalizableExtension::LocalizeAll(_localizables, service); }

void BuildingChoiceItem::BuildParts(BuildingChoiceItem& item, engine::SceneObject& root) {
    engine::ui::ViewBuilder b(root);
    b.Image("Icon", engine::Color::Clear()).Anchor({0.5f, 1}).Pos({0, -110}).Size({150, 150}).RaycastTarget(false);
    item._iconImages.emplace_back(b.Get<engine::ui::Image>());
    b.Panel("Reward", engine::Sprite::Shape("shape/rounded?r=18"), engine::Color::FromBytes(0xFF, 0xF1, 0xC9)).Anchor({0.5f, 1}).Pos({0, -215}).Size({150, 50}).Horizontal(6, {}, engine::ui::TextAnchor::MiddleCenter);
    item._currencyReward = &b.Last();
    // Last() moves on with each object built, so the view is attached to the reward panel before
    // its icon and amount are added.
    auto& reward = b.Last().AddComponent<SimpleGameItemView>();
    b.Image("RewardIcon", engine::Color::Clear()).Width(40).Height(40).RaycastTarget(false).Bind(reward.gameItemIcon);
    b.Text("RewardAmount", "", 30).Width(90).Height(44).Color(kInk).RaycastTarget(false).Bind(reward.amount);
    b.End();
    item._simpleGameItemView = &reward;
    b.Button("PickNormal", "\u2714").Anchor({0.5f, 0}).Pos({0, 50}).Size({170, 76}).Color(engine::Color::FromBytes(0x4C, 0xAF, 0x50)).Bind(item._pickNormalButton);
    CostTypeButton& ad = CostTypeButton::BuildInto(root, "PickPremium", {170, 76}, engine::Color::FromBytes(0xF5, 0x9E, 0x2B));
    // The price button is not made by the builder, so its place is set by hand, equal to that of
    // PickNormal. The two can overlap because ResetView shows one at a time.
    ad.GetSceneObject().GetRectTransform()->SetAnchors({0.5f, 0}, {0.5f, 0});
    ad.GetSceneObject().GetRectTransform()->SetAnchoredPosition({0, 50});
    item._pickAdButton = &ad;
}

BuildingChoiceItem& BuildingChoiceItem::BuildInto(engine::SceneObject& parent, std::string name) {
    auto& object = engine::SceneObject::CreateUI(std::move(name), &parent);
    object.GetRectTransform()->SetSizeDelta({200, 380});
    auto& item = object.AddComponent<BuildingChoiceItem>();
    engine::ui::ViewBuilder b(object);
    b.Image("Default", engine::Sprite::Shape("shape/rounded?r=24"), engine::Color::FromBytes(0xEE, 0xF4, 0xFB)).Stretch().RaycastTarget(false);
    item._defaultGO = &b.Last();
    b.Image("Exclusive", engine::Sprite::Shape("shape/rounded?r=24"), engine::Color::FromBytes(0xFF, 0xE9, 0xB8)).Stretch().RaycastTarget(false);
    item._exclusiveGO = &b.Last();
    // This fills the two button refs that the reparenting below dereferences, so it has to come
    // first.
    BuildParts(item, object);
    // Each pick button belongs to its look, so a normal model never shows the premium price.
    item._pickNormalButton->GetTransform().SetParent(&item._defaultGO->GetTransform(), false);
    item._pickAdButton->GetTransform().SetParent(&item._exclusiveGO->GetTransform(), false);
    return item;
}

BuildingChoiceItemNew& BuildingChoiceItemNew::BuildInto(engine::SceneObject& parent, std::string name) {
    auto& object = engine::SceneObject::CreateUI(std::move(name), &parent);
    object.GetRectTransform()->SetSizeDelta({200, 380});
    auto& item = object.AddComponent<BuildingChoiceItemNew>();
    engine::ui::ViewBuilder b(object);
    b.Image("RegularBack", engine::Sprite::Shape("shape/rounded?r=24"), engine::Color::FromBytes(0xEE, 0xF4, 0xFB)).Stretch().RaycastTarget(false);
    item.regular.emplace_back(&b.Last());
    b.Image("PremiumBack", engine::Sprite::Shape("shape/rounded?r=24"), engine::Color::FromBytes(0xFF, 0xE9, 0xB8)).Stretch().RaycastTarget(false);
    item.premium.emplace_back(&b.Last());
    b.Text("PremiumBadge", "\u2605", 34).Anchor({1, 1}).Pos({-26, -26}).Size({44, 44}).Color(engine::Color::FromBytes(0xF5, 0x9E, 0x2B)).RaycastTarget(false);
    item.premium.emplace_back(&b.Last());
    BuildParts(item, object);
    // BuildParts adds one icon to the base list; this look keeps it in its own ref and empties the
    // list, which its ResetView does not read.
    item.icon = item._iconImages.front();
    item._iconImages.clear();
    return item;
}

}  // namespace kinloom
