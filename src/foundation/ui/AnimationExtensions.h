#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/task/Task.h"

namespace kinloom {

class AnimationExtensions {
public:
    // Plays the named clip and completes after its length in whole milliseconds (one length for a looping
    // clip). Completes at once without an animator or without such a clip. The wait is the animator's: it
    // ends with it.
    static engine::Task<> PlayAnimation(engine::Animator* animation, std::string clipName);
};

}  // namespace kinloom
