#pragma once
#include <string>
#include <string_view>

namespace engine {
class Random;
}

namespace kinloom {

// Ids of town persons. They are not checked against the ids already given.
class RandomIdGenerator {
public:
    // `length` characters, each drawn uniformly from `chars`; empty for an empty alphabet.
    static std::string GenerateUniqueId(int length, std::string_view chars, engine::Random& random);
};

}  // namespace kinloom
