#pragma once
#include <cstdint>

#include "engine/SceneObject.h"

namespace kinloom {

// Layer bits and component get-or-add and removal.
class SceneObjectExtension {
public:
    // The object's layer bit in a mask.
    static int GetPowerOfTwoLayer(const engine::SceneObject& go) { return LayerBit(go.GetLayer()); }
    // Layer numbers wrap at 32 (layer 37 tests bit 5); the result is read as a signed mask, so bit 31 is false.
    static bool IsSameLayer(int layerMask, int otherLayer) { return (layerMask & LayerBit(otherLayer)) > 0; }

    template <class T>
    static T& GetOrAddComponent(engine::SceneObject& go) {
        return go.GetOrAddComponent<T>();
    }
    // Destroys the object's T when it has one.
    template <class T>
    static bool SafeRemoveComponent(engine::SceneObject& go) {
        return go.RemoveComponent<T>();
    }

private:
    static int LayerBit(int layer) { return static_cast<int>(static_cast<uint32_t>(1u << (layer & 31))); }
};

}  // namespace kinloom
