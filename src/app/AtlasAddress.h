#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace kinloom {

// One sprite of a sprite atlas: the atlas name, the sprite name, and a hash of the pair (the sprite cache's key).
struct AtlasAddress {
    std::string o;          // atlas
    std::string subObject;  // sprite
    size_t hash = 0;

    AtlasAddress() = default;
    AtlasAddress(std::string atlas, std::string sprite)
        : o(std::move(atlas)), subObject(std::move(sprite)), hash(Hash(o, subObject)) {}
    bool operator==(const AtlasAddress& other) const {
        return hash == other.hash && o == other.o && subObject == other.subObject;
    }

    struct Hasher {
        size_t operator()(const AtlasAddress& a) const noexcept { return a.hash; }
    };

    static size_t Hash(const std::string& atlas, const std::string& sprite) {
        size_t h = std::hash<std::string>{}(atlas);
        return h ^ (std::hash<std::string>{}(sprite) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
    }
};

}  // namespace kinloom
