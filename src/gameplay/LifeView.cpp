/*
 * Shows the player's lives as a row of hearts and passes each new count on to the gameplay stats.
 * Setting the count puts the hearts in their resting state at once, while a loss is animated by
 * shaking and shrinking the hearts that go. A broken heart stays active at scale zero, and setting
 * the count is what restores it.
 */
#include "gameplay/LifeView.h"

#include <algorithm>

#include "app/RuntimeData.h"
#include "app/RuntimeGameStats.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Image.h"

namespace kinloom {

void LifeView::SetShown(int value) {
    // Capped at the number of heart images, so the animation can use the count as an upper index
    // bound; the stats receive the capped value as well.
    _life = std::min(value, static_cast<int>(_lifeImages.size()));
    RuntimeData::GameplayStats().SetHearts(_life);
}

void LifeView::SetLife(int value) {
    // Stopped first, or a break still running would go on changing the rotation and scale reset
    // below.
    _lifeTween.Stop();
    SetShown(value);
    for (size_t i = 0; i < _lifeImages.size(); ++i) {
        auto* heart = _lifeImages[i].Get();
        if (!heart) continue;
        heart->GetSceneObject().SetActive(static_cast<int>(i) < value);
        auto& t = heart->GetSceneObject().GetTransform();
        t.SetLocalEulerAngles({0, 0, 0});
        t.SetLocalScale(1.f);
    }
}

engine::tween::Sequence LifeView::AnimateLifeChange(int value) {
    // A gain is shown at once and answers an empty sequence, so the caller can chain on either
    // result.
    if (value > _life) {
        SetLife(value);
        return engine::tween::MakeSequence(*this);
    }
    _lifeTween.Stop();
    auto sequence = engine::tween::MakeSequence(*this);
    // Going from 3 to 1 breaks the hearts at index 1 and 2 together. A negative value is treated
    // as 0 here.
    for (int i = std::max(value, 0); i < _life; ++i)
        if (auto* heart = _lifeImages[i].Get()) sequence.Join(AnimateBreak(*heart));
    // Comes after the loop, which still needs the old count as its end.
    SetShown(value);
    return _lifeTween.Replace(sequence);
}

engine::tween::Sequence LifeView::AnimateBreak(engine::ui::Image& heart) {
    auto& t = heart.GetSceneObject().GetTransform();
    auto sequence = engine::tween::MakeSequence(*this);
    sequence.Append(engine::tween::ShakeRotation(t, _breakDuration, 15, 30, 90, false));
    sequence.Insert(_scaleDownDelay, engine::tween::Scale(t, 0.f, _breakDuration).SetEase(engine::tween::Ease::InBack, 3));
    if (_breakEffect) {
        // The callback runs later, when the heart may be gone, so it holds a reference it can test
        // rather than the heart itself.
        engine::Ref<engine::ui::Image> ref(&heart);
        sequence.InsertCallback(_particleSpawnDelay, *this, [this, ref] {
            auto* h = ref.Get();
            auto* effect = _breakEffect.Get();
            if (!h || !effect) return;
            auto* parent = h->GetSceneObject().GetTransform().GetParent();
            if (auto* copy = engine::Instantiate(*effect, parent ? &parent->GetSceneObject() : nullptr)) {
                // The copy becomes a sibling of the heart, so the heart's local position puts it
                // on the same spot; it is placed before it is switched on.
                copy->GetTransform().SetLocalPosition(h->GetSceneObject().GetTransform().GetLocalPosition());
                copy->SetActive(true);
            }
        });
    }
    return sequence;
}

void LifeView::SetActive(bool active) { GetSceneObject().SetActive(active); }

}  // namespace kinloom
