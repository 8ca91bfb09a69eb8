#pragma once
#include <string>

#include "engine/Math.h"
#include "foundation/ui/ViewParts.h"

namespace kinloom {

// A racer's ball on its line: tinted with the racer's colour, with the racer's rank on it and a "you" balloon
// over the player's own.
class RacePlayerBall : public engine::Component {
public:
    engine::Ref<engine::ui::Image> ballImage;
    engine::Ref<engine::ui::Text> rankText;
    engine::Ref<engine::SceneObject> youBalloon;

    void SetTint(engine::Color color);
    void SetRankText(const std::string& text);
    void SetYouActive(bool on);

    static RacePlayerBall& Build(engine::SceneObject& parent, float diameter);
};

}  // namespace kinloom
