/*
 * Plays the step from the cached star count to the collected one, then opens the reward box if a
 * milestone can be claimed. HandleStarReward is the full path: it builds the bar animation, adds
 * the box behind it and only then moves the cached count on. The box later calls back to record
 * the claim and to redraw the bar. The star manager is looked up afresh in each step, and a
 * missing manager or bar ends that step quietly.
 */
#include "menu/StarBarSequence.h"

#include "analytics/AnalyticManager.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "features/challenges/ChallengeStarBar.h"
#include "features/challenges/GameChallengeStarManager.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "foundation/ui/rewards/SpawnEffect.h"
#include "foundation/ui/rewards/SpawnExplodeSpawner.h"
#include "game/GameManager.h"
#include "menu/MenuClaimRewardManager.h"

namespace kinloom {

namespace {

// Null while no game manager is current, so each caller checks the result.
GameChallengeStarManager* Stars() {
    GameManager* gm = GameManager::Current();
    return gm ? gm->ChallengeStarManager() : nullptr;
}

void Play(const engine::Ref<OneShotAudioPlayer>& player) {
    if (auto* p = player.Get()) p->PlayOneShot();
}

}  // namespace

void StarBarSequence::UpdateStarBarImmediate(int starCount) {
    auto* bar = _starBar.Get();
    GameChallengeStarManager* stars = Stars();
    if (!bar || !stars) return;
    if (const ChallengeStarMilestone* m = stars->GetBarMilestone(starCount)) {
        // The milestone's offset from the start of Milestones() is its index, and the same index
        // picks its bounds: a pointer two places in takes the third pair. This needs
        // GetBarMilestone to point into that very list, and both lists to keep the same order and
        // length.
        const auto [lower, upper] = stars->GetMilestoneBounds()[static_cast<size_t>(m - stars->Milestones().data())];
        bar->SetBounds(lower, upper);
    } else {
        bar->SetBounds(0, 0);
    }
    bar->SetGiftActive(stars->HasRewardLeft());
    bar->UpdateBarImmediate(static_cast<float>(starCount));
}

// Equal counts redraw at once, a lower count moves the bar without stars, and a higher one sends a
// star for each new point. An empty sequence comes back when there is nothing to play, so the
// caller can append the result unchecked.
engine::tween::Sequence StarBarSequence::CheckToAnimateStarBar(engine::Component& owner) {
    auto sequence = engine::tween::MakeSequence(owner);
    GameChallengeStarManager* stars = Stars();
    auto* bar = _starBar.Get();
    if (!stars || !bar) return sequence;
    const int collected = stars->GetCollectedStarCount();
    const int cached = GameChallengeStarManager::CacheStarCount();
    if (collected == cached) {
        UpdateStarBarImmediate(collected);
        return sequence;
    }
    if (collected < cached) {
        sequence.AppendInterval(_barDefAnimDelay);
        sequence.Append(bar->AnimateBar(collected, _barDefAnimDuration));
        return sequence;
    }
    // Sounds now, while the sequence is still being built, and not at a point on its timeline.
    Play(_starSpawnOneShotPlayer);
    auto* exploder = _starExploder.Get();
    auto* from = _scrollRectTransform.Get();
    // With 4 cached and 7 collected, three stars wait 0, 0.1 and 0.2 seconds at the default
    // interval. Without an exploder the loop is skipped, but the bar still moves.
    for (int i = 0; exploder && i < collected - cached; ++i) {
        SpawnEffect* star = exploder->Spawn();
        if (!star) break;
        if (from) star->GetTransform().SetPosition(from->GetPosition());
        // Zero scale keeps a star out of sight while it waits its turn.
        star->GetTransform().SetLocalScale(0.f);
        auto one = engine::tween::MakeSequence(*star);
        one.AppendInterval(_starSpawnInterval * static_cast<float>(i));
        one.Append(exploder->AnimateExplode(*star));
        if (auto* to = _starFlyToTransform.Get()) one.Append(star->AnimateFly(to->GetPosition()));
        // The callback runs later, so it holds a reference that reads as null if the star has gone
        // by then.
        engine::Ref<SpawnEffect> ref(star);
        one.AppendCallback(*star, [this, ref] {
            Play(_starCollectOneShotPlayer);
            if (auto* s = ref.Get()) s->DestroyEffect();
        });
        // All start together; only their waits stagger them.
        if (i == 0) sequence.Append(one);
        else sequence.Join(one);
    }
    // Placed at a fixed time, not after the stars, so the bar can move while later stars are still
    // flying: by default from 0.9 to 1.2 seconds.
    sequence.Insert(_barStarAnimDelay, bar->AnimateBar(collected, _barStarAnimDuration));
    return sequence;
}

engine::tween::Sequence StarBarSequence::HandleStarReward(engine::Component& owner) {
    auto sequence = engine::tween::MakeSequence(owner);
    GameChallengeStarManager* stars = Stars();
    if (!stars) return sequence;
    const int collected = stars->GetCollectedStarCount();
    // Has to run before the cached count is overwritten below; otherwise both counts would match
    // and nothing would animate.
    sequence.Append(CheckToAnimateStarBar(owner));
    const ChallengeStarReward reward = stars->GetClaimableReward();
    if (!reward.IsEmpty()) {
        // The box can call back long after this method returns, so its callbacks first check that
        // the owning component still exists.
        engine::Ref<engine::Component> alive(&owner);
        sequence.AppendCallback(owner, [this, alive, reward] {
            auto* bar = _starBar.Get();
            auto* claim = _claimRewardManager.Get();
            if (!bar || !claim) return;
            // Hidden while the box takes over the gift's image; UpdateStarBarImmediate decides
            // again after the claim whether to show it.
            bar->SetGiftActive(false);
            claim->AnimateShowBox(
                reward.GetItemReward(), bar->GiftImage(),
                [this, alive] {
                    if (alive) RecordClaimChallengeStar();
                },
                [this, alive] {
                    if (alive) OnChallengeStarClaimFinished();
                });
        });
    }
    GameChallengeStarManager::SetCacheStarCount(collected);
    return sequence;
}

void StarBarSequence::RecordClaimChallengeStar() {
    GameManager* gm = GameManager::Current();
    GameChallengeStarManager* stars = Stars();
    if (!stars) return;
    // Sent before MarkClaimed, because the list holds the milestones that are still claimable.
    // Without analytics the claim is marked all the same.
    if (AnalyticManager* analytics = gm ? gm->AnalyticManager() : nullptr)
        for (const auto& m : stars->GetClaimableMilestones())
            analytics->Send([&](BaseAnalyticClient& c) { c.ClaimChallengeStarReward(m.Id(), m.ItemReward()); });
    stars->MarkClaimed();
}

void StarBarSequence::OnChallengeStarClaimFinished() {
    // The count is read again, and the bounds and gift are chosen anew from the state after the
    // claim.
    if (GameChallengeStarManager* stars = Stars()) UpdateStarBarImmediate(stars->GetCollectedStarCount());
}

}  // namespace kinloom
