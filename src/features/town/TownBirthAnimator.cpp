/*
 * Animates a newborn person's card from the picked preview to its place in the person bar.
 * AnimateBirth builds one sequence: the sound, a pulse under the shine for a highlighted birth,
 * the bar's scroll, then a callback that starts the flight. The flight is held in its own tween,
 * outside that sequence. The newer class keeps this timeline and replaces only the way the sound
 * is played.
 */
#include "features/town/TownBirthAnimator.h"

#include "app/AudioManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Image.h"
#include "features/town/TownCardFlight.h"
#include "features/town/TownPerson.h"
#include "features/town/TownPersonBar.h"
#include "features/town/TownPersonFactory.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "foundation/ui/PopupLook.h"
#include "game/GameConstants.h"

namespace kinloom {

namespace tw = engine::tween;

void TownBirthAnimator::Initialize() {
    if (auto* shine = _shineCanvasGroup.Get()) {
        shine->GetSceneObject().SetActive(true);
        shine->SetAlpha(0);
    }
}

// The flight is not part of the returned sequence, so it has to be killed on its own.
void TownBirthAnimator::OnDestroy() { flight_.Kill(); }

void TownBirthAnimator::PlaySound(bool isHighlight) {
    if (auto* player = (isHighlight ? _addHighlightOneShotPlayer : _addNormalOneShotPlayer).Get()) player->PlayOneShot();
}

tw::Sequence TownBirthAnimator::AnimateBirth(TownPerson& refPerson, TownPerson& person, bool isHighlight) {
    tw::Sequence seq = tw::MakeSequence(*this);
    engine::Transform* parent = _parentTransform.Get();
    TownPerson* copy = _personFactory ? _personFactory->CreatePerson(person.ToData(), parent ? &parent->GetSceneObject() : nullptr) : nullptr;
    // Without a copy the sequence comes back empty, and the person is made visible here because no
    // later step would do it.
    if (!copy) {
        engine::Log::Warning("Town", "No card to carry the new person into the bar");
        person.SetCanvasGroupAlpha(1);
        return seq;
    }
    copy->SetFromData(person.ToData());
    copy->GetTransform().SetPosition(refPerson.GetTransform().GetPosition());
    // The pulse is relative to the preview's own scale: a preview at 1.3 with the default upscale
    // of 1.2 grows to 1.56 and returns to 1.3.
    const engine::Vec3 previewScale = refPerson.GetTransform().GetLocalScale();
    copy->GetTransform().SetLocalScale(previewScale);
    copy_ = copy;
    if (auto* shine = _shineCanvasGroup.Get()) {
        shine->SetAlpha(0);
        shine->GetTransform().SetPosition(refPerson.GetTransform().GetPosition());
    }
    // Hidden while the sequence is being built, not when it plays, so the bar does not show the
    // person before the copy arrives.
    person.SetCanvasGroupAlpha(0);

    seq.AppendCallback(*this, [this, isHighlight] { PlaySound(isHighlight); });
    if (isHighlight) {
        // The interval replaces a missing shine's fade, so the joined growth starts at the same
        // moment either way. With the default durations the pulse takes 0.45 + 0.1 + 0.2 = 0.75
        // seconds.
        if (_shineCanvasGroup.Get()) seq.Append(PopupLook::FadeGroup(*this, _shineCanvasGroup, 1, _shineFadeInDuration));
        else seq.AppendInterval(_shineFadeInDuration);
        seq.Join(tw::Scale(copy->GetTransform(), previewScale * _personUpscale, _personUpscaleDuration).SetEase(tw::Ease::OutSine));
        seq.AppendInterval(_personIdleDuration);
        seq.Append(tw::Scale(copy->GetTransform(), previewScale, _personDownscaleDuration).SetEase(tw::Ease::InSine));
    } else {
        seq.AppendInterval(0.2f);
    }
    if (TownPersonBar* bar = _personBar.Get()) seq.Append(bar->AnimateScrollToEnd(_scrollDuration));
    engine::Ref<TownPerson> copyRef = copy;
    engine::Ref<TownPerson> personRef = &person;
    // The bar person's place is read when the flight starts, after the scroll.
    seq.AppendCallback(*this, [this, copyRef, personRef] { flight_ = FlyCardOnto(*this, copyRef, personRef, _personMoveDuration, true); });
    // Runs alongside the flight, since the callback before it takes no time in the sequence.
    if (isHighlight && _shineCanvasGroup.Get()) seq.Append(PopupLook::FadeGroup(*this, _shineCanvasGroup, 0, _shineFadeOutDuration));
    else if (isHighlight) seq.AppendInterval(_shineFadeOutDuration);
    return seq;
}

void TownBirthAnimatorNew::Inject(engine::di::Resolver& resolver) { audioManager = resolver.TryResolve<AudioManager>(); }

// The result is turned into a std::string by PlayClip, so both constants must be null-terminated.
const char* TownBirthAnimatorNew::SoundId(bool isHighlight) {
    return isHighlight ? GameConstants::AddPersonHighlight.data() : GameConstants::AddPersonNormal.data();
}

void TownBirthAnimatorNew::PlaySound(bool isHighlight) { PlayClip(SoundId(isHighlight)); }

void TownBirthAnimatorNew::PlayClip(std::string id) {
    if (audioManager) audioManager->PlayClip(std::move(id));
}

}  // namespace kinloom
