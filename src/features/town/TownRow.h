#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "features/town/BuildingPersonReq.h"
#include "features/town/TownPersonalData.h"

namespace kinloom {

class Building;
class Town;
class TownPerson;
class CostItem;
class CurrencyWallet;

// The rules both town controllers share about their row of towns: one entry per position, an entry left
// empty until its town is made (or for good when its file failed, so later towns keep their positions).
struct TownRow {
    using Entries = std::vector<engine::Ref<Town>>;

    static int IndexOf(const Entries& towns, const Town* town);
    // The first real town not complete and claimed; when all are, the entry before the placeholder.
    static Town* Latest(const Entries& towns);
    // The entry before or after the town, which may be empty; nullptr at the ends.
    static Town* Prev(const Entries& towns, const Town* town);
    static Town* Next(const Entries& towns, const Town* town);
    static Town* ById(const Entries& towns, const std::string& townId);
    static bool IsFinished(const Town& town);

    // The positions a step of `distance` from `from` passes over, nearest first, kept inside 0 .. count-1.
    static std::vector<int> NeighborPositions(int from, int distance, int count);

    // The person bar's cards that still exist, and their records, in bar order.
    static std::vector<TownPerson*> Live(const std::vector<engine::Ref<TownPerson>>& persons);
    static std::vector<TownPersonData> DataOf(const std::vector<engine::Ref<TownPerson>>& persons);
    // Every card of that person taken from the bar and destroyed, with the entries of cards already gone.
    static void RemoveById(std::vector<engine::Ref<TownPerson>>& persons, const std::string& personId);

    // Every made real town and the bar persons into the record, then the record to disk.
    static void Save(const Entries& towns, std::vector<TownPersonData> bar);
    // The town's record, or a fresh one for a town never saved.
    static TownData SavedOrNew(const std::string& townId);
    // The town's record marked complete and claimed, every building of the town built.
    static TownData FinishedData(const Town& town);

    // Enough hammers, and the persons can fill every open slot.
    static bool IsBuildable(int hammers, Building& building, const std::vector<TownPersonData>& persons);
    // Enough hammers, and every slot holds somebody who fits it.
    static bool IsReqFulfilled(int hammers, Building& building);
    // The badge of every unbuilt site: on exactly when its building is buildable now.
    static void UpdateLotNotifs(Town& town, int hammers, const std::vector<TownPersonData>& bar);
    // The price in hammers against hammers, in coins against coins; any other kind is never affordable.
    static bool CanAfford(const CostItem& cost, int hammers, int coins);
    // An extra price on top of a birth: payable only when the birth's price stays in hand as well, where both
    // are the same kind. An advertisement is always payable, any other kind never.
    static bool CanPayWithBirth(const CostItem& extra, const CostItem& birth, int hammers, int coins);
    // Takes a birth's price, saved at once; what was paid, none for a price of another kind.
    static std::optional<SimpleGameItem> PayBirth(const CostItem& cost, CurrencyWallet* wallet);
    // The requirements the persons do not cover yet, sorted by gender and occupation; each person covers one.
    static std::vector<BuildingPersonReq> UnfulfilledReqs(std::vector<BuildingPersonReq> reqs, const std::vector<TownPerson*>& persons);
};

}  // namespace kinloom
