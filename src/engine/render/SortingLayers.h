#pragma once
#include <string>
#include <string_view>

namespace engine {

// The sorting layers, back to front: "Default" < "Tray" < "Foreground1" < "Foreground2".
namespace SortingLayers {
inline constexpr int kCount = 4;
// The index of a layer by name (0 = back); an unknown name logs once and is "Default".
int IndexOf(std::string_view name);
const char* NameOf(int index);
}  // namespace SortingLayers

// Where something sorts among world renderers and camera canvases: layer, then order, then tree order.
struct SortKey {
    int layer = 0;
    int order = 0;
    long tree = 0;
    bool operator<(const SortKey& o) const {
        if (layer != o.layer) return layer < o.layer;
        if (order != o.order) return order < o.order;
        return tree < o.tree;
    }
};

}  // namespace engine
