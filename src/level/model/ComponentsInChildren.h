#pragma once

#include <tuple>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace kinloom {

// The active components of several types under `root`, in tree order, in one walk of the tree: what
// GetComponentsInChildren<T>() gives for each T, without walking a large level once per type. A level holds
// a few dozen kinds of component over thousands of objects, so which of the types a kind converts to is
// asked once per kind, and only the components that match are cast.
template <class... Ts>
std::tuple<std::vector<Ts*>...> ComponentsInChildren(engine::SceneObject& root) {
    static_assert(sizeof...(Ts) <= 32);
    std::tuple<std::vector<Ts*>...> out;
    std::vector<std::pair<const std::type_info*, unsigned>> kinds;
    root.VisitTree(false, [&](engine::SceneObject& object) {
        for (const auto& c : object.Components()) {
            if (!c->IsAlive()) continue;
            const std::type_info* kind = &typeid(*c);
            auto it = kinds.begin();
            while (it != kinds.end() && it->first != kind) ++it;
            if (it == kinds.end()) {
                unsigned mask = 0, bit = 1;
                ((mask |= dynamic_cast<Ts*>(c.get()) ? bit : 0u, bit <<= 1), ...);
                it = kinds.insert(kinds.end(), {kind, mask});
            }
            if (it->second == 0) continue;
            unsigned bit = 1;
            (
                [&] {
                    if (it->second & bit) std::get<std::vector<Ts*>>(out).push_back(dynamic_cast<Ts*>(c.get()));
                    bit <<= 1;
                }(),
                ...);
        }
        return true;
    });
    return out;
}

}  // namespace kinloom
