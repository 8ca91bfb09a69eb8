#pragma once

namespace engine {
class Registry;
class SceneObject;
}  // namespace engine

namespace kinloom {

// The tray's template: background, two accent lines, the touch area tagged "PersonDrawer" and the content
// that holds the cards. The level arranger sizes and docks it; until then it is a phone screen wide.
class TrayTemplates {
public:
    static constexpr const char* kPersonDrawerKey = "PersonDrawer";
    static constexpr const char* kContentName = "Content";
    static constexpr float kWidth = 7.2f;
    static constexpr float kHeight = 2.1f;

    static void BuildPersonDrawer(engine::SceneObject& root);
    static void Register(engine::Registry& registry);
};

}  // namespace kinloom
