// The home screen town's building flow: the build balloon, the model choice, premium prices and the coins a
// build pays.
#include <algorithm>

#include "analytics/AnalyticManager.h"
#include "app/RuntimeData.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "features/town/Building.h"
#include "features/town/BuildingChoiceItem.h"
#include "features/town/BuildingDescView.h"
#include "features/town/BuildingModel.h"
#include "features/town/GameTownManager.h"
#include "features/town/Town.h"
#include "features/town/TownChoiceView.h"
#include "features/town/TownDetailView.h"
#include "features/town/TownLot.h"
#include "features/town/TownManager.h"
#include "features/town/TownTutorialManager.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "foundation/ui/rewards/CurrencyTweener.h"
#include "game/CurrencyView.h"
#include "game/EconomyDataService.h"
#include "game/GameCurrencyManager.h"
#include "game/GameItemExtension.h"
#include "game/GameManager.h"
#include "game/RewardedGate.h"

namespace kinloom {

namespace {
// An unassigned player is simply silent, so callers pass their sound fields without testing them.
void Play(const engine::Ref<OneShotAudioPlayer>& player) {
    if (OneShotAudioPlayer* p = player.Get()) p->PlayOneShot();
}

// Returns nullptr while no game manager exists; callers test the result, so a build goes through
// without being reported.
AnalyticManager* Analytics() {
    GameManager* gm = GameManager::Current();
    return gm ? gm->AnalyticManager() : nullptr;
}

// Without a game manager or its town manager the reward is zero coins. Such a build still
// completes, because AnimateBuildHCReward returns an empty sequence for an amount of 0 or less.
SimpleGameItem BuildReward(bool premium) {
    GameManager* gm = GameManager::Current();
    return gm && gm->TownManager() ? gm->TownManager()->GetBuildHardCurrencyReward(premium) : SimpleGameItem::Coins(0);
}
}  // namespace

CostItem TownManager::PremiumCost() {
    return EconomyDataService::GetPremiumBuildingCost().value_or(CostItem(config::CostType::Ads, 0));
}

// Converts the site's world position into the space of the balloon's parent, the space a child's
// local position is measured in. The depth is dropped, and a balloon without a parent gets the
// world position as it is.
engine::Vec2 TownManager::BalloonAnchor(const engine::Transform& at, const BuildingDescView& balloon) const {
    const engine::SceneObject* parent = balloon.GetSceneObject().GetParent();
    const engine::Vec3 local = parent ? parent->GetTransform().InverseTransformPoint(at.GetPosition()) : at.GetPosition();
    return {local.x, local.y};
}

// A balloon over a top-row site would open under the ribbon: it comes down just enough. Worked out at full
// size, as the balloon is about to grow from nothing.
void TownManager::KeepBalloonUnderRibbon(BuildingDescView& balloon) const {
    engine::RectTransform* root = balloon._rectTransform.Get();
    engine::RectTransform* container = balloon._containerRectTransform.Get();
    engine::RectTransform* box = balloon._boxRectTransform.Get();
    const engine::SceneObject* parent = root ? root->GetSceneObject().GetParent() : nullptr;
    const engine::RectTransform* area = parent ? parent->GetRectTransform() : nullptr;
    engine::RectTransform* arrow = balloon._arrowRectTransform.Get();
    // Switched back on before the early returns below, because an earlier opening near the top may
    // have left the arrow hidden on this same balloon.
    if (arrow) arrow->GetSceneObject().SetActive(true);
    if (_balloonTopInset <= 0 || !container || !box || !area) return;
    const engine::Rect boxRect = box->GetRect(), areaRect = area->GetRect();
    // The rect's y is its lower edge relative to the box's pivot, so adding the height gives the
    // upper edge. A box at y 10 with rect y -150 and height 300 has its top at 160.
    const float boxTop = box->GetLocalPosition().y + boxRect.y + boxRect.height;
    const float top = root->GetLocalPosition().y + container->GetLocalPosition().y + boxTop;
    // Both heights are in the parent's space. With an area from -960 and 1920 high, and an inset
    // of 200, the limit is 760. A balloon whose top is at 800 then moves down by 40, while one at
    // 760 or lower stays put.
    const float limit = areaRect.y + areaRect.height - _balloonTopInset;
    if (top <= limit) return;
    root->SetAnchoredPosition(root->GetAnchoredPosition() - engine::Vec2{0, top - limit});
    // Brought down, its arrow would point at the site below; the card stands over its own site without it.
    if (arrow) arrow->GetSceneObject().SetActive(false);
}

// Opens the build balloon for a tapped lot, or closes it when the same lot is tapped again. A tap
// that fails a check changes nothing: the lot must belong to the focused, unlocked town, and no
// completion may be running.
void TownManager::HandleSelectTownLot(TownLot* lot) {
    Town* town = FocusTown();
    TownTutorialManager* tutorial = _tutorialManager.Get();
    BuildingDescView* balloon = _buildDescView.Get();
    Building* building = lot ? lot->Building.Get() : nullptr;
    if (!lot || !building || !town || !balloon || _isCompleting || !town->HasLot(lot) || !IsTownUnlocked(*town)) return;
    if (tutorial && !tutorial->CanShowLotDetail(lot)) return;
    // IsShow is tested as well as the lot, because _focusLot keeps its value after the balloon
    // hides. If the tutorial forbids hiding, the tap still ends here and the open balloon is left
    // alone.
    if (balloon->IsShow && _focusLot.Get() == lot) {
        if (!tutorial || tutorial->CanHideLotDetail()) balloon->AnimateHide();
        return;
    }
    if (auto* residents = _birthDescView.Get(); residents && residents->IsShow) residents->AnimateHide();
    // OnBuildDescViewAction later reads this to learn which lot the balloon's button refers to, so
    // it must be set before the balloon can be used.
    _focusLot = lot;
    const engine::Transform& anchor = lot->DescRefTransform ? *lot->DescRefTransform : lot->GetTransform();
    const std::vector<TownPersonData>& persons = building->PersonsData();
    balloon->SetAsBuildView(BalloonAnchor(anchor, *balloon), building->PersonReqs, persons, building->BuildCost,
                            IsBuildingReqFulfilled(*building));
    // Must come after SetAsBuildView, which receives the site's position, since the correction is
    // made to the balloon's position; it also has to come before the growing animation starts.
    KeepBalloonUnderRibbon(*balloon);
    engine::tween::Tween show = balloon->AnimateShow();
    // The tutorial hears of the balloon once it has fully opened. It is fetched again inside the
    // callback because it may have gone during the animation.
    if (tutorial) show.OnComplete(*this, [this] {
        if (TownTutorialManager* t = _tutorialManager.Get()) t->HandleBuildDescViewShown();
    });
    Play(_balloonShowOneShotPlayer);
    Haptic(false);
}

// A tap on a building leads to one of two views: the premium choice while an exclusive model can
// still replace the built one, otherwise the balloon with its residents. A second tap on the same
// building closes an open residents balloon.
void TownManager::HandleSelectBuilding(Building* building) {
    Town* town = FocusTown();
    TownTutorialManager* tutorial = _tutorialManager.Get();
    if (!building || !town || _isCompleting || !town->HasBuilding(building) || !IsTownUnlocked(*town)) return;
    if (tutorial && !tutorial->CanShowBuildingDetail(building)) return;
    BuildingDescView* residents = _birthDescView.Get();
    if (residents && residents->IsShow && _focusBuilding.Get() == building) {
        residents->AnimateHide();
        return;
    }
    if (auto* balloon = _buildDescView.Get(); balloon && balloon->IsShow && (!tutorial || tutorial->CanHideLotDetail()))
        balloon->AnimateHide();
    if (residents && residents->IsShow) residents->AnimateHide();
    _focusBuilding = building;
    const BuildingModel* built = building->GetModel(building->BuiltModelName());
    // A missing built model counts as not exclusive. Once an exclusive model stands, this test
    // fails and later taps show the residents instead.
    if ((!built || !built->IsExclusive()) && building->HaveExclusive()) {
        // The choice view works on a lot, while the tap delivered a building, so the lot is found
        // by building id among those already built. The first match ends the search.
        for (const auto& entry : town->TownLots)
            if (TownLot* lot = entry.Get(); lot && lot->Building && lot->Building->IsBuilt() && lot->Building->BuildingId == building->BuildingId) {
                ShowPremiumBuildingChoiceView(*lot);
                break;
            }
    } else if (residents) {
        residents->SetAsBirthView(BalloonAnchor(building->GetTransform(), *residents), building->PersonsData());
        KeepBalloonUnderRibbon(*residents);
        residents->AnimateShow();
    }
    Play(_balloonShowOneShotPlayer);
    Haptic(false);
}

// Runs when the balloon's button is pressed. The requirement is checked again here instead of
// relying on what the balloon showed when it opened, and the balloon closes whether or not a build
// began.
void TownManager::OnBuildDescViewAction() {
    TownLot* lot = _focusLot.Get();
    Building* building = lot ? lot->Building.Get() : nullptr;
    Town* town = FocusTown();
    if (lot && building && town && town->HasLot(lot) && IsBuildingReqFulfilled(*building)) {
        if (TownTutorialManager* tutorial = _tutorialManager.Get()) tutorial->HandleBuildInitiated(building);
        // With a single model there is nothing to choose, so the build starts at once, skipping
        // the choice view and the model-pick analytics sent by PayAndBuild.
        if (building->Models.size() == 1 && building->Models.front()) InitiateBuildingOnLot(*lot, *building->Models.front());
        else ShowBuildingChoiceView(*lot);
    }
    if (auto* balloon = _buildDescView.Get(); balloon && balloon->IsShow) balloon->AnimateHide();
}

void TownManager::ShowChoice(BuildingChoiceView& choice, TownLot& lot, const std::vector<BuildingModel*>& models) {
    // Must precede the loop below, which sets rewards on the view's items through the models they
    // hold.
    choice.ResetView(&lot, models, PremiumCost());
    // Each item shows what its own pick pays: a standard model earns the standard reward, not the premium one.
    const SimpleGameItem standard = BuildReward(false);
    const SimpleGameItem premium = BuildReward(true);
    for (auto& entry : choice.Items())
        if (BuildingChoiceItem* item = entry.Get(); item && item->Model())
            item->SetReward(item->Model()->IsExclusive() ? &premium : &standard);
    TownTutorialManager* tutorial = _tutorialManager.Get();
    choice.AnimateShow(!(tutorial && tutorial->IsRunning()));
}

void TownManager::ShowBuildingChoiceView(TownLot& lot) {
    BuildingChoiceView* choice = _buildingChoiceView.Get();
    Building* building = lot.Building.Get();
    if (!choice || !building) return;
    std::vector<BuildingModel*> models;
    for (const auto& m : building->Models)
        if (m) models.push_back(m.Get());
    ShowChoice(*choice, lot, models);
}

// Used for a building that already stands, so the standard models are left out and the choice
// holds exclusive ones.
void TownManager::ShowPremiumBuildingChoiceView(TownLot& lot) {
    BuildingChoiceView* choice = _buildingChoiceView.Get();
    Building* building = lot.Building.Get();
    if (!choice || !building) return;
    std::vector<BuildingModel*> models;
    for (const auto& m : building->Models)
        if (m && m->IsExclusive()) models.push_back(m.Get());
    ShowChoice(*choice, lot, models);
}

// Settles the price of a pick, then hands over to PayAndBuild. Standard models go straight on,
// currency prices are checked and taken at once, and an advertisement postpones the build until
// its reward arrives.
void TownManager::OnBuildingChoicePicked(BuildingChoiceItem& item) {
    BuildingChoiceView* choice = _buildingChoiceView.Get();
    TownLot* lot = choice ? choice->SelectedLot.Get() : nullptr;
    BuildingModel* model = item.Model();
    if (!lot || !model) return;
    if (!model->IsExclusive()) {
        PayAndBuild(*lot, *model);
        return;
    }
    GameManager* gm = GameManager::Current();
    GameCurrencyManager* wallet = gm ? gm->CurrencyManager() : nullptr;
    const CostItem price = PremiumCost();
    switch (price.Type) {
        case config::CostType::Hammers:
        case config::CostType::Coins: {
            const bool hammers = price.Type == config::CostType::Hammers;
            // A balance equal to the price is enough: 30 held pays a price of 30, while 29 opens
            // the shop. Nothing is built or charged in that case, and the choice view is not
            // closed here.
            if (!wallet || (hammers ? wallet->TownCurrency() : wallet->HardCurrency()) < price.Amount) {
                // Short: the shop, with its coin focus only when coins were asked.
                if (gm) gm->ShowShopPopup(!hammers, kPremiumShopPlacement);
                return;
            }
            // Paid before building, so the coin counter starts from the reduced balance. With 500
            // coins, a price of 100 and a reward of 20, it runs from 400 to 420.
            if (hammers) wallet->AddTownCurrency(-price.Amount, true);
            else wallet->AddHardCurrency(-price.Amount, true);
            PayAndBuild(*lot, *model);
            RuntimeData::SetSessionBuildingsBought(RuntimeData::SessionBuildingsBought() + 1);
            return;
        }
        case config::CostType::Ads: {
            // The callback can run much later, so it holds references it can test instead of raw
            // pointers to objects that may have been destroyed.
            engine::Ref<TownManager> self = this;
            engine::Ref<TownLot> site = lot;
            engine::Ref<BuildingModel> picked = model;
            // The reward may come after the menu has gone: then nothing is built and nothing counted.
            RewardedGate::Show(gm, kPremiumAdPlacement, [self, site, picked] {
                if (!self || self.IsDestroying() || !site || site.IsDestroying() || !picked) return;
                self->PayAndBuild(*site, *picked);
                RuntimeData::SetSessionBuildingsBought(RuntimeData::SessionBuildingsBought() + 1);
            });
            return;
        }
        default: return;
    }
}

// Takes no premium price itself: the caller must have settled it already. The building's own
// hammer cost is charged later, in BuildBuildingOnLot.
void TownManager::PayAndBuild(TownLot& lot, const BuildingModel& model) {
    if (Town* town = FocusTown())
        if (AnalyticManager* analytics = Analytics()) analytics->PickBuildingModel(town->TownId, TownNumber(*town), model);
    InitiateBuildingOnLot(lot, model);
    if (auto* choice = _buildingChoiceView.Get()) choice->AnimateHide();
}

void TownManager::InitiateBuildingOnLot(TownLot& lot, const BuildingModel& model) {
    BuildBuildingOnLot(lot, model.ModelName);
    Play(model.IsExclusive() ? _buildExclusiveOneShotPlayer : _buildOneShotPlayer);
    Haptic(true);
}

// Building state, wallet, completion flag and save are all updated within this call; the returned
// animations merely play afterwards. Progress therefore does not depend on the sequence reaching
// its end.
void TownManager::BuildBuildingOnLot(TownLot& lot, const std::string& modelName) {
    Building* building = lot.Building.Get();
    Town* town = FocusTown();
    if (!building || !town) return;
    lot.SetLotActive(false);
    building->SetBuildingActive(true);
    building->SetIsBuilt(true);
    // HandleSelectBuilding reads this name later to decide whether an exclusive upgrade is still
    // on offer.
    building->SetBuiltModelName(modelName);
    building->ActivateModelExclusive(modelName);
    engine::tween::Sequence sequence = engine::tween::MakeSequence(*this);
    sequence.Append(building->AnimateBuild());

    const BuildingModel* model = building->GetModel(modelName);
    const bool premium = model && model->IsExclusive();
    const SimpleGameItem reward = BuildReward(premium);
    GameManager* gm = GameManager::Current();
    GameCurrencyManager* wallet = gm ? gm->CurrencyManager() : nullptr;
    // Read before the reward is added, so the counter can later run from the old balance to the
    // new one.
    const int fromHC = wallet ? wallet->HardCurrency() : 0;
    // The reward goes in first, then the hammer cost is taken, capped at what is held: a cost of 5
    // with 3 hammers left takes 3.
    if (wallet) {
        wallet->AddCurrency(std::optional<SimpleGameItem>(reward));
        // Never below 0: an upgrade short of the price still builds.
        if (building->BuildCost >= 1) wallet->AddTownCurrency(-std::min(building->BuildCost, wallet->TownCurrency()), true);
    }
    // Coin rewards get a flight to the counter, starting after the building's own animation. Other
    // kinds are already in the wallet and get none here.
    if (reward.Type == GameItemType::Coin)
        sequence.Append(AnimateBuildHCReward(lot, reward.Count, fromHC, wallet ? wallet->HardCurrency() : fromHC));

    // Depends on SetIsBuilt above, so that this building counts. The flag is written just when it
    // changes.
    const bool complete = town->CheckCompletion();
    if (complete != town->IsComplete()) town->SetIsComplete(complete);
    if (town->IsClaimable()) {
        // The completion starts after the build, the coins and a pause, so the town is held by a
        // reference and tested again when the callback runs.
        engine::Ref<Town> done = town;
        sequence.AppendInterval(kCompletePause);
        sequence.AppendCallback(*this, [this, done] {
            if (Town* t = done.Get()) AnimateCompleteTown(*t);
        });
    }
    const std::string progress = std::to_string(town->GetBuiltCount()) + "/" + std::to_string(town->BuildingCount());
    if (auto* detail = _townDetailView.Get()) {
        detail->SetBarText(progress);
        detail->AnimateBar(town->GetBuildPct());
    }
    if (auto* t = _townProgressText.Get()) t->SetText(progress);
    // Appended last, so the tutorial learns of the build after the animations, and in a claimable
    // town after the completion has been started.
    engine::Ref<Building> built = building;
    sequence.AppendCallback(*this, [this, built] {
        if (TownTutorialManager* tutorial = _tutorialManager.Get())
            if (Building* b = built.Get()) tutorial->HandleBuild(b);
    });
    if (AnalyticManager* analytics = Analytics()) {
        const int number = TownNumber(*town);
        analytics->BuildBuilding(town->TownId, number, building->BuildingId, GameItemExtension::ToGameItem(std::optional<SimpleGameItem>(reward)));
        // The last argument below is true when exactly one building stands in the first town. Town
        // numbers start at 1, while GetTownIndex starts at 0.
        const int builtCount = town->GetBuiltCount();
        analytics->ProgressTown(town->TownId, number, builtCount, builtCount == 1 && GetTownIndex(town) == 0);
    }
    // Wallet and completion have both just changed, and the notification depends on whether the
    // town still offers a birth and whether it is affordable.
    CheckToUpdateHasNotif();
    SaveData();
}

// Purely visual: the wallet was credited before this call. Whenever a needed part is missing or
// there is nothing to show, the empty sequence returned can still be appended without effect.
engine::tween::Sequence TownManager::AnimateBuildHCReward(TownLot& lot, int hcReward, int fromHC, int toHC) {
    engine::tween::Sequence sequence = engine::tween::MakeSequence(*this);
    GameManager* gm = GameManager::Current();
    GameCurrencyManager* wallet = gm ? gm->CurrencyManager() : nullptr;
    SpawnExplodeSpawner* exploder = _hardCurrencyExploder.Get();
    CurrencyView* counter = _hardCurrencyView.Get();
    if (hcReward <= 0 || !wallet || !exploder || !counter) return sequence;
    const int count = wallet->GetSpawnHardCurrencyCount(hcReward);
    if (count <= 0) return sequence;
    // The wallet already holds the new balance, so the counter is set back to the old one for the
    // flying coins to raise it to toHC.
    counter->ImmediateValue(fromHC);
    Building* building = lot.Building.Get();
    engine::Transform& from = building ? building->GetTransform() : lot.GetTransform();
    const float interval = CurrencyTweener::SpawnInterval(count, _currencySpawnInterval, _maxCurrencySpawnDuration);
    sequence.Append(CurrencyTweener::AnimateCurrency(*exploder, count, interval, from, *counter, toHC, _coinSpawnOneShotPlayer.Get(),
                                                     _coinCollectOneShotPlayer.Get()));
    return sequence;
}

}  // namespace kinloom
