#pragma once
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"

namespace testsupport {

// Shown at full size below its canvas, so a press at its middle reaches it.
inline bool Pressable(const engine::Ref<engine::ui::Button>& b) {
    if (!b || !b->IsActiveAndEnabled()) return false;
    for (engine::SceneObject* o = &b->GetSceneObject(); o && !o->GetComponent<engine::Canvas>(); o = o->GetParent())
        if (o->GetTransform().GetLocalScale().x < 0.99f) return false;
    return true;
}

}  // namespace testsupport
