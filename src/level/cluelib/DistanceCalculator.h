#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace kinloom {

// A level-design measure: the horizontal distance between two objects of an authoring scene, kept up to date
// every frame while asked to.
class DistanceCalculator : public engine::Component {
public:
    engine::Ref<engine::SceneObject> startPoint;
    engine::Ref<engine::SceneObject> endPoint;
    float xDistance = 0.0f;
    bool executeInEditMode = false;

    // Nothing changes while either point is missing.
    void CalculateDistance();

protected:
    void Update() override {
        if (executeInEditMode) CalculateDistance();
    }
};

}  // namespace kinloom
