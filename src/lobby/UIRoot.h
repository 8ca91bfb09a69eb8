#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace kinloom {

class ShopHeader;

// A window that is an object of the scene: the handle reads it as placed.
template <class T>
struct SceneWindow {
    engine::Ref<T> window;
    T* Get() const { return window.Get(); }
};

// The scene's window registry, a component of the lobby and the gameplay scene. It holds what the shop needs.
class UIRoot : public engine::Component {
public:
    SceneWindow<kinloom::ShopHeader> ShopHeader;
};

}  // namespace kinloom
