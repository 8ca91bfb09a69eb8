/*
 * Turns the bounds of a level or sublevel into a camera position and orthographic size.
 * GetOrthoSize searches for the zoom, then GetCenterTranslateY shifts the camera so the box sits
 * in the middle of the band the margins leave free. Both must get the same margins, or the box
 * would be fitted to one band and centred in another. The overload with a given size skips the
 * search and handles a box that may not fit.
 */
#include "level/camera/BaseLevelArranger.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/RenderSystem.h"
#include "level/model/ISublevelItemExtension.h"
#include "level/model/Level.h"
#include "platform/SafeAreaService.h"

namespace kinloom {

LevelCamSetting BaseLevelArranger::GetLevelCamSetting(const Level& level) const {
    engine::Bounds box = ISublevelItemExtension::GetBounds(level.GetBoundLevelItems());
    float o = GetOrthoSize(box, _minOrthoSize, kLevelMaxOrthoSize, kOrthoSizeStep, _levelRectGapWorldPx,
                           _levelRectGapUIPx, _levelRectGapUIPct);
    float t = GetCenterTranslateY(o, _levelRectGapWorldPx, _levelRectGapUIPx, _levelRectGapUIPct);
    return {box.center + engine::Vec3{0, t, 0}, o};
}

BaseLevelArranger::RectGap BaseLevelArranger::SublevelGapPct() const {
    // The banner takes its height off the free band, for the size as for the centring: lifting the centre alone
    // pushed the top row under the views above the board. On a copy, so repeated calls never add it twice.
    RectGap pct = _sublevelRectGapUIPct;
    if (SafeAreaService::Banner()) pct.AddBottom(levelBannerOffset);
    return pct;
}

LevelCamSetting BaseLevelArranger::GetLevelCamSetting(const Level& level, const Sublevel& sublevel) const {
    engine::Bounds box = ISublevelItemExtension::GetBounds(level.GetBoundSublevelItems(sublevel));
    const RectGap pct = SublevelGapPct();
    float o = GetOrthoSize(box, _minOrthoSize, _maxOrthoSize, kOrthoSizeStep, _sublevelRectGapWorldPx, _sublevelRectGapUIPx, pct);
    float t = GetCenterTranslateY(o, _sublevelRectGapWorldPx, _sublevelRectGapUIPx, pct);
    return {box.center + engine::Vec3{0, t, 0}, o};
}

LevelCamSetting BaseLevelArranger::GetLevelCamSetting(const Level& level, const Sublevel& sublevel, float o) const {
    engine::Bounds box = ISublevelItemExtension::GetBounds(level.GetBoundSublevelItems(sublevel));
    const RectGap pct = SublevelGapPct();
    const RectGap& g = _sublevelRectGapWorldPx;
    const RectGap& u = _sublevelRectGapUIPx;
    const float k = o / kReferenceOrthoSize;
    // `low` and `high` are the band's edges in world pixels above the screen's lower edge; the
    // screen is 200 * o of them high.
    const float low = g.Bottom() + k * u.Bottom() + k * (kReferenceHeight * pct.Bottom());
    const float high = 200.f * o - g.Top() - k * u.Top() - k * (kReferenceHeight * pct.Top());
    // For a box too tall, the camera goes where the box's lower edge meets `low`: with o = 6.4,
    // low = 256 and the box starting at y = -5, at.y is -1.16, the screen begins at -7.56 and the
    // band at -5.
    engine::Vec3 at = box.center + engine::Vec3{0, GetCenterTranslateY(o, g, u, pct), 0};
    // Cut at the top rather than at the bottom: the tray and its cards stand under the band.
    if (box.Size().y * 100.f > high - low) at.y = box.Min().y + o - low / 100.f;
    return {at, o};
}

float BaseLevelArranger::GetOrthoSize(const engine::Bounds& bounds, float minOrthoSize, float maxOrthoSize,
                                      float stepOrthoSize, const RectGap& g, const RectGap& u, const RectGap& p) const {
    float o = minOrthoSize;
    // With no range to search, the minimum is returned without testing the fit.
    if (o >= maxOrthoSize) return o;
    // Written so that NaN is caught as well as zero and negative steps; a step that never raises
    // `o` would keep the loop from ending.
    if (!(stepOrthoSize > 0)) {
        engine::Log::Warning("[Arranger] Ortho size step must be positive; using 0.1");
        stepOrthoSize = kOrthoSizeStep;
    }
    const float a = GetAspectRatio();
    const float w = bounds.Size().x * 100.f;
    const float h = bounds.Size().y * 100.f;
    // The side percentages scale with 200·a·1280, not with the reference width: kept as the framing is tuned.
    const float sideBase = 200.f * a * kReferenceHeight;
    for (;;) {
        // The UI margins grow with `o` while the world pixel margins stay fixed, so the free area
        // has to be worked out again for each size.
        float k = o / kReferenceOrthoSize;
        float availableW = 200.f * a * o - g.Left() - g.Right() - k * u.Left() - k * u.Right() - k * (sideBase * p.Left()) -
                           k * (sideBase * p.Right());
        if (availableW >= w) {
            float availableH = 200.f * o - g.Top() - g.Bottom() - k * u.Top() - k * u.Bottom() -
                               k * (kReferenceHeight * p.Top()) - k * (kReferenceHeight * p.Bottom());
            if (availableH >= h) return o;
        }
        o += stepOrthoSize;
        // The size that reaches the maximum is returned untested and is not clamped, so it can lie
        // up to one step above it.
        if (!(o < maxOrthoSize)) return o;
    }
}

float BaseLevelArranger::GetCenterTranslateY(float o, const RectGap& g, const RectGap& u, const RectGap& p) {
    float k = o / kReferenceOrthoSize;
    float low = g.Bottom() + k * u.Bottom() + k * (kReferenceHeight * p.Bottom());
    float high = 200.f * o - g.Top() - k * u.Top() - k * (kReferenceHeight * p.Top());
    float middle = low + (high - low) * 0.5f;
    return o - middle / 100.f;
}

float BaseLevelArranger::GetAspectRatio() const {
    engine::PixelSize screen = GetEngine().Module<engine::RenderSystem>().ScreenSize();
    // Avoids dividing by zero while the screen has no height.
    if (screen.height <= 0) return 1;
    return static_cast<float>(screen.width) / static_cast<float>(screen.height);
}

}  // namespace kinloom
