#pragma once
#include <functional>
#include <string>

#include "game/GameplayMode.h"

namespace kinloom {

// What the play loops ask of the game core's advertisement rules, in one place.
// Whether an interstitial may show after a level of that mode and number.
bool IsIntAdShowable(GameplayMode mode, int levelNumber);
// Shows the interstitial of `placement` when the rules allow it; `onFinished` runs exactly once, whether the
// advertisement showed, failed or was not allowed.
void TryShowInterstitial(const std::string& placement, std::function<void()> onFinished);
// Whether the in-level banner may show for that mode and level.
bool IsBannerAdGameShowable(GameplayMode mode, int levelNumber);
void ShowBanner(const std::string& placement);
void HideBanner();

}  // namespace kinloom
