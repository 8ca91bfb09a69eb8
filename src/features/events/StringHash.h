#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kinloom {

// A text used as a map key with its hash computed once. An empty text has no value and hash code 0.
// Two keys are equal when their hash codes and their texts are equal.
struct StringHash {
    int32_t Hashcode = 0;
    std::string Value;
    bool NoValue = true;

    StringHash() = default;
    StringHash(std::string text) : Hashcode(Hash(text)), Value(std::move(text)), NoValue(Value.empty()) {}
    StringHash(const char* text) : StringHash(std::string(text ? text : "")) {}

    bool operator==(const StringHash& other) const { return Hashcode == other.Hashcode && Value == other.Value; }
    const std::string& ToString() const { return Value; }

    // FNV-1a: the same on every machine and every run; 0 for an empty text.
    static int32_t Hash(std::string_view text) {
        if (text.empty()) return 0;
        uint32_t h = 2166136261u;
        for (unsigned char c : text) h = (h ^ c) * 16777619u;
        return static_cast<int32_t>(h);
    }
};

}  // namespace kinloom

template <>
struct std::hash<kinloom::StringHash> {
    size_t operator()(const kinloom::StringHash& key) const noexcept { return static_cast<uint32_t>(key.Hashcode); }
};
