#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Random.h"
#include "foundation/config/DataEditor.h"
#include "level/build/LevelBuilder.h"
#include "level/generator/GeneratedLevelCheck.h"
#include "level/generator/LevelGeneratorManager.h"
#include "level/model/Level.h"
#include "level/model/StageDropRule.h"
#include "level/relations/StageSolver.h"
#include "level/tray/PersonDrawer.h"
#include "level/generator/PlayLevel.h"
#include "level/ShippedConfigFixture.h"
#include "app/GenerationStats.h"

using namespace kinloom;

class ShippedLevelsTest : public leveltest::ShippedConfigTest {};

// Every main level is a level text the level source builds at level start, and a player who puts every card
// on its own slot wins it.
TEST_F(ShippedLevelsTest, EveryMainLevelBuildsAndIsWonCardByCard) {
    ASSERT_TRUE(DataEditor::Configs::GenerativeLevel);
    const auto levels = DataEditor::Configs::GenerativeLevel->LevelList.Get();
    ASSERT_GE(levels.size(), 100u);
    engine::Engine::Current().SeedRandom(11);
    Create("LevelBuilder").AddComponent<LevelBuilder>();
    auto& manager = Create("Gameplay").AddComponent<LevelGeneratorManager>();
    manager.SetOverrideLevelList();
    size_t firstSize = 0, lastSize = 0, sublevelsBefore = 0;
    std::vector<size_t> sizes;
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& record = *levels[i];
        const int number = static_cast<int>(i) + 1;
        ASSERT_EQ(record.LevelNumber, number);
        EXPECT_GT(record.LevelDuration, 0) << record.GetId();
        ASSERT_TRUE(manager.IsLevelOverride(number)) << record.GetId();

        auto data = ParseLevelRecord(record.JsonData, record.GetId());
        ASSERT_TRUE(data) << record.GetId();
        const auto problems = CheckGeneratedLevel(*data, true);
        EXPECT_TRUE(problems.empty()) << record.GetId() << ": " << problems.front();
        EXPECT_EQ(RepeatedClueSentences(*data), std::vector<std::string>{}) << record.GetId();
        EXPECT_GE(data->sublevels.size(), sublevelsBefore) << record.GetId();
        sublevelsBefore = data->sublevels.size();
        (i == 0 ? firstSize : lastSize) = PersonCount(*data);
        sizes.push_back(PersonCount(*data));

        ASSERT_TRUE(manager.GenerateLevel(number)) << record.GetId();
        Level* level = manager.generatedLevel->GetComponent<Level>();
        ASSERT_NE(level, nullptr) << record.GetId();
        testsupport::PlayToWin(*level, record.GetId());
    }
    EXPECT_GE(lastSize, firstSize * 5) << "the road grows";
    // All the way: each tenth of the road has more persons on average than the tenth before.
    double meanBefore = 0;
    for (size_t tenth = 0; tenth < 10; ++tenth) {
        const size_t begin = sizes.size() * tenth / 10, end = sizes.size() * (tenth + 1) / 10;
        double sum = 0;
        for (size_t i = begin; i < end; ++i) sum += static_cast<double>(sizes[i]);
        const double mean = end > begin ? sum / static_cast<double>(end - begin) : 0;
        EXPECT_GT(mean, meanBefore) << "levels " << begin + 1 << "-" << end;
        meanBefore = mean;
    }
}

namespace {

// Drops the first tray card on the first slot that takes it until the stage's tray is empty; false when no
// slot takes that card.
bool PlayStageByFirstFit(Level& level, Sublevel& stage, int& drops) {
    PersonDrawer& tray = *stage.GetPersonDrawer();
    while (!tray.IsCompleted()) {
        Person& card = *tray.DrawerPersons().front();
        PersonSlot* slot = nullptr;
        for (auto& s : level.PersonSlots())
            if (s && s->IsPuttable() && s->IsPersonPossible(card)) {
                slot = s.Get();
                break;
            }
        if (!slot) return false;
        slot->SetIsPuttable(false);
        card.SetSlot(slot);
        tray.RemovePerson(card);
        level.HandlePersonPut(card, true);
        level.CompleteSublevelHints();
        ++drops;
    }
    return true;
}

}  // namespace

// However a player who reads the clues right answers a stage, the game takes it: the record's own answer is
// one of the ways the solver finds, first-fit play wins every level without a wrong drop and leaves every
// clue true, and each earlier person a clue names is shown with its name when its stage starts.
TEST_F(ShippedLevelsTest, EveryMainLevelTakesAnyRightAnswerAndShowsTheNamesItsCluesNeed) {
    const auto levels = DataEditor::Configs::GenerativeLevel->LevelList.Get();
    GetEngine().SeedRandom(12);
    Create("LevelBuilder").AddComponent<LevelBuilder>();
    auto& manager = Create("Gameplay").AddComponent<LevelGeneratorManager>();
    manager.SetOverrideLevelList();
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& record = *levels[i];
        auto data = ParseLevelRecord(record.JsonData, record.GetId());
        ASSERT_TRUE(data) << record.GetId();
        const LevelRelations relations(*data);
        StageSolver solver(relations);
        for (int stage = 0; stage < relations.StageCount(); ++stage) {
            const StageSolution solution = solver.Solve(stage, relations.RecordPlacement(stage));
            EXPECT_FALSE(solution.bounded) << record.GetId() << " stage " << stage + 1;
            const std::vector<int> own = solution.persons;
            EXPECT_NE(std::find(solution.arrangements.begin(), solution.arrangements.end(), own), solution.arrangements.end())
                << record.GetId() << " stage " << stage + 1 << ": the record's answer is not among the arrangements";
        }

        ASSERT_TRUE(manager.GenerateLevel(static_cast<int>(i) + 1)) << record.GetId();
        Level& level = *manager.generatedLevel->GetComponent<Level>();
        ASSERT_NE(level.DropRule(), nullptr);
        int wins = 0, drops = 0;
        level.CompletedCallback.Add(level, [&](BaseLevel&, bool win) { wins += win; });
        for (int stage = 0; stage < level.SublevelCount() && !level.IsCompleted; ++stage) {
            Sublevel& sublevel = *level.ActiveSublevel();
            level.AnimateEnableOrDisableSublevelItems(sublevel, 0).Complete();
            for (int p : relations.EarlierPersonsNamed(stage)) {
                Person* card = level.Persons()[0].Get();
                for (auto& c : level.Persons())
                    if (c->ID() == relations.IdOf(p)) card = c.Get();
                EXPECT_EQ(card->GetSublevelItemState(), SublevelItemState::ActiveEnabled)
                    << record.GetId() << " stage " << stage + 1 << ": " << card->ID() << " is named but dimmed";
            }
            EXPECT_FALSE(level.DropRule()->IsFallback()) << record.GetId() << " stage " << stage + 1;
            ASSERT_TRUE(PlayStageByFirstFit(level, sublevel, drops)) << record.GetId() << " stage " << stage + 1;
            Placement placed(relations.PersonCount(), -1);
            for (auto& c : level.Persons())
                if (c->Slot()) placed[relations.IndexOf(c->ID())] = relations.IndexOf(c->Slot()->GetSceneObject().GetName().substr(10));
            for (const StageClue& clue : relations.Clues(stage))
                EXPECT_TRUE(solver.Holds(stage, clue, placed))
                    << record.GetId() << " stage " << stage + 1 << ": " << data->sublevels[stage].clues[clue.clueIndex].clue;
            for (const auto& hint : sublevel.Hints()) EXPECT_TRUE(hint->IsAchieved()) << record.GetId();
            level.ProceedLevel();
        }
        EXPECT_EQ(wins, 1) << record.GetId();
        EXPECT_EQ(drops, static_cast<int>(PersonCount(*data))) << record.GetId();
    }
}


// In the generated-time progression each main level's clock comes from the time table: every level has a row,
// and the clock it gives (slots and clues as the level record has them) lies near the record's own duration.
TEST_F(ShippedLevelsTest, EveryMainLevelHasARowOfTheTimeTable) {
    const auto levels = DataEditor::Configs::GenerativeLevel->LevelList.Get();
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& record = *levels[i];
        GenerationStats row;
        ASSERT_TRUE(TimeGeneration::GetTimeGenData(static_cast<int>(i) + 1, row)) << record.GetId();
        auto data = ParseLevelRecord(record.JsonData, record.GetId());
        ASSERT_TRUE(data) << record.GetId();
        size_t clues = 0;
        for (const auto& s : data->sublevels) clues += s.clues.size();
        const int seconds = TimeGeneration::CalculateDuration(row.PerPerson, row.PerClue, static_cast<int>(PersonCount(*data)),
                                                              static_cast<int>(clues));
        EXPECT_GE(seconds, record.LevelDuration * 2 / 3) << record.GetId();
        EXPECT_LE(seconds, record.LevelDuration * 3 / 2) << record.GetId();
    }
}
