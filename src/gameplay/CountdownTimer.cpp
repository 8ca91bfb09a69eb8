/*
 * Shows seconds as text and switches the clock between its calm and danger looks; an empty
 * reference just skips its part.
 */
#include "gameplay/CountdownTimer.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "foundation/ui/ScaleTweener.h"
#include "foundation/util/IntExtension.h"

namespace kinloom {

void CountdownTimer::SetTime(int seconds) {
    if (auto* text = _timeText.Get()) text->SetText(IntExtension::FormatCountdown(seconds));
}

void CountdownTimer::SetDangerViewActive(bool isDanger) {
    if (auto* text = _timeText.Get()) text->SetColor(isDanger ? _dangerTextColor : _safeTextColor);
    auto* pulse = _scaleTweener.Get();
    if (!pulse) return;
    if (isDanger) {
        // Repeated calls with true leave a running pulse alone instead of restarting it.
        if (!pulse->IsTweening()) pulse->StartTween();
    } else {
        if (pulse->IsTweening()) pulse->StopTween();
        // Puts the size back to 1, whatever point the pulse had reached.
        pulse->GetSceneObject().GetTransform().SetLocalScale(1.f);
    }
}

}  // namespace kinloom
