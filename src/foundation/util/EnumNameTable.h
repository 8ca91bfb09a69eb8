#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kinloom::enumnames {

// A fixed table of an enumeration's members and their names, for the enumerations whose names are data.
template <class E, size_t N>
using NameTable = std::array<std::pair<E, std::string_view>, N>;

// The member's name; a value without a member gives its decimal number.
template <class E, size_t N>
std::string NameOf(const NameTable<E, N>& table, E value) {
    for (const auto& [member, name] : table)
        if (member == value) return std::string(name);
    return std::to_string(static_cast<long long>(value));
}

// Exact name to member.
template <class E, size_t N>
std::optional<E> Parse(const NameTable<E, N>& table, std::string_view text) {
    for (const auto& [member, name] : table)
        if (name == text) return member;
    return std::nullopt;
}

// The members in table order.
template <class E, size_t N>
constexpr std::array<E, N> Members(const NameTable<E, N>& table) {
    std::array<E, N> values{};
    for (size_t i = 0; i < N; ++i) values[i] = table[i].first;
    return values;
}

}  // namespace kinloom::enumnames
