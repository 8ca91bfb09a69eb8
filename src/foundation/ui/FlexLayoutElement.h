#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/ui/LayoutElement.h"

namespace kinloom {

// A layout element that takes its minimum size from its first child, and leaves the layout while that
// child's content is empty (with ignoreIfChildEmpty).
class FlexLayoutElement : public engine::Component {
public:
    bool ignoreIfChildEmpty = false;

    // The object's first child when it is a rect (null without children); cached on first use.
    engine::RectTransform* child();
    // The layout element on this object; cached on first use.
    engine::ui::LayoutElement* layout();

    // Applies the child's size and empty state when either changed; also runs every frame.
    void SetLayoutElement();
    // False when ignoreIfChildEmpty is off; else true when the child has no children or none is active itself.
    bool ChildEmpty(const engine::RectTransform& child) const;

    bool CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const override;

protected:
    void Update() override { SetLayoutElement(); }

private:
    engine::Vec2 prevCached{};
    bool prevEmpty = false;
    engine::Ref<engine::RectTransform> m_child;
    engine::Ref<engine::ui::LayoutElement> m_layout;
};

}  // namespace kinloom
