#pragma once

namespace engine {
class SceneObject;
}

namespace sdk::debug {

class OptionsPanel;

// Overlay sorting order: above the ads and their debugger.
constexpr int kOptionsPanelSortingOrder = 32500;

// The panel over the whole window: a tab bar ("Console", "Options", "Info") with a close button, and on the
// options tab one row per option under its category's heading: number fields with "-" and "+", switches
// as "On"/"Off" buttons, buttons, and read-only texts. Kept across scene loads; the panel destroys it.
engine::SceneObject& BuildOptionsPanelView(OptionsPanel& panel);

}  // namespace sdk::debug
