/*
 * Builds the challenge tab's object tree in code and stores pointers to its parts in the tab
 * manager and its star bar sequence. Build lays the star bar first, then a scrolled grid of item
 * cells, then the flying stars, because later siblings draw over earlier ones. The components
 * receive their widgets through Bind or direct assignment and work with them later. The star bar,
 * the flying icons and Stretchy are public statics so that another tab can build with them too. A
 * builder Panel stays open as the parent of what follows until its End, so the two must stay
 * paired.
 */
#include "menu/ChallengeTabLayout.h"

#include <string>

#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/challenges/ChallengeItem.h"
#include "features/challenges/ChallengeStarBar.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "foundation/ui/rewards/SpawnEffect.h"
#include "foundation/ui/rewards/SpawnExplodeSpawner.h"
#include "menu/MenuChallengeManager.h"

namespace kinloom {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Sprite;
using engine::Vec2;
using Look = ChallengeTabLayout;

constexpr float kBarHeight = ChallengeTabLayout::kBarHeight;
constexpr Vec2 kCell{200, 236};
constexpr Vec2 kSpacing{22, 22};
constexpr float kGridPadding = 24;

}  // namespace

// Without this the image would keep its sprite's proportions, and a bar whose width changes apart
// from its height would not fill its rect.
void ChallengeTabLayout::Stretchy(ui::Image& image) { image.SetPreserveAspect(false); }

ChallengeTabLayout::FlyingIcons ChallengeTabLayout::BuildFlyingIcons(engine::SceneObject& content, const char* name,
                                                                     const char* templateKey, const char* emoji, float size,
                                                                     const std::string& sound) {
    auto& flying = engine::SceneObject::CreateUI(name, &content);
    flying.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    flying.GetRectTransform()->SetSizeDelta({0, 0});
    auto& exploder = flying.AddComponent<SpawnExplodeSpawner>();
    exploder._spawnEffectTemplate = SpawnEffect::IconTemplate(templateKey, emoji, size);
    exploder._parentTransform = &flying.GetTransform();
    FlyingIcons icons;
    icons.exploder = &exploder;
    icons.spawnSound = &OneShotAudioPlayer::Create(content, sound + "SpawnSound", "whoosh");
    icons.collectSound = &OneShotAudioPlayer::Create(content, sound + "CollectSound", "coin_tick");
    return icons;
}

void ChallengeTabLayout::BuildStarBar(engine::SceneObject& content, StarBarSequence& sequence) {
    ui::ViewBuilder b(content);
    // The card is 150 - 24 = 126 high and starts 16 below the top edge, so it ends at 142, inside
    // the kBarHeight strip that Build leaves free.
    b.Panel("StarBar", Sprite::Shape("shape/rounded?r=40"), Look::kCard).Anchor({0, 1}, {1, 1}).Pivot({0.5f, 1}).Pos({0, -16}).Size({-48, kBarHeight - 24});
    auto& bar = b.Last().AddComponent<ChallengeStarBar>();
    b.Image("Star", Sprite::Emoji("⭐")).Anchor({0, 0.5f}).Pos({62, 0}).Size({84, 84}).RaycastTarget(false);
    sequence._starFlyToTransform = &b.Last().GetTransform();
    // The track is as wide as the bar component's full width, so a fill of that width covers it
    // exactly.
    b.Image("Track", Sprite::Shape("shape/rounded?r=22"), Look::kTrack).Anchor({0, 0.5f}).Pivot({0, 0.5f}).Pos({120, 0}).Size({bar._fullBarWidth, 44}).RaycastTarget(false).With<ui::Image>(Stretchy);
    // Shares the track's left pivot and position and starts at zero width, so widening it grows
    // the fill to the right from the track's left end.
    b.Image("Fill", Sprite::Shape("shape/rounded?r=22"), Look::kGold).Anchor({0, 0.5f}).Pivot({0, 0.5f}).Pos({120, 0}).Size({0, 44}).RaycastTarget(false).With<ui::Image>(Stretchy).Bind(bar._barRectTransform);
    b.Text("Count", "0/0", 32).Anchor({0, 0.5f}).Pivot({0, 0.5f}).Pos({120, 0}).Size({bar._fullBarWidth, 44}).Color(Look::kInk).RaycastTarget(false).Bind(bar._starText);
    b.Image("Gift", Sprite::Emoji("🎁")).Anchor({1, 0.5f}).Pos({-62, 0}).Size({88, 88}).RaycastTarget(false).Bind(bar._giftImage).Bind(bar._giftRectTransform);
    b.End();
    sequence._starBar = &bar;
}

void ChallengeTabLayout::BuildFlyingStars(engine::SceneObject& content, StarBarSequence& sequence, const char* starTemplateKey) {
    const FlyingIcons stars = BuildFlyingIcons(content, "FlyingStars", starTemplateKey, "⭐", 64, "Star");
    sequence._starExploder = stars.exploder;
    sequence._starSpawnOneShotPlayer = stars.spawnSound;
    sequence._starCollectOneShotPlayer = stars.collectSound;
}

namespace {

// One state's group, filling the cell below the number.
ChallengeItem::Group OpenGroup(ui::ViewBuilder& b, const char* name) {
    // The panel is left open on return, so widgets added next land inside the group; the caller
    // must close it with End.
    ChallengeItem::Group g;
    b.Panel(name).Stretch({0, 0, 56, 0});
    g.go = &b.Last();
    return g;
}

// The button is a leaf: its advertisement mark sits beside it, over its top right corner.
void PlayButton(ui::ViewBuilder& b, ChallengeItem::Group& g, const char* label, Color color) {
    b.Button("PlayButton", label).Anchor({0.5f, 0}).Pos({0, 20}).Size({160, 64}).Color(color).Bind(g.button);
    b.Image("Ads", Sprite::Emoji("📺")).Anchor({0.5f, 0}).Pos({78, 80}).Size({40, 40}).RaycastTarget(false);
    g.adsGO = &b.Last();
}

// A coin amount in a small row; the row is the label's parent, rebuilt when it changes.
void CoinRow(ui::ViewBuilder& b, ChallengeItem::Group& g, float y) {
    b.Panel("Reward").Anchor({0.5f, 1}).Pos({0, y}).Size({170, 52}).Horizontal(6, {}, ui::TextAnchor::MiddleCenter);
    b.Image("Coin", Sprite::Emoji("🪙")).Width(40).Height(40).RaycastTarget(false);
    b.Text("Amount", "0", 34).Width(90).Height(48).Color(Look::kInk).RaycastTarget(false).Bind(g.text);
    b.End();
}

// Builds one grid cell with its five state groups stacked in the same area. None is hidden here,
// so choosing the one to show is left to ChallengeItem. The cell gets no size of its own because
// the grid layout sets it.
ChallengeItem& BuildItem(ui::ViewBuilder& b, int index) {
    b.Panel("ChallengeItem" + std::to_string(index + 1), Sprite::Shape("shape/rounded?r=30"), Look::kCard);
    auto& item = b.Last().AddComponent<ChallengeItem>();
    item._centerRefTransform = b.Last().GetRectTransform();
    b.Text("Number", "", 44).Anchor({0, 1}, {1, 1}).Pivot({0.5f, 1}).Pos({0, -8}).Size({0, 52}).Color(Look::kInk).RaycastTarget(false).Bind(item._numberText);

    // The group is stored in the item before it is filled, so the Bind calls below write into the
    // item's own struct and not into a copy.
    item._locked = OpenGroup(b, "Locked");
    b.Image("Lock", Sprite::Emoji("🔒")).Anchor({0.5f, 1}).Pos({0, -40}).Size({64, 64}).RaycastTarget(false);
    b.Text("Reach", "", 28).Anchor({0.5f, 0}).Pos({0, 46}).Size({190, 76}).Color(Look::kInk.WithAlpha(0.7f)).RaycastTarget(false).Bind(item._locked.text);
    b.End();

    item._unlockable = OpenGroup(b, "Unlockable");
    b.Image("Lock", Sprite::Emoji("🔓")).Anchor({0.5f, 1}).Pos({0, -34}).Size({58, 58}).RaycastTarget(false);
    // The button's own label stays empty, since the price row is drawn in its place.
    b.Button("UnlockButton", "").Anchor({0.5f, 0}).Pos({0, 20}).Size({170, 68}).Color(Look::kAccent).Bind(item._unlockable.button);
    // The price lies over the button and lets its taps through.
    b.Panel("Price").Anchor({0.5f, 0}).Pos({0, 20}).Size({170, 68}).Horizontal(6, {}, ui::TextAnchor::MiddleCenter);
    b.Image("Coin", Sprite::Emoji("🪙")).Width(40).Height(40).RaycastTarget(false);
    b.Text("Amount", "0", 34).Width(80).Height(48).Color(Color::White()).RaycastTarget(false).Bind(item._unlockable.text);
    b.End();
    b.End();

    item._unlocked = OpenGroup(b, "Unlocked");
    CoinRow(b, item._unlocked, -30);
    PlayButton(b, item._unlocked, "Play", Look::kGreen);
    b.End();

    item._win = OpenGroup(b, "Win");
    b.Panel("Stars").Anchor({0.5f, 1}).Pos({0, -26}).Size({170, 52}).Horizontal(4, {}, ui::TextAnchor::MiddleCenter);
    // Binding the same field in a loop gathers the stars in order from left to right. Three stars
    // with their gaps take 3 * 48 + 2 * 4 = 152 of the 170 units.
    for (int s = 0; s < 3; ++s) b.Image("Star" + std::to_string(s + 1), Sprite::Emoji("⭐")).Width(48).Height(48).RaycastTarget(false).Bind(item._winStarImages);
    b.End();
    b.Text("Time", "", 28).Anchor({0.5f, 1}).Pos({0, -76}).Size({170, 36}).Color(Look::kInk.WithAlpha(0.7f)).RaycastTarget(false).Bind(item._win.text);
    PlayButton(b, item._win, "Play", Look::kGreen);
    b.End();

    item._fail = OpenGroup(b, "Fail");
    CoinRow(b, item._fail, -30);
    PlayButton(b, item._fail, "Retry", Look::kAccent);
    b.End();

    // Buttons whose labels are fixed texts follow the language.
    for (auto* g : {&item._unlocked, &item._win, &item._fail})
        if (auto* button = g->button.Get())
            if (auto* label = button->GetSceneObject().FindChild("Label"))
                if (auto* text = label->GetComponent<ui::Text>()) {
                    // Unlockable is left out of the loop because its label is empty. A missing
                    // button or label is passed over, so the item still builds.
                    text->SetFontSize(32);
                    // For the failed group `g` equals &item._fail and the key is challenge.retry;
                    // the unlocked and won groups both get challenge.play.
                    item._localizables.push_back(&TextLocalizable::Attach(*text, g == &item._fail ? "challenge.retry" : "challenge.play"));
                }
    b.End();
    return item;
}

}  // namespace

void ChallengeTabLayout::Build(engine::SceneObject& content, MenuChallengeManager& tab) {
    BuildStarBar(content, tab._starBarSequence);
    ui::ViewBuilder b(content);

    // The top inset is 150 + 8 = 158, which keeps the scroll area clear of the star bar.
    b.Panel("Scroll").Stretch({0, 0, kBarHeight + 8, 0});
    auto& scrollObject = b.Last();
    tab._starBarSequence._scrollRectTransform = scrollObject.GetRectTransform();
    auto& viewport = engine::SceneObject::CreateUI("Viewport", &scrollObject);
    viewport.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    viewport.GetRectTransform()->SetSizeDelta({0, 0});
    viewport.AddComponent<ui::RectMask>();
    // Paints nothing, yet remains a raycast target, so drags that start in the gaps between items
    // can reach the scroll view.
    viewport.AddComponent<ui::Image>().SetColor(Color::Clear());
    auto& grid = engine::SceneObject::CreateUI("Grid", &viewport);
    auto* gridRect = grid.GetRectTransform();
    // Pinned to the viewport's top edge with a top pivot, so the grid takes the viewport's width
    // and grows downwards as rows are added.
    gridRect->SetAnchors({0, 1}, {1, 1});
    gridRect->SetPivot({0.5f, 1});
    gridRect->SetSizeDelta({0, 0});
    auto& layout = grid.AddComponent<ui::GridLayoutGroup>();
    layout.SetCellSize(kCell).SetSpacing(kSpacing).SetConstraint(ui::GridConstraint::FixedColumnCount, kColumns);
    layout.SetPadding({kGridPadding, kGridPadding, kGridPadding, kGridPadding});
    layout.SetChildAlignment(ui::TextAnchor::UpperCenter);
    // The height follows the rows: 12 items in 3 columns give 4 rows, so 4 * 236 + 3 * 22 + 2 * 24
    // = 1058 units. The scroll view needs this height to know how far it can move.
    grid.AddComponent<ui::ContentSizeFitter>().SetVerticalFit(ui::ContentSizeFitter::FitMode::PreferredSize);
    auto& scroll = scrollObject.AddComponent<ui::ScrollView>();
    scroll.SetHorizontal(false);
    scroll.SetViewport(viewport.GetRectTransform());
    scroll.SetContent(gridRect);
    tab._gridLayout = &layout;
    tab._gridRectTransform = gridRect;
    // A second builder rooted at the grid makes the items its direct children, which is what the
    // layout group arranges.
    ui::ViewBuilder g(grid);
    // Slots are appended in index order and the list isn't cleared first, so Build expects a tab
    // whose list is still empty.
    for (int i = 0; i < kItemSlots; ++i) tab._challengeItems.push_back(&BuildItem(g, i));
    b.End();

    // The flying stars draw above the grid and the bar.
    BuildFlyingStars(content, tab._starBarSequence, "ChallengeFlyingStar");
}

}  // namespace kinloom
