#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/TypeName.h"

namespace kinloom {

// A member of an enumeration by name. An enumeration that is read from text declares, next to itself,
//   std::span<const EnumMember<E>> EnumMembers(E);
// returning its members, so ToEnum finds them by argument-dependent lookup.
template <class E>
struct EnumMember {
    std::string_view name;
    E value;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumMembers(e) } -> std::convertible_to<std::span<const EnumMember<E>>>;
};

// Placeholder keys, character counts, enumeration parsing and analytics names.
class StringExtension {
public:
    // The distinct keys of "{key}" placeholders: a key runs from an opening brace to the next closing brace
    // (so "{a{b}" holds "a{b"); "{}" gives the empty key.
    static std::set<std::string> GetVarKeys(std::string_view text);
    static int GetOccurenceCount(std::string_view text, char charToCount);
    // Every occurrence, left to right, case-sensitive; replaced text is not searched again.
    static void ReplaceAll(std::string& text, std::string_view from, std::string_view to);
    // Lower case with every space replaced by "_".
    static std::string ToAnalyticString(std::string_view value);

    // A member by name, ignoring case and surrounding spaces, or by number ("3", "-1").
    template <NamedEnum E>
    static std::optional<E> TryToEnum(std::string_view value) {
        auto members = std::span<const EnumMember<E>>(EnumMembers(E{}));
        for (const auto& m : members)
            if (EqualsIgnoreCase(Trim(value), m.name)) return m.value;
        if (auto n = ParseInteger(value)) return static_cast<E>(*n);
        return std::nullopt;
    }
    // Text from data that names no member gives E's default and a warning, never an error.
    template <NamedEnum E>
    static E ToEnum(std::string_view value) {
        if (auto e = TryToEnum<E>(value)) return *e;
        WarnUnknownEnum(value, engine::TypeName<E>());
        return E{};
    }
    // The member's name, or its number when it has none.
    template <NamedEnum E>
    static std::string EnumName(E value) {
        for (const auto& m : std::span<const EnumMember<E>>(EnumMembers(value)))
            if (m.value == value) return std::string(m.name);
        return std::to_string(static_cast<int64_t>(value));
    }

    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    static std::string_view Trim(std::string_view text);
    // A whole decimal integer with an optional sign, surrounding spaces allowed.
    static std::optional<int64_t> ParseInteger(std::string_view text);

private:
    static void WarnUnknownEnum(std::string_view value, const std::string& type);
};

}  // namespace kinloom
