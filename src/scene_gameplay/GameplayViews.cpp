/*
 * Builds the gameplay scene's UI trees in code and stores pointers to the finished pieces in the
 * fields of the view components, which drive them afterwards. A ViewBuilder walks the tree: Panel
 * opens a level that End must close, while images, texts, buttons and sliders are added as leaves.
 * Last, Get and Bind refer to the element made most recently, so a field has to be wired before
 * the next element is added. The file-local helpers make the pieces that repeat, and the public
 * builders put them together under a canvas or a caller's builder.
 */
#include "scene_gameplay/GameplayViews.h"

#include <string>
#include <string_view>

#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/ui/FadeInOutLooper.h"
#include "foundation/ui/ScaleTweener.h"
#include "game/CurrencyView.h"
#include "gameplay/CountdownTimer.h"
#include "gameplay/FloatingText.h"
#include "gameplay/GameplaySceneParts.h"
#include "gameplay/InfinityCursor.h"
#include "gameplay/PowerupDescPanel.h"
#include "gameplay/LifeView.h"
#include "gameplay/ZoomSliderView.h"
#include "scene_gameplay/BannerLift.h"
#include "gameplay/modes/GameplayTimerBox.h"
#include "scene_gameplay/CoupleGameplayView.h"
#include "scene_gameplay/EffectView.h"
#include "scene_gameplay/GameplayPanelSkin.h"
#include "scene_gameplay/HintViewNew.h"
#include "scene_gameplay/IngameHeaderArea.h"
#include "scene_gameplay/LevelBackground.h"
#include "scene_gameplay/LevelStatsView.h"
#include "scene_gameplay/LevelViewNew.h"
#include "scene_gameplay/PowerupButtonNew.h"
#include "scene_gameplay/ProgressView.h"
#include "scene_gameplay/RegularGameplayView.h"

namespace kinloom {

namespace {

namespace ui = engine::ui;
using engine::Color;
const Color kInk = Color::FromBytes(70, 52, 44);
const Color kPanel = Color::FromBytes(255, 248, 236);
const Color kSubPanel = Color::FromBytes(246, 232, 212);
const Color kAccent = Color::FromBytes(229, 120, 76);
const Color kEmpty = Color::FromBytes(230, 214, 196);
const Color kFrost = Color::FromBytes(120, 190, 240);
const Color kLocked = Color::FromBytes(206, 196, 186);
const Color kBadge = Color::FromBytes(88, 170, 108);
// Copies kPanel, so it has to stay below it.
const Color kCream = kPanel;

// Turns a plain image into a bar that fills sideways and starts empty. The object must already
// carry an Image, as the pointer is not checked; that is why it is passed to Do right after
// Image().
void Filled(engine::SceneObject& o) {
    o.GetComponent<ui::Image>()->SetType(ui::Image::Type::Filled).SetFillMethod(ui::Image::FillMethod::Horizontal).SetFillAmount(0);
}

// A floating mark over the board: a text that pops, rises and fades.
engine::Prefab FloatingMark(const std::string& key, const std::string& text, Color color, bool withText) {
    // The text, colour and flag are captured by value because the lambda runs when the prefab is
    // instantiated, long after the arguments of this call are gone.
    engine::Prefab prefab{key, [text, color, withText](engine::SceneObject& root) {
                              FloatingEffect& effect = withText ? root.AddComponent<FloatingText>() : root.AddComponent<FloatingEffect>();
                              ui::ViewBuilder b(root);
                              b.Root().GetRectTransform()->SetSizeDelta({180, 70});
                              b.Group(1, false, false);
                              // Group() is what puts the CanvasGroup on the root, so the lookup
                              // has to follow it.
                              effect._canvasGroup = root.GetComponent<engine::CanvasGroup>();
                              b.Text("Text", text, 44).Stretch().Color(color).RaycastTarget(false);
                              // The downcast is valid only because the same flag chose
                              // FloatingText above; the two conditions have to change together.
                              if (withText) static_cast<FloatingText&>(effect)._text = b.Get<ui::Text>();
                          }};
    prefab.uiRoot = true;
    return prefab;
}

// Hearts or stars: `count` icons in a row.
LifeView& LifeRow(ui::ViewBuilder& b, const std::string& name, const std::string& icon, int count) {
    // The centre moves with the count so that the left edge stays 24 from the parent's: three
    // icons give a centre at 24 + 87 = 111 and a width of 174, so the row spans 24 to 198.
    b.Panel(name).Anchor({0, 0.5f}).Pos({24.f + 29.f * static_cast<float>(count), 0}).Size({58.f * static_cast<float>(count), 58});
    auto& view = b.Last().AddComponent<LifeView>();
    for (int i = 0; i < count; ++i) {
        // Icons sit in the middle of 58-wide slots, at 29, 87 and 145 for a row of three; being 52
        // wide they leave gaps of 6.
        b.Image(name + std::to_string(i), engine::Sprite::Emoji(icon)).Anchor({0, 0.5f}).Pos({29.f + 58.f * static_cast<float>(i), 0}).Size({52, 52});
        // Bound once per icon into the same list, so index 0 is the leftmost one.
        b.Bind(view._lifeImages);
    }
    b.End();
    return view;
}

// The clue list docked at the bottom, `height` tall, its rows `top` below its edge; the content's bottom
// padding gives the banner room. Its panels wear `skin` when there is one.
BottomHintViewNew& BottomHints(ui::ViewBuilder& b, float height, float top, int rows, GameplayPanelSkin* skin) {
    // The pivot on the lower edge makes the panel grow upwards from the bottom of the screen, so
    // `height` is also how far up it reaches.
    b.Panel("BottomHintView").Anchor({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({0, height});
    auto& hints = b.Last().AddComponent<BottomHintViewNew>();
    b.Group(1);
    hints._canvasGroup = b.Last().GetComponent<engine::CanvasGroup>();
    b.Image("Panel", kPanel.WithAlpha(0.96f)).Stretch({12, 12, 0, 0}).Bind(hints._backgroundRenderer);
    b.Image("SubPanel", kSubPanel).Stretch({24, 24, 12, 12}).RaycastTarget(false);
    if (skin) {
        // Both lists get one entry per panel, so an index names the background and the inner
        // background of the same panel. This has to run before the rows are built, while the
        // builder's last element is still SubPanel.
        skin->panelBgs.push_back(hints._backgroundRenderer);
        skin->panelSubBgs.push_back(b.Get<ui::Image>());
    }
    // Clues that do not fit scroll; the content's bottom padding keeps the last one clear of a banner.
    hints.BuildScrollingRows(b, {28, 28, top, 0}, {0, 0, 0, 45});
    // The two fields name the same layout group, so a change made through one shows through the
    // other.
    hints._contentVerticalGroup = hints._verticalGroup;
    b.End();
    // MakeRow takes no builder, so the rows can be added after the panel is closed. The regular
    // view starts with five rows and the couple view with four.
    for (int i = 0; i < rows; ++i) hints._hintItems.push_back(&hints.MakeRow());
    return hints;
}

GameplayTimerBox& TimerBox(ui::ViewBuilder& b) {
    b.Panel("TimerBox", engine::Sprite::Shape("shape/rounded"), kSubPanel).Anchor({1, 0.5f}).Pos({-100, 0}).Size({168, 60});
    auto& box = b.Last().AddComponent<GameplayTimerBox>();
    // Taken before the children are added: until then the last element is the box itself, whose
    // Image comes from the panel's sprite.
    box._backgroundImage = b.Last().GetComponent<ui::Image>();
    b.Image("Clock", engine::Sprite::Emoji("⏱️")).Anchor({0, 0.5f}).Pos({28, 0}).Size({40, 40}).RaycastTarget(false);
    b.Panel("Countdown").Anchor({0, 0}, {1, 1}).Stretch({52, 6, 4, 10});
    auto& timer = b.Last().AddComponent<CountdownTimer>();
    timer._safeTextColor = kInk;
    timer._dangerTextColor = Color::FromBytes(214, 52, 52);
    auto& pulse = b.Last().AddComponent<ScaleTweener>();
    // The pulse rests until something starts it; the timer is handed the tweener just below.
    pulse._tweenOnAwake = false;
    timer._scaleTweener = &pulse;
    b.Text("Time", "0:00", 34).Stretch().Color(kInk).RaycastTarget(false).Bind(timer._timeText);
    b.End();
    box._timer = &timer;
    // Stretched along the box's lower edge and 20 narrower than it, so 148 wide in a box of 168.
    // It starts empty.
    b.Image("FreezeBar", kFrost).Anchor({0, 0}, {1, 0}).Pos({0, 4}).Size({-20, 6}).RaycastTarget(false).Do(Filled).Bind(box._freezeBar);
    b.Image("Frost", engine::Sprite::Emoji("❄️")).Anchor({1, 1}).Pos({-6, -6}).Size({30, 30}).RaycastTarget(false).Active(false);
    // The frost is built switched off, yet the pointer is kept, since this field is the way to
    // switch it on.
    box._freezeDecor = &b.Last();
    b.End();
    return box;
}

}  // namespace

// Gives other views the same timer box the header has. Panels opened inside are closed inside, so
// the caller's builder comes back at the level it was on.
GameplayTimerBox& GameplayViews::BuildTimerBox(ui::ViewBuilder& b) { return TimerBox(b); }

// Red strips along the top and bottom edges of the parent. The group starts transparent and the
// looper does not start by itself, so nothing is seen until the owner runs it. The strips take no
// raycasts, so touches reach what lies beneath.
FadeInOutLooper& GameplayViews::BuildTimeDanger(ui::ViewBuilder& b) {
    b.Panel("TimeDanger").Stretch().Group(0, false, false);
    auto& danger = b.Last().AddComponent<FadeInOutLooper>();
    danger._canvas = b.Last().GetComponent<engine::CanvasGroup>();
    danger._isTweenOnStart = false;
    b.Image("Top", Color::FromBytes(214, 52, 52).WithAlpha(0.35f)).Top(40).RaycastTarget(false).Bind(danger._alertImages);
    b.Image("Bottom", Color::FromBytes(214, 52, 52).WithAlpha(0.35f)).Bottom(40).RaycastTarget(false).Bind(danger._alertImages);
    b.End();
    return danger;
}

namespace {

// A power-up button of `type` with `icon` (an emoji) under `parent`, idle.
PowerupButtonNew& NewPowerupButton(engine::SceneObject& parent, PowerupType type, const std::string& icon) {
    // The content holds three sibling panels, Locked, Idle and Active, of which one is meant to
    // show at a time. Locked and Active are built switched off, which leaves Idle as the starting
    // look.
    engine::BuildHold hold;
    auto& root = engine::SceneObject::CreateUI("PowerupButton" + ToString(type), &parent);
    auto& button = root.AddComponent<PowerupButtonNew>();
    button._powerupType = type;
    ui::ViewBuilder b(root);
    b.Root().GetRectTransform()->SetSizeDelta({112, 112});
    b.Width(112).Height(112);
    b.Panel("Content").Stretch();
    button._contentTransform = b.Last().GetRectTransform();
    // Replaces the sprite and colour a builder button comes with, so the idle and active buttons
    // are the same cream circle. An object without an Image is left as it is.
    auto roundButton = [](engine::SceneObject& o) {
        if (auto* image = o.GetComponent<ui::Image>()) {
            image->SetSprite(engine::Sprite::Shape("shape/circle"));
            image->SetColor(kCream);
        }
    };

    b.Panel("Locked", engine::Sprite::Shape("shape/circle"), kLocked).Stretch().Active(false);
    // Read before the icon, lock and level text are added, as those would become the last element.
    button._lockedGO = &b.Last();
    b.Image("Icon", engine::Sprite::Emoji(icon), Color{1, 1, 1, 0.45f}).Anchor({0.5f, 0.5f}).Pos({0, 10}).Size({58, 58}).RaycastTarget(false);
    b.Image("Lock", engine::Sprite::Emoji("🔒")).Anchor({1, 1}).Pos({-14, -14}).Size({34, 34}).RaycastTarget(false);
    b.Text("LockLevel", "", 24).Anchor({0.5f, 0}).Pos({0, 20}).Size({90, 36}).Color(kInk).RaycastTarget(false).Bind(button._lockLevelText);
    // One line inside the circle's lower curve in every language: a long word for "level" shrinks rather than wraps.
    button._lockLevelText->SetWrap(false).SetAutoSize(true, 12, 24);
    b.End();

    b.Panel("Idle").Stretch();
    button._idleGO = &b.Last();
    b.Button("IdleButton", "").Stretch().Do(roundButton).Bind(button._idleButton);
    b.Image("Icon", engine::Sprite::Emoji(icon)).Anchor({0.5f, 0.5f}).Size({66, 66}).RaycastTarget(false);
    // The owned count and the plus sign share one corner and one size, so only one of them should
    // be on. The count starts hidden and the plus shown, which fits a button that owns nothing
    // yet.
    b.Panel("Owned", engine::Sprite::Shape("shape/circle"), kBadge).Anchor({1, 1}).Pos({-12, -12}).Size({42, 42}).Active(false);
    button._powerupCurrencyGO = &b.Last();
    b.Text("Count", "0", 26).Stretch().Color(kCream).RaycastTarget(false).Bind(button._powerupCurrencyText);
    b.End();
    b.Panel("Plus", engine::Sprite::Shape("shape/circle"), kAccent).Anchor({1, 1}).Pos({-12, -12}).Size({42, 42});
    button._plusGO = &b.Last();
    b.Text("Label", "+", 32).Stretch().Color(kCream).RaycastTarget(false);
    b.End();
    b.End();

    b.Panel("Active").Stretch().Active(false);
    button._activeGO = &b.Last();
    // Added before the button so that it lies behind it: 120 against 100 leaves a rim of 10 all
    // round. It also reaches 4 past each side of the 112-wide root.
    b.Image("Ring", engine::Sprite::Shape("shape/circle"), kAccent).Anchor({0.5f, 0.5f}).Size({120, 120}).RaycastTarget(false);
    b.Button("ActiveButton", "").Anchor({0.5f, 0.5f}).Size({100, 100}).Do(roundButton).Bind(button._activeButton);
    b.Image("Icon", engine::Sprite::Emoji(icon)).Anchor({0.5f, 0.5f}).Size({66, 66}).RaycastTarget(false);
    b.End();
    b.End();
    // Runs last, when the panels, texts and buttons the state may touch have been bound.
    button.SetAsIdleState();
    return button;
}

}  // namespace

IngameHeaderArea& GameplayViews::BuildHeader(engine::SceneObject& canvas) {
    engine::BuildHold hold;
    ui::ViewBuilder b(canvas);
    // The header is a strip 190 tall along the top edge; the stats row below relies on that
    // height.
    b.Panel("IngameHeader").Top(190);
    auto& header = b.Last().AddComponent<IngameHeaderArea>();
    b.Image("Bar", kPanel).Stretch().RaycastTarget(false);

    b.Button("SettingsButton", "").Anchor({0, 1}).Pos({56, -50}).Size({80, 80}).Bind(header.settingsBtn);
    // A button is a leaf for `b`, so a second builder rooted at the button puts the gear inside it
    // and leaves `b` at the header's level.
    ui::ViewBuilder(b.Last()).Image("Gear", engine::Sprite::Emoji("⚙️")).Stretch({14, 14, 14, 14}).RaycastTarget(false);

    b.Panel("Coins", engine::Sprite::Shape("shape/rounded"), kSubPanel).Anchor({1, 1}).Pos({-110, -52}).Size({196, 68});
    auto& coins = b.Last().AddComponent<CurrencyView>();
    b.Image("Icon", engine::Sprite::Emoji("🪙")).Anchor({0, 0.5f}).Pos({30, 0}).Size({48, 48}).RaycastTarget(false).Bind(coins._iconRectTransform);
    // The insets keep the amount clear of its neighbours: the icon ends at 30 + 24 = 54 from the
    // left and the add button begins 54 from the right, so 58 and 56 leave 82 of the 196 for the
    // number.
    b.Text("Amount", "0", 34).Anchor({0, 0}, {1, 1}).Stretch({58, 56, 0, 0}).Color(kInk).RaycastTarget(false).Bind(coins._currencyText);
    b.Button("Add", "+").Anchor({1, 0.5f}).Pos({-30, 0}).Size({48, 48}).Bind(coins.addCurrencyButton);
    b.End();
    header.coinView = &coins;

    // The level view of a main level.
    b.Panel("LevelView").Anchor({0.5f, 1}).Pos({0, -52}).Size({300, 70});
    auto& level = b.Last().AddComponent<LevelViewNew>();
    // The two 60-wide end circles take 120 of the view's 300, and the bar fills the 180 between
    // them.
    b.Panel("Bar").Anchor({0.5f, 0.5f}).Size({180, 16});
    b.Image("Back", kEmpty).Stretch().RaycastTarget(false);
    b.Image("Fill", kAccent).Stretch().RaycastTarget(false).Do(Filled).Bind(level._barImage);
    // The nodes get no position here, so they stack at the bar's centre until they are placed
    // through _contentNodeRects. Rects, reached marks and not-reached marks are added once per
    // pass, so the same index in the three lists means the same node.
    for (int i = 0; i < 4; ++i) {
        b.Panel("Node" + std::to_string(i)).Anchor({0.5f, 0.5f}).Size({28, 28});
        b.Bind(level._contentNodeRects);
        b.Image("Reached", engine::Sprite::Shape("shape/circle"), kAccent).Stretch().RaycastTarget(false).Active(false);
        level._contentNodeActive.push_back(&b.Last());
        b.Image("NotReached", engine::Sprite::Shape("shape/circle"), kEmpty).Stretch().RaycastTarget(false);
        level._contentNodeInActive.push_back(&b.Last());
        b.End();
    }
    b.End();
    b.Panel("From", engine::Sprite::Shape("shape/circle"), kAccent).Anchor({0, 0.5f}).Pos({30, 0}).Size({60, 60});
    b.Text("Number", "1", 28).Stretch().Color(kPanel).RaycastTarget(false).Bind(level._levelFromText);
    b.End();
    b.Panel("To").Anchor({1, 0.5f}).Pos({-30, 0}).Size({60, 60});
    b.Image("Reached", engine::Sprite::Shape("shape/circle"), kAccent).Stretch().RaycastTarget(false).Active(false);
    // The circle for the next level keeps its own pair of marks outside the node lists. It starts
    // as not reached, like the nodes.
    level.finishNodeActive = &b.Last();
    b.Image("NotReached", engine::Sprite::Shape("shape/circle"), kEmpty).Stretch().RaycastTarget(false);
    level.finishNodeInActive = &b.Last();
    b.Text("Number", "2", 28).Stretch().Color(kInk).RaycastTarget(false).Bind(level._levelToText);
    b.End();
    b.End();
    header.levelView = &level;

    // The goal progress of the other modes.
    b.Panel("ProgressView", engine::Sprite::Shape("shape/rounded"), kEmpty).Anchor({0.5f, 1}).Pos({0, -52}).Size({260, 48}).Active(false);
    // Stands at the same spot as the level view and starts hidden, so a mode that shows one has to
    // hide the other.
    auto& progress = b.Last().AddComponent<ProgressView>();
    b.Image("Fill", kAccent).Stretch().RaycastTarget(false).Do(Filled).Bind(progress.fill);
    b.Text("Goal", "0/0", 30).Stretch().Color(kInk).RaycastTarget(false).Bind(progress.goalText);
    b.End();
    header.progressView = &progress;

    // Leaves the top 100 of the header to the buttons and the level view, so this row is 90 tall
    // with its middle 145 below the screen's top. The timer box is centred there, and the freeze
    // explosion in the regular view is placed by hand to match.
    b.Panel("LevelStats").Anchor({0, 0}, {1, 1}).Stretch({0, 0, 100, 0});
    auto& stats = b.Last().AddComponent<LevelStatsView>();
    // Hearts and stars are both rows of three, so they occupy the same rectangle.
    stats.lifes = &LifeRow(b, "Hearts", "❤️", 3);
    stats.stars = &LifeRow(b, "Stars", "⭐", 3);
    stats.timerBox = &TimerBox(b);
    b.End();
    header.levelStatsView = &stats;
    b.End();
    return header;
}

RegularGameplayView& GameplayViews::BuildRegularView(engine::SceneObject& canvas) {
    engine::BuildHold hold;
    ui::ViewBuilder b(canvas);
    b.Panel("RegularGameplayView").Stretch();
    b.Last().AddComponent<BannerLift>();
    auto& view = b.Last().AddComponent<RegularGameplayView>();
    auto& skin = b.Last().AddComponent<GameplayPanelSkin>();
    // Handed to BottomHints below, which registers the clue list's panels in it.
    view.gameplayPanelSkin = &skin;

    // The clue list docked at the bottom; its content gives the banner room.
    BottomHintViewNew& hints = BottomHints(b, 250, 54, 5, &skin);
    view.hintView = &hints;

    // The power-up buttons over the clue list, clear of its upper edge and low enough to leave the cards of a
    // zoomed-out tray free to pick up.
    b.Panel("PowerupButtons").Anchor({0.5f, 0}).Pos({0, 316}).Size({420, 124}).Horizontal(28, {}, ui::TextAnchor::MiddleCenter);
    // Kept before the panel is closed, because the buttons are built by builders of their own with
    // this object as parent. Three buttons of 112 with two gaps of 28 need 392 of the 420 width.
    // Centred at 316 and 124 tall, the row starts at 254, just above the clue list's 250.
    auto& buttons = b.Last();
    b.End();
    // The horizontal group places the buttons in the order they are created, so this order is also
    // the one on screen.
    view.powerUpButtons.push_back(&NewPowerupButton(buttons, PowerupType::Solve, "💡"));
    view.powerUpButtons.push_back(&NewPowerupButton(buttons, PowerupType::Eraser, "🧽"));
    view.powerUpButtons.push_back(&NewPowerupButton(buttons, PowerupType::Freeze, "❄️"));
    // Stands over the buttons while Solve or Eraser is armed, clear of the clue rows the Eraser asks for.
    auto& desc = PowerupDescPanel::Build(buttons, PowerupDescPanel::Side::Above);
    // The description panel hangs under the buttons' layout group. Without this element the group
    // would give it a slot like a fourth button and push the others aside; it goes on the parent
    // of the component's object, not on the object itself.
    desc.GetSceneObject().GetTransform().GetParent()->GetSceneObject().AddComponent<ui::LayoutElement>().SetIgnoreLayout(true);
    desc.GetSceneObject().SetActive(false);
    view.powerUpDescPanel = &desc;

    // The zoom slider in the board's right margin, which the scene keeps free of slots.
    b.Panel("ZoomSlider").Anchor({1, 0.5f}).Pos({-40, 120}).Size({64, 340}).Active(false);
    // Centred 40 from the right edge and 64 wide, it reaches 72 inwards, exactly the side margin
    // the scene gives the level arranger. Widening it means raising that margin too.
    auto& zoom = b.Last().AddComponent<ZoomSliderView>();
    b.Group(1);
    zoom._parentCanvasGroup = b.Last().GetComponent<engine::CanvasGroup>();
    b.Button("ZoomIn", "+").Anchor({0.5f, 1}).Pos({0, -28}).Size({56, 56}).Bind(zoom._zoomInButton);
    // The buttons take 56 at either end of the 340, which leaves 228 for the 200-long slider.
    b.Slider("Slider", 0).Anchor({0.5f, 0.5f}).Size({36, 200}).Do(&ZoomSliderView::StandUpright);
    b.Bind(zoom._slider);
    b.Button("ZoomOut", "−").Anchor({0.5f, 0}).Pos({0, 28}).Size({56, 56}).Bind(zoom._zoomOutButton);
    b.End();
    view.zoomView = &zoom;

    b.Panel("InfinityCursor").Anchor({0.5f, 0.55f}).Size({300, 200}).Group(0, false, false).Active(false);
    auto& cursor = b.Last().AddComponent<InfinityCursor>();
    cursor._canvasGroup = b.Last().GetComponent<engine::CanvasGroup>();
    // A diamond 200 wide and 100 high, from the left over the top to the right and back below. The
    // first point is repeated at the end so that a loop closes without a jump.
    cursor._pathLocalPositions = {{-100, 0, 0}, {0, 50, 0}, {100, 0, 0}, {0, -50, 0}, {-100, 0, 0}};
    b.Image("Finger", engine::Sprite::Emoji("👆")).Anchor({0.5f, 0.5f}).Size({90, 90}).RaycastTarget(false).Bind(cursor._cursorRectTransform);
    b.End();
    view.infinityCursor = &cursor;

    // The effect layer: low-time edges, frost, the freeze shot and the floating marks.
    b.Panel("EffectView").Stretch();
    // Built last in the view, so it lies over the clue list and the buttons. Its images take no
    // raycasts, so the controls underneath still work.
    auto& effects = b.Last().AddComponent<EffectView>();
    // Adds its panel at the current level and closes it again, so the images that follow are
    // siblings of the danger strips.
    effects._timeDangerView = &BuildTimeDanger(b);
    b.Image("Frozen", kFrost.WithAlpha(0.22f)).Stretch().RaycastTarget(false).Active(false);
    effects.freezeEffect = &b.Last();
    b.Image("FreezeBullet", engine::Sprite::Emoji("❄️")).Anchor({0.5f, 0.5f}).Size({56, 56}).RaycastTarget(false).Active(false);
    effects.freezeBulletRectTransform = b.Last().GetRectTransform();
    // Where the timer box stands in the header.
    b.Image("FreezeExplode", engine::Sprite::Emoji("💥")).Anchor({1, 1}).Pos({-100, -146}).Size({110, 110}).RaycastTarget(false).Active(false);
    // The offset of 146 from the top repeats the header's layout in numbers, 100 plus half of 90,
    // and -100 is the timer box's own offset. Nothing links the two: when the header or the box
    // moves, this position has to be changed as well.
    effects.freezeExplodeRectTransform = b.Last().GetRectTransform();
    b.Panel("Marks").Stretch();
    // An empty full-size layer kept apart for the floating marks, added last so that they appear
    // over the frost and the explosion.
    effects.effectParent = b.Last().GetRectTransform();
    b.End();
    b.End();
    // Only this mark is built as a FloatingText with its label bound, so its wording can be set on
    // the instance. The two below carry fixed wording and need no more than the plain effect.
    effects._wrongTimeEffectTemplate = FloatingMark("WrongTimeEffect", "", Color::FromBytes(214, 52, 52), true);
    effects._lifeMinEffectTemplate = FloatingMark("LifeMinEffect", "-1 ❤️", Color::FromBytes(214, 52, 52), false);
    effects._starsMinEffectTemplate = FloatingMark("StarsMinEffect", "-1 ⭐", kAccent, false);
    view.effectView = &effects;
    b.End();
    return view;
}

CoupleGameplayView& GameplayViews::BuildCoupleView(engine::SceneObject& canvas) {
    engine::BuildHold hold;
    ui::ViewBuilder b(canvas);
    // Starts switched off, while the regular view starts on; both sit on the same canvas and cover
    // the same area.
    b.Panel("CoupleGameplayView").Stretch().Active(false);
    b.Last().AddComponent<BannerLift>();
    auto& view = b.Last().AddComponent<CoupleGameplayView>();
    // At 260 tall the list ends 30 below the 290 the scene keeps free under the couple board. No
    // skin is passed, so its panels keep the colours they are built with.
    BottomHintViewNew& hints = BottomHints(b, 260, 16, 4, nullptr);
    view.bottomHintView = &hints;
    b.Panel("Effects").Stretch();
    view.effectsParent = b.Last().GetRectTransform();
    b.End();
    for (const char* icon : {"💞", "💖", "✨"}) {
        // The lambda keeps a bare pointer to the icon, which is fine here because it points at a
        // string literal that lives as long as the program. A pointer into a temporary string
        // would dangle by the time a burst is created.
        engine::Prefab burst{std::string("CoupleBurst") + icon, [icon](engine::SceneObject& root) {
                                 ui::ViewBuilder p(root);
                                 p.Root().GetRectTransform()->SetSizeDelta({120, 120});
                                 p.Image("Burst", engine::Sprite::Emoji(icon)).Stretch().RaycastTarget(false);
                                 // Gone once it has been seen.
                                 engine::Destroy(root, 1.0);
                             }};
        burst.uiRoot = true;
        // Moved in last, since `burst` must not be read afterwards; the flag above has to be set
        // before this.
        view.connectCorrectParticleTemplates.push_back(std::move(burst));
    }
    b.End();
    return view;
}

LevelBackground& GameplayViews::BuildBackground(engine::Camera& camera) {
    engine::BuildHold hold;
    ui::Image& image = GameplaySceneParts::BuildBoardBackground(camera);
    image.GetSceneObject().SetName("LevelBackground");
    // White leaves the sprite's own colours untinted.
    image.SetColor(Color::White());
    auto& background = image.GetSceneObject().AddComponent<LevelBackground>();
    background.background = &image;
    return background;
}

}  // namespace kinloom
