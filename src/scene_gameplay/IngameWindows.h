#pragma once

namespace engine {
class Registry;
}

namespace kinloom {

// The window keys of the power-up, offer and settings windows over a level.
class IngameWindows {
public:
    static void Register(engine::Registry& registry);
};

}  // namespace kinloom
