#pragma once
#include <optional>
#include <span>
#include <string_view>

namespace sdk {

// A stand-in's enum values with the names the settings and the logs use.
template <class E>
struct Named {
    E value;
    const char* name;
};

// The name of `value` in `table`, or `fallback` when it has none.
template <class E>
const char* NameIn(std::span<const Named<E>> table, E value, const char* fallback) {
    for (const auto& e : table)
        if (e.value == value) return e.name;
    return fallback;
}

template <class E>
std::optional<E> ValueIn(std::span<const Named<E>> table, std::string_view name) {
    for (const auto& e : table)
        if (name == e.name) return e.value;
    return std::nullopt;
}

}  // namespace sdk
