/*
 * Checks the gameplay helper at three depths: pure calculations on plain values, animations on a
 * level built without the scene, and placement counting and energy with the game core running. The
 * value tests run tables of cases through static functions. The level tests start an animation,
 * step frames and look at what its callback received. The core tests feed the helper placements or
 * a quit and follow the effect through the quick break service, the currency and energy managers
 * and the recorded events.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Log.h"
#include "engine/World.h"
#include "foundation/config/EconomySchema.h"
#include "game/GameCurrencyManager.h"
#include "game/energy/GameEnergyManager.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/GameplaySceneFixture.h"
#include "gameplay/GameplayUtil.h"
#include "level/build/LevelBuildFixture.h"
#include "level/camera/BottomLevelArranger.h"
#include "level/model/HintData.h"
#include "platform/QuickBreakService.h"
#include "support/GameEngineFixture.h"
#include "support/OfferPopupRoad.h"

using namespace kinloom;

namespace {

TEST(GameplayUtilValues, TheTimeLimitRoundsTheSumUpToTens) {
    struct Case {
        int perPerson, perClue, slots, clues, seconds;
    };
    // The sum is slots times the person rate plus clues times the clue rate: 5*7 + 3*4 = 47 gives
    // 50, an exact 40 stays 40, and 1 gives 10. The last case would be 6,000,000,000 and is held
    // at the largest 32-bit value, which is not rounded to a ten.
    for (const Case& c : {Case{5, 3, 7, 4, 50}, Case{5, 0, 8, 0, 40}, Case{0, 0, 3, 2, 0}, Case{1, 1, 1, 0, 10},
                          // Remote values times counts stay defined instead of overflowing.
                          Case{2'000'000'000, 0, 3, 0, INT32_MAX}})
        EXPECT_EQ(GameplayUtil::CalculateDuration(c.perPerson, c.perClue, c.slots, c.clues), c.seconds) << c.perPerson;
}

TEST(GameplayUtilValues, TheTimeGenerationEntryIsTheGreatestLevelNotAbove) {
    const std::string table = R"([{"Level": 1, "PerPerson": 4, "PerClue": 2}, {"Level": 10, "PerPerson": 5, "PerClue": 3},
                                  {"Level": 20, "PerPerson": 6, "PerClue": 4}])";
    struct Case {
        int level;
        bool found;
        int perPerson;
    };
    // Level 12 takes the entry of level 10, level 20 its own, and 99 the last one. Level 0 lies
    // below the first entry, so nothing is found and the stats are not looked at.
    for (const Case& c : {Case{12, true, 5}, Case{0, false, 0}, Case{1, true, 4}, Case{20, true, 6}, Case{99, true, 6}}) {
        GenerationStats stats;
        EXPECT_EQ(GameplayUtil::GetTimeGenData(table, c.level, stats), c.found) << c.level;
        if (c.found) {
            EXPECT_EQ(stats.PerPerson, c.perPerson) << c.level;
        }
    }
}

TEST(GameplayUtilValues, AMalformedOrWronglyTypedTableIsReadAsNoStatistics) {
    engine::Log::SetConsoleEnabled(false);
    // The texts fail in different ways: no JSON at all, an object in place of the list, items that
    // are not objects, a level that is text, fractional or too large for an integer, and a list
    // with nothing in it. Both readers have to refuse them alike.
    for (const char* text : {"", "not json", "{\"Level\": 1}", "[1, 2]", R"([{"Level": "ten", "PerPerson": 5}])",
                             R"([{"Level": 1.5}])", R"([{"Level": 1e40}])", "[]"}) {
        std::vector<GenerationStats> list;
        EXPECT_FALSE(GameplayUtil::GetGeneratedStats(text, list)) << text;
        EXPECT_TRUE(list.empty()) << text;
        GenerationStats stats;
        EXPECT_FALSE(GameplayUtil::GetTimeGenData(text, 5, stats)) << text;
    }
    // Expectations do not leave the test when they fail, so the console is switched back on for
    // later tests even then.
    engine::Log::SetConsoleEnabled(true);
}

TEST(GameplayUtilValues, ThePlacedPersonsBarOfALevelWithoutEmptySlotsIsFull) {
    // Without empty slots there is nothing to divide by, and the bar counts as done; five placed
    // of four is capped at 1.
    EXPECT_FLOAT_EQ(GameplayManager::PlacedFraction(0, 0), 1);
    EXPECT_FLOAT_EQ(GameplayManager::PlacedFraction(0, 4), 0);
    EXPECT_FLOAT_EQ(GameplayManager::PlacedFraction(3, 4), 0.75f);
    EXPECT_FLOAT_EQ(GameplayManager::PlacedFraction(5, 4), 1);
}

// The helper on a built level, without the scene.
class GameplayUtilLevelTest : public buildtest::LevelBuildFixture {
protected:
    GameplayUtil& Util() { return Create("Util").AddComponent<GameplayUtil>(); }
};

TEST_F(GameplayUtilLevelTest, AnEraserOnAnAnsweredClueOnlySoundsAndCallsBackWithEmptyLists) {
    Level& level = Build();
    for (auto& person : level.Persons()) person->SetSlot(SlotOf(level, person->ID()));
    const HintData& hint = *level.Sublevels().front()->Hints().front();
    // Start values that differ from the expected zeros, so the checks below also prove that the
    // callback ran.
    size_t persons = 99, slots = 99;
    auto sequence = Util().AnimateEraseHint(level, hint, nullptr, [&](const auto& p, const auto& s) {
        persons = p.size();
        slots = s.size();
    });
    EXPECT_FLOAT_EQ(sequence.Duration(), 0);
    Step(2);
    EXPECT_EQ(persons, 0u);
    EXPECT_EQ(slots, 0u);
}

TEST_F(GameplayUtilLevelTest, AFillWithoutASlotLogsAndCallsNothingBack) {
    Level& level = Build();
    engine::LogCapture capture;
    bool called = false;
    auto sequence = Util().AnimateFillSlot(nullptr, level, nullptr, [&](Person&, PersonSlot&) { called = true; });
    Step(30);
    EXPECT_FALSE(called);
    EXPECT_TRUE(capture.Contains("GameplayUtil.AnimateFillSlot: Cannot fill empty slot!"));
}

TEST_F(GameplayUtilLevelTest, ASolveFlyesTheFittingCardOntoTheSlot) {
    Level& level = Build();
    // No scene has set this level up, so it gets its arranger here before the drawer of the active
    // sublevel is read.
    level.Initialize(Create("Arranger").AddComponent<BottomLevelArranger>());
    Person& card = *level.ActiveSublevel()->GetPersonDrawer()->DrawerPersons().front();
    PersonSlot& slot = *SlotOf(level, card.ID());
    Person* filled = nullptr;
    Util().AnimateFillSlot(&slot, level, nullptr, [&](Person& p, PersonSlot&) { filled = &p; });
    Step(60);
    EXPECT_EQ(filled, &card);
    EXPECT_EQ(card.Slot().Get(), &slot);
    EXPECT_FALSE(level.ActiveSublevel()->GetPersonDrawer()->HasPerson(card));
    EXPECT_NEAR(card.GetTransform().GetPosition().x, slot.GetTransform().GetPosition().x, 1e-3f);
}

// The quick break and energy with the game core.
class GameplayUtilCoreTest : public gameplaytest::GameplaySceneTest {
protected:
    void SetUp() override {
        StartCore();
        auto record = std::make_shared<config::QuickBreakConfig>();
        record->PeoplePlaced = 10;
        record->MaxShow = -1;
        record->CoinReward = 5;
        record->ShowTime = 1;
        service().SetQuickBreakData(record);
        service().interstitialGate = [](int) { return true; };
        service().ShowQuickBreak.Add(*util, [this](bool on) { shows.push_back(on); });
    }
    QuickBreakService& service() { return *Root().QuickBreakService(); }

    // Initialised when the fixture is constructed, which is before SetUp, where it is already
    // needed to add the listener.
    GameplayUtil* util = &Create("Util").AddComponent<GameplayUtil>();
    std::vector<bool> shows;
};

TEST_F(GameplayUtilCoreTest, TheTenthRightPlacementOpensTheQuickBreakAndItAlwaysEnds) {
    const int coins = Root().CurrencyManager()->HardCurrency();
    // Nine count, the one that empties the tray does not, so the count is still nine when the next
    // placement makes ten.
    for (int i = 0; i < 9; ++i) util->PersonSuccessfullyPut(false);
    util->PersonSuccessfullyPut(true);  // emptied the tray: not counted
    Step();
    EXPECT_TRUE(shows.empty());
    util->PersonSuccessfullyPut(false);
    EXPECT_EQ(shows, std::vector<bool>{true});
    EXPECT_EQ(service().QuickBreaksShown(), 1);
    // The offers shown before its interstitial are closed; the interstitial did not show: the break still ends
    // and pays.
    testsupport::StepUntilPastOffers([this] { Step(); }, [this] { return shows.size() == 2; }, 60 * 10);
    EXPECT_EQ(shows, (std::vector<bool>{true, false}));
    EXPECT_EQ(util->currentPeoplePlaced, 0);
    EXPECT_EQ(Root().CurrencyManager()->HardCurrency(), coins + 5);
}

TEST_F(GameplayUtilCoreTest, EnergyOfAQuitAndOfADeclinedReviveIsSpentAndReported) {
    GameEnergyManager& energy = *Root().EnergyManager();
    const int full = energy.SetCurrEnergyToMax();
    // Each of the two calls below takes one unit, so a smaller maximum would not leave room for
    // both.
    ASSERT_GE(full, 2);
    util->OnQuitLevelPopupConfirm();
    util->ReduceEnergy(1);
    std::vector<std::string> usages;
    for (const auto& e : recorder.events)
        if (e.name == "UseEnergy") usages.push_back(e.params["usageType"].get<std::string>());
    EXPECT_EQ(usages, (std::vector<std::string>{"quit", "fail"}));
    EXPECT_EQ(energy.CurrEnergy(), full - 2);
}

}  // namespace
