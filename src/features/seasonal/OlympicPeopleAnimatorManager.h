#pragma once
#include "engine/Component.h"

namespace engine {
class Animator;
}

namespace kinloom {

// Sets a decorative figure's animator going on the animation chosen in its scene, once when it starts.
class OlympicPeopleAnimatorManager : public engine::Component {
public:
    enum class Animations { idle = 0, pushup = 1, dance = 2, talk = 3 };

    Animations selectedAnimation = Animations::idle;

    // Sets the chosen animation's bool to true; it is never set back.
    void UpdateAnimation();

protected:
    void Start() override;

private:
    engine::Animator* animator = nullptr;
};

}  // namespace kinloom
