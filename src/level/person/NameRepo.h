#pragma once
#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace kinloom {

// A first-name catalogue of a person preset.
class NameRepo {
public:
    const std::vector<std::string>& Names() const { return _names; }
    // Uniformly random; an empty catalogue gives an empty name and a warning.
    std::string RandomName(engine::Random& random) const;

    std::vector<std::string> _names;
};

}  // namespace kinloom
