#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace kinloom {

class MenuChallengeManager;

// The challenge tab's look: the star bar over a scrolled grid of challenge items, and the flying stars.
class ChallengeTabLayout {
public:
    static constexpr int kItemSlots = 12;
    static constexpr int kColumns = 3;

    // Into the tab's content object, wiring the tab's fields.
    static void Build(engine::SceneObject& content, MenuChallengeManager& tab);
};

}  // namespace kinloom
