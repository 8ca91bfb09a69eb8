#pragma once
#include <concepts>

#include "engine/Ref.h"
#include "engine/task/Task.h"

namespace kinloom {

// A window handle of the registry: GetAsync() yields the window (creating it first when needed), Get() returns
// it at once, IsOpen() tells whether it is on screen. A concept rather than a base class, so the registry can
// hold handles of windows whose types are only declared.
template <class H, class T>
concept IUIWindow = requires(H& handle) {
    { handle.GetAsync() } -> std::same_as<engine::Task<engine::Ref<T>>>;
    { handle.Get() } -> std::same_as<T*>;
    { handle.IsOpen() } -> std::same_as<bool>;
};

}  // namespace kinloom
