// The home screen town's completion: the celebration of a finished town, its reward box and the claim that pays
// the coins and moves on to the next town.
#include "analytics/AnalyticManager.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tween.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "features/town/GameTownManager.h"
#include "features/town/Town.h"
#include "features/town/TownCameraManager.h"
#include "features/town/TownCompleteView.h"
#include "features/town/TownFireworkSpawner.h"
#include "features/town/TownManager.h"
#include "foundation/ui/BaseHapticManager.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/rewards/CurrencyTweener.h"
#include "foundation/ui/rewards/SpawnEffect.h"
#include "foundation/ui/rewards/SpawnExplodeSpawner.h"
#include "game/CurrencyView.h"
#include "game/GameCurrencyManager.h"
#include "game/GameItemExtension.h"
#include "game/GameManager.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/OfferPopupService.h"

namespace kinloom {

namespace {
void Play(const engine::Ref<OneShotAudioPlayer>& player) {
    if (OneShotAudioPlayer* p = player.Get()) p->PlayOneShot();
}

TownFireworkSpawner* Fireworks(Town& town) {
    engine::Transform* spot = town.FireworkSpawner.Get();
    return spot ? spot->GetSceneObject().GetComponent<TownFireworkSpawner>() : nullptr;
}
}  // namespace

// Gives 0 when there is no GameManager or no town manager on it, and a reward of 0 later means no
// payment and no coin flight. The celebration and the claim both ask here, so the number shown and
// the number paid come from the same place.
int TownManager::CompleteReward(const Town& town) const {
    GameManager* gm = GameManager::Current();
    return gm && gm->TownManager() ? gm->TownManager()->GetCompleteHardCurrencyReward(GetTownIndex(&town)) : 0;
}

// Locks or frees the whole screen during a celebration: the three canvas groups, town selection by
// camera, and the _isCompleting flag that the add-person button checks. Each group may be unset.
// In this file only the last callback of the claim sequence frees it again.
void TownManager::SetCompleting(bool on) {
    _isCompleting = on;
    for (auto* group : {_mainCanvasGroup.Get(), _closeCanvasGroup.Get(), _townCanvasGroup.Get()})
        if (group) {
            group->SetInteractable(!on);
            group->SetBlocksRaycasts(!on);
        }
    if (TownCameraManager* camera = CameraManager()) camera->SetSelectEnabled(!on);
}

// Builds the celebration as one sequence: the interface fades out, the camera moves to its pose,
// the buildings are highlighted, the fireworks start, and the complete view appears with the
// reward. Nothing is paid or saved here; that waits for OnCompleteViewRequestOpen.
engine::tween::Sequence TownManager::AnimateCompleteTown(Town& town) {
    // Reopening the screen mid-celebration starts it over rather than running two at once.
    completeSequence.Kill();
    SetCompleting(true);
    HideAllBuildingLotView(true);
    if (GameManager* gm = GameManager::Current())
        if (BaseHapticManager* haptics = gm->HapticManager()) haptics->HapticSuccess();
    const int reward = CompleteReward(town);
    engine::tween::Sequence sequence = engine::tween::MakeSequence(*this);
    // An empty first step for the fades to join, so they all start together at the beginning.
    sequence.AppendInterval(0);
    for (const auto& group : {_mainCanvasGroup, _closeCanvasGroup, _townCanvasGroup})
        if (group) sequence.Join(PopupLook::FadeGroup(*this, group, 0, _completePrepareDuration));
    // Insert places the move by time and not after the last step: it starts 0.2 after the fades
    // and, having the same duration, ends 0.2 after them.
    if (TownCameraManager* camera = CameraManager())
        if (engine::Transform* pose = camera->CompleteDispRefTransform())
            sequence.Insert(0.2f, camera->AnimateDisplacement(*pose, _completePrepareDuration));
    // The callbacks run long after this call has returned, so they hold a Ref and look the town up
    // again instead of keeping the reference.
    engine::Ref<Town> done = &town;
    sequence.Append(town.AnimateHighlightBuildings([this] { Play(_buildingTwitchOneShotPlayer); }));
    sequence.AppendCallback(*this, [done] {
        if (Town* t = done.Get())
            if (TownFireworkSpawner* fireworks = Fireworks(*t)) fireworks->StartSchedule(true);
    });
    sequence.AppendInterval(kCompleteShowPause);
    sequence.AppendCallback(*this, [this, done, reward] {
        if (TownCompleteView* view = _completeView.Get(); view && done) view->AnimateShow(done.Get(), reward);
    });
    completeSequence = sequence;
    return sequence;
}

// Handles the tap on the reward box. The claimed flag, the coins and the save are settled during
// this call, while the sequence only plays the result back afterwards, so an interrupted animation
// does not cost the player the reward. A null town or one that is not claimable is ignored.
void TownManager::OnCompleteViewRequestOpen(Town* claimed) {
    if (!claimed || !claimed->IsClaimable()) return;
    Town& town = *claimed;
    // Set before GetLatestTown() is asked further down, because the move to another town depends
    // on that answer differing from this town.
    town.SetIsClaimed(true);
    if (TownFireworkSpawner* fireworks = Fireworks(town)) fireworks->StopSchedule();
    PrepareNeighborTowns(town, 2);
    FocusToTown(town, false);

    const int reward = CompleteReward(town);
    GameManager* gm = GameManager::Current();
    GameCurrencyManager* wallet = gm ? gm->CurrencyManager() : nullptr;
    // Read before the payment, while toHC is read after it. With 500 coins and a reward of 100,
    // the counter is put back to 500 and is given 600 as its goal. Without a wallet both are 0.
    const int fromHC = wallet ? wallet->HardCurrency() : 0;
    // Saved with the coins at once, so a kill cannot leave the town claimed and the coins unpaid.
    if (wallet && reward > 0) wallet->AddHardCurrency(reward, true);
    const int toHC = wallet ? wallet->HardCurrency() : fromHC;
    CurrencyView* counter = _hardCurrencyView.Get();
    // The wallet already holds the new balance here, so the counter is set to the old one and has
    // something to count up from when the coins land.
    if (counter) counter->ImmediateValue(fromHC);

    engine::tween::Sequence sequence = engine::tween::MakeSequence(*this);
    TownCompleteView* view = _completeView.Get();
    if (view) sequence.Append(view->AnimateOpenRewardBox());
    sequence.AppendInterval(kClaimOpenPause);
    // The coins burst out of the open box before it hides, and fly once the interface is back.
    SpawnExplodeSpawner* exploder = _hardCurrencyExploder.Get();
    // Stays 0 without a wallet or a reward; then there is no burst, coins stays empty and the
    // counter is simply set to its final value below.
    const int count = wallet && reward > 0 ? wallet->GetSpawnHardCurrencyCount(reward) : 0;
    std::vector<engine::Ref<SpawnEffect>> coins;
    if (exploder && counter && count > 0) {
        auto [burst, spawns] = CurrencyTweener::AnimateSpawnCurrency(count, 0, *exploder, exploder->GetTransform(),
                                                                     _coinSpawnOneShotPlayer.Get());
        sequence.Append(burst);
        coins = std::move(spawns);
    }
    if (view) sequence.Append(view->AnimateHide());
    // An empty step to join, so the fades and the camera's return start after the view has hidden
    // and not alongside the hiding.
    sequence.AppendInterval(0);
    for (const auto& group : {_mainCanvasGroup, _closeCanvasGroup, _townCanvasGroup})
        if (group) sequence.Join(PopupLook::FadeGroup(*this, group, 1, _completeReturnDuration));
    if (TownCameraManager* camera = CameraManager())
        if (engine::Transform* pose = camera->ActiveDispRefTransform()) sequence.Join(camera->AnimateDisplacement(*pose, _completeReturnDuration));
    // coins is filled only where counter was found to be set, so counter can be used here without
    // another check.
    if (!coins.empty()) {
        const float interval = CurrencyTweener::SpawnInterval(count, _currencySpawnInterval, _maxCurrencySpawnDuration);
        engine::RectTransform* icon = counter->IconRectTransform().Get();
        const engine::Vec3 target = icon ? icon->GetPosition() : counter->GetTransform().GetPosition();
        sequence.Append(CurrencyTweener::AnimateFlySpawns(target, coins, interval, *counter, toHC, _coinCollectOneShotPlayer.Get()));
    } else if (counter) {
        counter->ImmediateValue(toHC);
    }
    Town* latest = GetLatestTown();
    // Without a different town to go to, the player stays here and no town start is reported.
    if (latest && latest != &town) {
        UpdateTownLotNotif(*latest);
        engine::Ref<Town> next = latest;
        sequence.AppendInterval(kClaimMovePause);
        sequence.AppendCallback(*this, [this, next] {
            if (Town* t = next.Get()) AnimateHideUIThenGoToTown(*t);
        });
        if (GameManager* g = GameManager::Current())
            if (auto* analytics = g->AnalyticManager()) analytics->TownStart(latest->TownId, TownNumber(*latest));
    }
    // The last step, so input comes back only after the reward has been played out, and the offers
    // are asked for once the screen is usable again.
    sequence.AppendCallback(*this, [this] {
        SetCompleting(false);
        ShowTownCompletePlacement();
    });
    // Kept in the same field as the celebration, so AnimateCompleteTown can kill whichever of the
    // two is running.
    completeSequence = sequence;

    const int position = GetTownIndex(&town);
    // True from the second to last entry on: with five entries in _towns, index 3 gives true and
    // index 2 gives false.
    const bool isAll = position >= static_cast<int>(_towns.size()) - 2;
    if (gm)
        if (auto* analytics = gm->AnalyticManager())
            analytics->CompleteTown(town.TownId, TownNumber(town), town.GetBuiltCount(), isAll,
                                    GameItemExtension::ToGameItem(std::optional<SimpleGameItem>(SimpleGameItem::Coins(reward))));
    SaveData();
}

// Does nothing when the offer service has not been initialized; the claim does not depend on it.
void TownManager::ShowTownCompletePlacement() {
    if (auto* offers = LiveOpsSystem::FindIfInitialized<OfferPopupService>()) offers->ShowOffers(kTownCompletePlacement, nullptr);
}

}  // namespace kinloom
