#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/di/LifetimeScope.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Transform;
}  // namespace engine

namespace kinloom {

class AudioManager;
class OneShotAudioPlayer;
class TownPerson;
class TownPersonBar;
class TownPersonFactory;

// Carries a picked candidate into the person bar: a copy of the new person starts on the picked preview,
// a special one first grows under a shine, the bar scrolls to its end and the copy flies onto the new person.
// The returned sequence ends when the flight starts (a normal birth) or when the shine has faded (a special
// one); the flight runs on by itself.
class TownBirthAnimator : public engine::Component {
public:
    std::shared_ptr<TownPersonFactory> _personFactory;
    engine::Ref<engine::Transform> _parentTransform;
    engine::Ref<TownPersonBar> _personBar;
    engine::Ref<engine::CanvasGroup> _shineCanvasGroup;
    float _shineFadeInDuration = 0.2f;
    float _personUpscale = 1.2f;
    float _personUpscaleDuration = 0.45f;
    float _personIdleDuration = 0.1f;
    float _personDownscaleDuration = 0.2f;
    float _scrollDuration = 0.25f;
    float _personMoveDuration = 0.25f;
    float _shineFadeOutDuration = 0.25f;
    engine::Ref<OneShotAudioPlayer> _addNormalOneShotPlayer;
    engine::Ref<OneShotAudioPlayer> _addHighlightOneShotPlayer;

    void Initialize();
    engine::tween::Sequence AnimateBirth(TownPerson& refPerson, TownPerson& person, bool isHighlight);
    // The flying copy while it flies.
    TownPerson* FlyingCopy() const { return copy_.Get(); }

protected:
    void OnDestroy() override;
    virtual void PlaySound(bool isHighlight);

private:
    engine::Ref<TownPerson> copy_;
    engine::tween::Tween flight_;
};

// The newer generation's: the same behaviour, its sounds through the lobby's audio manager.
class TownBirthAnimatorNew : public TownBirthAnimator, public engine::di::Injectable {
public:
    void Inject(engine::di::Resolver& resolver) override;
    AudioManager* audioManager = nullptr;

    static const char* SoundId(bool isHighlight);

protected:
    void PlaySound(bool isHighlight) override;
    virtual void PlayClip(std::string id);
};

}  // namespace kinloom
