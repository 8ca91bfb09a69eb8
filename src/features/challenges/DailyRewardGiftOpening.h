#pragma once
#include <functional>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {
class Component;
class Random;
class SceneObject;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace kinloom {

// The seventh day's gift box and what it hides, for either generation's special day.
struct DailyRewardGift {
    engine::Transform* giftParent = nullptr;
    engine::Transform* gift = nullptr;
    engine::SceneObject* rewardParent = nullptr;
    // Fade out while the box slides.
    std::vector<engine::ui::Text*> labels;
    // Particles and sound at the moment the box bursts; may be empty.
    std::function<void()> burst;
};

// The box slides to the middle, shakes, bursts and shrinks away while the rewards grow in. The shake draws
// from `random`, which must outlive the sequence.
engine::tween::Sequence AnimateGiftOpening(engine::Component& owner, const DailyRewardGift& gift, engine::Random& random);

}  // namespace kinloom
