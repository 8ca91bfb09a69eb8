/*
 * Builds the whole snowman popup in code: a backdrop, a safe area holding the controls, and
 * overlays for claiming gifts, recommending play and the tutorial. Elements go through a
 * ViewBuilder, where Panel opens a parent that a later End closes, and Last or Get reaches the
 * element just made. Components are added to those elements, their reference fields are bound
 * along the way, and pointers to them are stored on the popup component. Sibling order is also
 * drawing order, so the sequence of calls matters as much as the positions. Register hands the
 * build function to the engine's registry as a prefab.
 */
#include <string>

#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStates.h"
#include "engine/anim/Particles.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/seasonal/SnowmanPartViews.h"
#include "features/seasonal/Xmas23Bar.h"
#include "features/seasonal/Xmas23BuyAnimator.h"
#include "features/seasonal/Xmas23ClaimView.h"
#include "features/seasonal/Xmas23Popup.h"
#include "features/seasonal/Xmas23TutorialPopup.h"
#include "features/town/RecommendPlayPopup.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/TopRibbonCloseButton.h"
#include "game/CurrencyView.h"

namespace kinloom {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Sprite;
using engine::Vec2;

const Color kSnow = Color::FromBytes(250, 252, 255);
const Color kInk = Color::FromBytes(36, 52, 92);
const Color kRed = Color::FromBytes(214, 56, 64);
const Color kGreen = Color::FromBytes(46, 150, 90);
const Color kTabIdle = Color::FromBytes(168, 198, 236);
const Color kGridPanel = Color::FromBytes(228, 240, 255);
constexpr const char* kCandy = "\xF0\x9F\x8D\xAC";

// One row drives both the slot on the snowman and the tab of that kind, so the two show the same
// icon. The scale shrinks the glyph within its 136-unit square: Head at 0.75 comes out 102 units
// wide.
struct KindLook {
    SnowmanPartType type;
    const char* icon;
    Vec2 place;
    float scale;
};

// Where each kind sits on the snowman, from the middle of the snowman's area.
const KindLook kKinds[] = {
    {SnowmanPartType::Head, "\xF0\x9F\x8E\xA9", {0, 170}, 0.75f},
    {SnowmanPartType::Eyes, "\xF0\x9F\x91\x80", {0, 92}, 0.55f},
    {SnowmanPartType::NoseMouth, "\xF0\x9F\xA5\x95", {0, 50}, 0.45f},
    {SnowmanPartType::Body, "\xF0\x9F\xA7\xA3", {0, -20}, 0.8f},
    {SnowmanPartType::Hand, "\xF0\x9F\xA7\xA4", {130, -50}, 0.6f},
};

// Works on the text the builder made last, so call it straight after b.Text, before adding another
// element. The attached localizer goes into the owner's list, which is how the owner's Localize
// can reach it.
void Localized(ui::ViewBuilder& b, std::vector<engine::Ref<Localizable>>& into, const char* id) {
    engine::Ref<ui::Text> text(b.Get<ui::Text>());
    into.push_back(TextLocalizable::Attach(text, id));
}

// Builds the tutorial as a full-size child of the given parent and leaves it hidden. The popup
// receives its pointer at the end, once the references are bound.
void BuildTutorial(engine::SceneObject& parent, Xmas23Popup& popup) {
    auto& root = engine::SceneObject::CreateUI("TutorialPopup", &parent);
    auto& tutorial = root.AddComponent<Xmas23TutorialPopup>();
    root.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    root.GetRectTransform()->SetSizeDelta({0, 0});
    tutorial._canvasGroup = &root.AddComponent<engine::CanvasGroup>();
    ui::ViewBuilder b(root);
    b.Image("Backdrop", PopupLook::Dim).Stretch();
    b.Panel("Popup", Sprite::Shape("shape/rounded?r=40"), PopupLook::Card).Anchor({0.5f, 0.5f}).Size({600, 640}).Bind(tutorial._popupRectTransform);
    // The anchors span the card's width, so the negative size is a margin: 600 - 60 leaves a title
    // 540 units wide.
    b.Text("Title", "Build a Snowman!", 46).Anchor({0, 1}, {1, 1}).Pos({0, -70}).Size({-60, 70}).Color(kInk).RaycastTarget(false);
    Localized(b, tutorial._localizables, "christmas_event23.tutorial.title");
    b.Image("Snowman", Sprite::Emoji("\xE2\x98\x83\xEF\xB8\x8F")).Anchor({0.5f, 1}).Pos({-120, -220}).Size({150, 150}).RaycastTarget(false);
    b.Image("Candy", Sprite::Emoji(kCandy)).Anchor({0.5f, 1}).Pos({60, -220}).Size({100, 100}).RaycastTarget(false);
    b.Image("Gift", Sprite::Emoji("\xF0\x9F\x8E\x81")).Anchor({0.5f, 1}).Pos({180, -220}).Size({100, 100}).RaycastTarget(false);
    b.Text("Body", "Win candy canes in levels and spend them on snowman parts. Every 10 parts open a gift!", 32)
        .Anchor({0, 0.5f}, {1, 0.5f}).Pos({0, -60}).Size({-80, 200}).Color(kInk).RaycastTarget(false);
    Localized(b, tutorial._localizables, "christmas_event23.tutorial.text");
    b.Button("CloseButton", "OK").Anchor({0.5f, 0}).Pos({0, 90}).Size({260, 100}).Color(PopupLook::Accent).Bind(tutorial._closeButton);
    b.End();
    PopupLook::HideNow(tutorial._canvasGroup);
    popup._tutorialPopup = &tutorial;
}

// Closed, the box rocks; opened, it shakes for the pause before the reveal and pops.
engine::Animator& AddGiftBoxAnimator(engine::SceneObject& o) {
    using engine::Vec3;
    // Clip, state and transition refer to one another by name, so these strings must agree. The
    // idle name and the trigger come from Xmas23ClaimView, which keeps this graph and the view on
    // the same spelling.
    auto& anim = o.AddComponent<engine::Animator>();
    const std::string idleName = Xmas23ClaimView::AnimNameBoxIdle;
    // Loops; the first and last keys are equal, so the 1.2-second cycle restarts without a jump.
    engine::AnimationClip idle(idleName, true);
    idle.Scale("", {{0, Vec3{1, 1, 1}}, {0.6f, Vec3{1.06f, 0.96f, 1}}, {1.2f, Vec3{1, 1, 1}}});
    // Made without the loop flag that idle has. The shake settles at angle 0 at 0.6 seconds, just
    // as the scale peaks at 1.2; the box then shrinks to nothing by 0.9.
    engine::AnimationClip open("Open");
    open.Rotation("", {{0, Vec3{0, 0, 0}}, {0.15f, Vec3{0, 0, 8}}, {0.3f, Vec3{0, 0, -8}}, {0.45f, Vec3{0, 0, 8}}, {0.6f, Vec3{0, 0, 0}}})
        .Scale("", {{0, Vec3{1, 1, 1}}, {0.6f, Vec3{1.2f, 1.2f, 1}}, {0.9f, Vec3{0, 0, 1}}});
    anim.AddClip(std::move(idle)).AddClip(std::move(open));
    // The only transition runs from idle to Open. Nothing here leads back, so showing a closed box
    // again needs a reset from outside this graph.
    anim.States()
        .AddState(idleName, idleName)
        .AddState("Open", "Open")
        .SetDefaultState(idleName)
        .AddTransition({.from = idleName, .to = "Open", .conditions = {engine::AnimatorStates::When(Xmas23ClaimView::AnimParamBoxOpen)}});
    return anim;
}

// Builds the gift overlay in drawing order: tap screen, bar, glow, box, reward card, then
// instruction and buttons. The decorations have raycasts turned off so that they don't catch taps
// meant for the buttons.
void BuildClaimView(engine::SceneObject& parent, Xmas23Popup& popup) {
    auto& root = engine::SceneObject::CreateUI("ClaimView", &parent);
    auto& view = root.AddComponent<Xmas23ClaimView>();
    ui::ViewBuilder b(root);
    PopupLook::TapScreen(b, view._canvasGroup, view._button);
    b.Panel("RewardBar", Sprite::Shape("shape/rounded?r=30"), Color::FromBytes(120, 40, 60, 230)).Anchor({0, 0.5f}, {1, 0.5f}).Pos({0, 40}).Size({-40, 520})
        .RaycastTarget(false).Bind(view._rewardBarRect);
    // Closed at once, so that the glow and the box become siblings of the bar and do not move or
    // resize with it.
    b.End();
    b.Image("Glow", Sprite::Shape("shape/circle"), Color::FromBytes(255, 230, 140, 200)).Anchor({0.5f, 0.5f}).Pos({0, 80}).Size({300, 300})
        .RaycastTarget(false).Bind(view._rewardBoxGlow);
    // An empty marker with the same position and size as the box below. Keep the two in step when
    // moving either, since the view holds this rectangle as the box's reference.
    b.Panel("BoxPlace").Anchor({0.5f, 0.5f}).Pos({0, 80}).Size({220, 220}).Bind(view._refRewardBoxRectTransform);
    b.End();
    b.Image("Box", Sprite::Emoji("\xF0\x9F\x8E\x81")).Anchor({0.5f, 0.5f}).Pos({0, 80}).Size({220, 220}).RaycastTarget(false);
    // Last still means the box here; adding another element before this line would animate the
    // wrong object.
    view._rewardBoxAnimator = &AddGiftBoxAnimator(b.Last());
    b.Image("FlyingBox", Sprite::Emoji("\xF0\x9F\x8E\x81")).Anchor({0.5f, 0.5f}).Size({80, 80}).RaycastTarget(false).Active(false)
        .Bind(view._dummyRewardBox);
    // Card, skins and label are children of this group, so the view can move or scale the reward
    // as a whole through one rectangle.
    b.Panel("RewardGroup").Anchor({0.5f, 0.5f}).Pos({0, 60}).Size({560, 420}).Bind(view._rewardGroupRect);
    b.Image("Card", Sprite::Shape("shape/rounded?r=36"), PopupLook::Card).Stretch().RaycastTarget(false);
    const std::pair<const char*, const char*> skins[] = {{"frame_xmas23", "\xF0\x9F\x96\xBC\xEF\xB8\x8F"},
                                                         {"background_xmas23", "\xF0\x9F\x8C\x8C"},
                                                         {"panel_xmas23", "\xF0\x9F\x8E\x84"}};
    // The skins share one spot and start inactive, ready for a single one to be switched on. The
    // list keeps the table's order: frame, background, panel.
    for (const auto& [id, glyph] : skins) {
        b.Image(id, Sprite::Emoji(glyph)).Anchor({0.5f, 0.5f}).Pos({0, 40}).Size({220, 220}).RaycastTarget(false).Active(false);
        view._skinGOs.emplace_back(&b.Last());
    }
    b.Text("RewardLabel", "Xmas Frame", 44).Anchor({0, 0}, {1, 0}).Pos({0, 70}).Size({-40, 70}).Color(kInk).RaycastTarget(false)
        .Bind(view._rewardLabel);
    b.End();
    b.Text("Instruction", "Tap to open!", 44).Anchor({0, 0.5f}, {1, 0.5f}).Pos({0, -200}).Size({-40, 80}).Color(kSnow).RaycastTarget(false)
        .Bind(view._instructionText);
    Localized(b, view._localizables, "christmas_event23.claim.tap");
    b.Button("UseButton", "Use now").Anchor({0.5f, 0}).Pos({0, 300}).Size({300, 100}).Color(PopupLook::Accent).Bind(view._useButton);
    // The button's caption is a child named "Label", not a text on the button itself, so Localized
    // cannot be used and the child is looked up instead.
    view._localizables.push_back(TextLocalizable::Attach(engine::Ref<ui::Text>(ui::FindChildChecked<ui::Text>(b.Last(), "Label")), "christmas_event23.claim.use"));
    b.Button("LaterButton", "Later").Anchor({0.5f, 0}).Pos({0, 180}).Size({240, 84}).Color(Color::FromBytes(120, 140, 180)).Bind(view._laterButton);
    view._localizables.push_back(TextLocalizable::Attach(engine::Ref<ui::Text>(ui::FindChildChecked<ui::Text>(b.Last(), "Label")), "christmas_event23.claim.later"));
    // Uses the box's own centre, {0, 80}; move it together with the box.
    view._explosion = &PopupLook::SparkBurst(root, {0, 80}, 40, 500, 23);
    view._giftOpenSound = &OneShotAudioPlayer::Create(root, "OpenGiftSound", "chime");
    popup._claimView = &view;
}

}  // namespace

// Fills an empty root object. Controls go inside SafeArea, while the backdrop and the overlays are
// direct children of the root and so are not bound by its rectangle.
void Xmas23Popup::Build(engine::SceneObject& root) {
    engine::BuildHold hold;
    root.SetName("Xmas23Popup");
    auto& popup = root.AddComponent<Xmas23Popup>();
    root.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    root.GetRectTransform()->SetSizeDelta({0, 0});
    ui::ViewBuilder b(root);
    b.Image("Backdrop", Sprite::Shape("shape/gradient?from=#1C3566&to=#9CC8F2&dir=v")).Stretch();
    b.Image("Snow", Sprite::Shape("shape/rounded?r=200"), kSnow).Anchor({0, 0}, {1, 0}).Pos({0, 60}).Size({200, 420}).RaycastTarget(false);
    // Stays open until the End marked SafeArea near the bottom; everything between is positioned
    // relative to it. The popup keeps the rectangle so it can be adjusted to the screen.
    b.Panel("SafeArea").Stretch().Bind(popup._safeAreaRect);

    // Top: the ribbon with its close, the title and the candy canes.
    b.Panel("Ribbon", Sprite::Shape("shape/rounded?r=30"), PopupLook::Mark).Anchor({0, 1}).Pivot({0, 0.5f}).Pos({-70, -70}).Size({130, 80});
    // Taken while the ribbon is still the last element. After the close button is added, Last
    // would return that button.
    auto& ribbon = b.Last().AddComponent<TopRibbonCloseButton>();
    ribbon._ribbonRectTransform = b.Last().GetRectTransform();
    b.Button("CloseButton", "\u2715").Anchor({1, 0.5f}).Pos({-44, 0}).Size({68, 68}).Color(kRed).Bind(ribbon._closeButton).Bind(ribbon._closeRectTransform);
    b.End();
    popup._closeButton = &ribbon;
    b.Text("Title", "Snowman Builder", 38).Anchor({0.5f, 1}).Pos({-10, -70}).Size({330, 70}).Color(kSnow).RaycastTarget(false);
    Localized(b, popup._localizables, "christmas_event23.snowman.title");
    b.Panel("Currency").Anchor({1, 1}).Pos({-100, -70}).Size({160, 64});
    // The counter sits on the panel itself, and its icon and text are bound as children below.
    auto& counter = b.Last().AddComponent<CurrencyView>();
    b.Image("Pill", Sprite::Shape("shape/rounded?r=32"), kSnow).Stretch().RaycastTarget(false);
    b.Image("Icon", Sprite::Emoji(kCandy)).Anchor({0, 0.5f}).Pos({34, 0}).Size({54, 54}).RaycastTarget(false).Bind(counter._iconRectTransform);
    // The left inset of 64 clears the icon, which is 54 wide and centred at 34, so it ends at 61.
    b.Text("Amount", "0", 34).Stretch({64, 10, 0, 0}).Color(kInk).RaycastTarget(false).Bind(counter._currencyText);
    b.End();
    popup._currencyView = &counter;

    // The snowman and its places.
    b.Panel("Snowman").Anchor({0.5f, 1}).Pos({0, -360}).Size({440, 440});
    // The two balls overlap: the lower one reaches up to -70 + 120 = 50, and the upper one starts
    // at 80 - 80 = 0. The slots are added after both and therefore draw on top.
    b.Image("Bottom", Sprite::Shape("shape/circle"), kSnow).Anchor({0.5f, 0.5f}).Pos({0, -70}).Size({250, 240}).RaycastTarget(false);
    b.Image("Top", Sprite::Shape("shape/circle"), kSnow).Anchor({0.5f, 0.5f}).Pos({0, 80}).Size({170, 160}).RaycastTarget(false);
    for (const KindLook& kind : kKinds) {
        b.Panel(std::string("Slot") + std::string(SnowmanPartTypeName(kind.type))).Anchor({0.5f, 0.5f}).Pos(kind.place).Size({136, 136});
        auto& slot = b.Last().AddComponent<SnowmanPartSlot>();
        slot._partType = kind.type;
        // The scale is put on this middle panel, so the slot and the part image keep their own
        // local scale untouched by the size of the kind.
        b.Panel("Fit").Anchor({0.5f, 0.5f}).Size({136, 136}).Do([&](engine::SceneObject& o) { o.GetTransform().SetLocalScale(kind.scale); });
        b.Image("Part", Sprite::Emoji(kind.icon)).Anchor({0.5f, 0.5f}).Size({136, 136}).RaycastTarget(false).Bind(slot._partImage);
        b.End();
        b.End();
        popup._snowmanPartSlots.emplace_back(&slot);
    }
    b.End();

    // The milestone bar: three gifts at 10, 20 and 30 parts.
    b.Panel("Bar").Anchor({0.5f, 1}).Pos({0, -640}).Size({560, 34});
    auto& bar = b.Last().AddComponent<Xmas23Bar>();
    b.Image("Track", Sprite::Shape("shape/rounded?r=17"), Color::FromBytes(40, 60, 110)).Stretch().RaycastTarget(false);
    // A horizontally filled image starting at 0, so the bar is empty until a fill amount is set.
    // Progress changes that amount, not the width of the rectangle.
    b.Image("Fill", Sprite::Shape("shape/rounded?r=17"), kGreen).Stretch({4, 4, 4, 4}).RaycastTarget(false).Bind(bar._barImage)
        .With<ui::Image>([](ui::Image& i) { i.SetType(ui::Image::Type::Filled).SetFillMethod(ui::Image::FillMethod::Horizontal).SetFillAmount(0); });
    // A stretch of the bar: from and to are part counts, both inclusive; start is the fill where
    // the stretch begins and add is the fill gained per part.
    struct Stop { int from, to; float start, add; };
    // Each stretch must begin where the previous one ends: 10 x 0.03 = 0.3, then 0.3 + 10 x 0.035
    // = 0.65, then 0.65 + 0.35 = 1. Changing one number means adjusting the rows after it.
    const Stop stops[] = {{1, 10, 0, 0.03f}, {11, 20, 0.3f, 0.035f}, {21, 30, 0.65f, 0.035f}};
    for (int i = 0; i < 3; ++i) {
        const Stop& stop = stops[i];
        // Puts the node at the fill its stretch ends on, measured from the middle of the 560-wide
        // bar. The + 1 counts both ends. The stops land at -112, 84 and 280, the last on the bar's
        // right edge.
        const float x = 560 * (stop.start + stop.add * static_cast<float>(stop.to - stop.from + 1)) - 280;
        b.Panel("Milestone" + std::to_string(i + 1)).Anchor({0.5f, 0.5f}).Pos({x, 0}).Size({60, 60});
        auto& m = b.Last().AddComponent<Xmas23BarMilestone>();
        m._startValue = stop.from;
        m._endValue = stop.to;
        m._startFillPct = stop.start;
        m._addFillPct = stop.add;
        // Both looks are stored on the milestone; the node is created with the inactive one.
        m._nodeInactiveImage = Sprite::Shape("shape/gradient?from=#8FA3C8&to=#5F739A&dir=v&r=30");
        m._nodeActiveImage = Sprite::Shape("shape/gradient?from=#FFE27A&to=#F2A91C&dir=v&r=30");
        b.Image("Node", m._nodeInactiveImage).Stretch().RaycastTarget(false).Bind(m._nodeImage);
        b.Text("Count", std::to_string(stop.to), 26).Stretch().Color(kInk).RaycastTarget(false).Bind(m._nodeText);
        b.Image("Gift", Sprite::Emoji("\xF0\x9F\x8E\x81")).Anchor({0.5f, 1}).Pos({0, 36}).Size({64, 64}).RaycastTarget(false).Bind(m._giftImage);
        b.End();
        bar._milestones.emplace_back(&m);
    }
    b.End();
    popup._bar = &bar;

    // The kind tabs over the grid; the active one melts into the grid's panel.
    b.Image("GridPanel", Sprite::Shape("shape/rounded?r=30"), kGridPanel).Anchor({0.5f, 1}).Pos({0, -960}).Size({660, 360}).RaycastTarget(false);
    // The bound of 5 is the number of rows in kKinds. Tabs sit 132 apart and are 124 wide, which
    // leaves gaps of 8 and centres the row: -264, -132, 0, 132, 264.
    for (int i = 0; i < 5; ++i) {
        const KindLook& kind = kKinds[i];
        b.Panel(std::string("Tab") + std::string(SnowmanPartTypeName(kind.type))).Anchor({0.5f, 1}).Pos({-264.f + 132.f * static_cast<float>(i), -740})
            .Size({124, 100});
        auto& tab = b.Last().AddComponent<SnowmanPartTab>();
        tab._partType = kind.type;
        tab._iconInactiveColor = Color::FromBytes(255, 255, 255, 170);
        // Has the grid panel's colour, and its negative inset reaches 20 units past the tab to
        // join that panel. No field refers to it; the idle background drawn over it is the image
        // the tab holds, so hiding that one reveals this.
        b.Image("Active", Sprite::Shape("shape/rounded?r=24"), kGridPanel).Stretch({0, 0, 0, -20}).RaycastTarget(false);
        b.Image("Background", Sprite::Shape("shape/rounded?r=24"), kTabIdle).Stretch({0, 0, 0, 6}).Bind(tab._backgroundImage);
        b.Image("Icon", Sprite::Emoji(kind.icon)).Anchor({0.5f, 0.5f}).Size({70, 70}).RaycastTarget(false).Bind(tab._iconImage);
        // Last is the icon at this point, so its parent is the tab panel, and the button belongs
        // there. The background is the one image of the tab that still takes raycasts.
        tab._button = &b.Last().GetParent()->AddComponent<ui::Button>();
        b.End();
        popup._snowmanPartTabs.emplace_back(&tab);
    }

    // The grid: room for eight parts of a kind.
    for (int i = 0; i < 8; ++i) {
        // Four columns and two rows from the index: i = 5 gives column 1 and row 1, so x = -78 and
        // y = -1030. Integer division picks the row, so it must happen before the cast to float.
        const float x = -234.f + 156.f * static_cast<float>(i % 4);
        const float y = -870.f - 160.f * static_cast<float>(i / 4);
        b.Panel("Item" + std::to_string(i + 1)).Anchor({0.5f, 1}).Pos({x, y}).Size({136, 136});
        auto& item = b.Last().AddComponent<SnowmanPartItem>();
        item._boxLockedSprite = Sprite::Shape("shape/gradient?from=#9AA9C4&to=#6F7F9E&dir=v&r=26");
        item._boxUnlockedSprite = Sprite::Shape("shape/gradient?from=#FFFFFF&to=#D7E6FA&dir=v&r=26");
        item._boxUsedSprite = Sprite::Shape("shape/gradient?from=#D9F7D6&to=#8ED49A&dir=v&r=26");
        b.Image("Box", item._boxLockedSprite).Stretch().Bind(item._boxImage);
        // The button goes on the box image, which is still the last element and keeps its
        // raycasts; icon, question mark and tick drawn above it let presses through.
        item._button = &b.Last().AddComponent<ui::Button>();
        b.Panel("Fit").Anchor({0.5f, 0.5f}).Size({136, 136}).Do([](engine::SceneObject& o) { o.GetTransform().SetLocalScale(0.7f); });
        b.Image("Icon", Sprite::Emoji(kCandy)).Anchor({0.5f, 0.5f}).Size({136, 136}).RaycastTarget(false).Bind(item._iconImage);
        b.End();
        b.Text("Question", "?", 64).Stretch().Color(kSnow).RaycastTarget(false).Bind(item._questionMark);
        b.Image("Used", Sprite::Emoji("\xE2\x9C\x85")).Anchor({1, 0}).Pos({-22, 22}).Size({44, 44}).RaycastTarget(false).Bind(item._usedImage);
        b.End();
        popup._snowmanPartItems.emplace_back(&item);
    }

    // Buy: the price in candy canes.
    b.Panel("BuyButton", Sprite::Shape("shape/rounded?r=44"), kGreen).Anchor({0.5f, 0}).Pos({0, 110}).Size({340, 110});
    auto& buy = b.Last().AddComponent<SnowmanPartBuyButton>();
    // Must precede the label, while Last is still the green panel, so that the whole panel is the
    // button.
    buy._button = &b.Last().AddComponent<ui::Button>();
    b.Text("Label", "Buy", 40).Anchor({0, 0.5f}).Pos({90, 0}).Size({160, 80}).Color(kSnow).RaycastTarget(false);
    Localized(b, popup._localizables, "christmas_event23.snowman.buy");
    b.Image("Icon", Sprite::Emoji(kCandy)).Anchor({0.5f, 0.5f}).Pos({50, 0}).Size({60, 60}).RaycastTarget(false);
    b.Text("Cost", "0", 42).Anchor({1, 0.5f}).Pos({-60, 0}).Size({100, 80}).Color(kSnow).RaycastTarget(false).Bind(buy._costText);
    b.End();
    popup._snowmanBuyButton = &buy;

    // The flight of a bought part, over everything but the overlays.
    b.Panel("BuyAnimator").Stretch();
    // Comes last inside SafeArea, so the flying part draws over the grid and the buy button.
    auto& animator = b.Last().AddComponent<Xmas23BuyAnimator>();
    // Hidden by a zero alpha on its canvas group, ready for a fade, and set not to interact or
    // block presses. The flying icon below is hidden by being inactive instead.
    b.Image("Shine", Sprite::Shape("shape/circle"), Color::FromBytes(255, 240, 170, 220)).Anchor({0.5f, 0.5f}).Pos({0, 60}).Size({320, 320})
        .RaycastTarget(false).Group(0, false, false).Bind(animator._shineCanvasGroup);
    b.Image("FlyingIcon", Sprite::Emoji(kCandy)).Anchor({0.5f, 0.5f}).Pos({0, 60}).Size({136, 136}).RaycastTarget(false).Active(false)
        .Bind(animator._dummyItemIcon);
    b.End();
    animator._spawnOneShotPlayer = &OneShotAudioPlayer::Create(animator.GetSceneObject(), "SpawnSound", "pop");
    popup._buyAnimator = &animator;
    b.End();  // SafeArea

    // The tutorial of a first visit lies over a gift the same entrance offers: it is read and closed first.
    BuildClaimView(root, popup);
    // Built between the claim view and the tutorial, which places it above the first and beneath
    // the second.
    popup._recommendPlayPopup = &RecommendPlayPopup::Build(root);
    BuildTutorial(root, popup);
    // Shapes fill their rects; only the glyphs keep their square.
    for (ui::Image* image : root.GetComponentsInChildren<ui::Image>(true))
        if (image->GetSprite().key.rfind("shape/", 0) == 0) image->SetPreserveAspect(false);
}

void Xmas23Popup::Register(engine::Registry& registry) {
    // The lambda only forwards to Build, so the layout is made when the registry builds the
    // prefab, not at registration.
    registry.AddPrefab({.key = kAssetKey, .build = [](engine::SceneObject& root) { Build(root); }, .uiRoot = true});
}

}  // namespace kinloom
