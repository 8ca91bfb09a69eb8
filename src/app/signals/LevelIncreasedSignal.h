#pragma once

namespace kinloom {

// The main level number changed.
struct LevelIncreasedSignal {
    explicit LevelIncreasedSignal(int level) : Level(level) {}

    int Level;
};

}  // namespace kinloom
