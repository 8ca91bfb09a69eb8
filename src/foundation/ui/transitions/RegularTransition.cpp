/*
 * Fades a canvas group by writing its alpha once a frame against the game clock, without a tween.
 * SetState sets the exact end states and the input, and Fade moves only the alpha between them.
 * The overlay catches input from the start of a show until a hide has fully ended, its delay
 * included.
 */
#include "foundation/ui/transitions/RegularTransition.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/render/Canvas.h"
#include "engine/task/Awaitables.h"
#include "engine/ui/Text.h"

namespace kinloom {

void RegularTransition::SetState(float alpha, bool on) {
    if (auto* group = canvasGroup.Get()) {
        group->SetAlpha(alpha);
        group->SetInteractable(on);
        group->SetBlocksRaycasts(on);
    }
}

void RegularTransition::ImmediateShow() { SetState(1, true); }

void RegularTransition::ImmediateHide() { SetState(0, false); }

engine::Task<> RegularTransition::Fade(bool in) {
    auto now = [] { return engine::Time::Current().TimeNs(); };
    const int64_t start = now();
    const int64_t length = engine::Time::FromSeconds(fadeTime);
    // With a fadeTime of 0 the body never runs, so the division by length is never reached.
    while (now() < start + length) {
        float share = std::clamp(static_cast<float>(now() - start) / static_cast<float>(length), 0.f, 1.f);
        // At 0.1 s of 0.3 s the share is about 0.33: a show stands at 0.33 and a hide at 0.67. A
        // hide starts from 1 whatever the alpha was.
        if (auto* group = canvasGroup.Get()) group->SetAlpha(in ? share : 1 - share);
        co_await engine::NextFrame();
    }
}

engine::Task<> RegularTransition::AnimateShow() {
    SetState(0, true);
    co_await Fade(true);
    // The loop ends without writing the last share, so the full opacity is set here.
    SetState(1, true);
}

engine::Task<> RegularTransition::AnimateHide() {
    // The cast cuts off the fraction: 0.0125 s becomes 12 ms.
    const int delayMs = static_cast<int>(fadeDelay * 1000);
    co_await engine::Delay(delayMs / 1000.0);
    co_await Fade(false);
    SetState(0, false);
}

bool RegularTransition::IsActive() {
    auto* group = canvasGroup.Get();
    return GetSceneObject().IsActiveInHierarchy() && group && group->GetAlpha() > 0;
}

void RegularTransition::SetText(std::string text) {
    if (auto* label = loadingText.Get()) label->SetText(std::move(text));
}

}  // namespace kinloom
