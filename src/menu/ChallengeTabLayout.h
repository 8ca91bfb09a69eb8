#pragma once
#include <string>

#include "engine/Math.h"

namespace engine {
class SceneObject;
}  // namespace engine
namespace engine::ui {
class Image;
}

namespace kinloom {

class MenuChallengeManager;
class OneShotAudioPlayer;
class SpawnExplodeSpawner;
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

    // What both challenge tabs draw with.
    static constexpr engine::Color kInk = engine::Color::FromBytes(70, 52, 44);
    static constexpr engine::Color kCard = engine::Color::FromBytes(255, 248, 236);
    static constexpr engine::Color kAccent = engine::Color::FromBytes(229, 120, 76);
    static constexpr engine::Color kGreen = engine::Color::FromBytes(84, 184, 115);
    static constexpr engine::Color kTrack = engine::Color::FromBytes(232, 218, 200);
    static constexpr engine::Color kGold = engine::Color::FromBytes(250, 196, 60);
    // A rounded bar drawn to its rect's shape.
    static void Stretchy(engine::ui::Image& image);

    // Icons that fly to a tab's bar: a spawner over the whole of `content` named `name` (built after the rest, so
    // it draws on top) with `emoji` icons of `size` under `templateKey`, and their spawn and collect sounds
    // ("<sound>SpawnSound", "<sound>CollectSound").
    struct FlyingIcons {
        SpawnExplodeSpawner* exploder = nullptr;
        OneShotAudioPlayer* spawnSound = nullptr;
        OneShotAudioPlayer* collectSound = nullptr;
    };
    static FlyingIcons BuildFlyingIcons(engine::SceneObject& content, const char* name, const char* templateKey, const char* emoji,
                                        float size, const std::string& sound);
};

}  // namespace kinloom
