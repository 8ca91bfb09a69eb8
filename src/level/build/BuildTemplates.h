#pragma once

namespace engine {
class Registry;
class SceneObject;
}  // namespace engine

namespace kinloom {

// The templates a level is built from: the level (with its card factory), a sublevel (with its clue reader,
// holders and tray), a family connector, and a card with its factory order.
class BuildTemplates {
public:
    static constexpr const char* kLevelKey = "BuiltLevel";
    static constexpr const char* kSublevelKey = "BuiltSublevel";
    static constexpr const char* kFamilyConnectorKey = "FamilyConnector";
    static constexpr const char* kPersonKey = "BuiltPerson";
    static constexpr const char* kToolsName = "Tools";
    static constexpr const char* kSlotsName = "Slots";
    static constexpr const char* kTrayName = "PersonDrawer";

    static void BuildLevel(engine::SceneObject& root);
    // The card factory under a level's root, with the default portraits.
    static void AddPersonFactory(engine::SceneObject& root);
    static void BuildSublevel(engine::SceneObject& root);
    static void BuildFamilyConnector(engine::SceneObject& root);
    static void BuildPerson(engine::SceneObject& root);

    static void Register(engine::Registry& registry);
};

}  // namespace kinloom
