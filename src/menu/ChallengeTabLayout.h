#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace kinloom {

class MenuChallengeManager;
class StarBarSequence;

// The challenge tab's look: the star bar over a scrolled grid of challenge items, and the flying stars.
class ChallengeTabLayout {
public:
    static constexpr int kItemSlots = 12;
    static constexpr int kColumns = 3;

    // Into the tab's content object, wiring the tab's fields.
    static void Build(engine::SceneObject& content, MenuChallengeManager& tab);

    // What the tabs with a star bar share: the bar over the top of `content`, where their stars fly to;
    // and the flying stars with their sounds, drawn over the rest of `content` (built after it).
    static constexpr float kBarHeight = 150;
    static void BuildStarBar(engine::SceneObject& content, StarBarSequence& bar);
    static void BuildFlyingStars(engine::SceneObject& content, StarBarSequence& bar, const char* starTemplateKey);
};

}  // namespace kinloom
