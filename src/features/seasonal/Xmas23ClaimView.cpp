/*
 * Plays a gift box through its show, open and hide sequences and reports the player's choices
 * through callbacks. AnimateShow resets the view, flies a temporary copy of the box into place and
 * then swaps it for the animated one. A tap only asks for the opening; the reveal starts when
 * AnimateOpen is called from outside. The sequences share _tween, so each method finishes or stops
 * the running one before it goes on.
 */
#include "features/seasonal/Xmas23ClaimView.h"

#include <algorithm>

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
#include "features/stories_skins_shop/SkinType.h"
#include "foundation/localisation/Localizable.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/ui/FadeTweens.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "foundation/ui/PopupLook.h"
#include "game/GameManager.h"
#include "game/GameSkinManager.h"

namespace kinloom {

namespace tw = engine::tween;

void Xmas23ClaimView::Awake() {
    if (auto* b = _button.Get())
        b->onClick.Add(*this, [this] {
            // Only a closed box opens: the gift is granted once.
            if (_currentState == State::Unopened) RequestOpenCallback.Invoke(RewardIndex, ItemReward);
        });
    // Using the gift only reports it and leaves the view open, while the later button below also
    // starts the hide.
    if (auto* b = _useButton.Get()) b->onClick.Add(*this, [this] { UseCallback.Invoke(ItemReward); });
    if (auto* b = _laterButton.Get())
        b->onClick.Add(*this, [this] {
            AnimateHide();
            LaterCallback.Invoke(ItemReward);
        });
}

void Xmas23ClaimView::OnDestroy() {
    // The sequence is stopped first, so that none of its steps runs on the box destroyed next.
    StopTween(false);
    if (auto* box = _flyingBox.Get()) engine::Destroy(*box);
}

// A handed skinKindOf replaces the catalogue completely. Otherwise the first match counts, in the
// order panel, background, frame; 0 means no match or no catalogue.
int Xmas23ClaimView::SkinKind(const std::string& skinId) const {
    if (skinKindOf) return skinKindOf(skinId);
    GameManager* gm = GameManager::Current();
    GameSkinManager* skins = gm ? gm->SkinManager() : nullptr;
    if (!skins) return 0;
    if (skins->GetSkinPanel(skinId)) return static_cast<int>(SkinType::Panel);
    if (skins->GetSkinBackground(skinId)) return static_cast<int>(SkinType::Background);
    if (skins->GetSkinFrame(skinId)) return static_cast<int>(SkinType::Frame);
    return 0;
}

static void SetGraphicAlpha(engine::Graphic* g, float a) {
    if (!g) return;
    engine::Color c = g->GetColor();
    c.a = a;
    g->SetColor(c);
}

// Only the height changes: 0 flattens the rect to nothing at full width, 1 restores it.
static void SetHeightScale(engine::RectTransform* rect, float y) {
    if (rect) rect->SetLocalScale(engine::Vec3{1, y, 1});
}

tw::Sequence Xmas23ClaimView::AnimateShow(int rewardIndex, const GameItem& reward, engine::ui::Image* refImage) {
    // The running sequence is completed before the resets below, so it cannot animate the same
    // objects against the new one.
    if (_tween.IsActive()) _tween.Complete();
    // A copy still here belongs to an earlier show that never reached its swap.
    if (auto* box = _flyingBox.Get()) engine::Destroy(*box);
    // Kept because the button callbacks hand the index and the gift back to their listeners.
    RewardIndex = rewardIndex;
    ItemReward = reward;
    _currentState = State::Unopened;
    if (auto* group = _canvasGroup.Get()) group->SetAlpha(0);
    // Input stays off during the flight and returns in the swap callback, once the real box is in
    // place.
    SetInput(false);

    SetHeightScale(_rewardBarRect.Get(), 0);
    SetGraphicAlpha(_instructionText.Get(), 0);
    SetHeightScale(_rewardGroupRect.Get(), 0);
    SetScale(_useButton, 0);
    SetScale(_laterButton, 0);
    if (auto* label = _rewardLabelLocalizable.Get()) label->Localize();

    const auto& ids = reward.SkinIds();
    for (const auto& ref : _skinGOs) {
        engine::SceneObject* skin = ref.Get();
        if (!skin) continue;
        // Skin objects are matched by their scene name, which must equal the skin id. The others
        // are switched off, and if several match, the last one gives the reward its name.
        const bool shown = std::find(ids.begin(), ids.end(), skin->GetName()) != ids.end();
        skin->SetActive(shown);
        if (!shown) continue;
        switch (static_cast<SkinType>(SkinKind(skin->GetName()))) {
            case SkinType::Panel: _rewardName = _xmasPanelL10N.GetRunningTranslateValue(); break;
            case SkinType::Background: _rewardName = _xmasBackgroundL10N.GetRunningTranslateValue(); break;
            case SkinType::Frame: _rewardName = _xmasFrameL10N.GetRunningTranslateValue(); break;
            default: break;
        }
    }
    // Rebuilt after the skins are switched, so the layout is measured with the ones now shown.
    for (const auto& r : _rebuildRewardRectTransforms)
        if (auto* rect = r.Get()) engine::ui::LayoutRebuilder::ForceRebuild(*rect);

    auto s = tw::MakeSequence(*this);
    _tween = s;
    if (auto* group = _canvasGroup.Get()) s.Append(FadeTweens::GroupAlpha(*group, 1, _canvasFadeDuration));
    else s.AppendInterval(_canvasFadeDuration);

    engine::SceneObject* copy = nullptr;
    if (auto* dummy = _dummyRewardBox.Get()) {
        // The template itself stays untouched; the copy shares its parent and is destroyed after
        // the flight.
        copy = engine::Instantiate(dummy->GetSceneObject(), dummy->GetSceneObject().GetParent());
        if (copy) {
            copy->SetActive(true);
            // Taking the tapped image's size and position makes the box seem to leave the bar.
            // Without an image the flight starts from the template's own place.
            if (refImage) {
                if (auto* rect = copy->GetRectTransform()) rect->SetSizeDelta(refImage->GetSceneObject().GetRectTransform()->GetSizeDelta());
                copy->GetTransform().SetPosition(refImage->GetTransform().GetPosition());
            }
            _flyingBox = copy;
        }
    }
    // Hidden while the copy flies, or two boxes would be seen at once.
    if (auto* animator = _rewardBoxAnimator.Get()) animator->GetSceneObject().SetActive(false);
    SetGraphicAlpha(_rewardBoxGlow.Get(), 1);

    s.AppendInterval(0);
    // Everything inserted at this time runs side by side. With the default durations the fade ends
    // at 0.3, bar and box move until 0.8, then the swap runs and the text fades in until 1.8.
    const float prepareAt = s.Duration();
    if (auto* bar = _rewardBarRect.Get())
        s.Insert(prepareAt, tw::Scale(bar->GetTransform(), engine::Vec3{1, 1, 1}, _prepareDuration).SetEase(tw::Ease::OutBack, 2.5f));
    else s.AppendInterval(_prepareDuration);
    if (copy && _refRewardBoxRectTransform) {
        engine::RectTransform* ref = _refRewardBoxRectTransform.Get();
        s.Insert(prepareAt, tw::Move(copy->GetTransform(), ref->GetPosition(), _prepareDuration).SetEase(tw::Ease::InSine));
        if (auto* rect = copy->GetRectTransform())
            s.Insert(prepareAt, tw::SizeDelta(*rect, ref->GetSizeDelta(), _prepareDuration).SetEase(tw::Ease::OutBack));
    }
    // Removing the copy and showing the animated box in one step makes them look like the same
    // box.
    s.AppendCallback(*this, [this] {
        if (auto* box = _flyingBox.Get()) engine::Destroy(*box);
        _flyingBox = nullptr;
        if (auto* animator = _rewardBoxAnimator.Get()) {
            animator->GetSceneObject().SetActive(true);
            animator->SetBool(AnimParamBoxOpen, false);
            animator->Play(AnimNameBoxIdle);
        }
        SetInput(true);
    });
    if (auto* text = _instructionText.Get()) s.Append(FadeTweens::GraphicAlpha(*text, 1, _textFadeInDuration));
    return s;
}

tw::Sequence Xmas23ClaimView::AnimateOpen() {
    // Input returns before the instruction text has faded in, so a tap can come while the show is
    // still running; its rest is completed first.
    if (_tween.IsActive()) _tween.Complete();
    // From here on the tap listener no longer reports, so a second tap cannot request the gift
    // again.
    _currentState = State::Opened;
    FadeOutHints();

    auto s = tw::MakeSequence(*this);
    _tween = s;
    AppendBurst(s, !_rewardName.empty());
    // AnimateShow left the group flat, so it grows in height only. The use button follows after
    // 0.3 seconds and the later button after a longer pause.
    if (auto* group = _rewardGroupRect.Get())
        s.Append(tw::Scale(group->GetTransform(), 1.f, _rewardShowDuration).SetEase(tw::Ease::OutBack, 6));
    s.AppendInterval(0.3f);
    AppendPop(s, _useButton);
    s.AppendInterval(0.8f);
    AppendPop(s, _laterButton);
    return s;
}

// Can interrupt a show or an opening. Input goes off at once, so no button reacts during the fade.
tw::Sequence Xmas23ClaimView::AnimateHide() {
    StopTween(false);
    SetInput(false);
    return HideSequence(_canvasFadeDuration);
}

void Xmas23ClaimView::ImmediateHide() {
    StopTween(false);
    PopupLook::HideNow(_canvasGroup);
}

}  // namespace kinloom
