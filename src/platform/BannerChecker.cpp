/*
 * Measures the banner in pixels, caches the result in a module of the current engine and converts
 * it to reference units. The first read of the cached height measures at once and sets up a
 * one-second repeat that passes new measurements to Refresh. Refresh stores the height and asks
 * for a new safe area when it moved far enough. Stop marks the state and ends the lifetime that
 * the repeat was started with.
 */
#include "platform/BannerChecker.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Lifetime.h"
#include "engine/Log.h"
#include "engine/render/RenderSystem.h"
#include "platform/SafeAreaService.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/core/Answers.h"

namespace kinloom {

namespace {
struct BannerCheckerState {
    bool stopped = false;
    bool initialised = false;
    float heightPixels = 0;
    engine::Lifetime loop;
};

float ScreenHeight() {
    auto* engine = engine::Engine::TryCurrent();
    if (!engine) return 0;
    return static_cast<float>(engine->Module<engine::RenderSystem>().ScreenSize().height);
}
}  // namespace

// For example, 100 pixels on a 2000-high screen with a reference of 2660 give 133 units.
float BannerChecker::HeightInReference(float heightInScreen, float referenceHeight) {
    const float screen = ScreenHeight();
    return screen > 0 ? heightInScreen / screen * referenceHeight : 0;
}

float BannerChecker::GetHeightInCanvas(float heightInScreen) { return HeightInReference(heightInScreen, kReferenceHeight); }

float BannerChecker::MeasurePixels() {
    auto& m = sdk::ads::AdMediation::Current();
    float height = m.GetAdaptiveBannerHeight();
    // The finite test comes first because NaN compares false with everything and would pass the
    // "<= 0" test.
    if (!std::isfinite(height) || height <= 0) {
        engine::Log::Warning("Banner", "Banner height " + std::to_string(height) + " counts as 0");
        height = 0;
    }
    float density = m.GetScreenDensity();
    if (!std::isfinite(density) || density <= 0) {
        engine::Log::Warning("Banner", "Unknown screen density " + std::to_string(density) + " counts as 1");
        density = 1;
    }
    return height * density;
}

float BannerChecker::GetBannerHeightPixels() {
    auto* state = engine::Engine::CurrentModuleToWrite<BannerCheckerState>("Banner", "the banner height");
    if (!state) return 0;
    if (!state->initialised) {
        // Set once per state, so later reads return the cached height and never start a second
        // repeat.
        state->initialised = true;
        state->heightPixels = MeasurePixels();
        // After a Stop that came before the first read, the height is still measured this one
        // time, but no repeat starts.
        if (!state->stopped)
            sdk::Answers::Current().Every(state->loop.GetWeak(), sdk::Delay::Ms(1000), [] {
                if (IsStopped()) return false;
                Refresh(MeasurePixels());
                return true;
            });
    }
    return state->heightPixels;
}

float BannerChecker::GetBannerHeight() { return GetHeightInCanvas(GetBannerHeightPixels()); }

void BannerChecker::Refresh(float pixels) {
    auto* state = engine::Engine::CurrentModuleToWrite<BannerCheckerState>("Banner", "the banner height");
    if (!state) return;
    const double screen = ScreenHeight();
    // On a 2000-high screen one pixel is 1.33 units, well over the threshold. Without a screen the
    // movement counts as 0, so the height is stored but nothing is refreshed.
    const double moved = screen > 0 ? std::fabs(pixels - state->heightPixels) / screen * kReferenceHeight : 0;
    // Stored before the refresh, so code that reads the cached height during it gets the new
    // value.
    state->heightPixels = pixels;
    // The slack keeps a change of exactly the threshold, measured in floats, below it.
    if (moved > kRefreshThreshold + 1e-5) SafeAreaService::RefreshSafeArea(true);
}

void BannerChecker::Stop() {
    engine::Log::Info("[SafeArea] StopChecking");
    if (auto* state = engine::Engine::CurrentModuleToWrite<BannerCheckerState>("Banner", "stopping the banner checker")) {
        state->stopped = true;
        state->loop.End();
    }
}

bool BannerChecker::IsStopped() {
    auto* state = engine::Engine::CurrentModule<BannerCheckerState>();
    return state && state->stopped;
}

}  // namespace kinloom
