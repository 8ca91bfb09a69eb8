#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace kinloom {

class MenuDailyChallengeManager;

// The daily-challenge tab's look: the crown bar with its chests over the month grid, the play button and
// the pass button below, and the flying crown.
class DailyChallengeTabLayout {
public:
    static constexpr int kCells = 42;
    static constexpr int kChests = 3;

    // Into the tab's content object, wiring the tab's fields.
    static void Build(engine::SceneObject& content, MenuDailyChallengeManager& tab);
};

}  // namespace kinloom
