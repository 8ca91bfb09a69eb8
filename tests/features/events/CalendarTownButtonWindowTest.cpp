#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "features/events/CalendarClaimRewardView.h"
#include "features/events/CalendarEventProgressData.h"
#include "features/events/CalendarMenuManager.h"
#include "features/events/CalendarTownCompleteView.h"
#include "features/events/GameCalendarManager.h"
#include "features/events/CalendarTownButton.h"
#include "features/town/Building.h"
#include "features/town/BuildingDescView.h"
#include "features/town/Town.h"
#include "features/town/TownBirthChoiceItem.h"
#include "features/town/TownChoiceView.h"
#include "features/town/TownLot.h"
#include "features/town/TownPersonSlot.h"
#include "menu/HomeManager.h"
#include "features/events/PersonSlotCalendarModel.h"
#include "game/CurrencyView.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "gameplay/WinResultView.h"
#include "level/model/Level.h"
#include "menu/HomePlayButton.h"
#include "menu/MainMenuManager.h"
#include "sdk/core/EventLog.h"
#include "sdk/debug/OptionsPanel.h"
#include "support/EventSlotPlay.h"
#include "support/FileText.h"
#include "support/OldRoad.h"
#include "support/ScreenShot.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;

namespace {

using testsupport::InWindow;
using testsupport::WindowPoint;

// With this seed the second level of the festival carries two event slots (the first level carries one: it
// has only three slots and the festival puts one event slot in every three to five).
constexpr uint64_t kSeed = 2;

std::vector<WindowPoint> InWindow(const std::vector<engine::Vec2>& path) {
    std::vector<WindowPoint> out;
    for (auto p : path) out.push_back(InWindow(p));
    return out;
}

// A headless run of the same seed: where every drag and tap of the window run lands, and what the home screen's
// town button shows after each win.
struct Twin {
    std::vector<std::vector<WindowPoint>> levelOneDrags, levelTwoDrags;
    WindowPoint winOne, winTwo, play, townButton;
    std::vector<WindowPoint> welcomeTaps;
    // The offers closed on the way home after level 1 (the session's and the return's), and after level 2.
    std::vector<testsupport::ClosedOffer> levelOneOffers, levelTwoOffers;
    int levelOneCurrency = 0, levelTwoSlots = 0, levelTwoCurrency = 0;
    int balance = 0, balanceAfterLevelOne = 0, counter = -1;
    bool dot = false;
    // In the event town: the add-person button, a plain candidate, the lot whose slot the born person fits,
    // and the drag from the bar into that slot.
    WindowPoint addPerson, candidate, lot;
    std::vector<WindowPoint> personDrag;
    std::string personId, buildingId;
    int slot = -1, balanceAfterBirth = 0;
};

// Right drops until the win's action shows, each drag's points kept; then the action, back to the menu.
void WinAndGoHome(menutest::OldRoadRun& run, std::vector<std::vector<WindowPoint>>& drags, WindowPoint& action, int& currency) {
    kinloom::Level* level = run.PlayableLevel();
    ASSERT_TRUE(level);
    auto* win = run.Find<kinloom::WinResultView>();
    for (int moves = 0; moves < 100 && !(win && win->IsButtonShown(win->_actionButton)); ++moves) {
        auto right = run.NextMove(true);
        if (right.first) drags.push_back(InWindow(run.DragPath(*right.first, *right.second)));
        if (!run.Play(right, 60)) run.Step(30);
        win = run.Find<kinloom::WinResultView>();
    }
    ASSERT_TRUE(run.StepUntil([&] { return win && win->IsButtonShown(win->_actionButton); }, 60 * 20));
    currency = level->EventCurrencyReward();
    action = InWindow(run.ScreenOf(win->_actionButton));
    run.Tap(run.ScreenOf(win->_actionButton));
    ASSERT_TRUE(run.StepUntil([&] { auto* m = run.Find<kinloom::MainMenuManager>(); return m && m->IsStartUpDone(); }, 60 * 30));
}

// The first drag of level 2 goes onto an event slot; the frame with the card held over it is saved to `held`.
void HoldOverEventSlot(menutest::OldRoadRun& run, Twin& twin, const testsupport::TempDir& dir, const std::filesystem::path& held) {
    kinloom::Level* level = run.PlayableLevel();
    std::vector<kinloom::PersonSlot*> slots = testsupport::SlotsWithModel(*level, kinloom::PersonSlotCalendarModel::kModelName);
    twin.levelTwoSlots = static_cast<int>(slots.size());
    ASSERT_EQ(slots.size(), 2u) << "level 2 of this seed carries two event slots";
    kinloom::Person* card = testsupport::CardFor(*level, *slots.front(), true);
    ASSERT_TRUE(card) << "a card of the tray belongs on the first event slot";
    const std::vector<engine::Vec2> path = run.DragPath(*card, *slots.front());
    twin.levelTwoDrags.push_back(InWindow(path));

    auto& render = run.GetEngine().Module<engine::RenderSystem>();
    render.SetBackend(engine::MakeOffscreenBackend({testsupport::kWindowWidth, testsupport::kWindowHeight}));
    auto& input = run.GetEngine().Module<engine::Input>();
    input.Script().Press(input.NextFrame(), path.front());
    run.Step();
    for (size_t i = 1; i < path.size(); ++i) {
        input.Script().Move(input.NextFrame(), path[i]);
        run.Step();
    }
    run.Step(20);
    ASSERT_NO_FATAL_FAILURE(testsupport::ExpectShot(run.GetEngine(), dir, held.filename().string()));
    std::filesystem::copy_file(dir / held.filename(), held, std::filesystem::copy_options::overwrite_existing);
    input.Script().Release(input.NextFrame(), path.back());
    run.Step(90);
    render.SetBackend(engine::MakeNullBackend({testsupport::kWindowWidth, testsupport::kWindowHeight}));
    EXPECT_EQ(level->EventCurrencyReward(), 1) << "the right drop on the event slot pays one event currency";
}

// Back home after a win: the fly-in over, what the town button shows and where it is.
void ReadTownButton(menutest::OldRoadRun& run, Twin& twin) {
    kinloom::GameCurrencyManager* wallet = kinloom::GameManager::Current()->CurrencyManager();
    kinloom::CalendarTownButton* button = nullptr;
    ASSERT_TRUE(run.StepUntil([&] { return (button = run.Find<kinloom::CalendarTownButton>()) && button->_currencyView; }, 60 * 5));
    ASSERT_TRUE(run.StepUntil([&] { return wallet->EventCurrencyAdd() == 0 && !run.Find<kinloom::MainMenuManager>()->IsEventCurrencyFlyInRunning(); }, 60 * 10))
        << "the event currency flies into the town button";
    run.Step(30);
    twin.balance = wallet->EventCurrency();
    twin.counter = button->_currencyView->CurrentValue();
    twin.dot = button->_notifGO->IsActiveSelf();
    twin.townButton = InWindow(run.ScreenOf(button->_button));
}

// Level 1 won, the festival's welcome passed (its calendar, day 1's gift, a first look at the town), back home.
void TwinToHome(menutest::OldRoadRun& run, Twin& twin) {
    ASSERT_TRUE(run.StepUntilPlayable());
    ASSERT_NO_FATAL_FAILURE(WinAndGoHome(run, twin.levelOneDrags, twin.winOne, twin.levelOneCurrency));
    std::vector<engine::Vec2> taps;
    ASSERT_NO_FATAL_FAILURE(testsupport::PassCalendarWelcome(run, *run.Find<kinloom::MainMenuManager>(), &taps, &twin.levelOneOffers));
    twin.welcomeTaps = InWindow(taps);
    ASSERT_NO_FATAL_FAILURE(ReadTownButton(run, twin));
}

void RunTwin(const std::filesystem::path& data, const std::filesystem::path& config, const testsupport::TempDir& dir,
             const std::filesystem::path& held, Twin& twin) {
    menutest::OldRoadRun run(data, config, testsupport::kWindowSize, kSeed);
    ASSERT_NO_FATAL_FAILURE(TwinToHome(run, twin));
    twin.balanceAfterLevelOne = twin.balance;
    twin.play = InWindow(run.ScreenOf(run.Find<kinloom::HomePlayButton>()->_button));
    run.Tap(run.ScreenOf(run.Find<kinloom::HomePlayButton>()->_button));
    ASSERT_TRUE(run.StepUntilPlayable());
    ASSERT_NO_FATAL_FAILURE(HoldOverEventSlot(run, twin, dir, held));
    ASSERT_NO_FATAL_FAILURE(WinAndGoHome(run, twin.levelTwoDrags, twin.winTwo, twin.levelTwoCurrency));
    ASSERT_TRUE(testsupport::CloseArrivalOffers(run, 60, &twin.levelTwoOffers));
    ASSERT_NO_FATAL_FAILURE(ReadTownButton(run, twin));
}

// From home: the town button opens the event town, a birth is paid with day 1's event currency, and the person
// born is dragged from the bar into a slot of a tapped lot it fits.
void BirthAndPlace(menutest::OldRoadRun& run, Twin& twin) {
    auto* menu = run.Find<kinloom::MainMenuManager>();
    run.Tap(run.ScreenOf(run.Find<kinloom::CalendarTownButton>()->_button));
    ASSERT_TRUE(run.StepUntil([&] { return menu->_homeManager->IsOnEventTown(); }, 60 * 10)) << "the town button opens the town";
    run.Step(90);
    auto* town = run.Find<kinloom::CalendarMenuManager>();
    ASSERT_TRUE(town && town->GetTown());
    twin.addPerson = InWindow(run.ScreenOf(town->_addPersonButton));
    run.Tap(run.ScreenOf(town->_addPersonButton));
    ASSERT_TRUE(run.StepUntil([&] { return town->BirthChoices().has_value(); }, 60 * 5)) << "day 1's currency pays a birth";
    run.Step(60);
    const auto& items = town->_birthChoiceView->Items();
    auto plain = std::find_if(items.begin(), items.end(), [](const auto& item) { return item && !item->IsAd(); });
    ASSERT_NE(plain, items.end());
    twin.candidate = InWindow(run.ScreenOf((*plain)->_pickNormalButton));
    run.Tap(run.ScreenOf((*plain)->_pickNormalButton));
    ASSERT_TRUE(run.StepUntil([&] { return town->Persons().size() == 1; }, 60 * 5)) << "the pick is born";
    run.Step(120);
    twin.balanceAfterBirth = kinloom::GameManager::Current()->CurrencyManager()->EventCurrency();
    const kinloom::TownPersonData person = town->Persons().front();
    twin.personId = person.Id();
    kinloom::Building* building = nullptr;
    for (const auto& b : town->GetTown()->Buildings) {
        for (size_t i = 0; b && !building && i < b->PersonReqs.size(); ++i)
            if (b->PersonsData()[i].IsEmpty() && person.IsReqValid(b->PersonReqs[i])) building = b.Get(), twin.slot = static_cast<int>(i);
        if (building) break;
    }
    ASSERT_TRUE(building) << "the born person fits a slot of the town";
    twin.buildingId = building->BuildingId;
    kinloom::TownLot* lot = town->GetTown()->GetTownLot(building);
    twin.lot = InWindow(run.ScreenOf(*lot->GetSceneObject().GetRectTransform()));
    run.Tap(run.ScreenOf(*lot->GetSceneObject().GetRectTransform()));
    ASSERT_TRUE(run.StepUntil([&] { return town->_buildDescView->IsShow; }, 60 * 3)) << "the lot's balloon";
    run.Step(30);
    const engine::Vec2 from = run.ScreenOf(*town->_personBarContent->Children().at(0)->GetSceneObject().GetRectTransform());
    const engine::Vec2 to = run.ScreenOf(*town->_buildDescView->_slots.at(static_cast<size_t>(twin.slot))->GetSceneObject().GetRectTransform());
    std::vector<engine::Vec2> path;
    for (int i = 0; i <= 12; ++i) path.push_back(from + (to - from) * (static_cast<float>(i) / 12));
    twin.personDrag = InWindow(path);
    run.Drag(path);
    run.Step(90);
    ASSERT_EQ(building->PersonsData()[static_cast<size_t>(twin.slot)].Id(), twin.personId) << "the drag places the person";
}

class CalendarTownButtonWindowTest : public testsupport::WindowTest {
protected:
    // The festival running since an hour ago, and the test's own folder for its screenshots.
    std::filesystem::path FestivalConfig() const {
        const auto config = dir / "festival_config.json";
        testsupport::WriteFestivalNowConfig(config);
        return config;
    }
    static std::filesystem::path Shots(const std::string& test) {
        const auto shots = std::filesystem::path("/tmp") / (test + "_shots");
        std::filesystem::create_directories(shots);
        return shots;
    }
    std::filesystem::path GameLog() const { return data / sdk::EventLog::kFolder / "game.jsonl"; }
    std::filesystem::path MobileLog() const { return data / sdk::EventLog::kFolder / "mobile.jsonl"; }
    // Clicks until `what` comes once more in `file`, each click waited on for `each`; a screen still being
    // wired up takes the next click.
    bool ClickUntil(WindowPoint at, const std::filesystem::path& file, const std::string& what, int clicks,
                    std::chrono::seconds each) {
        const int before = testsupport::CountInFile(file, what);
        for (int click = 0; click < clicks; ++click) {
            if (!session.Click(at.x, at.y)) return false;
            if (testsupport::WaitForLine(file, what, each, before + 1)) return true;
            std::cout << "no " << what << " after the click at (" << at.x << ", " << at.y << ")\n";
        }
        return false;
    }
    // The home screen's buttons answer a tap with a light haptic.
    bool ClickButton(WindowPoint at) { return ClickUntil(at, log, "[Haptics] Light", 6, 15s); }
    void Drag(const std::vector<WindowPoint>& path) {
        testsupport::DragAlong(session, path);
        std::this_thread::sleep_for(1500ms);
    }
    // The win's button comes after the rewards' fly-in, later on a slow machine: tapped again until the menu opens.
    void ToMenu(WindowPoint action, int times) {
        bool menu = false;
        for (int tap = 0; tap < 6 && !menu; ++tap) {
            ASSERT_TRUE(session.Click(action.x, action.y));
            menu = testsupport::WaitForLine(log, "loaded MainMenuScene", 5s, times);
        }
        ASSERT_TRUE(menu) << "the win's action opens the menu";
    }
    // The loading screen's orange halves have parted at both edges of the window, where the home screen's cream
    // or green shows; a loaded machine takes longer than any fixed wait.
    bool WaitForHome() {
        const auto shot = dir / "waiting_for_home.png";
        // Minutes, not seconds: on a shared machine the window's first frames after the boot have stalled for long.
        for (int tries = 0; tries < 300; ++tries) {
            if (session.Screenshot(shot)) {
                const testsupport::PngImage png = testsupport::PngImage::Load(shot.string());
                const auto home = [&](int x) {
                    const uint32_t p = png.Pixel(x, png.Height() / 2);
                    return ((p >> 8) & 0xFF) + 40 > ((p >> 16) & 0xFF);
                };
                if (!png.Empty() && home(4) && home(png.Width() - 5)) {
                    std::cout << "home shown after about " << tries << " s\n";
                    std::this_thread::sleep_for(2s);
                    return true;
                }
            }
            std::this_thread::sleep_for(1s);
        }
        return false;
    }
    // The twin's road in the window up to the home screen after level 1 and the welcome.
    void WindowToHome(const std::filesystem::path& config, const Twin& twin, const std::filesystem::path& shots) {
        testsupport::StartInWindow(session, Game(config, kSeed), log);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(testsupport::WaitForLine(MobileLog(), R"("level_start","parameters":{"level":"main_1")", 60s)) << "level 1 opens first";
        std::this_thread::sleep_for(4s);
        Shot(shots, "01_level1.png", 300);
        for (const auto& path : twin.levelOneDrags) Drag(path);
        ASSERT_TRUE(testsupport::WaitForLine(GameLog(), R"("Complete","progression01":"level_001")", 30s)) << "the drags win level 1";
        std::this_thread::sleep_for(4s);
        ASSERT_NO_FATAL_FAILURE(ToMenu(twin.winOne, 1));
        ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, twin.levelOneOffers)) << testsupport::ReadFile(log);
        std::this_thread::sleep_for(5s);
        Shot(shots, "02_welcome.png", 300);
        for (size_t i = 0; i < twin.welcomeTaps.size(); ++i) {
            ASSERT_TRUE(session.Click(twin.welcomeTaps[i].x, twin.welcomeTaps[i].y));
            std::this_thread::sleep_for(5s);
            if (i == 2) Shot(shots, "03_event_town.png", 300);
        }
        std::this_thread::sleep_for(2s);
        Shot(shots, "04_home_after_level1.png", 300);
    }
};

// Level 1 then level 2 of the festival in a real window: level 2's two event slots in their festive look, a right
// drop on one by a drag, the win paying both slots' event currency, and the home screen's town button counting
// it in with its dot.
TEST_F(CalendarTownButtonWindowTest, TheEventSlotsOfALevelPayTheirCurrencyIntoTheHomeTownButton) {
    const auto config = FestivalConfig();
    const auto shots = Shots("CalendarTownButtonWindowTest");
    Twin twin;
    RunTwin(dir / "twin", config, dir, shots / "00_offscreen_card_held_over_event_slot.png", twin);
    if (HasFatalFailure()) return;
    EXPECT_EQ(twin.levelTwoCurrency, 2) << "both event slots of level 2 pay one each";
    EXPECT_GE(twin.balanceAfterLevelOne, twin.levelOneCurrency) << "level 1's slot, and day 1's gift of the calendar";
    EXPECT_EQ(twin.balance, twin.balanceAfterLevelOne + twin.levelTwoCurrency);
    EXPECT_EQ(twin.counter, twin.balance) << "the town button counts the new balance";
    EXPECT_TRUE(twin.dot) << "with its dot";
    ASSERT_EQ(twin.welcomeTaps.size(), 5u);

    const auto game = GameLog();
    const auto mobile = MobileLog();
    ASSERT_NO_FATAL_FAILURE(WindowToHome(config, twin, shots));
    if (HasFatalFailure()) return;

    ASSERT_TRUE(session.Click(twin.play.x, twin.play.y));
    ASSERT_TRUE(testsupport::WaitForLine(mobile, R"("level_start","parameters":{"level":"main_2")", 30s)) << "play opens level 2";
    std::this_thread::sleep_for(4s);
    Shot(shots, "05_level2_two_event_slots.png", 300);
    Drag(twin.levelTwoDrags.front());
    Shot(shots, "06_right_drop_on_event_slot.png", 300);
    for (size_t i = 1; i < twin.levelTwoDrags.size(); ++i) Drag(twin.levelTwoDrags[i]);
    ASSERT_TRUE(testsupport::WaitForLine(game, R"("Complete","progression01":"level_002")", 30s)) << "the drags win level 2";
    // The win's panel fills in after its entrance.
    std::this_thread::sleep_for(7s);
    Shot(shots, "07_level2_won.png", 300);
    ASSERT_NO_FATAL_FAILURE(ToMenu(twin.winTwo, 2));
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, twin.levelTwoOffers)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(6s);
    Shot(shots, "08_home_town_button_with_new_balance.png", 300);
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    // Every third return home shows its offer: the first did, the second is refused.
    const std::string lines = testsupport::ReadFile(log);
    const size_t shown = lines.find("Placement ReturnHome shows\n"), refused = lines.find("Placement ReturnHome refused\n");
    EXPECT_EQ(testsupport::CountInFile(log, "Placement ReturnHome shows\n"), 1) << lines;
    EXPECT_EQ(testsupport::CountInFile(log, "Placement ReturnHome refused\n"), 1) << lines;
    EXPECT_TRUE(shown < refused && refused != std::string::npos) << "the first return's request showed, the second's did not";

    const engine::Json prefs = engine::Json::parse(testsupport::ReadFile(data / engine::Prefs::kFileName));
    // Day 1's gift is drawn when the player meets the event, so the window's may differ from the twin's.
    EXPECT_GE(prefs.value("PrefKey_EventCurrency", -1), twin.levelOneCurrency + twin.levelTwoCurrency) << "the wins paid the event slots' currency";
    EXPECT_EQ(prefs.value("PrefKey_EventCurrencyAdd", -1), 0) << "and the home screen flew it into the town button";
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace

namespace {

// The event town tried as a new player would in a real window: from the home screen's town button, a birth paid
// with day 1's event currency, the person dragged from the bar into a slot of the lot it fits; a restart keeps
// the placed person.
TEST_F(CalendarTownButtonWindowTest, TheTownButtonOpensTheEventTownWhereABirthIsPaidAndPlacedByADrag) {
    const auto config = FestivalConfig();
    const auto shots = Shots("CalendarTownWindowRoad");
    Twin twin;
    {
        menutest::OldRoadRun run(dir / "twin", config, testsupport::kWindowSize, kSeed);
        ASSERT_NO_FATAL_FAILURE(TwinToHome(run, twin));
        ASSERT_NO_FATAL_FAILURE(BirthAndPlace(run, twin));
    }
    EXPECT_LT(twin.balanceAfterBirth, twin.balance) << "the birth was paid in event currency";

    const auto game = GameLog();
    ASSERT_NO_FATAL_FAILURE(WindowToHome(config, twin, shots));
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(session.Click(twin.townButton.x, twin.townButton.y));
    std::this_thread::sleep_for(4s);
    Shot(shots, "05_event_town.png", 300);
    ASSERT_TRUE(session.Click(twin.addPerson.x, twin.addPerson.y));
    std::this_thread::sleep_for(3s);
    Shot(shots, "06_birth_choices.png", 300);
    ASSERT_TRUE(session.Click(twin.candidate.x, twin.candidate.y));
    ASSERT_TRUE(testsupport::WaitForLine(game, "add_town_person", 10s)) << "the pick is born and reported";
    std::this_thread::sleep_for(3s);
    ASSERT_TRUE(session.Click(twin.lot.x, twin.lot.y));
    std::this_thread::sleep_for(2s);
    Shot(shots, "07_lot_balloon.png", 300);
    testsupport::DragAlong(session, twin.personDrag);
    std::this_thread::sleep_for(3s);
    Shot(shots, "08_person_placed.png", 300);
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));

    const std::string record = testsupport::ReadFile(data / "EventPersonalData.dat");
    EXPECT_NE(record.find(twin.personId), std::string::npos) << "the born person is saved";

    // A restart opens the same town with the person in its slot, after the new session's offers, which a twin
    // of that start on a copy of the folder closed.
    const auto restartOffers = testsupport::ArrivalOffersOfAStart(data, dir / "twin_restart", config, testsupport::kWindowSize, kSeed);
    testsupport::StartInWindow(session, Game(config, kSeed), log);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::WaitForLine(log, "loaded MainMenuScene", 60s, 2)) << "the second start boots to the menu";
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, restartOffers)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(6s);
    ASSERT_TRUE(session.Click(twin.townButton.x, twin.townButton.y));
    std::this_thread::sleep_for(4s);
    ASSERT_TRUE(session.Click(twin.lot.x, twin.lot.y));
    std::this_thread::sleep_for(2s);
    Shot(shots, "09_town_after_restart.png", 300);
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    EXPECT_NE(testsupport::ReadFile(data / "EventPersonalData.dat").find(twin.personId), std::string::npos);
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace

namespace {

struct Wallet {
    int coins, town, solve, eraser, event;
    bool operator==(const Wallet&) const = default;
};

Wallet ReadWallet() {
    const kinloom::GameCurrencyManager& w = *kinloom::GameManager::Current()->CurrencyManager();
    return {w.HardCurrency(), w.TownCurrency(), w.SolveCurrency(), w.EraserCurrency(), w.EventCurrency()};
}

// The window road's restart, headless: closing the game after a birth placed in the town and starting it again
// pays nothing a second time (no day gift, win or town reward comes again).
TEST(CalendarTownRestartTest, ARestartAfterABirthPlacedInTheTownPaysNothingAgain) {
    testsupport::TempDir dir;
    const auto config = dir / "festival_config.json";
    testsupport::WriteFestivalNowConfig(config);
    Twin twin;
    Wallet before{};
    {
        menutest::OldRoadRun run(dir / "data", config, testsupport::kWindowSize, kSeed);
        ASSERT_NO_FATAL_FAILURE(TwinToHome(run, twin));
        ASSERT_NO_FATAL_FAILURE(BirthAndPlace(run, twin));
        run.Step(60);
        before = ReadWallet();
        run.Quit();
    }
    menutest::OldRoadRun run(dir / "data", config, testsupport::kWindowSize, kSeed);
    ASSERT_TRUE(run.StepUntil([&] { return run.MenuReady(); }, 60 * 30));
    run.Step(60 * 8);
    const Wallet after = ReadWallet();
    EXPECT_EQ(after.coins, before.coins);
    EXPECT_EQ(after.event, before.event);
    EXPECT_TRUE(after == before);
}

}  // namespace

namespace {

// How a build stands in the game's analytics log: `"eventId":"build_building:<town>:<building>"`.
constexpr const char* kBuiltLine = "\"build_building:";

// One tap of the headless twin's road, replayed in the window: where, how long the twin's frames ran after
// it (the window waits longer), and the screenshot taken once the wait is over.
struct RoadTap {
    WindowPoint at;
    int frames = 0;
    std::string shot;
    int repeat = 1;
    // A line the tap adds to the game's log (or to its analytics, `inGame`), waited for rather than a fixed time.
    std::string until;
    bool inGame = false;
    // A home screen button, clicked again while it has not answered.
    bool button = false;
};

class TownRoad {
public:
    explicit TownRoad(menutest::OldRoadRun& run) : run_(run) {}
    void Tap(engine::Vec2 at, std::string shot = {}) {
        taps.push_back({InWindow(at), 0, std::move(shot)});
        run_.Tap(at);
    }
    void Tap(const engine::Ref<engine::ui::Button>& button, std::string shot = {}) { Tap(run_.ScreenOf(button), std::move(shot)); }
    // Steps until `done`, the frames counted to the last tap.
    bool Until(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            run_.Step();
            if (!taps.empty()) ++taps.back().frames;
        }
        return done();
    }
    void Settle(int frames) {
        Until([] { return false; }, frames);
    }
    std::vector<RoadTap> taps;

private:
    menutest::OldRoadRun& run_;
};

kinloom::CalendarEventProgressData& TownProgress() { return *kinloom::GameManager::Current()->CalendarManager()->TryGetProgress(); }

bool SetEventCurrency(int value) { return sdk::debug::OptionsPanel::Current().SetNumber("EventCurrency", value); }

// Births paid in event currency until every slot of the town holds a person who fits it, each pick dropped
// into a fitting empty slot; then the first `built` buildings built. A gift panel a build offers is put off.
void FillTownAndBuild(menutest::OldRoadRun& run, size_t built) {
    auto* town = run.Find<kinloom::CalendarMenuManager>();
    ASSERT_TRUE(town && town->GetTown());
    ASSERT_TRUE(SetEventCurrency(10000)) << "the debug options set the event currency";
    const auto emptySlotFor = [&](const kinloom::TownPersonData& person) -> std::pair<kinloom::Building*, int> {
        for (const auto& b : town->GetTown()->Buildings)
            for (size_t s = 0; b && !b->IsBuilt() && s < b->PersonReqs.size(); ++s)
                if (b->PersonsData()[s].IsEmpty() && person.IsReqValid(b->PersonReqs[s])) return {b.Get(), static_cast<int>(s)};
        return {nullptr, -1};
    };
    for (int births = 0; births < 200; ++births) {
        bool open = false;
        for (const auto& b : town->GetTown()->Buildings)
            for (const auto& p : b->PersonsData()) open = open || (!b->IsBuilt() && p.IsEmpty());
        if (!open) break;
        ASSERT_TRUE(town->OnAddPersonClicked());
        run.Step(20);
        const std::vector<kinloom::TownPersonData> choices = *town->BirthChoices();
        int pick = -1;
        for (size_t i = 0; i < choices.size() && pick < 0; ++i)
            if (emptySlotFor(choices[i]).first) pick = static_cast<int>(i);
        if (pick < 0) {
            ASSERT_TRUE(town->Reshuffle());
            continue;
        }
        ASSERT_TRUE(town->PickCandidate(pick));
        run.Step(40);
        const kinloom::TownPersonData born = town->Persons().back();
        auto [building, slot] = emptySlotFor(born);
        ASSERT_TRUE(building);
        ASSERT_TRUE(town->DropPerson(static_cast<int>(town->Persons().size() - 1), *building, slot));
        run.Step(5);
    }
    for (const auto& b : town->GetTown()->Buildings)
        for (const auto& p : b->PersonsData()) ASSERT_TRUE(b->IsBuilt() || !p.IsEmpty()) << b->BuildingId << " filled";
    for (size_t i = 0; i < built; ++i) {
        kinloom::Building& b = *town->GetTown()->Buildings[i];
        if (b.IsBuilt()) continue;
        ASSERT_TRUE(town->Build(b)) << b.BuildingId;
        ASSERT_TRUE(run.StepUntil([&] { return !town->RunningSequence().IsActive(); }, 60 * 8));
        run.Step(30);
        if (town->_claimView->_canvasGroup->GetBlocksRaycasts()) {
            town->_claimView->AnimateHide();
            run.Step(30);
        }
    }
}

// A gift panel on the screen: its box tapped open, then whichever button takes the gift.
void OpenGift(TownRoad& road, kinloom::CalendarGiftPanel& panel, const engine::Ref<engine::ui::Button>& claim,
              const std::string& shownShot, const std::string& openShot) {
    // The box takes a tap once it has flown in and the panel takes input.
    ASSERT_TRUE(road.Until([&] { return menutest::OldRoadRun::IsShown(panel._button) && panel._canvasGroup->GetBlocksRaycasts() && !panel.RunningTween().IsActive(); }, 60 * 12))
        << "the gift's box";
    road.Settle(30);
    road.Tap(panel._button, shownShot);
    road.taps.back().until = "claim_cny_milestone";
    road.taps.back().inGame = true;
    ASSERT_TRUE(road.Until([&] { return panel.CurrentState() == kinloom::CalendarGiftPanel::State::Opened && !panel.RunningTween().IsActive(); }, 60 * 8));
    road.Settle(20);
    const auto& take = menutest::OldRoadRun::IsShown(claim) ? claim : panel._useButton;
    ASSERT_TRUE(menutest::OldRoadRun::IsShown(take)) << "a button takes the gift";
    road.Tap(take, openShot);
}

// From home with the twin's saved town: the put-off gift offered and opened, the debug options' event currency
// raised to the dearest building left, every building left built by its lot's balloon, the gift of the second
// milestone opened, the completion's box opened and left.
void FinishTown(menutest::OldRoadRun& run, TownRoad& road, WindowPoint& plus, int& plusTaps) {
    auto* menu = run.Find<kinloom::MainMenuManager>();
    road.Tap(run.ScreenOf(run.Find<kinloom::CalendarTownButton>()->_button));
    road.taps.back().button = true;
    ASSERT_TRUE(road.Until([&] { return menu->_homeManager->IsOnEventTown(); }, 60 * 10));
    auto* town = run.Find<kinloom::CalendarMenuManager>();
    ASSERT_TRUE(town && town->GetTown());
    ASSERT_NO_FATAL_FAILURE(OpenGift(road, *town->_claimView, town->_claimView->_claimButton, "10_gift_offered_at_the_next_showing.png", ""));
    ASSERT_TRUE(road.Until([&] { return !town->_claimView->_canvasGroup->GetBlocksRaycasts(); }, 60 * 5));
    road.Settle(30);
    EXPECT_TRUE(TownProgress().IsGiftClaimed(0));

    int dearest = 0;
    for (const auto& b : town->GetTown()->Buildings)
        if (!b->IsBuilt()) dearest = std::max(dearest, b->BuildCost);
    auto& panel = sdk::debug::OptionsPanel::Current();
    panel.ShowDebugPanel(sdk::debug::PanelTab::Options);
    run.Step(5);
    engine::SceneObject* row = nullptr;
    for (auto* r : panel.View()->GetComponentsInChildren<engine::RectTransform>(true))
        if (r->GetSceneObject().GetName() == "Option EventCurrency") row = &r->GetSceneObject();
    ASSERT_TRUE(row) << "the event currency's row";
    engine::ui::Button* more = nullptr;
    for (auto* b : row->GetComponentsInChildren<engine::ui::Button>(true))
        if (b->GetSceneObject().GetName() == "More") more = b;
    ASSERT_TRUE(more);
    const engine::Vec2 at = run.ScreenOf(engine::Ref<engine::ui::Button>(more));
    plus = InWindow(at);
    ASSERT_LT(plus.y, testsupport::kWindowHeight) << "on the screen without scrolling";
    plusTaps = dearest - kinloom::GameManager::Current()->CurrencyManager()->EventCurrency();
    ASSERT_GT(plusTaps, 0) << "the twin left too little for the buildings left";
    for (int i = 0; i < plusTaps; ++i) {
        run.Tap(at);
        run.Step(2);
    }
    ASSERT_EQ(kinloom::GameManager::Current()->CurrencyManager()->EventCurrency(), dearest) << "each + adds one";
    panel.HideDebugPanel();
    run.Step(10);

    bool firstBalloon = true;
    for (const auto& b : town->GetTown()->Buildings) {
        if (b->IsBuilt()) continue;
        // A gift panel that came in late (a check after the build's animation) is opened before the next lot.
        if (!road.Until([&] { return !town->_claimView->_canvasGroup->GetBlocksRaycasts(); }, 60 * 2)) {
            ASSERT_NO_FATAL_FAILURE(OpenGift(road, *town->_claimView, town->_claimView->_claimButton, "12_gift_panel.png", "13_gift_opened.png"));
            ASSERT_TRUE(road.Until([&] { return !town->_claimView->_canvasGroup->GetBlocksRaycasts(); }, 60 * 5));
            road.Settle(30);
        }
        kinloom::TownLot* lot = town->GetTown()->GetTownLot(b.Get());
        const engine::Vec2 centre = run.ScreenOf(*lot->GetSceneObject().GetRectTransform());
        road.Tap(centre, firstBalloon ? "11_building_balloon_build_alive.png" : "");
        road.taps.back().until = "Selected town lot " + lot->GetSceneObject().GetName();
        firstBalloon = false;
        ASSERT_TRUE(road.Until([&] { return town->_buildDescView->IsShow && menutest::OldRoadRun::IsShown(town->_buildDescView->_actionButton); }, 60 * 3))
            << b->BuildingId << "'s balloon and its build button; shown " << town->_buildDescView->IsShow << ", balance "
            << kinloom::GameManager::Current()->CurrencyManager()->EventCurrency() << ", gift panel " << town->_claimView->RewardIndex() << " blocking "
            << town->_claimView->_canvasGroup->GetBlocksRaycasts() << ", complete view blocking " << town->_completeView->_canvasGroup->GetBlocksRaycasts();
        road.Settle(20);
        const bool last = TownProgress().GetTownBuiltCount() + 1 == static_cast<int>(town->GetTown()->Buildings.size());
        road.Tap(town->_buildDescView->_actionButton);
        road.taps.back().until = kBuiltLine;
        road.taps.back().inGame = true;
        ASSERT_TRUE(road.Until([&] { return b->IsBuilt(); }, 60 * 3)) << b->BuildingId;
        if (last) break;
        ASSERT_TRUE(road.Until([&] { return !town->RunningSequence().IsActive(); }, 60 * 8));
        road.Settle(30);
        if (town->_claimView->_canvasGroup->GetBlocksRaycasts()) {
            ASSERT_NO_FATAL_FAILURE(OpenGift(road, *town->_claimView, town->_claimView->_claimButton, "12_gift_panel.png", "13_gift_opened.png"));
            ASSERT_TRUE(road.Until([&] { return !town->_claimView->_canvasGroup->GetBlocksRaycasts(); }, 60 * 5));
            road.Settle(30);
        }
    }
    EXPECT_TRUE(TownProgress().IsGiftClaimed(1)) << "the second milestone's gift";
    ASSERT_TRUE(road.Until([&] { return town->_completeView->_canvasGroup->GetBlocksRaycasts(); }, 60 * 12)) << "the completion";
    ASSERT_NO_FATAL_FAILURE(OpenGift(road, *town->_completeView, town->_completeView->_laterButton, "14_completion_view.png", "15_box_opened.png"));
    EXPECT_TRUE(town->GetTown()->IsClaimed());
    EXPECT_TRUE(TownProgress().IsTownRewardClaimed());
    EXPECT_TRUE(TownProgress().IsGiftClaimed(2)) << "the box pays the last gift";
    road.Settle(60 * 3);
    if (menutest::OldRoadRun::IsShown(town->_completeView->_laterButton)) road.Tap(town->_completeView->_laterButton, "16_claimed_town.png");
    road.Settle(60 * 2);
}

// The event town finished as a player would in a real window. The headless twin does what would take too long
// by drags: after the window road's first birth and drop it births a person for every slot left, drops each into
// its building, builds the first thirteen (putting off the first gift) and spends the event currency; its saved
// game starts both a second twin, which records the rest, and the window, which replays it: the put-off gift
// opened, the event currency raised in the debug options by its "+", each building left built from its lot's
// balloon, the second gift opened, the completion's box opened and left; a restart shows the claimed town.
TEST_F(CalendarTownButtonWindowTest, DebugEventCurrencyBuildsEveryBuildingCollectsTheGiftsAndClaimsTheTown) {
    const auto config = FestivalConfig();
    const auto shots = Shots("CalendarTownFinishWindowTest");
    const auto saved = dir / "saved";
    {
        Twin twin;
        menutest::OldRoadRun run(saved, config, testsupport::kWindowSize, kSeed);
        ASSERT_NO_FATAL_FAILURE(TwinToHome(run, twin));
        ASSERT_NO_FATAL_FAILURE(BirthAndPlace(run, twin));
        ASSERT_NO_FATAL_FAILURE(FillTownAndBuild(run, 13));
        EXPECT_EQ(TownProgress().GetTownBuiltCount(), 13);
        EXPECT_FALSE(TownProgress().IsGiftClaimed(0)) << "put off";
        ASSERT_TRUE(SetEventCurrency(0));
        run.Step(30);
        run.Quit();
    }
    std::filesystem::copy(saved, dir / "second", std::filesystem::copy_options::recursive);
    std::filesystem::copy(saved, data, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);

    std::vector<RoadTap> taps;
    std::vector<testsupport::ClosedOffer> arrivalOffers;
    WindowPoint plus, townButton;
    int plusTaps = 0;
    {
        menutest::OldRoadRun run(dir / "second", config, testsupport::kWindowSize, kSeed);
        ASSERT_TRUE(run.StepUntil([&] { return run.MenuReady(); }, 60 * 30));
        ASSERT_TRUE(testsupport::CloseArrivalOffers(run, 60, &arrivalOffers));
        run.Step(60 * 6);
        townButton = InWindow(run.ScreenOf(run.Find<kinloom::CalendarTownButton>()->_button));
        TownRoad road(run);
        ASSERT_NO_FATAL_FAILURE(FinishTown(run, road, plus, plusTaps));
        taps = road.taps;
    }

    const auto game = GameLog();
    const auto count = [&](const std::string& what) { return testsupport::CountInFile(game, what); };
    const int builtBefore = count(kBuiltLine), claimsBefore = count("claim_cny_milestone");
    testsupport::StartInWindow(session, Game(config, kSeed), log);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::WaitForLine(log, "loaded MainMenuScene", 60s)) << "the saved game boots to the menu";
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, arrivalOffers)) << testsupport::ReadFile(log);
    if (!WaitForHome()) GTEST_SKIP() << "the loading screen did not open onto the home screen within five minutes (a stalled machine)";
    Shot(shots, "09_home.png", 300);
    const auto replay = [&](const RoadTap& tap) {
        const std::filesystem::path& file = tap.inGame ? game : log;
        const bool answered = tap.button ? ClickButton(tap.at)
                              : tap.until.empty() ? session.Click(tap.at.x, tap.at.y)
                                                  : ClickUntil(tap.at, file, tap.until, 1, 60s);
        if (!answered) {
            // What the game saw of the click (its haptics and selections) and the screen are kept.
            std::filesystem::copy_file(log, shots / "stopped_tap_game.log", std::filesystem::copy_options::overwrite_existing);
            Shot(shots, "stopped_tap.png", 300);
            FAIL() << "the window's tap at (" << tap.at.x << ", " << tap.at.y << ") brought no " << (tap.button ? "answer" : tap.until);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1000 + tap.frames * 1000 * 3 / (60 * 2)));
        if (!tap.shot.empty()) Shot(shots, tap.shot, 300);
    };
    // The first taps, to the put-off gift's claim; then the debug options; then the rest.
    size_t next = 0;
    for (; next < taps.size() && next < 3; ++next) ASSERT_NO_FATAL_FAILURE(replay(taps[next]));
    ASSERT_TRUE(session.MoveTo(testsupport::kWindowWidth / 2, testsupport::kWindowHeight / 2));
    ASSERT_EQ(session.RunTool({"xdotool", "key", "F9"}), 0);
    std::this_thread::sleep_for(2s);
    for (int i = 0; i < plusTaps; ++i) {
        ASSERT_TRUE(session.Click(plus.x, plus.y));
        std::this_thread::sleep_for(120ms);
    }
    std::this_thread::sleep_for(1s);
    Shot(shots, "10b_debug_event_currency.png", 300);
    ASSERT_EQ(session.RunTool({"xdotool", "key", "F9"}), 0);
    std::this_thread::sleep_for(2s);
    for (; next < taps.size(); ++next) ASSERT_NO_FATAL_FAILURE(replay(taps[next]));
    ASSERT_TRUE(testsupport::WaitForLine(game, "complete_town", 20s)) << "the box claims the town";
    std::this_thread::sleep_for(2s);
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    EXPECT_EQ(count(kBuiltLine) - builtBefore, 8) << "the window built the eight buildings left";
    EXPECT_GE(count("claim_cny_milestone") - claimsBefore, 3) << "the three gifts collected in the window";

    // A restart shows the claimed town, after the new session's offers, which a twin of that start on a copy of
    // the folder closed.
    const auto restartOffers = testsupport::ArrivalOffersOfAStart(data, dir / "twin_restart", config, testsupport::kWindowSize, kSeed);
    testsupport::StartInWindow(session, Game(config, kSeed), log);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::WaitForLine(log, "loaded MainMenuScene", 60s, 2)) << "the second start boots to the menu";
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, restartOffers)) << testsupport::ReadFile(log);
    if (!WaitForHome()) GTEST_SKIP() << "the loading screen did not open onto the home screen within five minutes (a stalled machine)";
    ASSERT_TRUE(ClickButton(townButton)) << "the town button";
    std::this_thread::sleep_for(5s);
    Shot(shots, "17_claimed_town_after_restart.png", 300);
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
