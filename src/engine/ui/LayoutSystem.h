#pragma once
#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "engine/RectTransform.h"

namespace engine {
class Engine;
}

namespace engine::ui {

class LayoutGroup;
class ContentSizeFitter;
namespace layout {
class RebuildCache;
}

// The engine module behind the layout phase: rebuilds every UI tree marked dirty, and marks the trees whose
// groups' children or sizes changed since their last layout.
class LayoutSystem {
public:
    explicit LayoutSystem(Engine& engine);
    LayoutSystem(const LayoutSystem&) = delete;
    LayoutSystem& operator=(const LayoutSystem&) = delete;

    void MarkDirty(RectTransform& rect);
    // Enabled groups and fitters report themselves, so their signatures are watched.
    void Watch(Component& controller);
    void Unwatch(Component& controller);
    // The layout phase's work; also callable from tests.
    void RebuildDirty();
    bool HasDirty() const { return !dirty_.empty(); }
    // The cache of the rebuild running now (null between rebuilds).
    layout::RebuildCache* Cache() const { return cache_; }
    void SetCache(layout::RebuildCache* cache) { cache_ = cache; }

private:
    struct Watched {
        Ref<Component> controller;
        uint64_t signature;
    };
    uint64_t SignatureOf(Component& c) const;
    std::vector<Ref<RectTransform>> dirty_;
    std::vector<Watched> watched_;
    layout::RebuildCache* cache_ = nullptr;
};

}  // namespace engine::ui
