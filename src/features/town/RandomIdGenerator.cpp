/*
 * Builds a string by drawing one random index into the alphabet per character; a length of zero or
 * less yields an empty string.
 */
#include "features/town/RandomIdGenerator.h"

#include "engine/Random.h"

namespace kinloom {

std::string RandomIdGenerator::GenerateUniqueId(int length, std::string_view chars, engine::Random& random) {
    std::string id;
    if (chars.empty()) return id;
    for (int i = 0; i < length; ++i) id.push_back(chars[static_cast<size_t>(random.Range(0, static_cast<int>(chars.size())))]);
    return id;
}

}  // namespace kinloom
