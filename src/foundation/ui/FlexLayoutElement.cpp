/*
 * Passes the first child's size on to this object's layout element as its minimum size. The check
 * runs every frame, but the element is written only after a change of size or of empty state.
 */
#include "foundation/ui/FlexLayoutElement.h"

#include "engine/SceneObject.h"

namespace kinloom {

engine::RectTransform* FlexLayoutElement::child() {
    if (!m_child) {
        auto& t = GetTransform();
        if (t.ChildCount() == 0) return nullptr;
        m_child = t.GetChild(0)->AsRect();
    }
    return m_child.Get();
}

engine::ui::LayoutElement* FlexLayoutElement::layout() {
    if (!m_layout) m_layout = GetSceneObject().GetComponent<engine::ui::LayoutElement>();
    return m_layout.Get();
}

bool FlexLayoutElement::ChildEmpty(const engine::RectTransform& c) const {
    if (!ignoreIfChildEmpty) return false;
    // Looks at each grandchild's own active flag, so switching off a parent does not make the
    // child count as empty.
    for (engine::Transform* grandchild : c.Children())
        if (grandchild->GetSceneObject().IsActiveSelf()) return false;
    return true;
}

void FlexLayoutElement::SetLayoutElement() {
    engine::RectTransform* c = child();
    if (!c) return;
    engine::Vec2 size = c->GetSizeDelta();
    bool empty = ChildEmpty(*c);
    // Compares the squared distance: a width going from 100 to 100.5 gives 0.25 and is applied.
    if ((size - prevCached).SqrLength() < 1e-10f && empty == prevEmpty) return;
    prevCached = size;
    prevEmpty = empty;
    if (auto* l = layout()) l->SetMinHeight(size.y).SetMinWidth(size.x).SetIgnoreLayout(empty);
}

bool FlexLayoutElement::CloneInto(engine::SceneObject& copy, engine::RefRemap&) const {
    // The cached refs are left out, so the copy finds its own child and layout element.
    copy.AddComponent<FlexLayoutElement>().ignoreIfChildEmpty = ignoreIfChildEmpty;
    return true;
}

}  // namespace kinloom
