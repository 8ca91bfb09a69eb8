/*
 * Builds and fills one row of the stories list. Build lays out every variant at once, both icon
 * sizes, the reward, the trophy and two buttons in one place, and the setters then show or hide
 * the parts. SetCurrencyReward has to come before SetViewState, which reads the reward flag it
 * leaves to choose the icon size. SetButtonState, inherited, picks the button, and a press on
 * either goes out through ActionCallback.
 */
#include "features/stories_skins_shop/StoryItem.h"

#include <algorithm>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/SectionViews.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"
#include "foundation/util/IntExtension.h"

namespace kinloom {

namespace {
// White tints nothing, so a lit star keeps its own colours; LitStarCount also tests for this exact
// value.
constexpr engine::Color kLit = engine::Color::White();
constexpr engine::Color kUnlit{0.35f, 0.32f, 0.4f, 0.3f};
}  // namespace

void StoryItem::Start() {
    WireActions([this] { ActionCallback.Invoke(*this); });
}

void StoryItem::SetIconSprite(const engine::Sprite& sprite) {
    // A row has two icon images, and only one is on view, so both get the sprite and SetViewState
    // can switch between them without a reload.
    for (auto& image : _iconImage)
        if (auto* i = image.Get()) i->SetSprite(sprite);
}

void StoryItem::LoadIconSprite(const std::string& key) { RequestIcon(key); }

void StoryItem::SetTitleText(const std::string& text) {
    for (auto& title : _titleText)
        if (auto* t = title.Get()) t->SetText(text);
}

void StoryItem::SetCurrencyReward(const std::optional<SimpleGameItem>& reward) {
    haveReward = SectionViews::HasReward(reward);
    SectionViews::Show(rewardGO, haveReward);
    // The reward view keeps its former content here, which does not show because its row is
    // hidden.
    if (!haveReward) return;
    if (auto* view = _rewardItem.Get()) {
        view->SetUp(*reward);
        if (auto* rect = view->GetSceneObject().GetRectTransform()) engine::ui::LayoutRebuilder::ForceRebuild(*rect);
    }
}

void StoryItem::SetStarCount(int starCount) { SectionViews::LightStars(_starImages, starCount, kLit, kUnlit); }

int StoryItem::LitStarCount() const {
    return static_cast<int>(std::count_if(_starImages.begin(), _starImages.end(), [](const auto& s) { return s && s->GetColor() == kLit; }));
}

void StoryItem::SetViewState(StoryState state) {
    const bool won = state == StoryState::Win;
    const bool locked = state == StoryState::Locked;
    SectionViews::Show(_unlockedGO, !won);
    SectionViews::Show(_winGO, won);
    SectionViews::Show(_actionAdGO, locked);
    SectionViews::Show(_coinsGO, locked);
    // A win or a reward selects the 116 icon; a story not won and without a reward gets the 148
    // one.
    const bool regular = won || haveReward;
    SectionViews::Show(_regularIcon, regular);
    SectionViews::Show(_bigIcon, !regular);
}

StoryItem& StoryItem::Build(engine::ui::ViewBuilder& b, const std::string& name, float width) {
    namespace ui = engine::ui;
    using engine::Color;
    using engine::Sprite;
    constexpr float kHeight = 176;
    const Color gold = SectionViews::Gold;
    const Color rose = SectionViews::Rose;
    const Color green = Color::FromBytes(84, 184, 115);
    b.Panel(name, Sprite::Shape("shape/rounded?r=30"), PopupLook::Card).Height(kHeight).Width(width);
    // The row's panel stays open until the last End, so all that follows lands inside it.
    auto& item = b.Last().AddComponent<StoryItem>();

    // Two icon layouts: beside a reward, and alone (bigger).
    b.Panel("RegularIcon").Anchor({0, 0.5f}).Pos({84, 0}).Size({116, 116}).Bind(item._regularIcon);
    b.Image("Icon", Sprite::Emoji("\U0001F4D6")).Stretch().RaycastTarget(false).Bind(item._iconImage);
    b.End();
    b.Panel("BigIcon").Anchor({0, 0.5f}).Pos({92, 0}).Size({148, 148}).Bind(item._bigIcon);
    b.Image("Icon", Sprite::Emoji("\U0001F4D6")).Stretch().RaycastTarget(false).Bind(item._iconImage);
    b.End();

    // Starts at 176 and takes width - 390, so a row of 800 gives a title of 410 that ends at 586
    // and leaves 214 for the buttons.
    b.Text("Title", "", 30).Anchor({0, 1}).Pivot({0, 1}).Pos({176, -16}).Size({width - 390, 50}).Color(PopupLook::Ink).Align(ui::TextAnchor::MiddleLeft)
        .RaycastTarget(false).Bind(item._titleText);
    b.Get<ui::Text>()->SetBold(true);
    b.Get<ui::Text>()->SetAutoSize(true, 16, 30);
    b.Panel("Stars").Anchor({0, 0.5f}).Pivot({0, 0.5f}).Pos({176, -4}).Size({150, 44});
    // Stars sit at 22, 68 and 114: a step of 46 for a width of 42 leaves gaps of 4.
    for (int i = 0; i < 3; ++i)
        b.Image("Star" + std::to_string(i + 1), Sprite::Emoji("\u2B50")).Anchor({0, 0.5f}).Pos({22 + 46 * static_cast<float>(i), 0}).Size({42, 42})
            .RaycastTarget(false).Bind(item._starImages);
    b.End();

    // While not won: the win's reward.
    b.Panel("Unlocked").Anchor({0, 0}).Pivot({0, 0}).Pos({176, 14}).Size({200, 48}).Bind(item._unlockedGO);
    b.Panel("Reward").Stretch().Horizontal(6, {}, ui::TextAnchor::MiddleLeft).Bind(item.rewardGO);
    auto& reward = b.Last().AddComponent<SimpleGameItemView>();
    b.Image("Icon", Sprite::Emoji("\U0001FA99")).Width(40).Height(40).RaycastTarget(false).Bind(reward.gameItemIcon);
    b.Text("Amount", "", 30).Width(120).Height(44).Color(PopupLook::Ink).Align(ui::TextAnchor::MiddleLeft).RaycastTarget(false).Bind(reward.amount);
    b.End();
    item._rewardItem = &reward;
    b.End();
    // Once won: the trophy.
    b.Panel("Win").Anchor({0, 0}).Pivot({0, 0}).Pos({176, 14}).Size({200, 48}).Bind(item._winGO);
    // The inset of 90 leaves 110 of the 200 width, which puts the trophy at 55 in the middle of
    // the ribbon.
    SectionViews::Fill(b, "Ribbon", Sprite::Shape("shape/rounded?r=24"), green).Stretch({0, 90, 0, 0}).RaycastTarget(false);
    b.Image("Trophy", Sprite::Emoji("\U0001F3C6")).Anchor({0, 0.5f}).Pos({55, 0}).Size({42, 42}).RaycastTarget(false);
    b.End();

    // Both buttons take the same place and size, so SetButtonState must leave just one of them on
    // view.
    const engine::Vec2 buttonAt{-110, 0}, buttonSize{184, 76};
    auto label = [&](engine::Ref<ui::Button>& button) {
        engine::Ref<ui::Text> text = SectionViews::ButtonLabel(button);
        if (text) text->SetFontSize(34);
        item._localizables.push_back(TextLocalizable::Attach(text, "general.play"));
    };
    b.Button("ActionButton", "Play").Anchor({1, 0.5f}).Pos(buttonAt).Size(buttonSize).Color(rose).Bind(item._actionButton);
    label(item._actionButton);
    // Built inside the button, so the advertisement mark shows only when this button is on view
    // and the story is locked.
    b.Do([&](engine::SceneObject& o) {
        ui::ViewBuilder inner(o);
        inner.Image("Ad", Sprite::Emoji("\U0001F3AC")).Anchor({0, 0.5f}).Pos({30, 0}).Size({40, 40}).RaycastTarget(false).Bind(item._actionAdGO);
    });
    b.Button("CoinsButton", "Play").Anchor({1, 0.5f}).Pos(buttonAt).Size(buttonSize).Color(gold).Bind(item._coinsActionButton);
    label(item._coinsActionButton);
    // The price lies over the label while the story is locked, and lets the taps through.
    b.Do([&](engine::SceneObject& o) {
        ui::ViewBuilder inner(o);
        inner.Panel("Coins").Stretch().Bind(item._coinsGO);
        // Same gold as the button, and a radius of half its height of 76, so the fill hides the
        // label without changing the button's outline.
        SectionViews::Fill(inner, "Fill", Sprite::Shape("shape/rounded?r=38"), gold).Stretch().RaycastTarget(false);
        inner.Image("Coin", Sprite::Emoji("\U0001FA99")).Anchor({0, 0.5f}).Pos({38, 0}).Size({44, 44}).RaycastTarget(false);
        inner.Text("Value", "", 34).Stretch({64, 10, 4, 4}).Color(Color::White()).RaycastTarget(false).Bind(item._coinsValue);
        inner.Get<ui::Text>()->SetBold(true);
        inner.End();
    });
    b.End();
    return item;
}

}  // namespace kinloom
