/*
 * Sets the banner, clue list and persons to their starting poses, then builds the sequence that
 * brings them in. AnimateEntrance gives end values alone, so ConfigureInitialView has to run
 * before it. Parts that are not set are skipped, and the level learns at the very end that it is
 * ready.
 */
#include "gameplay/modes/CoupleGameplayEntrancer.h"

#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweeners.h"
#include "game/GameManager.h"
#include "gameplay/modes/CoupleLevel.h"
#include "level/board/Person.h"
#include "level/manager/LevelManager.h"

namespace kinloom {

namespace {
// Null without a manager and also when the current level is of another kind; both callers then
// leave the persons alone.
CoupleLevel* LevelOf(const engine::Ref<LevelManager>& manager) {
    return manager ? dynamic_cast<CoupleLevel*>(manager->CurrentLevel.Get()) : nullptr;
}
}  // namespace

void CoupleGameplayEntrancer::ConfigureInitialView() {
    if (auto* banner = _bannerRectTransform.Get()) {
        // Scale 0 hides the banner until it pops up; the position changes in y alone and keeps the
        // authored x.
        banner->SetLocalScale(0.f);
        banner->SetAnchoredPosition({banner->GetAnchoredPosition().x, _bannerFromY});
    }
    if (auto* content = _hintContentRectTransform.Get()) content->SetAnchoredPosition({content->GetAnchoredPosition().x, _contentFromY});
    if (CoupleLevel* level = LevelOf(_levelManager))
        for (const auto& p : level->ActivePersons())
            if (auto* person = p.Get()) person->GetTransform().SetLocalScale(0.f);
}

engine::tween::Sequence CoupleGameplayEntrancer::AnimateEntrance() {
    namespace tw = engine::tween;
    auto sequence = tw::MakeSequence(*this);
    if (GameManager* gm = GameManager::Current()) sequence.Append(gm->AnimateHideAllScreenTransitions());
    engine::RectTransform* banner = _bannerRectTransform.Get();
    if (banner) {
        sequence.Append(tw::Scale(*banner, _bannerExpandScale, _bannerExpandDuration));
        sequence.Append(tw::Scale(*banner, 1.f, _bannerNormalDuration));
    }
    sequence.AppendInterval(_bannerIdleDuration);
    // An interval of the same length stands in for a missing banner, so the later steps keep their
    // timing.
    if (banner) sequence.Append(tw::AnchorPosY(*banner, _bannerLiftY, _bannerLiftDuration));
    else sequence.AppendInterval(_bannerLiftDuration);
    CoupleLevel* level = LevelOf(_levelManager);
    if (level) {
        // How long each card takes to come in is a look only.
        engine::Random& random = GetEngine().GetCosmeticRandom();
        // Joined, not appended, so the cards scale in together with the lift. Each takes 0.5 s
        // plus a draw from 0 to 0.2 s by default.
        for (const auto& p : level->ActivePersons())
            if (auto* person = p.Get())
                sequence.Join(tw::Scale(person->GetTransform(), 1.f, _personScaleDuration + _personDurationRange.Get(random))
                                  .SetEase(tw::Ease::OutBack));
    }
    if (auto* content = _hintContentRectTransform.Get()) sequence.Append(tw::AnchorPosY(*content, 0, _contentFallDuration));
    // The level may be gone by the time the sequence ends, so the callback holds a reference it
    // checks rather than the bare pointer.
    engine::Ref<CoupleLevel> levelRef(level);
    sequence.AppendCallback(*this, [levelRef] {
        if (auto* l = levelRef.Get()) l->HandleLevelReady();
    });
    return sequence;
}

}  // namespace kinloom
