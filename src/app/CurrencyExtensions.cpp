/*
 * Combines and scales reward lists, using the item type as the key for merging.
 */
#include "app/CurrencyExtensions.h"

#include <algorithm>

namespace kinloom {

bool CurrencyExtensions::Mergeable(GameItemType type) {
    switch (type) {
    case GameItemType::Coin:
    case GameItemType::Hammer:
    case GameItemType::Hint:
    case GameItemType::Eraser:
    case GameItemType::Freeze:
    case GameItemType::Event: return true;
    default: return false;
    }
}

void CurrencyExtensions::Merge(std::vector<SimpleGameItem>* mergeInto, const std::vector<SimpleGameItem>* list) {
    if (!mergeInto || !list) return;
    // Copied as it stands: two Coin items in the list stay two, since nothing is merged on this
    // path.
    if (mergeInto->empty()) {
        mergeInto->insert(mergeInto->end(), list->begin(), list->end());
        return;
    }
    // For example, Coin 5 merged with Coin 3, Hint 1 and Hint 2 gives Coin 8 and Hint 3, the
    // second Hint joining the one just appended.
    for (const SimpleGameItem& item : *list) {
        auto same = std::find_if(mergeInto->begin(), mergeInto->end(), [&](const SimpleGameItem& m) { return m.Type == item.Type; });
        // The summed item keeps the Target and StringTarget it already had.
        if (same != mergeInto->end() && Mergeable(item.Type)) same->Count += item.Count;
        else mergeInto->push_back(item);
    }
}

std::vector<SimpleGameItem> CurrencyExtensions::Multiply(const std::vector<SimpleGameItem>& list, int multiplier) {
    std::vector<SimpleGameItem> result;
    result.reserve(list.size());
    for (const SimpleGameItem& item : list)
        result.emplace_back(item.Type, item.Count * multiplier, item.Target, item.StringTarget);
    return result;
}

}  // namespace kinloom
