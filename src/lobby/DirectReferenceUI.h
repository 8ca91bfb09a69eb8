#pragma once
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/task/Task.h"

namespace kinloom {

// A window placed in the scene: the handle reads it as placed and never moves it to the front.
template <class T>
class DirectReferenceUI {
public:
    engine::Ref<T> window;

    // Completes at once.
    engine::Task<engine::Ref<T>> GetAsync() { co_return window; }
    T* Get() { return window.Get(); }
    bool IsOpen() {
        T* w = window.Get();
        return w && w->GetSceneObject().IsActiveInHierarchy();
    }
};

}  // namespace kinloom
