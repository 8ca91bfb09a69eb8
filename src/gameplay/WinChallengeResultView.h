#pragma once
#include <array>
#include <optional>

#include "gameplay/BaseWinResultView.h"
#include "gameplay/WinResultData.h"

namespace engine::ui {
class Image;
class Text;
}

namespace kinloom {

// The win screen of challenge and story levels: up to three stars that enter one after the other, then the
// coins and event currency.
class WinChallengeResultView : public BaseWinResultView {
public:
    // Says which kind of level was won: the view serves the challenges and both story modes.
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::Image> _starBackgroundImage;
    engine::Ref<engine::CanvasGroup> _starsCanvasGroup;
    std::array<engine::Ref<engine::Transform>, 3> _stars;
    std::array<engine::Ref<engine::Transform>, 3> _starBacks;
    std::array<engine::Ref<engine::SceneObject>, 3> _starParticles;
    std::array<std::string, 3> _starClips{"chime", "chime", "fanfare"};
    engine::Ref<engine::AudioSource> _starSoundPlayer;
    // In world units: the canvas's 100 pixels.
    float _starMoveDistance = 5;
    float _starMoveDuration = 0.35f;
    float _starShakeDistance = 0.15f;
    float _starShakeUpDuration = 0.12f;
    float _starShakeDownDuration = 0.12f;

    engine::tween::Sequence AnimateShow(const WinChallengeResultData& data);
    bool HaveDoubleRewards() const override;
    engine::tween::Sequence AnimateShowButton() override;
    const std::optional<WinChallengeResultData>& Data() const { return _data; }
    // Stars whose particles are on (tests).
    int LitStars() const;

    static WinChallengeResultView& Build(engine::SceneObject& canvas);

protected:
    Shown Current() const override;

private:
    engine::tween::Sequence StarEntrance(int index);
    std::optional<WinChallengeResultData> _data;
    std::array<engine::Vec2, 3> _starHome{};
};

}  // namespace kinloom
