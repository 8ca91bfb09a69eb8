/*
 * Builds the tween sequences that carry currency icons from a spawn point to a counter.
 * AnimateCurrency covers the whole path with one sub-sequence per icon: wait, burst, flight,
 * landing. AnimateSpawnCurrency and AnimateFlySpawns split that path in two, and the icons
 * returned by the first are the input of the second. In both forms the first icon to land also
 * starts the count. Callbacks hold Refs and check them when they run, since views, sounds and
 * icons may be gone by then.
 */
#include "foundation/ui/rewards/CurrencyTweener.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "foundation/ui/rewards/SpawnEffect.h"
#include "foundation/ui/rewards/SpawnExplodeSpawner.h"
#include "game/CurrencyView.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {

// Sounds are optional, and may be gone by the time a step plays.
void Play(const engine::Ref<OneShotAudioPlayer>& player) {
    if (auto* p = player.Get()) p->PlayOneShot();
}

// The landing of one icon: the counter twitches, the collect sound plays, the icon goes.
void Land(const engine::Ref<CurrencyView>& view, const engine::Ref<OneShotAudioPlayer>& collect,
          const engine::Ref<SpawnEffect>& icon) {
    if (auto* v = view.Get()) v->AnimateTwitch();
    Play(collect);
    if (auto* i = icon.Get()) i->DestroyEffect();
}

// The first icon appended, each later one joined to it with its own delay, so all start together.
void Stagger(tw::Sequence& main, int index, tw::Tween step) {
    if (index == 0) main.Append(step);
    else main.Join(step);
}

tw::Sequence StartWithSound(SpawnExplodeSpawner& owner, OneShotAudioPlayer* sound) {
    auto main = tw::MakeSequence(owner);
    if (sound) main.AppendCallback(owner, [s = engine::Ref<OneShotAudioPlayer>(sound)] { Play(s); });
    return main;
}

}  // namespace

// Twenty icons at 0.05 s need 1 s and keep that interval under a limit of 1.5 s; sixty would need
// 3 s, so the interval becomes 1.5 / 60 = 0.025 s. A count of zero does not reach the division, as
// zero never exceeds a positive span.
float CurrencyTweener::SpawnInterval(int count, float interval, float maxSpan) {
    return interval * static_cast<float>(count) > maxSpan ? maxSpan / static_cast<float>(count) : interval;
}

tw::Sequence CurrencyTweener::AnimateCurrency(SpawnExplodeSpawner& spawner, int spawnCount, engine::Transform& spawnRef,
                                              CurrencyView& currencyView, int toValue,
                                              OneShotAudioPlayer* spawnOneShotPlayer,
                                              OneShotAudioPlayer* collectOneShotPlayer) {
    return AnimateCurrency(spawner, spawnCount, SpawnInterval(spawnCount, currencySpawnInterval, maxCurrencySpawnDuration),
                           spawnRef, currencyView, toValue, spawnOneShotPlayer, collectOneShotPlayer);
}

tw::Sequence CurrencyTweener::AnimateCurrency(SpawnExplodeSpawner& spawner, int spawnCount, float spawnInterval,
                                              engine::Transform& spawnRef, CurrencyView& currencyView, int toValue,
                                              OneShotAudioPlayer* spawnOneShotPlayer,
                                              OneShotAudioPlayer* collectOneShotPlayer,
                                              std::function<void()> optionalAddCallback) {
    auto main = StartWithSound(spawner, spawnOneShotPlayer);
    engine::Ref<engine::Transform> from = spawnRef;
    engine::Ref<CurrencyView> view = currencyView;
    engine::Ref<OneShotAudioPlayer> collect = collectOneShotPlayer;
    engine::RectTransform* iconRect = currencyView.IconRectTransform().Get();
    // The landing point is read once, while the sequence is built; a counter that moves afterwards
    // is not followed.
    const engine::Vec3 target = iconRect ? iconRect->GetPosition() : currencyView.GetTransform().GetPosition();
    for (int i = 0; i < spawnCount; ++i) {
        SpawnEffect* effect = spawner.Spawn();
        // When the spawner gives no more icons, the ones already made still play.
        if (!effect) break;
        engine::Ref<SpawnEffect> icon = effect;
        // All icons are spawned up front, so the zero scale keeps each one out of sight while it
        // waits its turn.
        effect->GetTransform().SetLocalScale(0);
        // The start position is copied when the sequence plays, not when it is built, so a
        // reference that moves in between is read where it stands then. The copy comes before the
        // wait: at an interval of 0.05 s, icon 3 is placed at once and bursts 0.15 s later.
        auto sub = tw::MakeSequence(spawner)
                       .AppendCallback(spawner, [icon, from] {
                           if (icon && from) icon->GetTransform().SetPosition(from->GetPosition());
                       })
                       .AppendInterval(static_cast<float>(i) * spawnInterval);
        sub.Append(spawner.AnimateExplode(*effect)).Append(effect->AnimateFly(target));
        sub.AppendCallback(spawner, [view, collect, icon] { Land(view, collect, icon); });
        // Only the first icon carries the value change. The add callback runs before the count
        // starts, and with no icon spawned neither happens.
        if (i == 0) {
            sub.AppendCallback(spawner, [view, toValue, add = optionalAddCallback] {
                if (add) add();
                if (auto* v = view.Get()) v->AnimateValue(toValue);
            });
        }
        Stagger(main, i, sub);
    }
    return main;
}

std::pair<tw::Sequence, std::vector<engine::Ref<SpawnEffect>>> CurrencyTweener::AnimateSpawnCurrency(
    int spawnCount, float spawnInterval, SpawnExplodeSpawner& exploder, engine::Transform& spawnRefTransform,
    OneShotAudioPlayer* spawnOneShotPlayer) {
    auto main = StartWithSound(exploder, spawnOneShotPlayer);
    std::vector<engine::Ref<SpawnEffect>> spawns;
    for (int i = 0; i < spawnCount; ++i) {
        SpawnEffect* effect = exploder.Spawn();
        if (!effect) break;
        // Unlike in AnimateCurrency, the position is taken while the sequence is being built.
        effect->GetTransform().SetPosition(spawnRefTransform.GetPosition());
        effect->GetTransform().SetLocalScale(0);
        spawns.emplace_back(effect);
        auto burst = exploder.AnimateExplode(*effect);
        if (i > 0) burst.SetDelay(static_cast<float>(i) * spawnInterval);
        Stagger(main, i, burst);
    }
    return {main, std::move(spawns)};
}

tw::Sequence CurrencyTweener::AnimateFlySpawns(engine::Vec3 spawnToPos, const std::vector<engine::Ref<SpawnEffect>>& spawns,
                                               float flyInterval, CurrencyView& currencyView, int toCurrencyValue,
                                               OneShotAudioPlayer* collectOneShotPlayer) {
    engine::Ref<CurrencyView> view = currencyView;
    engine::Ref<OneShotAudioPlayer> collect = collectOneShotPlayer;
    // These sequences belong to the counter rather than to the spawner.
    auto main = tw::MakeSequence(currencyView);
    int index = 0;
    for (const auto& icon : spawns) {
        SpawnEffect* effect = icon.Get();
        // Icons that are gone are skipped without advancing the index, so the first one still
        // alive flies without delay and starts the count. With three icons and the first gone, the
        // second gets index 0 and the third waits one interval.
        if (!effect) continue;
        auto sub = tw::MakeSequence(currencyView).Append(effect->AnimateFly(spawnToPos));
        sub.AppendCallback(currencyView, [view, collect, icon] { Land(view, collect, icon); });
        if (index == 0) {
            sub.AppendCallback(currencyView, [view, toCurrencyValue] {
                if (auto* v = view.Get()) v->AnimateValue(toCurrencyValue);
            });
        } else {
            sub.SetDelay(static_cast<float>(index) * flyInterval);
        }
        Stagger(main, index++, sub);
    }
    return main;
}

}  // namespace kinloom
