#pragma once
#include <string>

#include "engine/Math.h"

namespace engine {
class Registry;
class SceneObject;
}  // namespace engine

namespace kinloom {

// The templates of the board's items: a person card, a person slot with its looks, a family line and a
// relation line. Builders fill a fresh root; Register adds them as prefabs under their keys.
class BoardTemplates {
public:
    static constexpr const char* kPersonKey = "Person";
    static constexpr const char* kPersonSlotKey = "PersonSlot";
    static constexpr const char* kFamilyLineKey = "FamilyLine";
    static constexpr const char* kRelationLineKey = "RelationLine";
    static constexpr const char* kDefaultSlotModel = "default";

    // Card background tints of the two presets.
    static constexpr engine::Color kMaleBackground{0.62f, 0.80f, 1.00f, 1};
    static constexpr engine::Color kFemaleBackground{1.00f, 0.74f, 0.81f, 1};

    static void BuildPerson(engine::SceneObject& root);
    static void BuildPersonSlot(engine::SceneObject& root);
    static void BuildFamilyLine(engine::SceneObject& root);
    static void BuildRelationLine(engine::SceneObject& root);

    static void Register(engine::Registry& registry);
};

}  // namespace kinloom
