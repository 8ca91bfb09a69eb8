#pragma once

namespace kinloom {

// The banner's height, cached and measured again once a second on the main loop; a change of more than
// 0.01 reference units refreshes the safe area. Buying no-ads stops the refresh for the run.
class BannerChecker {
public:
    static constexpr float kReferenceHeight = 2660;
    static constexpr float kRefreshThreshold = 0.01f;

    // In units of the 2660-high reference canvas; the first call measures and starts the refresh.
    static float GetBannerHeight();
    // The same height in screen pixels, what the safe area lays out with.
    static float GetBannerHeightPixels();
    // Pixels ÷ screen height × the reference height (0 without a screen).
    static float HeightInReference(float heightInScreen, float referenceHeight);
    // Pixels ÷ screen height × 2660.
    static float GetHeightInCanvas(float heightInScreen);
    // The SDK's adaptive banner height × its screen density; a height that is not a positive number counts
    // as 0 and a density that is not one as 1, each with a log line.
    static float MeasurePixels();
    // One refresh with a new height in pixels: stored, and the safe area refreshed when the height moved by
    // more than the threshold in reference units.
    static void Refresh(float pixels);
    // Ends the refresh; the cached height stays and is not measured again.
    static void Stop();
    static bool IsStopped();
};

}  // namespace kinloom
