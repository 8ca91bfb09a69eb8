#pragma once
#include <functional>

#include "engine/Component.h"

namespace kinloom {

// An animation of offer UI played on a target; `onCompleted` runs when it has finished (if given).
template <class T>
class UIAnimation : public engine::Component {
public:
    virtual void Animate(T& target, std::function<void()> onCompleted) = 0;
};

// Plays `animation` when there is one; otherwise completes at once.
template <class T>
void AnimateOrComplete(UIAnimation<T>* animation, T& target, std::function<void()> onCompleted) {
    if (animation) {
        animation->Animate(target, std::move(onCompleted));
        return;
    }
    if (onCompleted) onCompleted();
}

}  // namespace kinloom
