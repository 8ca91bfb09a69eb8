/*
 * Wraps a rendered line as a segment with a start (point 0) and an end (point 1). Setters do
 * nothing without a line, and position getters then return a default vector.
 */
#include "gameplay/modes/CoupleLine.h"

#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/render/Line.h"

namespace kinloom {

namespace {

// The line keeps exactly its two ends.
std::vector<engine::Vec3> Ends(const engine::Line& line) {
    std::vector<engine::Vec3> points = line.GetPoints();
    // Makes indexes 0 and 1 valid for the callers: missing points are filled in and surplus ones
    // dropped.
    points.resize(2);
    return points;
}

}  // namespace

void CoupleLine::SetLineEnabled(bool value) {
    if (engine::Line* line = _line.Get()) line->SetEnabled(value);
}

void CoupleLine::SetLineColor(engine::Color color) {
    if (engine::Line* line = _line.Get()) line->SetColor(color);
}

void CoupleLine::SetLineStartPos(engine::Vec3 position) {
    if (engine::Line* line = _line.Get()) {
        // The points are read, changed and written back whole, so the other end stays where it
        // was.
        std::vector<engine::Vec3> points = Ends(*line);
        points[0] = position;
        line->SetPoints(std::move(points));
    }
}

void CoupleLine::SetLineEndPos(engine::Vec3 position) {
    if (engine::Line* line = _line.Get()) {
        std::vector<engine::Vec3> points = Ends(*line);
        points[1] = position;
        line->SetPoints(std::move(points));
    }
}

void CoupleLine::SetLineDashed(bool value) {
    if (engine::Line* line = _line.Get()) line->SetDashed(value);
}

engine::Vec3 CoupleLine::GetStartPos() const {
    const engine::Line* line = _line.Get();
    return line ? Ends(*line)[0] : engine::Vec3{};
}

engine::Vec3 CoupleLine::GetEndPos() const {
    const engine::Line* line = _line.Get();
    return line ? Ends(*line)[1] : engine::Vec3{};
}

// From (0, 0, 0) to (4, 2, 0) the middle is (2, 1, 0).
engine::Vec3 CoupleLine::GetCenterPos() const {
    const engine::Vec3 start = GetStartPos();
    return start + (GetEndPos() - start) * 0.5f;
}

void CoupleLine::DestroyLine() { engine::Destroy(GetSceneObject()); }

bool CoupleLine::CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const {
    // Fields are copied by name here, so a new field must be added to this list to reach the copy.
    engine::CloneFields(*this, copy, remap, &CoupleLine::_line);
    return true;
}

}  // namespace kinloom
