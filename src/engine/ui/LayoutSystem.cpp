/*
 * Gathers the topmost rects of UI trees that need layout and rebuilds each of them in the layout
 * phase. Trees get there through MarkDirty, or because a watched controller's signature no longer
 * matches the one stored after the last rebuild.
 */
#include "engine/ui/LayoutSystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

LayoutSystem::LayoutSystem(Engine& engine) {
    engine.AddPhaseHook(FramePhase::Layout, engine.GetLifetime(), [this] { RebuildDirty(); });
}

void LayoutSystem::MarkDirty(RectTransform& rect) {
    RectTransform* top = &rect;
    // Stops at the first parent that is not a rect, so a rect tree under a plain transform is its
    // own root.
    while (Transform* p = top->GetParent()) {
        if (!p->IsRect()) break;
        top = p->AsRect();
    }
    for (auto& d : dirty_)
        if (d == top) return;
    dirty_.emplace_back(top);
}

void LayoutSystem::Watch(Component& controller) {
    for (auto& w : watched_)
        if (w.controller == &controller) return;
    watched_.push_back({Ref<Component>(controller), SignatureOf(controller)});
}

void LayoutSystem::Unwatch(Component& controller) {
    std::erase_if(watched_, [&](const Watched& w) { return w.controller == &controller || !w.controller; });
}

uint64_t LayoutSystem::SignatureOf(Component& c) const {
    if (auto* g = dynamic_cast<LayoutGroup*>(&c)) return g->Signature();
    if (auto* f = dynamic_cast<ContentSizeFitter*>(&c)) return f->Signature();
    return 0;
}

void LayoutSystem::RebuildDirty() {
    std::erase_if(watched_, [](const Watched& w) { return !w.controller; });
    for (auto& w : watched_) {
        Component* c = w.controller.Get();
        if (c->IsActiveAndEnabled() && SignatureOf(*c) != w.signature) {
            if (RectTransform* r = c->GetSceneObject().GetRectTransform()) MarkDirty(*r);
        }
    }
    if (dirty_.empty()) return;
    // Takes the list away first, so a tree marked during a rebuild waits for the next pass instead
    // of changing the list being walked.
    auto roots = std::move(dirty_);
    dirty_.clear();
    for (auto& r : roots)
        if (RectTransform* rect = r.Get(); rect && rect->GetSceneObject().IsActiveInHierarchy())
            LayoutRebuilder::ForceRebuild(*rect);
    // Signatures are retaken after all rebuilds, since a rebuild can itself resize the rects they
    // cover; otherwise the next phase would take its own results for changes.
    for (auto& w : watched_)
        if (Component* c = w.controller.Get()) w.signature = SignatureOf(*c);
}

}  // namespace engine::ui
