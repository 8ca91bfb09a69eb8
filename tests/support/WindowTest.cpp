/*
 * Supplies the steps window tests share on top of WindowSession: preparing the old configuration,
 * taking and checking screenshots, closing the game and moving the pointer gradually. Failed
 * checks are reported through gtest from inside these helpers.
 */
#include "support/WindowTest.h"

#include <thread>

#include "sdk/core/EventLog.h"
#include "support/FileText.h"
#include "support/OldRoad.h"

namespace testsupport {

WindowTest::WindowTest(int width, int height) : width(width), height(height), session(width, height) {}

std::filesystem::path WindowTest::OldConfig() const {
    const auto config = dir / "old_config.json";
    menutest::WriteOldGenerationConfig(config);
    return config;
}

std::filesystem::path WindowTest::Mobile() const { return data / sdk::EventLog::kFolder / "mobile.jsonl"; }

PngImage WindowTest::Shot(const std::filesystem::path& shots, const std::string& name, size_t minColours, int step) {
    const auto file = shots / name;
    EXPECT_TRUE(session.Screenshot(file)) << name;
    PngImage png = PngImage::Load(file.string());
    // An image that did not load counts as 0 colours, so it fails here too. The limit is
    // exclusive: 50 needs at least 51.
    if (minColours > 0) EXPECT_GT(png.Empty() ? 0u : png.ColourCount(step), minColours) << name;
    return png;
}

void WindowTest::CloseGame(const std::filesystem::path& runLog) {
    ASSERT_TRUE(session.CloseWindow());
    EXPECT_EQ(session.WaitForExit(std::chrono::seconds(30)), 0) << (runLog.empty() ? std::string() : ReadFile(runLog));
}

void WindowTest::MoveSlowly(WindowPoint from, WindowPoint to, std::chrono::milliseconds pause, std::chrono::milliseconds settle) {
    for (int i = 1; i <= 8; ++i) {
        std::this_thread::sleep_for(pause);
        // The eighth step lands exactly on `to`, since the division by 8 then leaves no remainder.
        session.MoveTo(from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8);
    }
    std::this_thread::sleep_for(settle);
}

}  // namespace testsupport
