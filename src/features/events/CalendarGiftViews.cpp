/*
 * Builds a gift panel's whole object tree in code and binds what it creates to the panel's fields,
 * so that CalendarGiftPanel can animate and fill it without searching for children. One
 * ViewBuilder walks the tree: a Panel becomes the parent of what follows until its End, so the two
 * calls must stay paired. The order of creation also layers the screen, from the tap background
 * through the card and the burst to the buttons. Pieces that only one kind has are returned in
 * Parts, where the other kind's references stay unset.
 */
#include "features/events/CalendarGiftViews.h"

#include <string>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Particles.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/events/CalendarGiftPanel.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"

namespace kinloom {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Sprite;
using engine::Vec3;

constexpr Color kRed = Color::FromBytes(168, 32, 44);
constexpr Color kGold = Color::FromBytes(242, 193, 78);
constexpr int kItemViews = 4;

// The box sways while it waits and swells and bursts away when "IsOpen" is set.
engine::Animator& AddBoxAnimator(engine::SceneObject& o) {
    auto& anim = o.AddComponent<engine::Animator>();
    engine::AnimationClip idle(CalendarGiftPanel::AnimNameIdle, true);
    // The first and last keys are both -5 degrees, so the sway from -5 to 5 at 0.6 s and back at
    // 1.2 s repeats without a jump.
    idle.Rotation("", {{0, Vec3{0, 0, -5}}, {0.6f, Vec3{0, 0, 5}}, {1.2f, Vec3{0, 0, -5}}});
    engine::AnimationClip open("Open");
    // Idle can be left at any tilt; these two equal keys hold the box upright for the whole
    // opening.
    open.Rotation("", {{0, Vec3{0, 0, 0}}, {0.9f, Vec3{0, 0, 0}}});
    // The box squashes at 0.3 s, swells to 1.25 at 0.7 s and is back at its own size at 0.9 s, the
    // moment AppendBurst's wait ends and the particles start. Change the clip's length and that
    // wait together.
    open.Scale("", {{0, Vec3{1, 1, 1}}, {0.3f, Vec3{0.9f, 0.8f, 1}}, {0.7f, Vec3{1.25f, 1.25f, 1}}, {0.9f, Vec3{1, 1, 1}}});
    anim.AddClip(std::move(idle)).AddClip(std::move(open));
    // The only transition leads from Idle to Open once the parameter is true. None leads back, so
    // clearing the parameter alone does not make an opened box sway again.
    anim.States()
        .AddState(CalendarGiftPanel::AnimNameIdle, CalendarGiftPanel::AnimNameIdle)
        .AddState("Open", "Open")
        .SetDefaultState(CalendarGiftPanel::AnimNameIdle)
        .AddTransition({.from = CalendarGiftPanel::AnimNameIdle, .to = "Open",
                        .conditions = {engine::AnimatorStates::When(CalendarGiftPanel::AnimParamIsOpen)}});
    return anim;
}

engine::Ref<ui::Button> AddButton(ui::ViewBuilder& b, const char* name, const char* label, const char* l10nId, float x,
                                  Color color, CalendarGiftPanel& panel) {
    engine::Ref<ui::Button> button;
    engine::Ref<ui::Text> text;
    b.Button(name, label).Anchor({0.5f, 0}).Pos({x, 90}).Size({250, 96}).Color(color).Bind(button).Bind(text, "Label");
    // Joining the panel's list is what lets CalendarGiftPanel::Localize reach this label when it
    // goes through the texts.
    panel._localizables.push_back(TextLocalizable::Attach(text, l10nId));
    return button;
}

}  // namespace

CalendarGiftViews::Parts CalendarGiftViews::Build(engine::SceneObject& root, CalendarGiftPanel& panel, Kind kind) {
    Parts parts;
    // Components already on the root are reused, so a root that comes with its own canvas or group
    // does not get a second one.
    root.GetOrAddComponent<engine::Canvas>();
    panel._canvasGroup = &root.GetOrAddComponent<engine::CanvasGroup>();
    ui::ViewBuilder b(root);
    // Anchors in opposite corners with zero offsets make the root fill its parent at whatever size
    // that has.
    b.Root().GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    b.Root().GetRectTransform()->SetOffsetMin({0, 0});
    b.Root().GetRectTransform()->SetOffsetMax({0, 0});
    // The whole screen is the tap that opens the box: nothing drawn over it takes the tap.
    b.Button("Background", "").Stretch().Color(PopupLook::Dim).Bind(panel._button);
    // The builder gives a button a "Label" child; the background has nothing to say, so its label
    // is switched off.
    if (auto* label = b.Last().FindChild("Label")) label->SetActive(false);

    if (kind == Kind::TownComplete) {
        b.Panel("Ribbon", Sprite::Shape("shape/rounded?r=36"), kRed).Anchor({0.5f, 1}).Pos({0, -250}).Size({640, 120}).RaycastTarget(false).Bind(parts.ribbon);
        engine::Ref<ui::Text> title;
        b.Text("Title", "Town complete!", 52).Stretch().Color(kGold).Bind(title);
        panel._localizables.push_back(TextLocalizable::Attach(title, ""));
        b.End();
        b.Panel("Badge", Sprite::Shape("shape/circle"), kGold).Anchor({0.5f, 1}).Pos({0, -110}).Size({150, 150}).RaycastTarget(false).Bind(parts.badge);
        b.Image("Icon", Sprite::Emoji("🏮")).Anchor({0.5f, 0.5f}).Size({100, 100}).RaycastTarget(false);
        b.End();
    }

    b.Panel("RewardBar", Sprite::Shape("shape/rounded?r=40"), PopupLook::Card).Anchor({0.5f, 0.5f}).Pos({0, -40}).Size({640, 620}).RaycastTarget(false).Bind(panel._rewardBarRect);
    // The special and simple pictures sit in the same two corners, so only one pair can be seen
    // properly at a time. SetReward switches between them and needs both lists filled, as they are
    // here for either kind.
    b.Image("Special", Sprite::Emoji("🐉")).Anchor({0, 1}).Pos({70, -60}).Size({90, 90}).RaycastTarget(false);
    panel._specialDecorations.emplace_back(&b.Last());
    b.Image("SpecialRight", Sprite::Emoji("🎆")).Anchor({1, 1}).Pos({-70, -60}).Size({90, 90}).RaycastTarget(false);
    panel._specialDecorations.emplace_back(&b.Last());
    b.Image("Simple", Sprite::Emoji("🏮")).Anchor({0, 1}).Pos({70, -60}).Size({80, 80}).RaycastTarget(false);
    panel._simpleDecorations.emplace_back(&b.Last());
    b.Image("SimpleRight", Sprite::Emoji("🏮")).Anchor({1, 1}).Pos({-70, -60}).Size({80, 80}).RaycastTarget(false);
    panel._simpleDecorations.emplace_back(&b.Last());
    b.Text("RewardLabel", "", 40).Anchor({0.5f, 1}).Pos({0, -60}).Size({420, 70}).Color(PopupLook::Ink).Bind(panel._rewardLabel);
    if (kind == Kind::TownComplete) {
        engine::Ref<ui::Text> label = panel._rewardLabel;
        panel._localizables.push_back(TextLocalizable::Attach(label, ""));
        label->SetText("Your town's gift");
    }

    b.Image("Glow", Sprite::Shape("shape/shadow?r=180&blur=110&color=#FFE27A&a=0.85")).Anchor({0.5f, 0.5f}).Pos({0, 30}).Size({360, 360}).RaycastTarget(false).Bind(panel._rewardBoxGlow);
    b.Image("RewardBox", Sprite::Emoji("🎁")).Anchor({0.5f, 0.5f}).Pos({0, 30}).Size({220, 220}).RaycastTarget(false).Bind(panel._rewardBoxRect);
    // The clips use an empty path, which means the animated object itself, so the animator has to
    // sit on the box. Last() must be read before the builder creates anything else.
    panel._rewardBoxAnimator = &AddBoxAnimator(b.Last());
    engine::Ref<ui::Text> instruction;
    b.Text("Instruction", "Tap to open!", 36).Anchor({0.5f, 0}).Pos({0, 70}).Size({500, 60}).Color(PopupLook::Ink).Bind(panel._instructionText);
    instruction = panel._instructionText;
    panel._localizables.push_back(TextLocalizable::Attach(instruction, "claim_reward.instruction"));

    // The row has to hold every item view: four of 136 with three gaps of 14 take 544 + 42 = 586
    // of the 600. Raising kItemViews or the item width needs a wider group.
    b.Panel("RewardGroup").Anchor({0.5f, 0.5f}).Pos({0, 20}).Size({600, 180}).Horizontal(14, {}, ui::TextAnchor::MiddleCenter).Bind(panel._rewardGroupRect);
    for (int i = 0; i < kItemViews; ++i) {
        b.Panel("Item" + std::to_string(i), Sprite::Shape("shape/rounded?r=24"), Color::FromBytes(255, 240, 214)).Width(136).Height(160).RaycastTarget(false);
        auto& item = b.Last().AddComponent<SimpleGameItemView>();
        b.Image("Icon", Sprite::Emoji("🎁")).Anchor({0.5f, 1}).Pos({0, -56}).Size({88, 88}).RaycastTarget(false).Bind(item.gameItemIcon);
        b.Text("Amount", "", 30).Anchor({0.5f, 0}).Pos({0, 28}).Size({130, 44}).Color(PopupLook::Ink).Bind(item.amount);
        b.End();
        // Views are added from left to right, and SetSimpleGameItem fills them by index, so the
        // first item appears leftmost.
        panel.rewardItems.emplace_back(&item);
    }
    b.End();

    b.End();  // the reward bar

    if (kind == Kind::BarGift) {
        // The template of the box that flies in from the bar, outside the bar that opens meanwhile.
        b.Image("DummyRewardBox", Sprite::Emoji("🎁")).Anchor({0.5f, 0.5f}).Pos({0, -10}).Size({220, 220}).RaycastTarget(false).Active(false).Bind(parts.dummyBox);
    }

    // The card's centre is at -40 and the box sits 30 above it, so -40 + 30 = -10 puts the burst
    // on the box. The flying box's template uses the same height; moving the card or the box means
    // changing both.
    panel._explosion = &PopupLook::SparkBurst(root, {0, -10}, 40, 600, 7);

    if (kind == Kind::BarGift) {
        // At 250 wide, Use spans -265 to -15 and Later 15 to 265, a gap of 30. Claim, centred at
        // 0, spans -125 to 125 and overlaps both, so it cannot be on show together with them.
        panel._useButton = AddButton(b, "UseButton", "Use", "skins.use", -140, PopupLook::Accent, panel);
        panel._laterButton = AddButton(b, "LaterButton", "Later", "", 140, kGold, panel);
        parts.claimButton = AddButton(b, "ClaimButton", "CLAIM", "general.claim_caps", 0, PopupLook::Accent, panel);
    } else {
        panel._useButton = AddButton(b, "UseButton", "Use", "skins.use", -140, PopupLook::Accent, panel);
        panel._laterButton = AddButton(b, "LaterButton", "Later", "", 140, kGold, panel);
    }

    // The players hang under the root, so they are destroyed along with the panel.
    auto& sounds = engine::SceneObject::Create("Sounds", &root);
    panel._giftOpenSound = &OneShotAudioPlayer::Create(sounds, "GiftOpen", "pop");
    if (kind == Kind::TownComplete) parts.completeSound = &OneShotAudioPlayer::Create(sounds, "TownComplete", "fanfare");
    return parts;
}

}  // namespace kinloom
