#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "sdk/ads/AdMediation.h"

namespace engine {
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace sdk::ads {

// Overlay sorting orders: above every game canvas.
constexpr int kBannerSortingOrder = 30000;
constexpr int kAdSortingOrder = 31000;
constexpr int kDebuggerSortingOrder = 32000;

// The seconds left of a full-screen ad, counted down on its text each frame.
class AdCountdown : public engine::Component {
public:
    engine::Ref<engine::ui::Text> text;
    int64_t endNs = 0;
    std::string prefix;
    void Update() override;
    // "Closes in 3 s"; the last part of a second counts as a whole one.
    static std::string Label(const std::string& prefix, int64_t leftNs);
};

// The full-screen placeholder: the format, the placement, the seconds left, a close button ("Close") and a
// body that counts a click ("LearnMore"). Kept across scene loads; the caller destroys it.
engine::SceneObject& BuildAdPlaceholder(AdFormat format, const std::string& placement, int64_t endNs,
                                        std::function<void()> onClose, std::function<void()> onClick);
// A strip along the bottom of the screen, `heightPx` screen pixels tall.
engine::SceneObject& BuildBannerStrip(float heightPx);
// One row per unit: its id, format and state; "Close" closes it.
engine::SceneObject& BuildMediationDebugger(const std::vector<AdMediation::UnitView>& units, std::function<void()> onClose);

}  // namespace sdk::ads
