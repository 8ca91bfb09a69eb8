#pragma once
#include <span>
#include <vector>

#include "engine/Random.h"
#include "foundation/util/ListExtension.h"

namespace kinloom {

// Clamped access and in-place shuffles of fixed-length arrays (spans over any contiguous storage).
class ArrayExtensions {
public:
    // The element at `index` clamped into the array; a missing or empty array gives T's default.
    template <class T>
    static T SafeGetByIndex(std::span<const T> array, int64_t index) {
        if (array.empty()) {
            detail::WarnEmptyCollection("SafeGetByIndex");
            return T{};
        }
        return array[static_cast<size_t>(detail::ClampedIndex(index, array.size()))];
    }
    template <class T>
    static T SafeGetByIndex(const std::vector<T>* array, int64_t index) {
        if (!array) return T{};
        return SafeGetByIndex(std::span<const T>(*array), index);
    }
    template <class T>
    static T SafeGetByIndex(const std::vector<T>& array, int64_t index) {
        return SafeGetByIndex(std::span<const T>(array), index);
    }
    template <class T>
    static T SafeGetByNumber(std::span<const T> array, int64_t number) {
        if (array.empty()) {
            detail::WarnEmptyCollection("SafeGetByNumber");
            return T{};
        }
        return array[static_cast<size_t>(detail::ClampedIndex(number - 1, array.size()))];
    }
    template <class T>
    static T SafeGetByNumber(const std::vector<T>& array, int64_t number) {
        return SafeGetByNumber(std::span<const T>(array), number);
    }

    // Fisher-Yates from the end with `random`; arrays of 0 or 1 elements draw nothing.
    template <class T>
    static void Shuffle(std::span<T> array, engine::Random& random) {
        random.Shuffle(array.begin(), array.end());
    }
    template <class T>
    static void Shuffle(std::vector<T>& array, engine::Random& random) {
        Shuffle(std::span<T>(array), random);
    }
};

}  // namespace kinloom

