#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Random;
}

namespace kinloom {

namespace detail {
// One warning line for an accessor that met an empty collection.
void WarnEmptyCollection(std::string_view where);
// A fresh random version-4 UUID drawn from `source`.
std::array<uint64_t, 2> NewUuidKey(engine::Random& source);

// Clamps into [0, count - 1]: past the end reads the last, below zero the first.
inline int64_t ClampedIndex(int64_t index, size_t count) {
    int64_t last = static_cast<int64_t>(count) - 1;
    if (index > last) index = last;
    if (index < 0) index = 0;
    return index;
}
}  // namespace detail

// Clamped access to per-level tables, list shuffles and get-or-create access to maps.
class ListExtension {
public:
    // The element at `index` clamped into the list; an empty list gives T's default and a warning.
    template <class T>
    static T SafeGetByIndex(const std::vector<T>& list, int64_t index) {
        if (list.empty()) {
            detail::WarnEmptyCollection("SafeGetByIndex");
            return T{};
        }
        return list[static_cast<size_t>(detail::ClampedIndex(index, list.size()))];
    }
    // `number` counts from 1; number 0 or below reads the first element, past the end the last.
    template <class T>
    static T SafeGetByNumber(const std::vector<T>& list, int64_t number) {
        if (list.empty()) {
            detail::WarnEmptyCollection("SafeGetByNumber");
            return T{};
        }
        return list[static_cast<size_t>(detail::ClampedIndex(number - 1, list.size()))];
    }

    // A new list in random order; the argument keeps its order. The order comes from random UUID keys drawn
    // from `keySource` (callers pass a generator's Keys() stream, so the shuffle does not shift its main draws).
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& list, engine::Random& keySource) {
        std::vector<std::pair<std::array<uint64_t, 2>, size_t>> keys;
        keys.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i) keys.emplace_back(detail::NewUuidKey(keySource), i);
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> out;
        out.reserve(list.size());
        for (auto& k : keys) out.push_back(list[k.second]);
        return out;
    }

    // The value under `key`, stored default-constructed first when there is none.
    template <class Map, class Key>
    static typename Map::mapped_type& GetOrAdd(Map& dictionary, const Key& key) {
        auto it = dictionary.find(key);
        if (it == dictionary.end()) it = dictionary.emplace(key, typename Map::mapped_type{}).first;
        return it->second;
    }
};

}  // namespace kinloom
