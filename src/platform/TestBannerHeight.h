#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class RectTransform;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class BannerAdManager;

// A debug view of the old banner's height: one button shows the banner (placement "test"), the other hides
// it, and on every show change one rect's bottom edge moves to the banner's canvas height and the other's to
// that height plus 100.
class TestBannerHeight : public engine::Component {
public:
    static constexpr float kAnimDuration = 0.3f;
    static constexpr float kExtraHeight = 100;

    engine::Ref<engine::ui::Button> showButton;
    engine::Ref<engine::ui::Button> hideButton;
    engine::Ref<engine::RectTransform> bannerRect;
    engine::Ref<engine::RectTransform> bannerPlusRect;

    // The banner it drives; the game core's when none is given.
    void SetBanner(BannerAdManager* banner) { banner_ = banner; }

protected:
    void Start() override;

private:
    BannerAdManager* Banner() const;
    void OnShowChanged(bool);

    BannerAdManager* banner_ = nullptr;
};

}  // namespace kinloom
