/*
 * Plays small level texts drop by drop and checks which cards each slot accepts, how many
 * arrangements the clues leave open, and how earlier choices narrow later ones. A table of cases
 * supplies the level text, the stage to reach and the expected answers, and one test body runs
 * them all through Judge, which changes slot, card, tray and lives as a real drop would. At the
 * end of each case the final placement is checked against relations parsed afresh from the same
 * text. A second test gives the rule a tiny search bound and checks the fallback, which must last
 * into the next stage.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "level/build/LevelBuildFixture.h"
#include "level/model/StageDropRule.h"
#include "level/relations/StageSolver.h"
#include "level/tray/PersonDrawer.h"

using namespace kinloom;
using Ids = std::set<std::string>;

namespace {

// M1 and F1 are new together; in the second stage M1's son and daughter stand in places no clue tells apart.
const char* kCoupleThenSiblings = R"({"sublevels": [
  {"id": "s0", "families": [{"id": "f0", "parents": ["M0", "F0"], "children": ["M1"]}],
   "clues": [{"clue": "{F0} is {M0}'s wife", "complete": "[ F0, M0 ]"},
             {"clue": "{M1} is {F0}'s son", "complete": "[ M1, F0 ]"}]},
  {"id": "s1", "families": [{"id": "f1", "parents": ["M1", "F1"], "children": ["M2", "F2"]}],
   "clues": [{"clue": "{F1} is {M1}'s wife", "complete": "[ F1, M1 ]"},
             {"clue": "{M2} is {F1}'s son", "complete": "[ M2, F1 ]"},
             {"clue": "{F2} is {M1}'s daughter", "complete": "[ F2, M1 ]"}]}]})";

// M1 is already placed when the second stage starts, which fixes F1 as his wife. Only the three
// daughters can trade places, giving 3 * 2 * 1 = 6 arrangements.
const char* kThreeSisters = R"({"sublevels": [
  {"id": "s0", "families": [{"id": "f0", "parents": ["M0", "F0"], "children": ["M1"]}],
   "clues": [{"clue": "{F0} is {M0}'s wife", "complete": "[ F0, M0 ]"},
             {"clue": "{M1} is {F0}'s son", "complete": "[ M1, F0 ]"}]},
  {"id": "s1", "families": [{"id": "f1", "parents": ["M1", "F1"], "children": ["F2", "F3", "F4"]}],
   "clues": [{"clue": "{F1} is {M1}'s wife", "complete": "[ F1, M1 ]"},
             {"clue": "{F2} is {M1}'s daughter", "complete": "[ F2, M1 ]"},
             {"clue": "{F3} is {F2}'s sister", "complete": "[ F3, F2 ]"},
             {"clue": "{F4} is {F1}'s daughter", "complete": "[ F4, F1 ]"}]}]})";

// F4 is the married one, but the clues only say that M5 married a daughter of F1.
const char* kOneSisterMarried = R"({"sublevels": [
  {"id": "s0", "families": [{"id": "f0", "parents": ["M0", "F0"], "children": ["M1"]}],
   "clues": [{"clue": "{F0} is {M0}'s wife", "complete": "[ F0, M0 ]"},
             {"clue": "{M1} is {F0}'s son", "complete": "[ M1, F0 ]"}]},
  {"id": "s1", "families": [{"id": "f1", "parents": ["M1", "F1"], "children": ["F2", "F3", "F4"]},
                            {"id": "f2", "parents": ["F4", "M5"], "children": ["M6"]}],
   "clues": [{"clue": "{F1} is {M1}'s wife", "complete": "[ F1, M1 ]"},
             {"clue": "{F2} is {M1}'s daughter", "complete": "[ F2, M1 ]"},
             {"clue": "{F3} is {F2}'s sister", "complete": "[ F3, F2 ]"},
             {"clue": "{F4} is {F1}'s daughter", "complete": "[ F4, F1 ]"},
             {"clue": "{M5} is {F1}'s son-in-law", "complete": "[ M5, F1 ]"},
             {"clue": "{M6} is {M5}'s son", "complete": "[ M6, M5 ]"}]}]})";

// Two brothers, each married with a son: nothing but the player's first choice says which family is whose.
const char* kMirroredFamilies = R"({"sublevels": [
  {"id": "s0", "families": [{"id": "f1", "parents": ["M1", "F1"], "children": ["M2", "M3"]},
                            {"id": "f2", "parents": ["M2", "F2"], "children": ["M4"]},
                            {"id": "f3", "parents": ["M3", "F3"], "children": ["M5"]}],
   "clues": [{"clue": "{F1} is {M1}'s wife", "complete": "[ F1, M1 ]"},
             {"clue": "{M2} is {M1}'s son", "complete": "[ M2, M1 ]"},
             {"clue": "{M3} is {F1}'s son", "complete": "[ M3, F1 ]"},
             {"clue": "{F2} is {M2}'s wife", "complete": "[ F2, M2 ]"},
             {"clue": "{F3} is {M3}'s wife", "complete": "[ F3, M3 ]"},
             {"clue": "{M4} is {F2}'s son", "complete": "[ M4, F2 ]"},
             {"clue": "{M5} is {M3}'s son", "complete": "[ M5, M3 ]"}]}]})";

// The same, but M5 is M2's nephew: only some pairs of places for M2 and M5 go together.
const char* kMirroredWithNephew = R"({"sublevels": [
  {"id": "s0", "families": [{"id": "f1", "parents": ["M1", "F1"], "children": ["M2", "M3"]},
                            {"id": "f2", "parents": ["M2", "F2"], "children": ["M4"]},
                            {"id": "f3", "parents": ["M3", "F3"], "children": ["M5"]}],
   "clues": [{"clue": "{F1} is {M1}'s wife", "complete": "[ F1, M1 ]"},
             {"clue": "{M2} is {M1}'s son", "complete": "[ M2, M1 ]"},
             {"clue": "{M3} is {F1}'s son", "complete": "[ M3, F1 ]"},
             {"clue": "{F2} is {M2}'s wife", "complete": "[ F2, M2 ]"},
             {"clue": "{F3} is {M3}'s wife", "complete": "[ F3, M3 ]"},
             {"clue": "{M4} is {F2}'s son", "complete": "[ M4, F2 ]"},
             {"clue": "{M5} is {M2}'s nephew", "complete": "[ M5, M2 ]"}]}]})";

struct Drop {
    // Both fields are person ids. The slot is named by the person the level text puts there, so
    // {"M1", "F0"} means card M1 dropped on F0's place.
    std::string card, slot;
};

struct Case {
    const char* name;
    const char* text;
    int stage;  // earlier stages are answered card by card
    // Counts whole placements of the stage, not choices per slot. In the mirrored families M1 and
    // F1 can swap (2 ways) and the two brothers can swap along with their wives and sons (2 ways),
    // so 2 * 2 = 4.
    size_t arrangements;
    // Keyed by slot, with the ids of the cards it takes. Slots left out of the map are not
    // checked, so a case lists only the telling ones.
    std::map<std::string, Ids> acceptedAtStart;
    Drop wrong;  // refused at the start
    Drop first;
    std::map<std::string, Ids> acceptedAfterFirst;
    // Cards the solve power-up places together before the player's drops, each on the slot it was given.
    std::vector<std::string> solvedTogether = {};
};

class DropRuleTest : public buildtest::LevelBuildFixture {
protected:
    // The play loop's judgement: a right drop places the card, a wrong one costs a life.
    bool Judge(Level& level, Person& card, PersonSlot& slot) {
        // The test comes before any change, so a refused card stays in the tray and the slot stays
        // open for another drop.
        if (!slot.IsPersonPossible(card)) {
            level.AddLife(-1);
            level.HandlePersonPut(card, false);
            return false;
        }
        // Slot, card and tray are all updated before HandlePersonPut hears of the drop, and the
        // clues are completed last, once the card is in place.
        slot.SetIsPuttable(false);
        card.SetSlot(&slot);
        level.ActiveSublevel()->GetPersonDrawer()->RemovePerson(card);
        level.HandlePersonPut(card, true);
        level.CompleteSublevelHints();
        return true;
    }
    // Returns a set, so the order in which the slot lists its possible persons does not matter to
    // the comparisons.
    Ids Accepted(Level& level, const std::string& slot) {
        Ids ids;
        for (auto& p : SlotOf(level, slot)->PossiblePersons()) ids.insert(p->ID());
        return ids;
    }
};

TEST_F(DropRuleTest, AnyPlacementTheCluesAllowIsRightAndTheFirstChoicesBindTheRest) {
    const Case cases[] = {
        {"a couple and their son", kCoupleThenSiblings, 0, 2,
         {{"M0", {"M0", "F0"}}, {"F0", {"M0", "F0"}}, {"M1", {"M1"}}}, {"M1", "F0"},
         {"F0", "M0"}, {{"F0", {"M0"}}, {"M1", {"M1"}}}},
        {"an unmarried brother and sister", kCoupleThenSiblings, 1, 2,
         {{"M2", {"M2", "F2"}}, {"F2", {"M2", "F2"}}, {"F1", {"F1"}}}, {"F1", "M2"},
         {"F2", "M2"}, {{"F2", {"M2"}}}},
        {"three unmarried sisters", kThreeSisters, 1, 6,
         {{"F2", {"F2", "F3", "F4"}}, {"F4", {"F2", "F3", "F4"}}}, {"F1", "F3"},
         {"F4", "F2"}, {{"F3", {"F2", "F3"}}, {"F4", {"F2", "F3"}}}},
        {"three sisters, one married, no clue says which", kOneSisterMarried, 1, 6,
         {{"F4", {"F2", "F3", "F4"}}, {"M5", {"M5"}}, {"M6", {"M6"}}}, {"M5", "F2"},
         {"F2", "F4"}, {{"F2", {"F3", "F4"}}, {"M6", {"M6"}}}},
        {"two mirrored families", kMirroredFamilies, 0, 4,
         {{"M2", {"M2", "M3"}}, {"F2", {"F2", "F3"}}, {"M4", {"M4", "M5"}}}, {"M4", "M2"},
         {"M4", "M5"}, {{"M2", {"M3"}}, {"F2", {"F3"}}, {"M4", {"M5"}}, {"M3", {"M2"}}, {"F3", {"F2"}}}},
        {"a unique answer", buildtest::kThreeGenerations, 1, 1,
         {{"F3", {"F3"}}, {"F4", {"F4"}}}, {"F4", "F3"},
         {"F3", "F3"}, {{"F4", {"F4"}}}},
        {"a pair placed at once where each fits alone but not every two fit", kMirroredWithNephew, 0, 4,
         {{"M2", {"M2", "M3"}}, {"M4", {"M4", "M5"}}}, {"M4", "M2"},
         {"M1", "M1"}, {}, {"M2", "M5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level& level = Build(c.text);
        for (int stage = 0; stage < c.stage; ++stage) {
            // Held by value because Judge takes each card out of the tray while the loop is still
            // running over the list.
            const auto cards = level.ActiveSublevel()->GetPersonDrawer()->DrawerPersons();
            for (auto& card : cards)
                ASSERT_TRUE(Judge(level, *card, *SlotOf(level, card->ID())));
            level.ProceedLevel();
        }
        // Guards the rest of the case: the expected sets below belong to this stage and would mean
        // nothing in another.
        ASSERT_EQ(level.DropRule()->Stage(), c.stage);
        EXPECT_EQ(level.DropRule()->Solution().arrangements.size(), c.arrangements);
        for (const auto& [slot, ids] : c.acceptedAtStart) EXPECT_EQ(Accepted(level, slot), ids) << slot;

        // Both cards are looked up in one call because separate lookups could clash. M2 fits the
        // places of M2 and M3, and M5 those of M4 and M5, but M5 is M2's nephew and so must be the
        // other brother's child. Only M2 on M2 with M5 on M5, or M2 on M3 with M5 on M4, satisfies
        // the clue.
        if (!c.solvedTogether.empty()) {
            Level::PersonList cards;
            for (const auto& id : c.solvedTogether) cards.push_back(Card(level, id));
            const Level::SlotList places = level.GetCorrespondingSlots(cards);
            // places[i] belongs to cards[i]. The second drop is judged after the first has bound
            // the rule, so a mismatched pair would fail here.
            for (size_t i = 0; i < cards.size(); ++i) {
                ASSERT_TRUE(places[i]) << c.solvedTogether[i];
                ASSERT_TRUE(Judge(level, *cards[i], *places[i])) << c.solvedTogether[i];
            }
            // The pair must leave the rule working from the clues, not from the level text's own
            // answers.
            EXPECT_FALSE(level.DropRule()->IsFallback());
        }

        const int lives = level.LifeCount();
        EXPECT_FALSE(Judge(level, *Card(level, c.wrong.card), *SlotOf(level, c.wrong.slot)));
        EXPECT_EQ(level.LifeCount(), lives - 1);
        ASSERT_TRUE(Judge(level, *Card(level, c.first.card), *SlotOf(level, c.first.slot)));
        // In the mirrored families, M4 on M5's place makes F2 his mother on F3's place and M2 his
        // father on M3's place. The other family is then forced too: M2's place takes only M3, and
        // F2's place only F3.
        for (const auto& [slot, ids] : c.acceptedAfterFirst)
            if (SlotOf(level, slot)->IsPuttable()) {
                EXPECT_EQ(Accepted(level, slot), ids) << slot;
            }

        // A drop against the first choice is wrong from now on; finishing by accepted drops answers every clue.
        PersonDrawer& tray = *level.ActiveSublevel()->GetPersonDrawer();
        // Each pass places one card through an accepted drop, so the tray shrinks until it is
        // complete or an assertion ends the test.
        while (!tray.IsCompleted()) {
            Person& card = *tray.DrawerPersons().front();
            for (auto& slot : level.PersonSlots())
                if (slot->IsPuttable() && slot->ActiveSublevel() == level.ActiveSublevel() && !slot->IsPersonPossible(card)) {
                    EXPECT_FALSE(Judge(level, card, *slot)) << card.ID() << " on " << slot->GetSceneObject().GetName();
                }
            // Takes the first open slot that accepts the card, which need not be its own. Finding
            // none would mean an earlier accepted drop had led into a dead end.
            PersonSlot* accepting = nullptr;
            for (auto& slot : level.PersonSlots())
                if (!accepting && slot->IsPuttable() && slot->IsPersonPossible(card)) accepting = slot.Get();
            ASSERT_NE(accepting, nullptr) << card.ID();
            ASSERT_TRUE(Judge(level, card, *accepting));
        }
        // Relations and solver are built anew from the text, so this verdict does not lean on the
        // state of the rule that accepted the drops.
        const LevelRelations relations(*LevelData::FromJson(c.text));
        StageSolver solver(relations);
        // Indexed by person, holding the index of the place that person's card lies on, or -1 for
        // a card on no slot. With F0 on M0's place, the entry for F0 holds the index of M0. Cards
        // from earlier stages are entered too, since clues may name them.
        Placement placed(relations.PersonCount(), -1);
        for (auto& card : level.Persons())
            if (card->Slot()) placed[relations.IndexOf(card->ID())] = relations.IndexOf(card->Slot()->GetSceneObject().GetName().substr(10));
        for (const StageClue& clue : relations.Clues(c.stage)) EXPECT_TRUE(solver.Holds(c.stage, clue, placed));
        for (const auto& hint : level.ActiveSublevel()->Hints()) EXPECT_TRUE(hint->IsAchieved());
    }
}

// A search past its bound never holds up a frame: the stage falls back to the level text's own answers, and
// says so once.
TEST_F(DropRuleTest, PastItsBoundTheSolverFallsBackToTheLevelTextsAnswers) {
    Level& level = Build(kCoupleThenSiblings);
    auto relations = std::make_shared<const LevelRelations>(*LevelData::FromJson(kCoupleThenSiblings));
    std::vector<engine::Ref<PersonSlot>> slots;
    std::vector<engine::Ref<Person>> cards;
    // Slots and cards are filled in the index order of the relations, so entry i of both lists
    // stands for the same person id.
    for (int i = 0; i < relations->PersonCount(); ++i) {
        slots.emplace_back(SlotOf(level, relations->IdOf(i)));
        cards.emplace_back(Card(level, relations->IdOf(i)));
    }
    // Capturing starts before the rule is built, so a warning given during construction is counted
    // as well.
    engine::LogCapture log;
    // Replaces the level's rule with one whose search bound is 2, too small for even this short
    // stage.
    level.SetDropRule(std::make_shared<StageDropRule>(relations, slots, cards, 2));
    EXPECT_TRUE(level.DropRule()->IsFallback());
    // Under the full search this slot would take M0 or F0, as the first case of the table shows.
    // In fallback it takes M0 alone.
    EXPECT_EQ(Accepted(level, "M0"), Ids{"M0"});
    EXPECT_EQ(Accepted(level, "F0"), Ids{"F0"});
    const auto tray = level.ActiveSublevel()->GetPersonDrawer()->DrawerPersons();
    for (auto& card : tray) ASSERT_TRUE(Judge(level, *card, *SlotOf(level, card->ID())));
    level.ProceedLevel();
    // The next stage stays in fallback: M2's place no longer takes the sister F2, though no clue
    // tells the two apart.
    EXPECT_EQ(Accepted(level, "M2"), Ids{"M2"});
    // The count covers both stages, so moving on must not repeat the warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "each slot takes its own card"), 1);
}

}  // namespace
