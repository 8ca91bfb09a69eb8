/*
 * Shows either a countdown or the buy text. SetUp stores the supplier of the remaining time and
 * fills the panel; Update repeats this on each new second while IsCounting holds. SetNoAdsText
 * works out isActive, so it must run before NoAdsActive switches the objects.
 */
#include "liveops/NoAdsPanel.h"

#include <algorithm>
#include <cstdint>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/localisation/L10NData.h"
#include "foundation/localisation/Localizable.h"
#include "liveops/TimeUtils.h"

namespace kinloom {

void NoAdsPanel::SetUp(ExpireTime expireTime) {
    getExpireTime = std::move(expireTime);
    SetNoAdsText();
    NoAdsActive(isActive);
}

void NoAdsPanel::SetActive(bool visible) { GetSceneObject().SetActive(visible); }

void NoAdsPanel::AddListener(std::function<void()> action) {
    if (auto* b = openNoAds.Get()) b->onClick.Add(*this, std::move(action));
}

void NoAdsPanel::SetNoAdsText() {
    std::optional<engine::TimeSpan> remaining = getExpireTime ? getExpireTime() : std::nullopt;
    const engine::TimeSpan left = remaining.value_or(engine::TimeSpan());
    isActive = left.TotalSeconds() > 0;
    if (isActive) {
        // Capped before the cast, since converting a double beyond the int32_t range is undefined.
        // With 90.7 seconds left, 90 is formatted.
        const double seconds = std::min(left.TotalSeconds(), double(INT32_MAX));
        if (auto* t = text.Get()) t->SetText(TimeUtils::FormatTime(static_cast<int32_t>(seconds)));
        return;
    }
    // Nothing more to count: the panel stays on its buy text until it is set up again.
    getExpireTime = nullptr;
    LocalizerBase* localizer = Localizable::GetRunningLocalizer();
    const std::string buy = localizer ? L10NData(inActiveTextId, inActiveTextDefault).GetTranslateValue(*localizer) : inActiveTextDefault;
    if (auto* t = inActiveText.Get()) t->SetText(buy);
}

void NoAdsPanel::NoAdsActive(bool state) {
    if (auto* o = active.Get()) o->SetActive(state);
    if (auto* o = inactive.Get()) o->SetActive(!state);
    if (auto* b = openNoAds.Get()) b->GetSceneObject().SetActive(!state);
}

void NoAdsPanel::Update() {
    if (!IsCounting()) return;
    const auto second = static_cast<int64_t>(engine::Engine::Current().GetTime().TimeSeconds());
    // Frames at 12.2 and 12.9 both give 12, so the second one stops here and the text is not
    // rebuilt.
    if (second == lastSecond) return;
    lastSecond = second;
    SetNoAdsText();
    NoAdsActive(isActive);
}

}  // namespace kinloom
