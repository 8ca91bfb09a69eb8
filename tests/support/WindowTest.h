#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/Math.h"
#include "support/PngImage.h"
#include "support/TempDir.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"

namespace testsupport {

// The window most window tests open, and the size argument of the game and its headless twins for it.
inline constexpr int kWindowWidth = 540, kWindowHeight = 960;
inline const std::string kWindowSize = std::to_string(kWindowWidth) + "x" + std::to_string(kWindowHeight);

// Screen points (pixels from the bottom left) of a window `height` pixels tall, in window pixels.
inline WindowPoint InWindow(engine::Vec2 screen, int height = kWindowHeight) { return InWindow(screen.x, screen.y, height); }
// Whether a window pixel lies inside the window.
inline bool InView(WindowPoint p) { return p.x > 0 && p.y > 0 && p.x < kWindowWidth && p.y < kWindowHeight; }

// The store's confirm sheet, laid out for 720x1280 along the bottom: its Buy button is the right half of a row
// 40 in from each side, 32 apart, 104 high and 36 up; at 540x960 every length is three quarters. Cancel is the
// left half.
inline WindowPoint StoreSheetButton(bool buy) {
    const float scale = static_cast<float>(kWindowHeight) / 1280.f;
    const float half = (640 - 32) / 2.f;
    const float x = buy ? 40 + half + 32 + half / 2 : 40 + half / 2, y = 36 + 104 / 2.f;
    return InWindow({x * scale, y * scale});
}
inline WindowPoint StoreSheetBuy() { return StoreSheetButton(true); }
inline WindowPoint StoreSheetCancel() { return StoreSheetButton(false); }

// What a window test starts from: a virtual display of the window's size (the test is skipped without one), a
// fresh folder holding the player's data folder and the game's log, and the start arguments of the game.
class WindowTest : public ::testing::Test {
protected:
    explicit WindowTest(int width = kWindowWidth, int height = kWindowHeight);
    void SetUp() override {
        if (!session.Ok()) GTEST_SKIP() << "no virtual display: " << session.SkipReason();
    }

    // "540x960"
    std::string Size() const { return std::to_string(width) + "x" + std::to_string(height); }
    WindowGame Game(const std::filesystem::path& config, uint64_t seed) const { return {data, config, Size(), seed}; }
    // The shipped configuration with the old generation chosen, written into the test's folder.
    std::filesystem::path OldConfig() const;
    // The analytics file of the data folder the game writes the mobile events to.
    std::filesystem::path Mobile() const;
    // The screen into `shots`/`name`, read back: a failure (not fatal) when it cannot be taken; with
    // `minColours`, also when it has no more colours than that (a flat or blank fill).
    PngImage Shot(const std::filesystem::path& shots, const std::string& name, size_t minColours = 0, int step = 3);
    // The game's window closed as a player closes it, and the game ended cleanly (fatal when the close cannot
    // be sent); `runLog`, when given, is shown with an unclean end.
    void CloseGame(const std::filesystem::path& runLog = {});
    // The pointer, no button held, from `from` to `to` in eight moves `pause` apart, then `settle` for the view.
    void MoveSlowly(WindowPoint from, WindowPoint to, std::chrono::milliseconds pause, std::chrono::milliseconds settle);

    const int width, height;
    WindowSession session;
    TempDir dir;
    const std::filesystem::path data = dir / "data", log = dir / "kinloom.log";
};

}  // namespace testsupport
