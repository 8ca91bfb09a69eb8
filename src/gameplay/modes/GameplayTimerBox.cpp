/*
 * Passes each value straight to its widget and skips one that is unset, so a box lacking a freeze
 * bar or background still runs.
 */
#include "gameplay/modes/GameplayTimerBox.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "features/stories_skins_shop/SkinPanel.h"
#include "gameplay/CountdownTimer.h"

namespace kinloom {

CountdownTimer* GameplayTimerBox::Timer() const { return _timer.Get(); }

void GameplayTimerBox::UpdateFreezeBar(float pct) {
    if (auto* bar = _freezeBar.Get()) bar->SetFillAmount(pct);
    // The frost is hidden at exactly 0 and shown at 0.01.
    if (auto* decor = _freezeDecor.Get()) decor->SetActive(pct > 0);
}

void GameplayTimerBox::ApplySkin(const SkinPanel& panelSkin) {
    if (auto* background = _backgroundImage.Get()) background->SetColor(panelSkin.BGColor());
}

void GameplayTimerBox::SetActive(bool on) { GetSceneObject().SetActive(on); }

}  // namespace kinloom
