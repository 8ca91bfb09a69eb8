/*
 * Draws portraits, names and clue templates for couples and takes what was used out of the
 * caller's pool and name lists. GenerateFromEntries drives the rest: for each shuffled entry it
 * draws a portrait, takes a name and strips the entry's matches before the next entry draws. The
 * lists change in place, so an earlier recipe narrows what a later one can find.
 */
#include "gameplay/modes/BaseCoupleRecipe.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Random.h"
#include "foundation/util/ListExtension.h"

namespace kinloom {

namespace {

PortraitPtr Pick(engine::Random& random, const PortraitList& candidates) {
    if (candidates.empty()) return nullptr;
    // The upper bound counts as exclusive: three candidates give indexes 0 to 2. An empty list has
    // no valid index, hence the return above.
    return candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
}

}  // namespace

PortraitPtr CoupleRecipeEntry::GetRandomPortrait(engine::Random& random, const PortraitList& portraits) const {
    PortraitList matching;
    for (const auto& p : portraits)
        if (p && Matches(*p)) matching.push_back(p);
    return Pick(random, matching);
}

void CoupleRecipeEntry::FilterOut(PortraitList& portraits) const {
    // Null pointers are kept, as Matches needs a portrait to look at.
    std::erase_if(portraits, [this](const PortraitPtr& p) { return p && Matches(*p); });
}

L10NData CoupleRecipeEntry::RandomHintL10N(engine::Random& random) const {
    return BaseCoupleRecipe::PickHint(random, _hintL10Ns, _dataName);
}

L10NData BaseCoupleRecipe::PickHint(engine::Random& random, const std::vector<L10NData>& templates,
                                    const std::string& owner) {
    if (templates.empty()) {
        engine::Log::Error("Couple", "No clue template in " + owner);
        return {};
    }
    return templates[static_cast<size_t>(random.Range(0, static_cast<int>(templates.size())))];
}

PortraitPtr BaseCoupleRecipe::GetRandomNonOccupationPortrait(engine::Random& random, const PortraitList& portraits,
                                                             Gender gender) {
    PortraitList candidates;
    for (const auto& p : portraits)
        if (p && p->Gender() == gender && p->Occupation() == Occupation::None) candidates.push_back(p);
    return Pick(random, candidates);
}

void BaseCoupleRecipe::RemovePortrait(PortraitList& portraits, const PortraitPtr& portrait) {
    // Only the first occurrence goes; a portrait that is not in the pool changes nothing.
    auto it = std::find(portraits.begin(), portraits.end(), portrait);
    if (it != portraits.end()) portraits.erase(it);
}

std::string BaseCoupleRecipe::TakeFirstName(Names& names) {
    if (names.empty()) {
        engine::Log::Error("Couple", "The name list ran out");
        return {};
    }
    // Moved out first, because the erase shifts the next name into the front slot.
    std::string name = std::move(names.front());
    names.erase(names.begin());
    return name;
}

std::vector<CoupleData> BaseCoupleRecipe::GenerateFromEntries(engine::Random& random, int count,
                                                              std::vector<const CoupleRecipeEntry*> entries,
                                                              PortraitList& portraits, Names& maleNames,
                                                              Names& femaleNames) {
    std::vector<CoupleData> result;
    entries = ListExtension::Shuffle(entries, random.Keys());
    // Asked for 5 with 3 entries, it serves 3 and logs the shortfall; no entry is used twice.
    const int served = std::min(count, static_cast<int>(entries.size()));
    if (served < count)
        engine::Log::Error("Couple", engine::Format("{0} couples asked of {1} entries", count, entries.size()));
    for (int i = 0; i < served; ++i) {
        const CoupleRecipeEntry& entry = *entries[static_cast<size_t>(i)];
        PortraitPtr portrait = entry.GetRandomPortrait(random, portraits);
        // Skipped before a name is taken, so no name is lost. No other entry steps in, and the
        // result is one couple shorter.
        if (!portrait) continue;
        CoupleData couple;
        // Only the drawn person's side is filled; the partner is left to the caller.
        if (portrait->Gender() == Gender::Male) {
            couple.SetHusbandPortrait(portrait);
            couple.SetHusbandName(TakeFirstName(maleNames));
        } else {
            couple.SetWifePortrait(portrait);
            couple.SetWifeName(TakeFirstName(femaleNames));
        }
        couple.SetFirstPerson(portrait);
        // The drawn portrait matches its own entry, so this removes it too and RemovePortrait is
        // not needed.
        entry.FilterOut(portraits);
        couple.SetHintL10N(entry.RandomHintL10N(random));
        result.push_back(std::move(couple));
    }
    return result;
}

}  // namespace kinloom
