#pragma once
#include <optional>

#include "gameplay/BaseWinResultView.h"
#include "gameplay/WinResultData.h"

namespace engine {
class RectTransform;
}
namespace engine::ui {
class Image;
}

namespace kinloom {

// The win screen of main, daily-challenge, timed and couple levels: the rewards as slots, coins, hammers and
// event currency flying into their counters, the double-by-video and continue buttons.
class WinResultView : public BaseWinResultView {
public:
    engine::Ref<engine::Transform> _topRibbon;
    engine::Ref<engine::ui::Image> _backgroundImage;
    engine::Ref<engine::Transform> _emoji;
    engine::Ref<engine::RectTransform> _card;
    float _topRibbonDelay = 0.35f;
    float _emojiDuration = 0.65f;

    engine::tween::Sequence AnimateShow(const WinResultData& data);
    bool HaveDoubleRewards() const override;
    const std::optional<WinResultData>& Data() const { return _data; }

    // Hidden, over the whole of `canvas`.
    static WinResultView& Build(engine::SceneObject& canvas);

protected:
    Shown Current() const override;

private:
    // The card keeps the emoji's place only while something is shown there, so no empty band stands
    // between the ribbon and the rewards.
    void FitCard(bool emojiShown);

    std::optional<WinResultData> _data;
};

}  // namespace kinloom
