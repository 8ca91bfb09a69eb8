#pragma once

namespace kinloom {

// One keyframe: a value at a time.
template <class T>
struct AnimationNode {
    T Value{};
    float Time = 0;
};

}  // namespace kinloom
