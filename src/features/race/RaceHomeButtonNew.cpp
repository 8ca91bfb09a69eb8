#include "features/race/RaceHomeButtonNew.h"

#include <algorithm>

#include "app/Clock.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/race/RaceData.h"
#include "foundation/util/IntExtension.h"

namespace kinloom {

namespace {
std::string TimeLeft(int64_t seconds) {
    seconds = std::max<int64_t>(seconds, 0);
    return seconds >= 3600 ? IntExtension::FormatCountdownHour(seconds) : IntExtension::FormatCountdown(seconds);
}
}  // namespace

void RaceHomeButtonNew::Awake() {
    if (engine::ui::Button* b = button.Get()) b->onClick.Add(*this, [this] { ClickedCallback.InvokeLogged("race button"); });
}

std::string RaceHomeButtonNew::StatusText(const RaceData& race, const engine::DateTime& now) {
    switch (race.GetRaceStatus(now)) {
        case RaceStatus::Ready: return "Race!";
        case RaceStatus::InProgress: return TimeLeft(race.SecondsRemaining(now));
        case RaceStatus::Finished: return "Finished";
        case RaceStatus::InCooldown: return TimeLeft(race.CooldownRemaining(now));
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
