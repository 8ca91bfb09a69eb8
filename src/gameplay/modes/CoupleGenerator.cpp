/*
 * Deals couples out of one shared pool of portraits and two shuffled name lists, which shrink as
 * couples are made. Recipes start the couples, then CompleteCoupleData adds missing partners from
 * what remains. Because random draws, pool and names pass from step to step, changing the order of
 * the steps changes the couples a seed gives.
 */
#include "gameplay/modes/CoupleGenerator.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Random.h"
#include "foundation/util/ListExtension.h"
#include "level/person/NameRepo.h"
#include "level/person/TaggedPortraitRepo.h"

namespace kinloom {

namespace {

void Append(std::vector<CoupleData>& result, std::vector<CoupleData> more) {
    for (auto& c : more) result.push_back(std::move(c));
}

// A count of 0 returns before the recipe is looked at, so an unset role is an error just when
// couples are wanted from it.
std::vector<CoupleData> Run(BaseCoupleRecipe* recipe, engine::Random& random, int count, PortraitList& pool,
                            BaseCoupleRecipe::Names& maleNames, BaseCoupleRecipe::Names& femaleNames) {
    if (count <= 0) return {};
    if (!recipe) {
        engine::Log::Error("Couple", "A recipe role of the generator is not set");
        return {};
    }
    return recipe->Generate(random, count, pool, maleNames, femaleNames);
}

BaseCoupleRecipe::Names NamesOf(const std::shared_ptr<const NameRepo>& repo) {
    return repo ? repo->Names() : BaseCoupleRecipe::Names{};
}

}  // namespace

PortraitList CoupleGenerator::MakePool(const std::shared_ptr<const TaggedPortraitRepo>& repo) {
    PortraitList pool;
    if (!repo) return pool;
    // Reserves room for the full catalogue, as each portrait gets one entry.
    pool.reserve(repo->Portraits().size());
    // Records that share the catalogue's lifetime, so identity holds across the whole generation.
    for (const TaggedPortrait& p : repo->Portraits()) pool.emplace_back(repo, &p);
    return pool;
}

std::vector<CoupleData> CoupleGenerator::Generate(engine::Random& random, int defCount, int occupationCount,
                                                  int traitCount) {
    defCount = std::max(0, defCount);
    occupationCount = std::max(0, occupationCount);
    traitCount = std::max(0, traitCount);
    std::vector<CoupleData> result;
    PortraitList pool = MakePool(_taggedPortraitRepo);
    // The names are copies, so taking from them leaves the repositories whole for the next
    // generation.
    BaseCoupleRecipe::Names maleNames = ListExtension::Shuffle(NamesOf(_maleNameRepo), random.Keys());
    BaseCoupleRecipe::Names femaleNames = ListExtension::Shuffle(NamesOf(_femaleNameRepo), random.Keys());

    Append(result, Run(_traitRecipe.Get(), random, traitCount, pool, maleNames, femaleNames));
    Append(result, Run(_occupationRecipe.Get(), random, occupationCount, pool, maleNames, femaleNames));
    // The plain recipe runs last because it makes up what the others fell short of. With 2 of each
    // kind wanted and just 1 trait couple found, 6 - 3 = 3 plain couples are asked for.
    const int total = defCount + occupationCount + traitCount;
    Append(result, Run(_defaultRecipe.Get(), random, total - static_cast<int>(result.size()), pool, maleNames,
                       femaleNames));
    if (static_cast<int>(result.size()) > total) result.resize(static_cast<size_t>(total));
    // Partners wait until the recipes are done, so none of them takes a portrait a later recipe
    // could have used.
    for (CoupleData& couple : result) CompleteCoupleData(random, couple, pool, maleNames, femaleNames);
    // A couple that found no partner cannot be shown.
    std::erase_if(result, [](const CoupleData& c) { return !c.IsComplete(); });
    return result;
}

// Changes the couple, the pool and one name list in place. A complete couple passes through
// untouched, and without a partner it stays incomplete for Generate to drop.
CoupleData& CoupleGenerator::CompleteCoupleData(engine::Random& random, CoupleData& couple, PortraitList& portraits,
                                                BaseCoupleRecipe::Names& maleNames,
                                                BaseCoupleRecipe::Names& femaleNames) {
    if (couple.HusbandPortrait() && couple.WifePortrait()) return couple;
    // The side that is already filled decides: a husband needs a wife, otherwise a husband is
    // sought.
    const bool needWife = static_cast<bool>(couple.HusbandPortrait());
    PortraitPtr partner = GetRandomNonOccupationPortrait(random, portraits, needWife ? Gender::Female : Gender::Male);
    if (!partner) {
        engine::Log::Error("Couple", "No plain portrait left for a partner");
        return couple;
    }
    if (needWife) {
        couple.SetWifePortrait(partner);
        couple.SetWifeName(BaseCoupleRecipe::TakeFirstName(femaleNames));
    } else {
        couple.SetHusbandPortrait(partner);
        couple.SetHusbandName(BaseCoupleRecipe::TakeFirstName(maleNames));
    }
    // The same pointer as the wife or husband just set, since CoupleData tells the sexes apart by
    // comparing pointers.
    couple.SetSecondPerson(partner);
    // Without this a later couple could draw the same portrait again.
    BaseCoupleRecipe::RemovePortrait(portraits, partner);
    return couple;
}

void CoupleGenerator::Test222Context(engine::Random& random) {
    for (const CoupleData& couple : Generate(random, 2, 2, 2)) engine::Log::Info(couple.ToString());
}

}  // namespace kinloom
