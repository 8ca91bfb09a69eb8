#pragma once

namespace engine {
class Registry;
class SceneObject;
}  // namespace engine

namespace kinloom {

class BasicScreenTransition;
class GameLoadingTransition;
class RegularTransition;

// The looks of the transitions, drawn from the engine's art: each fills a UI root with its own overlay
// canvas above everything and returns the transition, hidden.
class TransitionViews {
public:
    static constexpr const char* BasicScreenTransitionKey = "BasicScreenTransition";
    static constexpr const char* RegularTransitionKey = "RegularTransition";
    static constexpr const char* GameLoadingTransitionKey = "GameLoadingTransition";
    // Above popups and their dimming.
    static constexpr int SortingOrder = 1000;

    static BasicScreenTransition& BuildBasicScreenTransition(engine::SceneObject& root);
    static RegularTransition& BuildRegularTransition(engine::SceneObject& root);
    static GameLoadingTransition& BuildGameLoadingTransition(engine::SceneObject& root);

    // The three as UI prefabs under their keys.
    static void Register(engine::Registry& registry);
};

}  // namespace kinloom
