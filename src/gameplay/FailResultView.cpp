/*
 * Builds the lost-level screen and runs its show and hide animations. AnimateShow fades the screen
 * in, unrolls the ribbon, pops the emoji and then fires PreButtonShowCallback; the buttons stay at
 * scale 0 until AnimateShowButton is played. Show and hide share _showHide, so starting one
 * completes the other first.
 */
#include "gameplay/FailResultView.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/ui/FadeTweens.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

namespace tw = engine::tween;

void FailResultView::Start() {
    if (auto* b = _actionButton.Get()) b->onClick.Add(*this, [this] { ActionButtonCallback.InvokeLogged("fail retry"); });
    if (auto* b = _homeButton.Get()) b->onClick.Add(*this, [this] { NavButtonCallback.InvokeLogged("fail home"); });
}

tw::Sequence FailResultView::AnimateShow(bool isShowActionButton, bool isShowNavButton) {
    // Finishes the earlier sequence before the starting values below are set; finished later, it
    // could write its end values over them.
    _showHide.Complete();
    if (auto* p = _buttonsParent.Get()) p->SetLocalScale({0, 0, 0});
    if (auto* b = _actionButton.Get()) b->GetSceneObject().SetActive(isShowActionButton);
    if (auto* b = _homeButton.Get()) b->GetSceneObject().SetActive(isShowNavButton);
    auto sequence = tw::MakeSequence(*this);
    // Sound and input belong to the sequence, so they start when it plays and not when this method
    // is called.
    sequence.AppendCallback(*this, [this] {
        if (auto* a = _audioSource.Get()) a->Play();
        SetInput(true);
    });
    // Without a group an interval of the same length takes the fade's place, so the ribbons still
    // have a step to join and the emoji does not come early.
    if (auto* group = _canvasGroup.Get()) sequence.Append(FadeTweens::GroupAlpha(*group, 1, _showDuration));
    else sequence.AppendInterval(_showDuration);
    for (auto* ribbon : {_topRibbon.Get(), _timeTopRibbon.Get()})
        if (ribbon) {
            // Full width but no height, so the ribbon unrolls vertically while the screen fades
            // in, held back by _topRibbonDelay.
            ribbon->SetLocalScale({1, 0, 1});
            sequence.Join(tw::Scale(*ribbon, {1, 1, 1}, _showDuration).SetEase(tw::Ease::OutBack).SetDelay(_topRibbonDelay));
        }
    if (auto* e = _emoji.Get()) {
        e->SetLocalScale({0, 0, 0});
        sequence.Append(tw::Scale(*e, 1, _emojiDuration).SetEase(tw::Ease::OutBack));
    }
    sequence.AppendCallback(*this, [this] { PreButtonShowCallback.InvokeLogged("fail pre-button show"); });
    return _showHide.Replace(sequence);
}

tw::Tween FailResultView::AnimateShowButton() {
    auto* p = _buttonsParent.Get();
    // With no buttons parent the result is an empty tween.
    if (!p) return {};
    return tw::Scale(*p, 1, _buttonDuration).SetEase(tw::Ease::OutBack);
}

tw::Sequence FailResultView::AnimateHide(float delay) {
    _showHide.Complete();
    auto sequence = tw::MakeSequence(*this);
    // Placed before the interval, so input is already off while the delay runs.
    sequence.AppendCallback(*this, [this] { SetInput(false); });
    sequence.AppendInterval(delay);
    if (auto* group = _canvasGroup.Get()) sequence.Append(FadeTweens::GroupAlpha(*group, 0, _hideDuration));
    return _showHide.Replace(sequence);
}

void FailResultView::ImmediateHide() {
    // Jumps to the end of the normal hide, so both ways of hiding share one path. The button scale
    // is not part of that sequence and is reset separately.
    AnimateHide(0).Complete();
    if (auto* p = _buttonsParent.Get()) p->SetLocalScale({0, 0, 0});
}

void FailResultView::SetTitleShow(bool time) {
    auto* lives = _livesTitle.Get();
    auto* timeTitle = _timeTitle.Get();
    if (!lives || !timeTitle) return;
    lives->SetActive(!time);
    timeTitle->SetActive(time);
}

// OutBack runs past 1 and settles back, so this can turn true shortly before the button tween
// ends.
bool FailResultView::ButtonsShown() const { return _buttonsParent && _buttonsParent->GetLocalScale().x > 0.99f; }

FailResultView& FailResultView::Build(engine::SceneObject& canvas) {
    namespace ui = engine::ui;
    using engine::Color;
    engine::BuildHold hold;
    auto& root = engine::SceneObject::CreateUI("FailResultView", &canvas);
    auto& view = root.AddComponent<FailResultView>();
    ui::ViewBuilder b(root);
    OpenScreen(view, b);
    b.Panel("Card", engine::Sprite::Shape(PopupLook::CardShape), Color::FromBytes(255, 248, 236)).Anchor({0.5f, 0.5f}).Size({600, 600});
    b.Panel("TopRibbon", engine::Sprite::Shape(PopupLook::BandShape), Color::FromBytes(120, 132, 170)).Anchor({0.5f, 1}).Pos({0, 10}).Size({500, 110});
    // Last() gives the element just added, so each reference is taken before the builder adds
    // another.
    view._topRibbon = &b.Last().GetTransform();
    b.Text("LivesTitle", "Out of lives", 52).Stretch().Color(Color::White());
    view._livesTitle = &b.Last();
    // Starts inactive, so the lives title is the one shown until SetTitleShow(true) swaps them.
    b.Text("TimeTitle", "Out of time", 52).Stretch().Color(Color::White()).Active(false);
    view._timeTitle = &b.Last();
    b.End();
    b.Image("Emoji", engine::Sprite::Emoji("😢")).Anchor({0.5f, 0.5f}).Pos({0, 60}).Size({170, 170});
    view._emoji = &b.Last().GetTransform();
    b.Panel("Buttons").Anchor({0.5f, 0}).Pos({0, 90}).Size({540, 100}).Horizontal(20, {}, ui::TextAnchor::MiddleCenter);
    view._buttonsParent = &b.Last().GetTransform();
    b.Button("HomeButton", "Home").Width(240).Height(96).Bind(view._homeButton);
    b.Button("RetryButton", "Retry").Width(240).Height(96).Bind(view._actionButton);
    // This closes the button row; the next End closes the card.
    b.End();
    b.End();
    auto& audio = root.AddComponent<engine::AudioSource>();
    audio.SetClip("buzz");
    view._audioSource = &audio;
    // Comes last because hiding works through the references set above; it leaves the buttons at
    // scale 0.
    view.ImmediateHide();
    return view;
}

}  // namespace kinloom
