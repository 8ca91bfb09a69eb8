#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "foundation/ui/ViewParts.h"

namespace engine {
class Random;
}

namespace kinloom {

class RaceConfigRepo;
class RaceData;
class RaceProgressLineNew;
class RaceRewardBoxNew;
class RaceStandingsFill;
class TimerView;

// The race board both generations show: one line per racer, the rank prizes, the header that tells the goal
// and the time left, and the matchmaking that readies the racers after the player one by one.
struct RaceProgressBoard {
    engine::Ref<engine::SceneObject> prepareGroup;
    engine::Ref<engine::ui::Text> prepareDescText;
    engine::Ref<engine::ui::Text> prepareStartText;
    engine::Ref<engine::SceneObject> confetti;
    engine::Ref<engine::ui::Image> prepareIcon;
    engine::Ref<engine::SceneObject> descriptionGroup;
    engine::Ref<TimerView> timerView;
    std::vector<engine::Ref<RaceRewardBoxNew>> rewardBoxes;
    std::vector<engine::Ref<RaceProgressLineNew>> progressLines;
    std::string lineLevelFormat = "Level {0}";
    engine::Ref<engine::ui::Button> closeButton;
    // The wait before each later racer arrives.
    float readyPauseMin = 0.2f;
    float readyPauseMax = 1.0f;

    // Line i shows line i of `fill` (the lines past it are switched off), its level in `levelFormat`; the balls
    // tween to their places or are put there, and `setWaiting` also switches the waiting notes off.
    void FillLines(const RaceStandingsFill& fill, const std::string& levelFormat, bool animateBalls, bool setWaiting);
    // One tick of the race view: false once the race is over (nothing changed), else the time left and the
    // standings at this second, the balls tweening to their places.
    bool Refresh(const RaceData& race, const RaceConfigRepo* config, const std::string& levelFormat);
    // The race view's layout: the close button and the header in, the matchmaking out.
    void ShowRaceLayout();
    // The matchmaking of `race` from `fill` (its start): `frameShow` first, then the racers after the player
    // get ready one by one and the start text takes the waiting text's place before the race header drops
    // in; `started` runs as the race view is complete, before the close button grows, where the sequence ends.
    engine::tween::Sequence Matchmaking(engine::Component& owner, const RaceData& race, const RaceStandingsFill& fill,
                                        const std::string& levelFormat, engine::tween::Sequence frameShow,
                                        engine::Random& random, std::function<void()> started);
};

}  // namespace kinloom
