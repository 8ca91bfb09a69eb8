/*
 * Looks up portraits by scanning the whole catalogue in stored order, either by traits with a
 * random pick or by exact name. Both ways return a copy, or nothing when no portrait fits.
 */
#include "level/person/TaggedPortraitRepo.h"

#include "engine/Engine.h"

#include "foundation/util/ListExtension.h"

namespace kinloom {

// An absent filter accepts every portrait, so with neither given the whole catalogue takes part.
std::optional<TaggedPortrait> TaggedPortraitRepo::GetRandomTaggedPortrait(engine::Random& random, std::optional<Gender> gender,
                                                                          std::optional<Occupation> occupation) const {
    std::vector<TaggedPortrait> selected;
    for (const TaggedPortrait& p : _portraits)
        if ((!gender || p._gender == *gender) && (!occupation || p._occupation == *occupation)) selected.push_back(p);
    // Returning here keeps front() from being called on an empty list, and takes no keys from the
    // random stream.
    if (selected.empty()) return std::nullopt;
    return ListExtension::Shuffle(selected, random.Keys()).front();
}

std::optional<TaggedPortrait> TaggedPortraitRepo::GetTaggedPortrait(const std::string& name) const {
    for (const TaggedPortrait& p : _portraits)
        if (p._name == name) return p;
    return std::nullopt;
}

}  // namespace kinloom
