#pragma once
#include <vector>

#include "features/stories_skins_shop/SimpleGameItem.h"

namespace kinloom {

// Merging and multiplying reward lists.
class CurrencyExtensions {
public:
    // Kinds whose counts add up in one item: coins, hammers, the three power-ups and the event currency.
    static bool Mergeable(GameItemType type);
    // Each item of `list` adds into the first item of its kind in `mergeInto` when that kind is mergeable, and
    // is appended otherwise; appended items take part in later searches. Nothing when either is none.
    static void Merge(std::vector<SimpleGameItem>* mergeInto, const std::vector<SimpleGameItem>* list);
    // New items with the counts multiplied; the input is left as it is.
    static std::vector<SimpleGameItem> Multiply(const std::vector<SimpleGameItem>& list, int multiplier);
};

}  // namespace kinloom
