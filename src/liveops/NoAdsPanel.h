#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Ref.h"

namespace engine {
class SceneObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

// The header's no-ads panel: the time left of a temporary no-ads period, counted down once a second, or an
// invitation to buy no-ads while none runs.
class NoAdsPanel : public engine::Component {
public:
    // The time left, or none.
    using ExpireTime = std::function<std::optional<engine::TimeSpan>()>;

    engine::Ref<engine::SceneObject> active;
    engine::Ref<engine::SceneObject> inactive;
    engine::Ref<engine::ui::Text> text;
    // Shown while no-ads is off, translated by the running generation's localiser.
    engine::Ref<engine::ui::Text> inActiveText;
    std::string inActiveTextId = "noads.buy";
    std::string inActiveTextDefault = "No Ads";
    engine::Ref<engine::ui::Button> openNoAds;

    void SetUp(ExpireTime expireTime);
    void SetActive(bool visible);
    // The listener lives as long as the panel.
    void AddListener(std::function<void()> action);
    void Localize() { SetNoAdsText(); }

    bool IsCounting() const { return static_cast<bool>(getExpireTime) && isActive; }

protected:
    void Update() override;

private:
    void SetNoAdsText();
    void NoAdsActive(bool state);

    ExpireTime getExpireTime;
    bool isActive = false;
    int64_t lastSecond = -1;
};

}  // namespace kinloom
