/*
 * Runs the reward effect in two calls that share the spawned icons. AnimateAndProcessSpawns bursts
 * them and returns them per currency; the caller hands those lists to AnimateSpawnsFly, which
 * sends them to the counters. In each call a local lambda handles one currency and joins its tween
 * to a common sequence, so hard and town currency play side by side. The number of icons comes
 * from the currency manager, the timing from this component's fields.
 */
#include "foundation/ui/rewards/RewardAnimUtil.h"

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "foundation/ui/rewards/CurrencyTweener.h"
#include "foundation/ui/rewards/SpawnEffect.h"
#include "foundation/ui/rewards/SpawnExplodeSpawner.h"
#include "game/CurrencyView.h"
#include "game/GameCurrencyManager.h"
#include "game/GameItem.h"

namespace kinloom {

namespace tw = engine::tween;

void RewardAnimUtil::SetCurrencyManager(GameCurrencyManager* manager) { _currencyManager = manager; }

RewardAnimUtil::SpawnResult RewardAnimUtil::AnimateAndProcessSpawns(const GameItem& itemReward,
                                                                   engine::Transform& spawnHCRefTransform,
                                                                   engine::Transform& spawnTCRefTransform) {
    SpawnResult result{tw::MakeSequence(*this), std::nullopt, std::nullopt};
    const GameCurrencyManager* wallet = _currencyManager.Get();
    auto half = [&](int amount, int count, SpawnExplodeSpawner* exploder, engine::Transform& from,
                    OneShotAudioPlayer* sound, std::optional<Spawns>& out) {
        if (amount <= 0) return;
        // From here on the list exists even if it stays empty, which tells a currency without
        // icons from one the reward does not contain.
        out.emplace();
        if (!wallet) engine::Log::Warning("Currency", "no currency manager: reward icons are not spawned");
        if (!exploder || count <= 0) return;
        // Sixty icons at 0.03 s would take 1.8 s, over the default limit of 1.2 s, so they spawn
        // 0.02 s apart.
        float interval = CurrencyTweener::SpawnInterval(count, _currencySpawnInterval, _maxCurrencySpawnDuration);
        auto [tween, spawns] = CurrencyTweener::AnimateSpawnCurrency(count, interval, *exploder, from, sound);
        *out = std::move(spawns);
        result.tween.Join(tween.SetDelay(StartDelay));
    };
    const int hc = itemReward.HardCurrency(), tc = itemReward.TownCurrency();
    // Without a manager the count is zero, so the lambda logs its warning and stops before
    // spawning.
    half(hc, wallet ? wallet->GetSpawnHardCurrencyCount(hc) : 0, _hardCurrencyExploder.Get(),
         spawnHCRefTransform, _coinSpawnOneShotPlayer.Get(), result.hardCurrencySpawns);
    half(tc, wallet ? wallet->GetSpawnTownCurrencyCount(tc) : 0, _townCurrencyExploder.Get(),
         spawnTCRefTransform, _townCurrencySpawnOneShotPlayer.Get(), result.townCurrencySpawns);
    return result;
}

tw::Sequence RewardAnimUtil::AnimateSpawnsFly(const GameItem& itemReward, const std::optional<Spawns>& hcSpawns,
                                              int toHCValue, const std::optional<Spawns>& tcSpawns, int toTCValue) {
    auto result = tw::MakeSequence(*this);
    auto half = [&](int amount, const std::optional<Spawns>& spawns, CurrencyView* view, int toValue,
                    OneShotAudioPlayer* sound) {
        // A half with no icons or no counter adds nothing to the sequence, and its counter is not
        // changed here.
        if (amount <= 0 || !spawns || spawns->empty() || !view) return;
        engine::RectTransform* icon = view->IconRectTransform().Get();
        // Icons aim at the counter's icon, or at the counter itself when it has none.
        engine::Vec3 target = icon ? icon->GetPosition() : view->GetTransform().GetPosition();
        int count = static_cast<int>(spawns->size());
        float interval = CurrencyTweener::SpawnInterval(count, _currencyFlyInterval, _maxCurrencyFlyDuration);
        auto fly = CurrencyTweener::AnimateFlySpawns(target, *spawns, interval, *view, toValue, sound);
        result.Join(fly.SetDelay(StartDelay));
    };
    half(itemReward.HardCurrency(), hcSpawns, _hardCurrencyView.Get(), toHCValue, _coinCollectOneShotPlayer.Get());
    half(itemReward.TownCurrency(), tcSpawns, _townCurrencyView.Get(), toTCValue,
         _townCurrencyCollectOneShotPlayer.Get());
    return result;
}

}  // namespace kinloom
