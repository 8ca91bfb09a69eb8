#pragma once
#include <cstdint>
#include <optional>

#include "engine/render/Sprite.h"
#include "engine/task/Task.h"
#include "features/stories_skins_shop/BaseUnlockStoryIAPView.h"
#include "sdk/liveops/LiveOpsTypes.h"

namespace engine::ui {
class Image;
}  // namespace engine::ui

namespace kinloom {

// The unlock-all button as a time-limited offer: a title, an icon and the offer's seconds left, ticking once
// a second while the view is enabled.
class TLOUnlockStoryIAPView : public BaseUnlockStoryIAPView {
public:
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::Image> _iconImage;
    engine::Ref<engine::ui::Text> _timerText;

    const std::optional<sdk::liveops::ActiveOffer>& OfferInfo() const { return _offerInfo; }
    // Keeps the offer and sells its product.
    void SetOfferInfo(sdk::liveops::ActiveOffer offer);
    void SetTitleText(const std::string& text);
    void SetIconSprite(const engine::Sprite& sprite);
    void SetTimerText(int64_t seconds);
    bool IsCountingDown() const { return _countingDown; }

    static TLOUnlockStoryIAPView& Build(engine::SceneObject& parent);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StopCountdown() {
        ++_countdownRun;
        _countingDown = false;
    }
    engine::Task<> Countdown(int run);

    std::optional<sdk::liveops::ActiveOffer> _offerInfo;
    int _countdownRun = 0;
    bool _countingDown = false;
};

}  // namespace kinloom
