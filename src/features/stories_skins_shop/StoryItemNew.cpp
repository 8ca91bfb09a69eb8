/*
 * Builds and fills one story card from a Data value. BuildInto makes all the parts, Awake joins
 * both buttons to ActionCallback, and SetUp passes the values on and ends with SetState, which
 * decides what is on view. SetState reads the reward flag that SetUp stores, so it can also be
 * called alone for a new state as long as the reward has not changed. The icon arrives later,
 * through ShowIcon, once its load is done.
 */
#include "features/stories_skins_shop/StoryItemNew.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/SectionViews.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"
#include "foundation/util/IntExtension.h"

namespace kinloom {

namespace {
constexpr engine::Color kLit = engine::Color::White();
constexpr engine::Color kUnlit{0.35f, 0.32f, 0.4f, 0.35f};
}  // namespace

// The callback reads the id when the button is pressed, so a card given another story reports the
// new one.
void StoryItemNew::Awake() {
    WireActions([this] { ActionCallback.Invoke(_storyId); });
}

void StoryItemNew::SetUp(const Data& data) {
    // The former sprite stays until the new one has loaded, and remains if the load gives none.
    RequestIcon(data.IconKey);
    if (auto* t = _titleText.Get()) t->SetText(data.Title);
    // Translated with the entry's other texts, again at each language change.
    if (auto* label = titleLocalizable_.Get()) label->_origTextValue = data.Title;
    haveReward = SectionViews::HasReward(data.Reward);
    // Without a reward the view keeps its old content, and SetState hides the row that holds it.
    if (haveReward)
        if (auto* view = _rewardItem.Get()) view->SetUp(*data.Reward);
    SectionViews::LightStars(_starImages, data.StarCount, kLit, kUnlit);
    SetButtonState(data.CoinPrice);
    // Last, because it reads haveReward as set above.
    SetState(data.State);
}

void StoryItemNew::SetState(StoryState state) {
    const bool won = state == StoryState::Win;
    const bool locked = state == StoryState::Locked;
    SectionViews::Show(regularBg, !won);
    SectionViews::Show(playedBg, won);
    // These two marks lie inside different buttons, so the price picks which can be seen. A locked
    // story at 300 shows the coins, one at 0 the advertisement mark; once unlocked, neither shows.
    SectionViews::Show(_actionAdGO, locked);
    SectionViews::Show(_coinsGO, locked);
    SectionViews::Show(rewardGO, haveReward);
    SectionViews::Show(starsGO, won);
    // The stars and the reward lie in this row. A win without a reward shows stars alone, an unwon
    // story with a reward shows that alone, and with neither the row goes.
    SectionViews::Show(middleGO, won || haveReward);
}

void StoryItemNew::ShowIcon(const engine::Sprite& sprite) {
    if (auto* image = _iconImage.Get()) image->SetSprite(sprite);
}

StoryItemNew& StoryItemNew::BuildInto(engine::SceneObject& root) {
    namespace ui = engine::ui;
    using engine::Color;
    using engine::Sprite;
    const Color gold = SectionViews::Gold;
    const Color rose = SectionViews::Rose;
    const Color played = Color::FromBytes(222, 244, 214);
    auto& entry = root.AddComponent<StoryItemNew>();
    ui::ViewBuilder b(root);
    SectionViews::Fill(b, "RegularBg", Sprite::Shape("shape/rounded?r=28"), PopupLook::Card).Stretch().Bind(entry.regularBg);
    SectionViews::Fill(b, "PlayedBg", Sprite::Shape("shape/rounded?r=28"), played).Stretch().Bind(entry.playedBg);
    b.Image("Icon", Sprite::Emoji("\U0001F4D6")).Anchor({0, 0.5f}).Pos({62, 8}).Size({96, 96}).RaycastTarget(false).Bind(entry._iconImage);
    // Tall enough for two lines, so a long title wraps rather than shrinking to small print.
    b.Text("Title", "", 25).Anchor({0, 1}).Pivot({0, 1}).Pos({122, -4}).Size({204, 50}).Color(PopupLook::Ink).Align(ui::TextAnchor::MiddleLeft)
        .Bind(entry._titleText);
    b.Get<ui::Text>()->SetBold(true);
    b.Get<ui::Text>()->SetAutoSize(true, 17, 25).SetLineSpacing(0.9f);
    // Held on its own besides the list below, because SetUp puts each story's title into it.
    entry.titleLocalizable_ = &TextLocalizable::Attach(*b.Get<ui::Text>(), "");
    entry._localizables.push_back(entry.titleLocalizable_.Get());
    // The row is filled exactly: 108 for the stars on the left and 96 for the reward on the right
    // make 204.
    b.Panel("Middle").Anchor({0, 0.5f}).Pivot({0, 0.5f}).Pos({122, 9}).Size({204, 40}).Bind(entry.middleGO);
    b.Panel("Stars").Anchor({0, 0.5f}).Pivot({0, 0.5f}).Size({108, 36}).Bind(entry.starsGO);
    for (int i = 0; i < 3; ++i)
        b.Image("Star" + std::to_string(i), Sprite::Emoji("\u2B50")).Anchor({0, 0.5f}).Pos({18 + 36 * static_cast<float>(i), 0}).Size({32, 32})
            .RaycastTarget(false).Bind(entry._starImages);
    b.End();
    b.Panel("Reward").Anchor({1, 0.5f}).Pivot({1, 0.5f}).Size({96, 40}).Bind(entry.rewardGO);
    auto& reward = b.Last().AddComponent<SimpleGameItemView>();
    engine::Ref<ui::Image> rewardIcon;
    engine::Ref<ui::Text> rewardAmount;
    b.Image("Icon", Sprite::Emoji("\U0001FA99")).Anchor({0, 0.5f}).Pos({18, 0}).Size({34, 34}).RaycastTarget(false).Bind(rewardIcon);
    b.Text("Amount", "", 26).Anchor({0, 0.5f}).Pivot({0, 0.5f}).Pos({38, 0}).Size({58, 36}).Color(PopupLook::Ink).Align(ui::TextAnchor::MiddleLeft)
        .Bind(rewardAmount);
    reward.gameItemIcon = rewardIcon;
    reward.amount = rewardAmount;
    entry._rewardItem = &reward;
    b.End();
    b.End();
    // Shared by both buttons, which lie one over the other; SetButtonState shows the one that fits
    // the price.
    const engine::Vec2 buttonAt{-104, 38}, buttonSize{188, 54};
    b.Button("ActionButton", "Play").Anchor({1, 0}).Pos(buttonAt).Size(buttonSize).Color(rose).Bind(entry._actionButton);
    entry._localizables.push_back(TextLocalizable::Attach(SectionViews::ButtonLabel(entry._actionButton), "general.play"));
    b.Do([&](engine::SceneObject& o) {
        ui::ViewBuilder inner(o);
        inner.Image("Ad", Sprite::Emoji("\U0001F3AC")).Anchor({0, 0.5f}).Pos({30, 0}).Size({38, 38}).RaycastTarget(false).Bind(entry._actionAdGO);
    });
    b.Button("CoinsButton", "Play").Anchor({1, 0}).Pos(buttonAt).Size(buttonSize).Color(gold).Bind(entry._coinsActionButton);
    entry._localizables.push_back(TextLocalizable::Attach(SectionViews::ButtonLabel(entry._coinsActionButton), "general.play"));
    b.Do([&](engine::SceneObject& o) {
        ui::ViewBuilder inner(o);
        inner.Panel("Coins").Stretch().Bind(entry._coinsGO);
        // Covers the Play label with the button's own gold. Keeping the aspect off lets the fill
        // stretch over the whole 188 x 54, and the radius of 27 is half that height.
        inner.Image("Fill", Sprite::Shape("shape/rounded?r=27"), gold).Stretch().RaycastTarget(false)
            .With<ui::Image>([](ui::Image& i) { i.SetPreserveAspect(false); });
        inner.Image("Coin", Sprite::Emoji("\U0001FA99")).Anchor({0, 0.5f}).Pos({34, 0}).Size({40, 40}).RaycastTarget(false);
        inner.Text("Value", "", 32).Stretch({58, 10, 4, 4}).Color(Color::White()).RaycastTarget(false).Bind(entry._coinsValue);
        inner.Get<ui::Text>()->SetBold(true);
        inner.End();
    });
    return entry;
}

}  // namespace kinloom
