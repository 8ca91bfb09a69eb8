#pragma once
#include <functional>
#include <string>

#include "game/GameplayMode.h"

namespace kinloom {

// What the play loops and the quick breaks ask of the game manager's advertisement rules, in one place. Each
// forwards to the current game manager; without one nothing shows and every request still finishes.
// Whether an interstitial may show after a level of that mode and number.
bool IsIntAdShowable(GameplayMode mode, int levelNumber);
// Shows the interstitial of `placement` when the rules allow it; `onFinished` runs exactly once, whether the
// advertisement showed, failed or was not allowed (never, if the game manager ends first).
void TryShowInterstitial(const std::string& placement, std::function<void()> onFinished);
// Whether the in-level banner may show for that mode and level.
bool IsBannerAdGameShowable(GameplayMode mode, int levelNumber);
void ShowBanner(const std::string& placement);
void HideBanner();

}  // namespace kinloom
