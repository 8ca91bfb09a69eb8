#pragma once
#include <string>

#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
class RectTransform;
class SceneObject;
namespace ui {
class Image;
class ViewBuilder;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class CurrencyView;
class HintView;
class LevelView;
class OneShotAudioPlayer;
class WorldToViewportTransformer;

// The in-level pieces the old gameplay scenes share, built the same way in each.
namespace GameplaySceneParts {

inline constexpr engine::Color kInk = engine::Color::FromBytes(70, 52, 44);
inline constexpr engine::Color kPanel = engine::Color::FromBytes(255, 248, 236);
inline constexpr engine::Color kAccent = engine::Color::FromBytes(229, 120, 76);

// The main camera of a gameplay scene.
engine::Camera& BuildMainCamera(float orthographicSize, engine::Color background);
// The board's background, a full-screen image behind everything the camera draws, in the camera's colour
// until a background skin is put on it.
engine::ui::Image& BuildBoardBackground(engine::Camera& camera);
// The overlay canvas of the in-level interface, with the transformer from the camera's world to it.
engine::SceneObject& BuildInterfaceCanvas(const char* name, engine::Camera& camera, WorldToViewportTransformer*& viewporter);

// A floating "-1" or "+1" over the board.
engine::Prefab FloatingTextEffect(const std::string& key, const std::string& text, engine::Color color);
struct HintPanel {
    HintView& view;
    // The masked, scrolling list inside the panel.
    engine::RectTransform& list;
};
// The clue panel with its rows, between the anchors, under the canvas the builder is at.
HintPanel BuildHintView(engine::ui::ViewBuilder& b, engine::Vec2 anchorMin, engine::Vec2 anchorMax);
// The level number, its stages and the bar, inside the panel the builder has open.
LevelView& BuildLevelView(engine::ui::ViewBuilder& b);
// The coin icon and balance inside the panel the builder has open.
CurrencyView& BuildCoinCounter(engine::ui::ViewBuilder& b);
// Party poppers over the screen, off until a win.
engine::SceneObject& BuildConfetti(engine::ui::ViewBuilder& b);
// A one-shot player of an engine cue under `parent`.
engine::Ref<OneShotAudioPlayer> AddSound(engine::SceneObject& parent, const char* name, const char* clip);

}  // namespace GameplaySceneParts

}  // namespace kinloom
