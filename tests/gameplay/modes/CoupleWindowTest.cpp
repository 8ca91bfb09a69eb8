#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "gameplay/WinResultView.h"
#include "gameplay/modes/CoupleRoad.h"
#include "level/board/Person.h"
#include "sdk/core/EventLog.h"
#include "support/FileText.h"
#include "support/PngImage.h"
#include "support/TempDir.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;
using namespace coupleroad;

namespace {

constexpr uint64_t kSeed = 20261228;

using Pixel = testsupport::WindowPoint;

// Screen points (bottom-left origin) as window pixels (top-left origin).
using testsupport::InWindow;

// The cards on the board of a screenshot, found by their name boxes (the one colour they all start in): the
// centre of each box's run of pixels, below `top`.
std::vector<Pixel> NameBoxes(const testsupport::PngImage& png, int top) {
    constexpr uint32_t kNameBox = 0x3B3B4F;
    struct Blob {
        Pixel first;
        long sumX = 0, sumY = 0, n = 0;
    };
    std::vector<Blob> blobs;
    for (int y = top; y < png.Height(); y += 2)
        for (int x = 0; x < png.Width(); x += 2) {
            if (png.Pixel(x, y) != kNameBox) continue;
            Blob* at = nullptr;
            for (auto& b : blobs)
                if (std::abs(b.first.x - x) < 60 && std::abs(b.first.y - y) < 30) at = &b;
            if (!at) at = &blobs.emplace_back(Blob{{x, y}});
            at->sumX += x;
            at->sumY += y;
            ++at->n;
        }
    std::vector<Pixel> out;
    for (const auto& b : blobs)
        if (b.n >= 20) out.push_back({static_cast<int>(b.sumX / b.n), static_cast<int>(b.sumY / b.n)});
    return out;
}

// Pixels within `tolerance` of `colour` per channel, on a grid of every other pixel below `top`.
int CountNear(const testsupport::PngImage& png, uint32_t colour, int top, int tolerance = 10) {
    int n = 0;
    for (int y = top; y < png.Height(); y += 2)
        for (int x = 0; x < png.Width(); x += 2) {
            const uint32_t p = png.Pixel(x, y);
            bool near = true;
            for (int shift : {16, 8, 0}) near = near && std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((colour >> shift) & 0xFF)) <= tolerance;
            n += near;
        }
    return n;
}

// The couple board of a headless run of the same data, seed and size: each card's name box, as window pixels.
struct CoupleBoard {
    std::vector<Pixel> nameBoxes;
    std::vector<testsupport::ClosedOffer> arrivalOffers;
};

void LayOutHeadless(const std::filesystem::path& data, const std::filesystem::path& config, CoupleBoard& board) {
    menutest::OldRoadRun twin(data, config, testsupport::kWindowSize, kSeed);
    CoupleLevel* level = PlayFromHome(twin, &board.arrivalOffers);
    ASSERT_TRUE(level);
    for (const auto& p : level->ActivePersons()) {
        ASSERT_TRUE(p && p->_nameBoxRenderer);
        board.nameBoxes.push_back(InWindow(twin.ScreenOf(p->_nameBoxRenderer->GetTransform().GetPosition())));
    }
    twin.Quit();
}

using CoupleWindowTest = testsupport::WindowTest;

// A couple level opened from the menu's Play in a real window: its board stands where a headless run of the same
// data, seed and size lays it out; a held line is open (dashed) on open ground and
// snapped (solid, the name boxes with it) on a second card; let go there, the pair is judged.
TEST_F(CoupleWindowTest, TheCoupleSceneInPlayInARealWindow) {
    const auto config = dir / "couple_config.json";
    WriteCoupleConfig(config);
    if (HasFatalFailure()) return;
    Pixel play;
    // Level 1 won and continued, so the menu's Play opens the couple level.
    {
        menutest::OldRoadRun run(data, config, testsupport::kWindowSize, kSeed);
        WinLevelOneAndContinue(run);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(run.StepUntil([&] { return MenuReady(run); }, 60 * 30));
        run.Step(60);
        play = InWindow(run.ScreenOf(Find<HomePlayButton>(run)->_button));
        run.Quit();
    }
    // The board the window must show: the same seed lays the level out the same way on every backend.
    std::filesystem::copy(data, dir / "twin", std::filesystem::copy_options::recursive);
    CoupleBoard expected;
    LayOutHeadless(dir / "twin", config, expected);
    if (HasFatalFailure()) return;
    ASSERT_GE(expected.nameBoxes.size(), 4u);
    const auto shots = testsupport::ShotsFolder("kinloom-couple-window");
    const auto mobile = Mobile();
    auto shot = [&](const char* name) { return Shot(shots, name, 100); };
    auto moveSlowly = [&](Pixel from, Pixel to) { MoveSlowly(from, to, 50ms, 300ms); };

    testsupport::StartInWindow(session, Game(config, kSeed), log,
                               "loaded MainMenuScene", 3s);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, expected.arrivalOffers)) << testsupport::ReadFile(log);
    ASSERT_TRUE(session.Click(play.x, play.y));
    ASSERT_TRUE(testsupport::WindowSession::WaitForText(log, "loaded GameplayCoupleScene", 30s)) << "Play opens the couple scene";
    ASSERT_TRUE(testsupport::WindowSession::WaitForText(mobile, R"("level_start","parameters":{"level":"main_2")", 30s));
    // The entrance, then the board takes lines.
    std::this_thread::sleep_for(4s);
    // The board lies below the level banner.
    const int board = testsupport::kWindowHeight * 45 / 100;
    // The snapped line's colour and that of the name boxes it joins (the scene's).
    constexpr uint32_t kSnapped = 0x2EA05A;
    const auto before = shot("01_couple_level.png");
    const auto cards = NameBoxes(before, board);
    ASSERT_GE(cards.size(), 4u) << "the couples' cards are on the board";
    const int greenBefore = CountNear(before, kSnapped, board);
    // Every name box of the headless board is on the screen where that board has it.
    for (const Pixel& box : expected.nameBoxes) {
        const bool shown = std::any_of(cards.begin(), cards.end(), [&](Pixel c) { return std::abs(c.x - box.x) <= 6 && std::abs(c.y - box.y) <= 6; });
        EXPECT_TRUE(shown) << "no name box at " << box.x << "," << box.y;
    }
    // Two cards well apart, from the layout the seed gives; the line is held on the card, a little above its name
    // box.
    // Top to bottom, as a look over the screen would find them.
    std::vector<Pixel> boxes = expected.nameBoxes;
    std::sort(boxes.begin(), boxes.end(), [](Pixel a, Pixel b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    Pixel first = boxes[0], second = boxes[1];
    auto apart = [](Pixel a, Pixel b) { return std::hypot(a.x - b.x, a.y - b.y); };
    for (const auto& c : boxes)
        if (apart(c, first) > apart(second, first)) second = c;
    first.y -= 20;
    second.y -= 20;
    // On the way, clear of every card.
    Pixel open = first;
    for (int tenth = 3; tenth <= 7 && apart(open, first) == 0; ++tenth) {
        const Pixel p{first.x + (second.x - first.x) * tenth / 10, first.y + (second.y - first.y) * tenth / 10};
        bool clear = true;
        for (const auto& c : boxes) clear = clear && apart(p, {c.x, c.y - 20}) > 80;
        if (clear) open = p;
    }
    ASSERT_GT(apart(open, first), 0) << "no open ground between the two cards";

    ASSERT_TRUE(session.MoveTo(first.x, first.y));
    std::this_thread::sleep_for(80ms);
    ASSERT_TRUE(session.Press());
    moveSlowly(first, open);
    EXPECT_LE(CountNear(shot("02_open_line.png"), kSnapped, board), greenBefore) << "nothing snapped yet";
    moveSlowly(open, second);
    EXPECT_GT(CountNear(shot("03_snapped_line.png"), kSnapped, board), greenBefore + 200) << "the line and both name boxes snapped";
    // Let go on the second card: judged. A right pair's name boxes leave their first colour; a wrong pair's shake
    // and fade back to it, so no tag stays red.
    ASSERT_TRUE(session.Release());
    std::this_thread::sleep_for(1500ms);
    const size_t boxesAfter = NameBoxes(shot("04_let_go.png"), board).size();
    EXPECT_TRUE(boxesAfter == cards.size() - 2 || boxesAfter == cards.size()) << boxesAfter << " of " << cards.size();

    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
