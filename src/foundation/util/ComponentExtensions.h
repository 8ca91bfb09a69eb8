#pragma once
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"

namespace kinloom {

// Setters that do nothing when their target is missing or destroyed.
class ComponentExtensions {
public:
    // Any text component (UI or world) with SetText.
    template <class T>
    static void TrySetText(const engine::Ref<T>& obj, std::string_view value) {
        if (T* t = obj.Get()) t->SetText(std::string(value));
    }
    static void TrySetActive(const engine::Ref<engine::SceneObject>& obj, bool state) {
        if (auto* o = obj.Get()) o->SetActive(state);
    }
    // Touches the component only when the flag changes.
    static void TrySetEnabled(const engine::Ref<engine::Component>& behaviour, bool enabled) {
        if (auto* c = behaviour.Get(); c && c->IsEnabled() != enabled) c->SetEnabled(enabled);
    }
    // Shown: alpha 1, interactable, catching pointer rays; hidden: alpha 0 and neither.
    static void TrySetVisible(const engine::Ref<engine::CanvasGroup>& group, bool enabled) {
        auto* g = group.Get();
        if (!g) return;
        g->SetInteractable(enabled);
        g->SetBlocksRaycasts(enabled);
        g->SetAlpha(enabled ? 1.f : 0.f);
    }
};

}  // namespace kinloom
