#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Line;
}

namespace kinloom {

// The line between two persons of the couple board, in world space: solid for a found couple, dashed while
// it is being drawn.
class CoupleLine : public engine::Component {
public:
    engine::Line* Line() const { return _line.Get(); }
    void SetLineEnabled(bool value);
    void SetLineColor(engine::Color color);
    void SetLineStartPos(engine::Vec3 position);
    void SetLineEndPos(engine::Vec3 position);
    void SetLineDashed(bool value);
    engine::Vec3 GetStartPos() const;
    engine::Vec3 GetEndPos() const;
    engine::Vec3 GetCenterPos() const;
    void DestroyLine();

    bool CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const override;

    engine::Ref<engine::Line> _line;
};

}  // namespace kinloom
