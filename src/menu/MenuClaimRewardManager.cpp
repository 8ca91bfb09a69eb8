/*
 * Runs one reward claim at a time, from showing the claim view to the moment the icons reach the
 * counters. Both public show methods go through Show, which stores the caller's two hooks and
 * hands the view a callback for the tap. The tap leads to Open, which grants the reward before any
 * animation, so the rest of the sequence is only display. FinishClaim ends both the animated and
 * the plain path and runs the caller's last hook.
 */
#include "menu/MenuClaimRewardManager.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/ui/rewards/RewardAnimUtil.h"
#include "game/CurrencyView.h"
#include "game/GameCurrencyManager.h"
#include "game/GameItem.h"
#include "game/GameManager.h"
#include "game/GameShopManager.h"
#include "menu/ClaimRewardView.h"

namespace kinloom {

void MenuClaimRewardManager::Initialize() {
    if (auto* view = _claimView.Get()) {
        // The view is made active, then its hide animation is jumped to the end, so it starts in
        // the hidden state that AnimateHide leaves behind.
        view->GetSceneObject().SetActive(true);
        view->AnimateHide().Complete();
    }
    GameManager* gm = GameManager::Current();
    if (auto* anim = _rewardAnimUtil.Get()) anim->SetCurrencyManager(gm ? gm->CurrencyManager() : nullptr);
    if (auto* localizer = gm ? gm->Localizer() : nullptr) localizer->ActiveLanguageChangedCallback.Add(*this, [this](Language) { Localize(); });
}

void MenuClaimRewardManager::Store(std::function<void()> onRequestOpen, std::function<void()> onClaimFinished) {
    // Replaces the hooks of any earlier claim. IsClaiming() reads the finish hook, so a claim
    // started with an empty one does not count as running.
    _onRequestOpen = std::move(onRequestOpen);
    _onClaimFinished = std::move(onClaimFinished);
}

engine::tween::Sequence MenuClaimRewardManager::AnimateShowBox(const GameItem& reward, engine::ui::Image* refImage, std::function<void()> onRequestOpen,
                                                               std::function<void()> onClaimFinished) {
    return Show(&ClaimRewardView::AnimateShowBox, reward, refImage, std::move(onRequestOpen), std::move(onClaimFinished));
}

engine::tween::Sequence MenuClaimRewardManager::AnimateShowChest(const GameItem& reward, engine::ui::Image* refImage, std::function<void()> onRequestOpen,
                                                                 std::function<void()> onClaimFinished) {
    return Show(&ClaimRewardView::AnimateShowChest, reward, refImage, std::move(onRequestOpen), std::move(onClaimFinished));
}

engine::tween::Sequence MenuClaimRewardManager::Show(ShowForm form, const GameItem& reward, engine::ui::Image* refImage, std::function<void()> onRequestOpen,
                                                     std::function<void()> onClaimFinished) {
    Store(std::move(onRequestOpen), std::move(onClaimFinished));
    auto* view = _claimView.Get();
    if (!view) return engine::tween::MakeSequence(*this);
    // The reward is granted before the request hook runs, so that hook can rely on the new
    // balances.
    return (view->*form)(reward, refImage, [this](const GameItem& item) {
        Open(item);
        if (_onRequestOpen) _onRequestOpen();
    });
}

void MenuClaimRewardManager::Open(const GameItem& item) {
    GameManager* gm = GameManager::Current();
    GameCurrencyManager* currency = gm ? gm->CurrencyManager() : nullptr;
    // Read before ProcessReward, as the old balances can't be read afterwards. With 100 coins and
    // a reward of 50, the counter is held at 100 and newCoins becomes 150.
    const int coins = currency ? currency->HardCurrency() : 0;
    const int hammers = currency ? currency->TownCurrency() : 0;
    if (auto* shop = gm ? gm->ShopManager() : nullptr) shop->ProcessReward(item, true);
    // The counters heard the new balances; they show the old ones until the icons land.
    if (auto* v = _hardCurrencyView.Get()) v->ImmediateValue(coins);
    if (auto* v = _townCurrencyView.Get()) v->ImmediateValue(hammers);
    const int newCoins = currency ? currency->HardCurrency() : coins;
    const int newHammers = currency ? currency->TownCurrency() : hammers;

    auto* view = _claimView.Get();
    auto s = engine::tween::MakeSequence(*this);
    if (view) s.Append(view->AnimateOpen());
    s.AppendInterval(_openToSpawnDelay);
    auto* anim = _rewardAnimUtil.Get();
    auto* hcFrom = view ? view->HardCurrencySpawnRefTransform() : nullptr;
    auto* tcFrom = view ? view->TownCurrencySpawnRefTransform() : nullptr;
    // The flight needs the animator and both spawn points. Without one of them the view just hides
    // and the claim finishes, with the reward already granted.
    if (anim && hcFrom && tcFrom) {
        RewardAnimUtil::SpawnResult spawns = anim->AnimateAndProcessSpawns(item, *hcFrom, *tcFrom);
        s.Append(spawns.tween);
        engine::Ref<ClaimRewardView> viewRef(view);
        engine::Ref<RewardAnimUtil> animRef(anim);
        // The hide and the flight are made when they start: the flight aims where the icons are by then.
        s.AppendCallback(*this, [this, viewRef, animRef, item, spawns, newCoins, newHammers] {
            auto rest = engine::tween::MakeSequence(*this);
            if (auto* v = viewRef.Get()) rest.Append(v->AnimateHide());
            if (auto* a = animRef.Get()) rest.Append(a->AnimateSpawnsFly(item, spawns.hardCurrencySpawns, newCoins, spawns.townCurrencySpawns, newHammers));
            rest.AppendCallback(*this, [this] { FinishClaim(); });
        });
    } else {
        if (view) s.Append(view->AnimateHide());
        s.AppendCallback(*this, [this] { FinishClaim(); });
    }
}

void MenuClaimRewardManager::FinishClaim() {
    // The hook is moved out and both fields are cleared before the call. IsClaiming() is therefore
    // already false inside the hook, and a new claim started there keeps its own hooks instead of
    // having them wiped here.
    auto finished = std::move(_onClaimFinished);
    _onClaimFinished = nullptr;
    _onRequestOpen = nullptr;
    if (finished) finished();
}

void MenuClaimRewardManager::Localize() {
    LocalizableExtension::LocalizeAll(_localizables);
    if (auto* view = _claimView.Get()) view->Localize();
}

}  // namespace kinloom
