#pragma once
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Component;
class RectTransform;
class Transform;
}  // namespace engine

namespace kinloom {

class ChallengeStarBar;
class MenuClaimRewardManager;
class OneShotAudioPlayer;
class SpawnExplodeSpawner;

// The star bar of a main-menu tab and how it plays new stars and the milestone claim. Each tab that shows
// the bar (challenges, stories) holds one with its own fields; its tweens belong to that tab.
class StarBarSequence {
public:
    engine::Ref<ChallengeStarBar> _starBar;
    engine::Ref<MenuClaimRewardManager> _claimRewardManager;
    float _barDefAnimDelay = 0.3f;
    float _barDefAnimDuration = 0.7f;
    float _barStarAnimDuration = 0.3f;
    // After new stars, the bar starts this long after the first star sets off.
    float _barStarAnimDelay = 0.9f;
    engine::Ref<SpawnExplodeSpawner> _starExploder;
    float _starSpawnInterval = 0.1f;
    engine::Ref<engine::Transform> _starFlyToTransform;
    // Where the flying stars start.
    engine::Ref<engine::RectTransform> _scrollRectTransform;
    engine::Ref<OneShotAudioPlayer> _starSpawnOneShotPlayer;
    engine::Ref<OneShotAudioPlayer> _starCollectOneShotPlayer;

    // The bounds of the milestone holding the last claimed star, its gift while rewards are left, the count.
    void UpdateStarBarImmediate(int starCount);
    // From the cached count to the collected one; empty (the bar set at once) when they are equal.
    engine::tween::Sequence CheckToAnimateStarBar(engine::Component& owner);
    // The animation, then the box of a claimable milestone reward; the cached count becomes the collected one
    // at once, whether or not the sequence plays to its end.
    engine::tween::Sequence HandleStarReward(engine::Component& owner);
    // When the box is tapped: each claimable milestone to analytics, then the claim.
    void RecordClaimChallengeStar();
    void OnChallengeStarClaimFinished();
};

}  // namespace kinloom
