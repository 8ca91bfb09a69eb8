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
using engine::Vec2;
using engine::Vec3;

void SetScale(const engine::Ref<engine::RectTransform>& rect, Vec3 scale) {
    if (auto* r = rect.Get()) r->SetLocalScale(scale);
}

// The box sways while it waits; open, it swells and pops.
engine::Animator& AddBoxAnimator(engine::SceneObject& o) {
    auto& anim = o.AddComponent<engine::Animator>();
    engine::AnimationClip idle(TownCompleteView::AnimNameIdle, true);
    idle.Rotation("", {{0, Vec3{0, 0, 3}}, {0.5f, Vec3{0, 0, -3}}, {1, Vec3{0, 0, 3}}});
    engine::AnimationClip open("Open");
    open.Scale("", {{0, Vec3{1, 1, 1}}, {0.4f, Vec3{1.15f, 0.85f, 1}}, {0.75f, Vec3{1.4f, 1.4f, 1}}, {0.9f, Vec3{0, 0, 1}}});
    anim.AddClip(std::move(idle)).AddClip(std::move(open));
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
    auto& view = root.AddComponent<TownCompleteView>();
    ui::ViewBuilder b(root);
    PopupLook::TapScreen(b, view._canvasGroup, view._button);
    b.Panel("Ribbon", Sprite::Shape("shape/rounded?r=36"), Color::FromBytes(236, 96, 110)).Anchor({0.5f, 0.5f}).Pos({0, 330}).Size({600, 120}).Bind(view._ribbonRectTransform);
    b.Text("Title", "Town complete!", 50).Stretch().Color(Color::White()).RaycastTarget(false);
    b.Get<ui::Text>()->SetBold(true);
    b.End();
    b.Image("Badge", Sprite::Emoji("\U0001F3C6")).Anchor({0.5f, 0.5f}).Pos({0, 470}).Size({150, 150}).RaycastTarget(false).Bind(view._badgeRectTransform);

    b.Image("Glow", Sprite::Shape("shape/shadow?r=200&blur=110&color=#FFE27A&a=0.9")).Anchor({0.5f, 0.5f}).Pos({0, -80}).Size({420, 420}).RaycastTarget(false).Bind(view._rewardBoxGlow);
    b.Image("RewardBox", Sprite::Emoji("\U0001F381")).Anchor({0.5f, 0.5f}).Pos({0, -80}).Size({260, 260}).RaycastTarget(false).Bind(view._rewardBoxRectTransform);
    view._rewardBoxAnimator = &AddBoxAnimator(b.Last());

    b.Panel("RewardBar", Sprite::Shape("shape/rounded?r=30"), Color::FromBytes(86, 64, 130)).Anchor({0.5f, 0.5f}).Pos({0, 150}).Size({360, 96}).Bind(view._rewardBarRectTransform);
    b.Image("Icon", Sprite::Emoji("\U0001FA99")).Anchor({0, 0.5f}).Pos({70, 0}).Size({70, 70}).RaycastTarget(false);
    b.Text("Amount", "0", 48).Anchor({0.5f, 0.5f}).Pos({40, 0}).Size({220, 80}).Color(Color::White()).RaycastTarget(false).Bind(view._hardCurrencyRewardText);
    b.End();

    b.Panel("RewardGroup").Anchor({0.5f, 0.5f}).Pos({0, -80}).Size({300, 200}).Bind(view._rewardGroupRectTranform);
    b.Image("Coins", Sprite::Emoji("\U0001FA99")).Anchor({0.5f, 0.5f}).Pos({0, 20}).Size({170, 170}).RaycastTarget(false);
    b.End();

    b.Text("Instruction", "Tap to open!", 44).Anchor({0.5f, 0.5f}).Pos({0, -330}).Size({600, 70}).Color(Color::White()).RaycastTarget(false).Bind(view._rewardBoxInstruction);
    view._localizables.push_back(TextLocalizable::Attach(view._rewardBoxInstruction, "claim_reward.instruction"));

    view._explodeParticle = &PopupLook::SparkBurst(root, {0, -80}, 36, 560, 5);
    view._townCompleteOneShotPlayer = &OneShotAudioPlayer::Create(root, "CompleteSound", "fanfare");
    view._openGiftOneShotPlayer = &OneShotAudioPlayer::Create(root, "OpenSound", "chime");
    PopupLook::HideNow(view._canvasGroup);
    return view;
}

void TownCompleteView::Awake() {
    if (auto* badge = _badgeRectTransform.Get()) badgeRestPos = badge->GetAnchoredPosition();
    if (auto* b = _button.Get()) b->onClick.Add(*this, [this] { OnButtonClicked(); });
}

void TownCompleteView::SetInput(bool on) { PopupLook::SetInput(_canvasGroup, on); }

tw::Sequence TownCompleteView::Replace(tw::Sequence s) {
    _tween = s;
    return s;
}

tw::Sequence TownCompleteView::AnimateShow(Town* town, int hardCurrencyReward) {
    _tween.Complete();
    _currentState = State::Unopened;
    _currentTown = town;

    SetScale(_ribbonRectTransform, Vec3{0, 0, 1});
    SetScale(_badgeRectTransform, Vec3{0, 0, 1});
    if (auto* anim = _rewardBoxAnimator.Get()) {
        anim->SetBool(AnimParamIsOpen, false);
        anim->Play(AnimNameIdle);
        anim->SetEnabled(false);
    }
    if (auto* box = _rewardBoxRectTransform.Get()) {
        box->SetAnchoredPosition(_rewardBoxInitPos);
        box->SetLocalScale(Vec3{1, 1, 1});
        box->SetLocalEulerAngles(Vec3{});
    }
    if (auto* glow = _rewardBoxGlow.Get()) glow->SetColor(glow->GetColor().WithAlpha(1));
    if (auto* hint = _rewardBoxInstruction.Get()) hint->SetColor(hint->GetColor().WithAlpha(0));
    SetScale(_rewardGroupRectTranform, Vec3{0, 0, 1});
    SetScale(_rewardBarRectTransform, Vec3{1, 0, 1});
    if (auto* text = _hardCurrencyRewardText.Get()) text->SetText(std::to_string(hardCurrencyReward));

    auto s = tw::MakeSequence(*this);
    s.AppendCallback(*this, [this] {
        if (auto* g = _canvasGroup.Get()) g->SetAlpha(1);
        SetInput(false);
        if (auto* p = _townCompleteOneShotPlayer.Get()) p->PlayOneShot();
    });
    if (auto* ribbon = _ribbonRectTransform.Get()) {
        s.Append(tw::Scale(*ribbon, _ribbonUpScale, _ribbonUpDuration));
        s.AppendInterval(_ribbonUpIdleDuration);
        s.Append(tw::Scale(*ribbon, Vec3{1, 1, 1}, _ribbonNormalDuration));
    } else {
        s.AppendInterval(_ribbonUpDuration + _ribbonUpIdleDuration + _ribbonNormalDuration);
    }
    if (auto* badge = _badgeRectTransform.Get()) {
        badge->SetAnchoredPosition(_badgeFromAnchor);
        s.Join(tw::Scale(*badge, Vec3{1, 1, 1}, _badgeAnimDuration).SetEase(tw::Ease::OutBack, 2.5f));
        s.Join(tw::AnchorPos(*badge, badgeRestPos, _badgeAnimDuration).SetEase(tw::Ease::OutBack));
    }
    s.AppendInterval(_barPreDelay);
    s.AppendCallback(*this, [this] {
        if (auto* anim = _rewardBoxAnimator.Get()) anim->SetEnabled(true);
    });
    if (auto* bar = _rewardBarRectTransform.Get())
        s.Append(tw::Scale(*bar, Vec3{1, 1, 1}, _rewardBarScaleDuration).SetEase(tw::Ease::OutBack, 2.5f));
    s.AppendCallback(*this, [this] { SetInput(true); });
    if (auto* hint = _rewardBoxInstruction.Get())
        s.Append(FadeTweens::GraphicAlpha(*hint, 1, _rewardTextFadeDuration).SetEase(tw::Ease::Linear));
    return Replace(s);
}

void TownCompleteView::OnButtonClicked() {
    // A second tap while the claim runs would claim again.
    if (_currentState != State::Unopened) return;
    _currentState = State::Opened;
    RequestOpenCallback.Invoke(_currentTown.Get());
    GameManager* gm = GameManager::Current();
    if (auto* haptics = gm ? gm->HapticManager() : nullptr) haptics->HapticMedium();
}

tw::Sequence TownCompleteView::AnimateOpenRewardBox() {
    _tween.Complete();
    if (auto* hint = _rewardBoxInstruction.Get()) FadeTweens::GraphicAlpha(*hint, 0, _openFadeDuration).SetOwner(*this);
    if (auto* glow = _rewardBoxGlow.Get()) FadeTweens::GraphicAlpha(*glow, 0, _openFadeDuration).SetOwner(*this);
    auto s = tw::MakeSequence(*this);
    s.AppendCallback(*this, [this] {
        if (auto* g = _canvasGroup.Get()) g->SetBlocksRaycasts(false);
        if (auto* anim = _rewardBoxAnimator.Get()) anim->SetBool(AnimParamIsOpen, true);
    });
    s.AppendInterval(_openDelay);
    s.AppendCallback(*this, [this] {
        if (auto* p = _explodeParticle.Get()) p->Restart();
        if (auto* p = _openGiftOneShotPlayer.Get()) p->PlayOneShot();
    });
    if (auto* group = _rewardGroupRectTranform.Get())
        s.Append(tw::Scale(*group, Vec3{1, 1, 1}, _rewardBarScaleDuration).SetEase(tw::Ease::OutBack, 6));
    return Replace(s);
}

tw::Sequence TownCompleteView::AnimateHide() {
    _tween.Complete();
    return Replace(PopupLook::Exit(*this, _canvasGroup, _hideDuration));
}

void TownCompleteView::ImmediateHide() {
    _tween.Complete();
    _tween = {};
    PopupLook::HideNow(_canvasGroup);
}

void TownCompleteView::Localize() { LocalizableExtension::LocalizeAll(_localizables); }

}  // namespace kinloom
