#include "features/race/RaceHomeButtonNew.h"

#include <algorithm>

#include "app/Clock.h"
#include "engine/Format.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/race/RaceData.h"
#include "foundation/util/DateTimeExtension.h"

namespace kinloom {

namespace {
std::string TimeLeft(int64_t seconds) {
    seconds = std::max<int64_t>(seconds, 0);
    if (seconds >= 3600) return engine::Format("{0}:{1:D2}:{2:D2}", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return engine::Format("{0:D2}:{1:D2}", seconds / 60, seconds % 60);
}
}  // namespace

void RaceHomeButtonNew::Awake() {
    if (engine::ui::Button* b = button.Get()) b->onClick.Add(*this, [this] { ClickedCallback.InvokeLogged("race button"); });
}

std::string RaceHomeButtonNew::StatusText(const RaceData& race, const engine::DateTime& now) {
    int64_t nowEpoch = DateTimeExtension::ToEpoch(now);
    int64_t raceEnd = race._startEpoch + race._raceDuration;
    switch (race.GetRaceStatus(now)) {
        case RaceStatus::Ready: return "Race!";
        case RaceStatus::InProgress: return TimeLeft(raceEnd - nowEpoch);
        case RaceStatus::Finished: return "Finished";
        case RaceStatus::InCooldown: return TimeLeft(raceEnd + race._cooldownDuration - nowEpoch);
        case RaceStatus::OverCooldown: return "Race!";
        default: return "Locked";
    }
}

void RaceHomeButtonNew::UpdateView(const RaceData& race) {
    ++viewUpdates_;
    if (engine::ui::Text* t = statusText.Get()) t->SetText(StatusText(race, Clock::Now()));
}

void RaceHomeButtonNew::AnimateShow() {
    isShown_ = true;
    GetSceneObject().SetActive(true);
}

}  // namespace kinloom
