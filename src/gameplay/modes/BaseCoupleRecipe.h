#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "gameplay/modes/CoupleData.h"
#include "level/person/PersonAttributes.h"

namespace engine {
class Random;
}

namespace kinloom {

// A rule for picking one person of a couple (an occupation, a set of traits) with the clue templates that
// go with it.
class CoupleRecipeEntry {
public:
    virtual ~CoupleRecipeEntry() = default;
    const std::string& DataName() const { return _dataName; }
    const std::vector<L10NData>& HintL10Ns() const { return _hintL10Ns; }

    virtual bool Matches(const TaggedPortrait& portrait) const = 0;
    // Uniform among the matching portraits of the pool (any gender); null when none matches.
    PortraitPtr GetRandomPortrait(engine::Random& random, const PortraitList& portraits) const;
    // Removes every matching portrait from the pool.
    void FilterOut(PortraitList& portraits) const;
    // Uniform among the templates; an empty list gives an empty template.
    L10NData RandomHintL10N(engine::Random& random) const;

    std::string _dataName;
    std::vector<L10NData> _hintL10Ns;
};

// Makes couples for one role of a generation. Every recipe of a generation works on the same pool and name
// lists: what it uses (and what its rule excludes) it removes, so nothing is handed out twice.
class BaseCoupleRecipe : public engine::Component {
public:
    using Names = std::vector<std::string>;

    // At most `count` couples. Names are taken from the heads of the lists.
    virtual std::vector<CoupleData> Generate(engine::Random& random, int count, PortraitList& portraits,
                                             Names& maleNames, Names& femaleNames) = 0;

    // Uniform among the pool's portraits of the gender without an occupation; null when there is none.
    static PortraitPtr GetRandomNonOccupationPortrait(engine::Random& random, const PortraitList& portraits,
                                                      Gender gender);
    // Takes the portrait out of the pool (by identity).
    static void RemovePortrait(PortraitList& portraits, const PortraitPtr& portrait);
    // Takes the first name off the list; an empty list gives an empty name and an error line.
    static std::string TakeFirstName(Names& names);
    // Uniform among the templates; an empty list gives an empty template and an error line naming `owner`.
    static L10NData PickHint(engine::Random& random, const std::vector<L10NData>& templates, const std::string& owner);

protected:
    // Entry i of a shuffled copy of `entries` serves couple i: the couple's first person is a portrait the
    // entry matches, after which no other person of the generation can match that entry. An entry that
    // matches nothing gives no couple.
    static std::vector<CoupleData> GenerateFromEntries(engine::Random& random, int count,
                                                       std::vector<const CoupleRecipeEntry*> entries,
                                                       PortraitList& portraits, Names& maleNames,
                                                       Names& femaleNames);
    template <class Data>
    static std::vector<const CoupleRecipeEntry*> EntriesOf(const std::vector<Data>& dataList) {
        std::vector<const CoupleRecipeEntry*> entries;
        for (const Data& d : dataList) entries.push_back(&d);
        return entries;
    }
};

}  // namespace kinloom
