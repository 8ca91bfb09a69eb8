#pragma once
#include <string>
#include <vector>

#include "foundation/ui/ViewParts.h"

namespace kinloom {

class RacePlayerBall;

// One racer's line of the race view: the ball that climbs with the racer's levels, the last level done, a medal
// once the racer has finished, and a "waiting" note while the racer is still getting ready.
class RaceProgressLineNew : public engine::Component {
public:
    engine::Ref<engine::ui::Text> progressText;
    engine::Ref<engine::ui::Text> waitingText;
    std::vector<engine::Ref<engine::SceneObject>> medalImages;
    engine::Ref<RacePlayerBall> playerBall;
    float ballStartHeight = 30;
    float ballEndHeight = 432.5f;
    float readyAnimTime = 0.3f;
    // The lobby's ball climbs its line; the old menu's runs along it.
    bool alongX = false;
    std::vector<engine::Ref<Localizable>> _localizables;

    RacePlayerBall* PlayerBall() const;
    void SetProgressEnabled(bool on);
    void SetProgressText(const std::string& text);
    void SetWaitingTextEnabled(bool on);
    void SetWaitingText(const std::string& text);
    // Medal `index` on and the others off; -1 switches all off.
    void SetMedalActive(int index);
    int ActiveMedal() const;
    void SetBallPlayerProgress(float progress);
    // No tween when the ball is within 1 unit of where `progress` puts it.
    engine::tween::Tween AnimateBallPlayerProgress(float progress);
    // Where the ball is along its line.
    float BallHeight() const;
    void SetupPlayerUnready();
    engine::tween::Sequence AnimatePlayerReady();
    void Localize(LocalizerService& service);

    static RaceProgressLineNew& Build(engine::SceneObject& parent, engine::Vec2 size);

protected:
    // The line's ball, its "you" label translated with the line's texts.
    void TakeBall(RacePlayerBall& ball);
    float HeightOf(float progress) const { return ballStartHeight + (ballEndHeight - ballStartHeight) * progress; }
};

}  // namespace kinloom
