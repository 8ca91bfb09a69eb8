#pragma once

#include <tuple>
#include <vector>

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace kinloom {

// The active components of several types under `root`, in tree order, in one walk of the tree: what
// GetComponentsInChildren<T>() gives for each T, without walking a large level once per type.
template <class... Ts>
std::tuple<std::vector<Ts*>...> ComponentsInChildren(engine::SceneObject& root) {
    std::tuple<std::vector<Ts*>...> out;
    root.VisitTree(false, [&](engine::SceneObject& object) {
        for (const auto& c : object.Components()) {
            if (!c->IsAlive()) continue;
            (
                [&] {
                    if (auto* t = dynamic_cast<Ts*>(c.get())) std::get<std::vector<Ts*>>(out).push_back(t);
                }(),
                ...);
        }
        return true;
    });
    return out;
}

}  // namespace kinloom
