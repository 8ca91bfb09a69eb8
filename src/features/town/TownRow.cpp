/*
 * Holds the rules for a row of towns: finding a town, its neighbours and the latest one, writing
 * the row and the person bar into the saved record, and deciding what can be built or paid for.
 * The functions keep no state of their own; the lists come in as parameters, while Save,
 * SavedOrNew and FinishedData go through the one TownPersonalData record held by
 * PersonalDataManager. An entry of a list can be an empty reference, so the loops test entries
 * before using them.
 */
#include "features/town/TownRow.h"

#include <algorithm>
#include <cstdlib>

#include "engine/SceneObject.h"
#include "features/town/Building.h"
#include "features/town/CostItem.h"
#include "features/town/Town.h"
#include "features/town/TownLot.h"
#include "features/town/TownPerson.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/CurrencyWallet.h"

namespace kinloom {

namespace {
TownPersonalData& Record() { return PersonalDataManager::Instance().GetPersonalData<TownPersonalData>(); }
}  // namespace

int TownRow::IndexOf(const Entries& towns, const Town* town) {
    if (!town) return -1;
    for (size_t i = 0; i < towns.size(); ++i)
        if (towns[i].Get() == town) return static_cast<int>(i);
    return -1;
}

bool TownRow::IsFinished(const Town& town) { return town.IsComplete() && town.IsClaimed(); }

Town* TownRow::Latest(const Entries& towns) {
    for (const auto& entry : towns)
        if (Town* t = entry.Get(); t && !t->IsPlaceholder && !IsFinished(*t)) return t;
    // With six entries this is index 4, the one before the last. That entry can itself be empty,
    // and a row of fewer than two entries gives nullptr.
    return towns.size() >= 2 ? towns[towns.size() - 2].Get() : nullptr;
}

Town* TownRow::Prev(const Entries& towns, const Town* town) {
    const int i = IndexOf(towns, town);
    return i > 0 ? towns[static_cast<size_t>(i - 1)].Get() : nullptr;
}

Town* TownRow::Next(const Entries& towns, const Town* town) {
    const int i = IndexOf(towns, town);
    return i >= 0 && i + 1 < static_cast<int>(towns.size()) ? towns[static_cast<size_t>(i + 1)].Get() : nullptr;
}

Town* TownRow::ById(const Entries& towns, const std::string& townId) {
    for (const auto& entry : towns)
        if (Town* t = entry.Get(); t && t->TownId == townId) return t;
    return nullptr;
}

std::vector<int> TownRow::NeighborPositions(int from, int distance, int count) {
    std::vector<int> positions;
    if (from < 0) return positions;
    // From 2 with distance -3 and count 5 the loop collects 1 and 0, then stops at -1. A distance
    // of 0 collects nothing.
    for (int step = 1; step <= std::abs(distance); ++step) {
        const int p = distance > 0 ? from + step : from - step;
        if (p < 0 || p >= count) break;
        positions.push_back(p);
    }
    return positions;
}

std::vector<TownPerson*> TownRow::Live(const std::vector<engine::Ref<TownPerson>>& persons) {
    std::vector<TownPerson*> list;
    for (const auto& person : persons)
        if (TownPerson* p = person.Get()) list.push_back(p);
    return list;
}

std::vector<TownPersonData> TownRow::DataOf(const std::vector<engine::Ref<TownPerson>>& persons) {
    std::vector<TownPersonData> list;
    for (TownPerson* p : Live(persons)) list.push_back(p->ToData());
    return list;
}

void TownRow::Save(const Entries& towns, std::vector<TownPersonData> bar) {
    TownPersonalData& record = Record();
    // Empty entries are passed over, so a town that is not made yet keeps the record it had. The
    // bar, in contrast, replaces the saved list as a whole.
    for (const auto& entry : towns)
        if (Town* t = entry.Get(); t && !t->IsPlaceholder) record.AddOrUpdateTownData(t->ToData());
    record.SetPersonsData(std::move(bar));
    PersonalDataManager::Instance().SavePersonalData<TownPersonalData>();
}

TownData TownRow::SavedOrNew(const std::string& townId) {
    const TownData* saved = Record().GetTownData(townId);
    return saved ? *saved : TownData(townId, false, false, {}, 0);
}

// Works on a copy, so the stored record changes only once the caller hands the result to
// AddOrUpdateTownData. A building already recorded keeps its model and persons; one without a
// record gets no persons and an empty model name, which stands for the default model.
TownData TownRow::FinishedData(const Town& town) {
    TownData data = SavedOrNew(town.TownId);
    data.IsComplete = true;
    data.IsClaimed = true;
    for (const auto& b : town.Buildings) {
        if (!b) continue;
        auto it = std::find_if(data.BuildingsData.begin(), data.BuildingsData.end(),
                               [&](const BuildingData& d) { return d.BuildingId == b->BuildingId; });
        if (it != data.BuildingsData.end()) it->IsBuilt = true;
        else data.BuildingsData.emplace_back(b->BuildingId, true, "", std::vector<TownPersonData>{});
    }
    return data;
}

bool TownRow::IsBuildable(int hammers, Building& building, const std::vector<TownPersonData>& persons) {
    return hammers >= building.BuildCost && building.IsPersonReqSolvable(persons);
}

bool TownRow::IsReqFulfilled(int hammers, Building& building) {
    return hammers >= building.BuildCost && building.IsPersonReqValid();
}

void TownRow::UpdateLotNotifs(Town& town, int hammers, const std::vector<TownPersonData>& bar) {
    for (const auto& entry : town.TownLots) {
        TownLot* lot = entry.Get();
        Building* building = lot ? lot->Building.Get() : nullptr;
        // A lot whose building stands is passed over, so its badge stays as it was.
        if (!building || building->IsBuilt()) continue;
        lot->SetNotifIconEnabled(IsBuildable(hammers, *building, bar));
    }
}

bool TownRow::CanAfford(const CostItem& cost, int hammers, int coins) {
    switch (cost.Type) {
        case config::CostType::Hammers: return hammers >= cost.Amount;
        case config::CostType::Coins: return coins >= cost.Amount;
        default: return false;
    }
}

void TownRow::RemoveById(std::vector<engine::Ref<TownPerson>>& persons, const std::string& personId) {
    // Running backwards keeps the indexes still to visit valid after an erase. An entry whose card
    // is gone does not reach the id comparison and is erased without a Destroy.
    for (size_t i = persons.size(); i-- > 0;) {
        TownPerson* p = persons[i].Get();
        if (p && p->ToData().Id() != personId) continue;
        if (p) engine::Destroy(p->GetSceneObject());
        persons.erase(persons.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool TownRow::CanPayWithBirth(const CostItem& extra, const CostItem& birth, int hammers, int coins) {
    if (extra.Type == config::CostType::Ads) return true;
    if (extra.Type != config::CostType::Hammers && extra.Type != config::CostType::Coins) return false;
    // With 14 hammers, a birth at 10 and an extra price of 5, the rest is 4 and the answer is no.
    // If the birth cost coins instead, the full 14 would count and the answer would be yes.
    int rest = extra.Type == config::CostType::Hammers ? hammers : coins;
    if (birth.Type == extra.Type) rest -= birth.Amount;
    return rest >= extra.Amount;
}

// The balance is not checked here, so a caller must already know that it covers the price.
std::optional<SimpleGameItem> TownRow::PayBirth(const CostItem& cost, CurrencyWallet* wallet) {
    if (!wallet) return std::nullopt;
    if (cost.Type == config::CostType::Hammers) {
        wallet->AddTownCurrency(-cost.Amount, true);
        return SimpleGameItem(GameItemType::Hammer, cost.Amount);
    }
    if (cost.Type == config::CostType::Coins) {
        wallet->AddHardCurrency(-cost.Amount, true);
        return SimpleGameItem(GameItemType::Coin, cost.Amount);
    }
    return std::nullopt;
}

std::vector<BuildingPersonReq> TownRow::UnfulfilledReqs(std::vector<BuildingPersonReq> reqs, const std::vector<TownPerson*>& persons) {
    std::stable_sort(reqs.begin(), reqs.end(), [](const BuildingPersonReq& a, const BuildingPersonReq& b) { return a.SortKey() < b.SortKey(); });
    std::vector<TownPerson*> left = persons;
    // Both lists run from the back: requirements with the highest sort key choose first, and an
    // erase leaves the unvisited indexes valid. With sorted requirements A, A, B and one person
    // who fits just A, B finds nobody, one A is removed, and A, B remain.
    for (size_t r = reqs.size(); r-- > 0;) {
        for (size_t p = left.size(); p-- > 0;) {
            if (!left[p] || !left[p]->IsReqValid(reqs[r])) continue;
            reqs.erase(reqs.begin() + static_cast<std::ptrdiff_t>(r));
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(p));
            break;
        }
    }
    return reqs;
}

}  // namespace kinloom
