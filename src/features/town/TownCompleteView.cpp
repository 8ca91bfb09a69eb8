/*
 * Builds a reward popup in code and plays its phases: show, open and hide. AnimateShow stores the
 * town and sets the state to Unopened; the first tap then raises RequestOpenCallback with that
 * town. Nothing here goes on from the tap by itself: the listener has to call AnimateOpenRewardBox
 * and later AnimateHide. The three animations share _tween, and each completes the sequence held
 * there before it stores its own, so two phases do not move the same parts at once.
 */
#include "features/town/TownCompleteView.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Particles.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/town/Town.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/BaseHapticManager.h"
#include "foundation/ui/FadeTweens.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "foundation/ui/PopupLook.h"
#include "game/GameManager.h"

namespace kinloom {

namespace {

namespace tw = engine::tween;
namespace ui = engine::ui;
using engine::Color;
using engine::Sprite;
using engine::Vec3;

// The box sways while it waits; open, it swells and pops.
engine::Animator& AddBoxAnimator(engine::SceneObject& o) {
    auto& anim = o.AddComponent<engine::Animator>();
    engine::AnimationClip idle(TownCompleteView::AnimNameIdle, true);
    // The first and last keys hold the same angle, 3 degrees, so a repeat starts where the last
    // pass ended and the sway shows no jump.
    idle.Rotation("", {{0, Vec3{0, 0, 3}}, {0.5f, Vec3{0, 0, -3}}, {1, Vec3{0, 0, 3}}});
    engine::AnimationClip open("Open");
    // The box squashes, swells to 1.4 and is down to nothing at 0.9, the moment
    // AnimateOpenRewardBox counts on for its burst.
    open.Scale("", {{0, Vec3{1, 1, 1}}, {0.4f, Vec3{1.15f, 0.85f, 1}}, {0.75f, Vec3{1.4f, 1.4f, 1}}, {0.9f, Vec3{0, 0, 1}}});
    anim.AddClip(std::move(idle)).AddClip(std::move(open));
    // The one transition leads from idle to open, taken once AnimParamIsOpen is true;
    // AnimateOpenRewardBox sets it.
    anim.States()
        .AddState(TownCompleteView::AnimNameIdle, TownCompleteView::AnimNameIdle)
        .AddState("Open", "Open")
        .SetDefaultState(TownCompleteView::AnimNameIdle)
        .AddTransition({.from = TownCompleteView::AnimNameIdle, .to = "Open", .conditions = {engine::AnimatorStates::When(TownCompleteView::AnimParamIsOpen)}});
    return anim;
}

}  // namespace

TownCompleteView& TownCompleteView::Build(engine::SceneObject& parent) {
    // Awake sees the bound fields.
    engine::BuildHold hold;
    auto& root = engine::SceneObject::CreateUI("TownCompleteView", &parent);
    // Were Awake to run here, _button and _badgeRectTransform would still be empty; its null
    // checks would skip both, and the screen would ignore taps without any error.
    auto& view = root.AddComponent<TownCompleteView>();
    ui::ViewBuilder b(root);
    PopupLook::TapScreen(b, view._canvasGroup, view._button);
    b.Panel("Ribbon", Sprite::Shape("shape/rounded?r=36"), Color::FromBytes(236, 96, 110)).Anchor({0.5f, 0.5f}).Pos({0, 330}).Size({600, 120}).Bind(view._ribbonRectTransform);
    b.Text("Title", "Town complete!", 50).Stretch().Color(Color::White()).RaycastTarget(false);
    b.Get<ui::Text>()->SetBold(true);
    b.End();
    b.Image("Badge", Sprite::Emoji("\U0001F3C6")).Anchor({0.5f, 0.5f}).Pos({0, 470}).Size({150, 150}).RaycastTarget(false).Bind(view._badgeRectTransform);

    // Glow, box, reward group and spark burst share the centre {0, -80}, so the coins appear where
    // the box vanished. Move them together.
    b.Image("Glow", Sprite::Shape("shape/shadow?r=200&blur=110&color=#FFE27A&a=0.9")).Anchor({0.5f, 0.5f}).Pos({0, -80}).Size({420, 420}).RaycastTarget(false).Bind(view._rewardBoxGlow);
    b.Image("RewardBox", Sprite::Emoji("\U0001F381")).Anchor({0.5f, 0.5f}).Pos({0, -80}).Size({260, 260}).RaycastTarget(false).Bind(view._rewardBoxRectTransform);
    // Last() is the box just added, so this call has to come before the next element is built.
    view._rewardBoxAnimator = &AddBoxAnimator(b.Last());

    b.Panel("RewardBar", Sprite::Shape("shape/rounded?r=30"), Color::FromBytes(86, 64, 130)).Anchor({0.5f, 0.5f}).Pos({0, 150}).Size({360, 96}).Bind(view._rewardBarRectTransform);
    b.Image("Icon", Sprite::Emoji("\U0001FA99")).Anchor({0, 0.5f}).Pos({70, 0}).Size({70, 70}).RaycastTarget(false);
    b.Text("Amount", "0", 48).Anchor({0.5f, 0.5f}).Pos({40, 0}).Size({220, 80}).Color(Color::White()).RaycastTarget(false).Bind(view._hardCurrencyRewardText);
    b.End();

    b.Panel("RewardGroup").Anchor({0.5f, 0.5f}).Pos({0, -80}).Size({300, 200}).Bind(view._rewardGroupRectTranform);
    b.Image("Coins", Sprite::Emoji("\U0001FA99")).Anchor({0.5f, 0.5f}).Pos({0, 20}).Size({170, 170}).RaycastTarget(false);
    b.End();

    b.Text("Instruction", "Tap to open!", 44).Anchor({0.5f, 0.5f}).Pos({0, -330}).Size({600, 70}).Color(Color::White()).RaycastTarget(false).Bind(view._rewardBoxInstruction);
    // Kept in _localizables as well, since that list is what Localize goes through.
    view._localizables.push_back(TextLocalizable::Attach(view._rewardBoxInstruction, "claim_reward.instruction"));

    view._explodeParticle = &PopupLook::SparkBurst(root, {0, -80}, 36, 560, 5);
    view._townCompleteOneShotPlayer = &OneShotAudioPlayer::Create(root, "CompleteSound", "fanfare");
    view._openGiftOneShotPlayer = &OneShotAudioPlayer::Create(root, "OpenSound", "chime");
    // Stays hidden until the first callback in AnimateShow sets the alpha to 1.
    PopupLook::HideNow(view._canvasGroup);
    return view;
}

// Takes the badge's place from the layout before an animation can move it. As Build lays it out
// that is {0, 470}, handed to the timeline as badgeRest.
void TownCompleteView::Awake() {
    if (auto* badge = _badgeRectTransform.Get()) badgeRestPos = badge->GetAnchoredPosition();
    if (auto* b = _button.Get()) b->onClick.Add(*this, [this] { OnButtonClicked(); });
}

void TownCompleteView::SetInput(bool on) { PopupLook::SetInput(_canvasGroup, on); }

// Stores the sequence and hands it back for the caller to wait on. It does not stop the one it
// replaces, so callers run _tween.Complete() first.
tw::Sequence TownCompleteView::Replace(tw::Sequence s) {
    _tween = s;
    return s;
}

// Resolves the Refs at the moment of the call, so each show works with current pointers; a part
// that is gone is passed on as null.
TownCompleteTimeline::Parts TownCompleteView::TimelineParts() const {
    return {.ribbon = _ribbonRectTransform.Get(),
            .badge = _badgeRectTransform.Get(),
            .rewardBar = _rewardBarRectTransform.Get(),
            .rewardBox = _rewardBoxRectTransform.Get(),
            .rewardGroup = _rewardGroupRectTranform.Get(),
            .rewardBoxAnimator = _rewardBoxAnimator.Get(),
            .rewardBoxGlow = _rewardBoxGlow.Get(),
            .hint = _rewardBoxInstruction.Get(),
            .badgeRest = badgeRestPos};
}

tw::Sequence TownCompleteView::AnimateShow(Town* town, int hardCurrencyReward) {
    // Finished before the reset below, or the old sequence could go on moving parts that Reset has
    // just put in place.
    _tween.Complete();
    _currentState = State::Unopened;
    _currentTown = town;
    const TownCompleteTimeline::Parts parts = TimelineParts();
    _timeline.Reset(parts);
    if (auto* text = _hardCurrencyRewardText.Get()) text->SetText(std::to_string(hardCurrencyReward));
    // The first callback makes the view visible with input off and plays the sound, the second
    // turns input on. The timeline decides when each one runs.
    return Replace(_timeline.Show(*this, parts, [this] {
        if (auto* g = _canvasGroup.Get()) g->SetAlpha(1);
        SetInput(false);
        if (auto* p = _townCompleteOneShotPlayer.Get()) p->PlayOneShot();
    }, [this] { SetInput(true); }));
}

void TownCompleteView::OnButtonClicked() {
    // A second tap while the claim runs would claim again.
    if (_currentState != State::Unopened) return;
    // Set before the callback, so a tap that arrives while the listener is still at work is turned
    // away. AnimateShow alone sets it back to Unopened.
    _currentState = State::Opened;
    RequestOpenCallback.Invoke(_currentTown.Get());
    // Haptics are optional: with no game manager or no haptic manager the request has still gone
    // out.
    GameManager* gm = GameManager::Current();
    if (auto* haptics = gm ? gm->HapticManager() : nullptr) haptics->HapticMedium();
}

// Runs the opening without looking at _currentState, so the caller keeps the order. The two fades
// run beside the sequence, not in it: waiting on the returned sequence does not wait for them, and
// completing _tween does not touch them. At 0.4 against a delay of 0.9 they are over before the
// burst.
tw::Sequence TownCompleteView::AnimateOpenRewardBox() {
    _tween.Complete();
    if (auto* hint = _rewardBoxInstruction.Get()) FadeTweens::GraphicAlpha(*hint, 0, _openFadeDuration).SetOwner(*this);
    if (auto* glow = _rewardBoxGlow.Get()) FadeTweens::GraphicAlpha(*glow, 0, _openFadeDuration).SetOwner(*this);
    auto s = tw::MakeSequence(*this);
    s.AppendCallback(*this, [this] {
        // The view stops catching taps as soon as the opening starts.
        if (auto* g = _canvasGroup.Get()) g->SetBlocksRaycasts(false);
        if (auto* anim = _rewardBoxAnimator.Get()) anim->SetBool(AnimParamIsOpen, true);
    });
    // Matches the last key of the "Open" clip, 0.9. Change one without the other and the burst
    // comes before the box is gone, or after a gap.
    s.AppendInterval(_openDelay);
    s.AppendCallback(*this, [this] {
        if (auto* p = _explodeParticle.Get()) p->Restart();
        if (auto* p = _openGiftOneShotPlayer.Get()) p->PlayOneShot();
    });
    // OutBack overshoots full size and then settles. Without a group the sequence ends with the
    // burst.
    if (auto* group = _rewardGroupRectTranform.Get())
        s.Append(tw::Scale(*group, Vec3{1, 1, 1}, _timeline.rewardBarScaleDuration).SetEase(tw::Ease::OutBack, 6));
    return Replace(s);
}

tw::Sequence TownCompleteView::AnimateHide() {
    _tween.Complete();
    return Replace(PopupLook::Exit(*this, _canvasGroup, _timeline.hideDuration));
}

// Drops the finished sequence too, so the next phase has nothing old to complete. The state and
// the town stay as they were until the next AnimateShow.
void TownCompleteView::ImmediateHide() {
    _tween.Complete();
    _tween = {};
    PopupLook::HideNow(_canvasGroup);
}

void TownCompleteView::Localize() { LocalizableExtension::LocalizeAll(_localizables); }

}  // namespace kinloom
