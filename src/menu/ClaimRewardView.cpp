/*
 * Builds the claim screen and runs its animations from being shown, through the tap, to being
 * hidden. An AnimateShow call resets the screen, picks the box or chest form through _sourceType
 * and flies a copy of its art into place. A tap then marks the view opened and calls the stored
 * callback; it doesn't start the opening itself, which runs when AnimateOpen is called.
 * AnimateHide ends the round. _tween holds the show or open sequence so that a later step can
 * finish it, and during a round input is on only between the landing and the opening.
 */
#include "menu/ClaimRewardView.h"

#include <string>

#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Particles.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/BaseHapticManager.h"
#include "foundation/ui/FadeTweens.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "foundation/ui/GiftBurst.h"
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

constexpr Vec2 kContainerSize{260, 260};

void SetScaleY(engine::RectTransform* rect, float y) {
    if (!rect) return;
    Vec3 s = rect->GetLocalScale();
    rect->SetLocalScale(Vec3{s.x, y, s.z});
}

// The x and z targets are read when the tween is made, not when it starts, so a change to them in
// between would be undone as it plays.
tw::Tween ScaleY(engine::RectTransform& rect, float y, float duration) {
    Vec3 s = rect.GetLocalScale();
    return tw::Scale(rect, Vec3{s.x, y, s.z}, duration);
}

// A container's idle sway and its opening: it swells and bursts away.
engine::Animator& AddContainerAnimator(engine::SceneObject& o) {
    auto& anim = o.AddComponent<engine::Animator>();
    engine::AnimationClip idle(ClaimRewardView::AnimNameBoxIdle, true);
    // The last key repeats the first, so the 1.2 s sway joins up without a jump.
    idle.Rotation("", {{0, Vec3{0, 0, -4}}, {0.6f, Vec3{0, 0, 4}}, {1.2f, Vec3{0, 0, -4}}});
    // Open ends at scale 0, so Idle sets the scale back to 1; without these keys a container
    // opened once could stay invisible the next time.
    idle.Scale("", {{0, Vec3{1, 1, 1}}, {1.2f, Vec3{1, 1, 1}}});
    engine::AnimationClip open("Open");
    open.Rotation("", {{0, Vec3{0, 0, 0}}, {0.9f, Vec3{0, 0, 0}}});
    // Shrinks to nothing at 0.9 s, the default of _openBurstDelay, so the burst goes off as the
    // container vanishes. Change the two together.
    open.Scale("", {{0, Vec3{1, 1, 1}}, {0.3f, Vec3{0.9f, 0.8f, 1}}, {0.7f, Vec3{1.3f, 1.3f, 1}}, {0.9f, Vec3{0, 0, 1}}});
    anim.AddClip(std::move(idle)).AddClip(std::move(open));
    // There is a way from Idle to Open but none back, which is why Show calls Play to return to
    // Idle.
    anim.States()
        .AddState(ClaimRewardView::AnimNameBoxIdle, ClaimRewardView::AnimNameBoxIdle)
        .AddState("Open", "Open")
        .SetDefaultState(ClaimRewardView::AnimNameBoxIdle)
        .AddTransition({.from = ClaimRewardView::AnimNameBoxIdle, .to = "Open", .conditions = {engine::AnimatorStates::When(ClaimRewardView::AnimParamBoxOpen)}});
    return anim;
}

void BuildForm(ui::ViewBuilder& b, ClaimRewardView::Form& form, const char* name, const Sprite& art, const char* sound) {
    b.Panel(name).Stretch();
    form.parentGO = &b.Last();
    // The template of the flying copy; the copy is made active.
    b.Image("Dummy", art).Anchor({0.5f, 0.5f}).Size(kContainerSize).RaycastTarget(false).Active(false).Bind(form.dummy);
    b.Image("Glow", Sprite::Shape("shape/shadow?r=210&blur=120&color=#FFE27A&a=0.85")).Anchor({0.5f, 0.5f}).Pos({0, 40}).Size({420, 420}).RaycastTarget(false).Bind(form.glow);
    b.Image("Container", art).Anchor({0.5f, 0.5f}).Pos({0, 40}).Size(kContainerSize).RaycastTarget(false).Bind(form.image).Bind(form.rectTransform);
    // Last must still be the container here, as it is the object that sways and bursts.
    form.animator = &AddContainerAnimator(b.Last());
    form.openOneShotPlayer = &OneShotAudioPlayer::Create(*form.parentGO, "OpenSound", sound);
    b.End();
}

// A reward of 50 coins and no hammers shows the coins row with 50 and hides the hammers row, so
// the layout can close the gap.
void SetRow(const engine::Ref<engine::SceneObject>& row, const engine::Ref<ui::Text>& text, int amount) {
    if (auto* go = row.Get()) go->SetActive(amount > 0);
    if (auto* t = text.Get()) t->SetText(std::to_string(amount));
}

}  // namespace

ClaimRewardView& ClaimRewardView::Build(engine::SceneObject& parent) {
    auto& root = engine::SceneObject::CreateUI("ClaimRewardView", &parent);
    auto& view = root.AddComponent<ClaimRewardView>();
    ui::ViewBuilder b(root);
    b.Root().GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    b.Root().GetRectTransform()->SetSizeDelta({0, 0});
    view._canvasGroup = &root.GetOrAddComponent<engine::CanvasGroup>();
    b.Image("Backdrop", PopupLook::Dim).Stretch();
    // The button sits on the full-screen backdrop and the art above it ignores raycasts, so a tap
    // on the gift or beside it counts alike.
    b.Do([&view](engine::SceneObject& o) {
        auto& button = o.AddComponent<ui::Button>();
        button.SetTargetGraphic(o.GetComponent<ui::Image>());
        view._button = &button;
    });
    b.Image("Ribbon", Sprite::Shape("shape/rounded?r=40"), Color::FromBytes(236, 96, 110)).Anchor({0.5f, 0.5f}).Pos({0, -190}).Size({660, 150}).RaycastTarget(false).Bind(view._rewardBarRectTransform).With<ui::Image>(
        [](ui::Image& i) { i.SetPreserveAspect(false); });
    BuildForm(b, view._box, "Box", Sprite::Emoji("🎁"), "chime");
    BuildForm(b, view._chest, "Chest", Sprite::Emoji("🧰"), "fanfare");

    // Placed at the ribbon's own centre, so the rows lie on it. With four rows showing, the width
    // is 4 * 140 + 3 * 24 = 632 of 640 units.
    b.Panel("RewardGroup").Anchor({0.5f, 0.5f}).Pos({0, -190}).Size({640, 130}).Horizontal(24, {}, ui::TextAnchor::MiddleCenter).Bind(view._rewardGroupRectTranform);
    struct Row {
        const char* name;
        const char* emoji;
        engine::Ref<engine::SceneObject>* go;
        engine::Ref<ui::Text>* text;
        engine::Ref<engine::RectTransform>* icon;
    };
    // The table holds pointers to the view's fields, and the loop fills them. Solve and Eraser
    // have no icon field, so theirs is null and the icon's Bind is skipped.
    for (const Row& row : {Row{"Coins", "🪙", &view._hardCurrencyRewardGO, &view._hardCurrencyRewardText, &view._hardCurrencyIconRectTransform},
                           Row{"Hammers", "🔨", &view._townCurrencyRewardGO, &view._townCurrencyRewardText, &view._townCurrencyIconRectTransform},
                           Row{"Solve", "💡", &view._solveCurrencyRewardGO, &view._solveCurrencyRewardText, nullptr},
                           Row{"Eraser", "🧽", &view._eraserCurrencyRewardGO, &view._eraserCurrencyRewardText, nullptr}}) {
        b.Panel(row.name).Width(140).Height(120);
        *row.go = &b.Last();
        b.Image("Icon", Sprite::Emoji(row.emoji)).Anchor({0, 0.5f}).Pos({40, 0}).Size({72, 72}).RaycastTarget(false);
        if (row.icon) b.Bind(*row.icon);
        b.Text("Amount", "0", 44).Anchor({1, 0.5f}).Pos({-34, 0}).Size({80, 70}).Color(Color::White()).RaycastTarget(false).Bind(*row.text);
        b.End();
    }
    b.End();
    view._rebuildRewardRectTransforms.push_back(view._rewardGroupRectTranform);

    b.Text("Instruction", "Tap to open!", 44).Anchor({0.5f, 0.5f}).Pos({0, -360}).Size({600, 70}).Color(Color::White()).RaycastTarget(false).Bind(view._instructionText);
    view._localizables.push_back(TextLocalizable::Attach(view._instructionText, "claim_reward.instruction"));

    // Sits at the container's position, 40 above the centre, so the burst comes out of it.
    view._explodeParticle = &AddGiftBurst(root, "Burst", {0, 40});
    return view;
}

void ClaimRewardView::Awake() {
    if (auto* b = _button.Get()) b->onClick.Add(*this, [this] { OnTapped(); });
}

void ClaimRewardView::SetInput(bool on) { PopupLook::SetInput(_canvasGroup, on); }

engine::tween::Sequence ClaimRewardView::AnimateShowBox(const GameItem& item, engine::ui::Image* refImage, std::function<void(const GameItem&)> onRequestOpen) {
    return Show(RewardSourceType::Box, item, refImage, std::move(onRequestOpen));
}

engine::tween::Sequence ClaimRewardView::AnimateShowChest(const GameItem& item, engine::ui::Image* refImage, std::function<void(const GameItem&)> onRequestOpen) {
    return Show(RewardSourceType::Chest, item, refImage, std::move(onRequestOpen));
}

// With the default durations the screen fades in until 0.3 s and the ribbon and the flying copy
// run until 0.8 s. Then the real container replaces the copy and taps count, while the instruction
// fades in until 1.8 s. The caller gets the sequence and can chain on it.
engine::tween::Sequence ClaimRewardView::Show(RewardSourceType type, const GameItem& item, engine::ui::Image* refImage,
                                              std::function<void(const GameItem&)> onRequestOpen) {
    _tween.Complete();
    _sourceType = type;
    _itemReward = item;
    _requestOpenCallback = std::move(onRequestOpen);
    _refImage = refImage;

    _currentState = State::Unopened;
    if (auto* g = _canvasGroup.Get()) g->SetAlpha(0);
    SetInput(false);
    SetScaleY(_rewardBarRectTransform.Get(), 0);
    SetScaleY(_rewardGroupRectTranform.Get(), 0);
    if (auto* t = _instructionText.Get()) t->SetColor(t->GetColor().WithAlpha(0));

    SetRow(_hardCurrencyRewardGO, _hardCurrencyRewardText, item.HardCurrency());
    SetRow(_townCurrencyRewardGO, _townCurrencyRewardText, item.TownCurrency());
    SetRow(_solveCurrencyRewardGO, _solveCurrencyRewardText, item.SolveCurrency());
    SetRow(_eraserCurrencyRewardGO, _eraserCurrencyRewardText, item.EraserCurrency());
    // Rows were just switched on or off, so the layout is rebuilt at once and the icons have their
    // final places before a caller reads them.
    for (auto& r : _rebuildRewardRectTransforms)
        if (auto* rect = r.Get()) ui::LayoutRebuilder::ForceRebuild(*rect);

    auto s = tw::MakeSequence(*this);
    s.Append(PopupLook::FadeGroup(*this, _canvasGroup, 1, _canvasFadeDuration).SetEase(tw::Ease::Linear));
    if (auto* ribbon = _rewardBarRectTransform.Get()) s.Append(ScaleY(*ribbon, 1, _prepareDuration).SetEase(tw::Ease::OutBack, 2.5f));

    if (auto* p = _box.parentGO.Get()) p->SetActive(type == RewardSourceType::Box);
    if (auto* p = _chest.parentGO.Get()) p->SetActive(type == RewardSourceType::Chest);
    const Form& form = CurrentForm();
    if (type == RewardSourceType::Chest && refImage)
        if (auto* image = form.image.Get()) image->SetSprite(refImage->GetSprite());

    engine::SceneObject* copy = nullptr;
    if (auto* dummy = form.dummy.Get()) {
        copy = engine::Instantiate(dummy->GetSceneObject(), dummy->GetSceneObject().GetTransform().GetParent() ? &dummy->GetSceneObject().GetTransform().GetParent()->GetSceneObject() : nullptr);
        if (copy) {
            copy->SetActive(true);
            auto* copyImage = copy->GetComponent<ui::Image>();
            if (type == RewardSourceType::Chest && refImage && copyImage) copyImage->SetSprite(refImage->GetSprite());
            if (auto* rect = copy->GetRectTransform()) {
                // The copy starts with the size and place of refImage, so it seems to leave the
                // spot where the gift was shown; with no refImage it starts from the template's
                // own.
                if (refImage) {
                    if (auto* refRect = refImage->GetSceneObject().GetRectTransform()) rect->SetSizeDelta(refRect->GetSize());
                    rect->SetPosition(refImage->GetTransform().GetPosition());
                }
            }
        }
    }
    if (auto* anim = form.animator.Get()) {
        // Cleared before Play, since a flag left true by the last opening would send Idle straight
        // on to Open.
        anim->SetBool(AnimParamBoxOpen, false);
        anim->Play(AnimNameBoxIdle);
    }
    // Hidden while the copy flies, or the art would be seen twice.
    if (auto* container = form.rectTransform.Get()) container->GetSceneObject().SetActive(false);
    if (auto* glow = form.glow.Get()) glow->SetColor(glow->GetColor().WithAlpha(1));

    engine::Ref<engine::SceneObject> copyRef(copy);
    engine::Ref<engine::RectTransform> finalRef = form.rectTransform;
    if (copy && finalRef) {
        auto fly = tw::MakeSequence(*this);
        fly.Append(tw::Move(copy->GetTransform(), finalRef->GetPosition(), _prepareDuration).SetEase(tw::Ease::InSine));
        fly.Join(tw::SizeDelta(*copy->GetRectTransform(), finalRef->GetSizeDelta(), _prepareDuration).SetEase(tw::Ease::OutBack));
        // Runs alongside the step appended last, which is the ribbon, or the screen fade when
        // there is no ribbon.
        s.Join(fly);
    }
    // Appended even when there is no copy, because taps are enabled here and the screen would
    // otherwise not react to them.
    s.AppendCallback(*this, [this, copyRef, finalRef] {
        if (auto* c = copyRef.Get()) engine::Destroy(*c);
        if (auto* f = finalRef.Get()) f->GetSceneObject().SetActive(true);
        SetInput(true);
    });
    if (auto* text = _instructionText.Get()) s.Append(FadeTweens::GraphicAlpha(*text, 1, _textFadeInDuration).SetEase(tw::Ease::Linear));
    _tween = s;
    return s;
}

void ClaimRewardView::OnTapped() {
    // Further taps are dropped until the next Show. The state changes before the callback runs, so
    // a tap arriving during it is dropped too.
    if (_currentState != State::Unopened) return;
    _currentState = State::Opened;
    if (_requestOpenCallback) _requestOpenCallback(_itemReward);
    GameManager* gm = GameManager::Current();
    if (auto* haptics = gm ? gm->HapticManager() : nullptr) haptics->HapticMedium();
}

engine::tween::Sequence ClaimRewardView::AnimateOpen() {
    // Taps are accepted while the instruction is still fading in, so for a box that fade is
    // finished before the fade out below begins.
    if (_sourceType == RewardSourceType::Box) _tween.Complete();
    const Form& form = CurrentForm();
    // These two fades are started apart from the sequence, so they run during its wait and don't
    // delay the burst.
    if (auto* text = _instructionText.Get()) FadeTweens::GraphicAlpha(*text, 0, _textFadeOutDuration);
    if (auto* glow = form.glow.Get()) FadeTweens::GraphicAlpha(*glow, 0, _textFadeOutDuration);
    auto s = tw::MakeSequence(*this);
    engine::Ref<engine::Animator> anim = form.animator;
    engine::Ref<OneShotAudioPlayer> sound = form.openOneShotPlayer;
    // With the defaults the container starts to open at 0 s, burst and sound come at 0.9 s, and
    // the rows unfold until 1.3 s.
    s.AppendCallback(*this, [this, anim] {
        SetInput(false);
        if (auto* a = anim.Get()) a->SetBool(AnimParamBoxOpen, true);
    });
    s.AppendInterval(_openBurstDelay);
    s.AppendCallback(*this, [this, sound] {
        if (auto* p = _explodeParticle.Get()) p->Restart();
        if (auto* p = sound.Get()) p->PlayOneShot();
    });
    if (auto* group = _rewardGroupRectTranform.Get()) s.Append(ScaleY(*group, 1, _rewardShowDuration).SetEase(tw::Ease::OutBack, 6));
    _tween = s;
    return s;
}

engine::tween::Sequence ClaimRewardView::AnimateHide() {
    _tween.Complete();
    // The exit sequence is returned but not kept in _tween, so a later Show won't force it to its
    // end.
    _tween = {};
    auto s = PopupLook::Exit(*this, _canvasGroup, _canvasFadeDuration);
    SetInput(false);
    return s;
}

void ClaimRewardView::Localize() { LocalizableExtension::LocalizeAll(_localizables); }

}  // namespace kinloom
