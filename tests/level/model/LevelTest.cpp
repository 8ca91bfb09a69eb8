/*
 * Tests Level on the hand-built two-stage family: collecting its parts, lives and score, winning
 * and losing, moving between stages, pre-placing cards, item states and the texts of clues.
 * BuildLevel gathers the references but starts no play, so a test either calls Initialize or sets
 * _activeSublevel itself before using methods that depend on the current stage. Clues are given to
 * the stages before the call that reads them. Cards count as placed through their slot and their
 * absence from the tray, which Place sets up together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/RuntimeData.h"
#include "engine/Resources.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "level/board/PersonSlot.h"
#include "foundation/localisation/LanguageRepo.h"
#include "foundation/localisation/Localizer.h"
#include "level/model/LevelFixture.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

class LevelTest : public leveltest::LevelFixture {
protected:
    void SetUp() override { BuildLevel(); }
};

// Tree order puts stage 1's cards M1, F1 and M2 before stage 2's, which makes F2 index 3.
TEST_F(LevelTest, PopulateReferencesCollectsAndNumbersInTreeOrder) {
    ASSERT_EQ(level->SublevelCount(), 2);
    EXPECT_EQ(level->Sublevels()[0], stage1.sublevel);
    EXPECT_EQ(level->Sublevels()[1]->SublevelNumber(), 2);
    EXPECT_EQ(level->GetPersonFactory(), factory);
    ASSERT_EQ(level->Persons().size(), 5u);
    EXPECT_EQ(level->Persons()[3], persons["F2"]);
    EXPECT_EQ(level->PersonSlots().size(), 5u);
    EXPECT_EQ(level->Lines().size(), 4u);
    EXPECT_EQ(persons["M3"]->ActiveSublevel(), stage2.sublevel);
    EXPECT_EQ(persons["M3"]->ActiveEnabledSublevels().size(), 1u);
    // Assigning twice never lists a stage twice.
    stage2.sublevel->AssignSublevelFields();
    EXPECT_EQ(persons["M3"]->ActiveEnabledSublevels().size(), 1u);
}

TEST_F(LevelTest, LivesNeverGoBelowZeroAndAreReadAfterTheCallback) {
    std::vector<int> told;
    // Collects what listeners hear: the second call leaves the lives at 0, yet the callback runs
    // again, so 0 is told twice.
    level->LifeChangedCallback.Add(*level, [&](int lives) { told.push_back(lives); });
    EXPECT_EQ(level->AddLife(-5), 0);
    EXPECT_EQ(level->SetLife(-1), 0);
    EXPECT_EQ(told, (std::vector<int>{0, 0}));

    // This listener overwrites the count while being told, so AddLife(2) from 0 returns 7 and not
    // 2. Callers get the count as the listeners left it.
    level->LifeChangedCallback.Add(*level, [&](int) { level->_lifeCount = 7; });
    EXPECT_EQ(level->AddLife(2), 7);
}

TEST_F(LevelTest, LifeScoreRoundsHalvesToEven) {
    struct Case {
        int lives, initial, score;
    };
    // The halves decide the rounding: 1 of 8 is 12.5 and goes down to the even 12, while 3 of 8 is
    // 37.5 and goes up to the even 38. An initial count of 0 scores 0 instead of dividing by it.
    for (Case c : {Case{3, 3, 100}, {2, 3, 67}, {1, 3, 33}, {0, 3, 0}, {1, 4, 25}, {1, 8, 12}, {3, 8, 38}, {2, 0, 0}}) {
        level->_initLifeCount = c.initial;
        level->_lifeCount = c.lives;
        EXPECT_EQ(level->GetLifeScore(), c.score) << c.lives << " of " << c.initial;
    }
}

// Covers the time between a certain win and its completion. MarkWillWin takes effect only on the
// last stage; from then on CompleteLevel(false) does nothing, and a second CompleteLevel(true)
// tells the listeners nothing new.
TEST_F(LevelTest, ALossIsIgnoredOnceTheWinIsCertain) {
    std::vector<bool> outcomes;
    level->CompletedCallback.Add(*level, [&](BaseLevel& l, bool win) {
        EXPECT_EQ(&l, level);
        outcomes.push_back(win);
    });
    level->_activeSublevel = stage1.sublevel;
    level->MarkWillWin();
    EXPECT_FALSE(level->WillWin) << "a stage follows";

    level->_activeSublevel = stage2.sublevel;
    level->MarkWillWin();
    EXPECT_TRUE(level->WillWin);
    level->CompleteLevel(false);
    EXPECT_FALSE(level->IsCompleted);
    level->CompleteLevel(true);
    level->CompleteLevel(true);
    EXPECT_EQ(outcomes, (std::vector<bool>{true}));

    // Clears both the completed state and the certain win. If WillWin stayed set, the loss below
    // would be ignored and the second outcome would be missing.
    level->ResetCompletion();
    EXPECT_FALSE(level->IsCompleted);
    EXPECT_FALSE(level->WillWin);
    level->CompleteLevel(false);
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false}));
}

// The first call moves from stage 1 to stage 2, the second finds no later stage and wins the
// level, and the third neither wins again nor reports a stage change.
TEST_F(LevelTest, ProceedLevelMovesOnThenCompletesOnce) {
    std::vector<std::pair<Sublevel*, Sublevel*>> changes;
    int wins = 0;
    level->SublevelChangedCallback.Add(*level, [&](Level&, Sublevel& from, Sublevel& to) { changes.emplace_back(&from, &to); });
    level->CompletedCallback.Add(*level, [&](BaseLevel&, bool win) { wins += win; });
    level->_activeSublevel = stage1.sublevel;

    level->ProceedLevel();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(stage1.sublevel, stage2.sublevel));
    EXPECT_EQ(level->ActiveSublevel(), stage2.sublevel);
    level->ProceedLevel();
    level->ProceedLevel();
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(level->IsWin);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(LevelTest, InitializeSetsUpItemsTraysAndCounts) {
    Place("M1");  // pre-placed
    // The clue has to be on the stage before Initialize, which fills in its formatted text once
    // the cards have their names.
    stage1.sublevel->SetHints({Hint("{M1} is {M2}'s father", {"M1", "M2"})});
    auto& arranger = MakeArranger();
    level->Initialize(arranger);

    // Clue texts carry the names the factory has just given.
    EXPECT_EQ(stage1.sublevel->Hints()[0]->FormattedText(),
              "<u>" + persons["M1"]->PersonName() + "</u> is <u>" + persons["M2"]->PersonName() + "</u>'s father");

    EXPECT_EQ(level->ActiveSublevel(), stage1.sublevel);
    EXPECT_EQ(level->_initLifeCount, 3);
    // Five slots less the one M1 already fills.
    EXPECT_EQ(level->InitEmptySlotCount(), 4);
    EXPECT_EQ(persons["M1"]->GetSublevelItemState(), SublevelItemState::ActiveEnabled);
    EXPECT_TRUE(persons["M1"]->GetSceneObject().IsActiveSelf());
    // Cards still in a tray start inactive, whichever stage they belong to, whereas slots and
    // lines of both stages start enabled.
    for (const char* id : {"F1", "M2", "F2", "M3"}) {
        EXPECT_EQ(persons[id]->GetSublevelItemState(), SublevelItemState::Inactive) << id;
        EXPECT_FALSE(persons[id]->GetSceneObject().IsActiveSelf()) << id;
    }
    for (auto& [id, slot] : slots) EXPECT_EQ(slot->GetSublevelItemState(), SublevelItemState::ActiveEnabled) << id;
    for (auto& line : level->Lines()) EXPECT_EQ(line->GetSublevelItemState(), SublevelItemState::ActiveEnabled);

    // Each tray is laid out for its stage, on its own layer, and hidden.
    for (Stage* s : {&stage1, &stage2}) {
        LevelCamSetting c = arranger.GetLevelCamSetting(*level, *s->sublevel);
        EXPECT_FLOAT_EQ(s->drawer->BackgroundRenderer()->GetSize().x, arranger.DrawerWidth(c));
        EXPECT_FALSE(s->drawer->Collider()->IsEnabled());
        // Equal scroll limits mean the tray has no room to scroll.
        EXPECT_EQ(s->drawer->MinScrollX(), s->drawer->MaxScrollX()) << "two or three cards fit";
        for (auto& p : s->drawer->DrawerPersons()) EXPECT_EQ(p->CurrentSortingLayer(), engine::SortingLayers::IndexOf("Tray"));
    }
    EXPECT_EQ(persons["M1"]->CurrentSortingLayer(), engine::SortingLayers::IndexOf("Default"));
    // The factory gave every card a name from its catalogue.
    for (auto& [id, p] : persons) EXPECT_NE(p->PersonName(), id);
}

// Three cards are asked for, but only one can go. F1 is barred from the start as the sole answer
// of its clue; if M1 is picked, M2 becomes the last open answer of the first clue and is barred
// too, and the other way round. Placing more would complete a clue before play starts.
TEST_F(LevelTest, PrePlacementNeverTakesTheLastOpenAnswerOfAClue) {
    // F1 is a one-person clue's answer, and once M1 or M2 is chosen the other is the first clue's last one.
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        // Placing a card moves it and closes its slot, so each seed needs a level built anew.
        Restart();
        BuildLevel();
        stage1.sublevel->SetHints({Hint("{M1} is {M2}'s father", {"M1", "M2"}), Hint("{F1} married {M1}", {"F1"})});
        // Seeded after the level is built, so random draws made while building can't shift the
        // choice.
        engine::Engine::Current().SeedRandom(seed);
        auto placed = level->AddPersonToFirstSublevelSlots(3);
        ASSERT_EQ(placed.size(), 1u) << "seed " << seed;
        Person* p = placed[0].Get();
        EXPECT_NE(p, persons["F1"]);
        EXPECT_EQ(p->Slot(), slots[p->ID()]);
        EXPECT_FALSE(slots[p->ID()]->IsPuttable());
        EXPECT_FALSE(stage1.drawer->HasPerson(*p));
        EXPECT_EQ(p->GetTransform().GetPosition(), slots[p->ID()]->GetTransform().GetPosition());
        // The placed card hangs beside its slot under the stage and no longer under the tray's
        // content.
        EXPECT_EQ(&p->GetSceneObject().GetParent()->GetTransform(), &stage1.sublevel->GetTransform());
        for (const auto& hint : stage1.sublevel->Hints()) EXPECT_FALSE(hint->CheckAchieved());
    }
}

TEST_F(LevelTest, PrePlacementCountsCardsAlreadyOnSlots) {
    Place("M1");
    Place("F1");
    Place("F2");
    // M1 and F1 are already on slots, so a request for two adds nothing.
    EXPECT_TRUE(level->AddPersonToFirstSublevelSlots(2).empty());
    // M2 is the only card left in stage 1's tray, so a request for four adds just that one.
    EXPECT_EQ(level->AddPersonToFirstSublevelSlots(4).size(), 1u);
    EXPECT_EQ(persons["M2"]->Slot(), slots["M2"]);
}

TEST_F(LevelTest, ACardWithoutASlotStaysInTheTray) {
    // Closes the only slot that takes M2. The request for three then places M1 and F1, logs the
    // missing slot and leaves M2 where it was.
    slots["M2"]->SetIsPuttable(false);
    engine::LogCapture log;
    auto placed = level->AddPersonsToSlot(*stage1.sublevel, 3);
    EXPECT_EQ(placed.size(), 2u);
    EXPECT_TRUE(stage1.drawer->HasPerson(*persons["M2"]));
    EXPECT_FALSE(persons["M2"]->Slot());
    EXPECT_TRUE(log.Contains("No slot takes M2"));
}

// The result matches the persons by position: found[i] belongs to the i-th person given, and a
// person without a slot gets an empty reference, so the size stays the same.
TEST_F(LevelTest, CorrespondingSlotsChooseEachSlotOnce) {
    slots["F1"]->AddPossiblePerson(*persons["M1"]);  // F1's slot takes both
    auto found = level->GetCorrespondingSlots({persons["F1"], persons["M1"]});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], slots["F1"]);
    EXPECT_EQ(found[1], slots["M1"]);

    // Without M1's own slot, only F1's slot takes both cards: the second card gets none.
    slots["M1"]->_possiblePersons.clear();
    found = level->GetCorrespondingSlots({persons["M1"], persons["F1"]});
    // M1 comes first and takes F1's slot, now the only one listing it. F1 finds its slot already
    // chosen, so the order of the persons decides who goes without.
    EXPECT_EQ(found[0], slots["F1"]);
    EXPECT_FALSE(found[1]);
    // Puttability does not count here, but it does for the single query.
    slots["F1"]->SetIsPuttable(false);
    EXPECT_EQ(level->GetCorrespondingSlots({persons["F1"]})[0], slots["F1"]);
    EXPECT_FALSE(level->GetCorrespondingSlot(*persons["F1"]));
}

TEST_F(LevelTest, EnableOrDisableLeavesLaterStagesAlone) {
    level->Initialize(MakeArranger());
    // Initialize leaves the slots and lines of both stages enabled. This sets all that isn't part
    // of stage 1 to Inactive, the state of a stage not yet reached.
    for (auto& item : level->GetExcludeSublevelItems(level->GetToBeActiveSublevelItems(*stage1.sublevel)))
        item->AnimateToSublevelItemState(SublevelItemState::Inactive, 0).Complete();
    ASSERT_EQ(slots["F2"]->GetSublevelItemState(), SublevelItemState::Inactive);

    slots["M1"]->SetActiveEnabledSublevel({});  // a stage-1 slot not shown enabled in stage 1
    // Only items of the given stage or earlier ones change: M1's slot, which now lists no enabled
    // stage, is dimmed, while F2's slot and M3 stay hidden.
    level->AnimateEnableOrDisableSublevelItems(*stage1.sublevel, 0.2f).Complete();
    EXPECT_EQ(slots["F2"]->GetSublevelItemState(), SublevelItemState::Inactive);
    EXPECT_FALSE(slots["F2"]->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(persons["M3"]->GetSublevelItemState(), SublevelItemState::Inactive);
    EXPECT_EQ(slots["M1"]->GetSublevelItemState(), SublevelItemState::ActiveDisabled);
    EXPECT_EQ(slots["F1"]->GetSublevelItemState(), SublevelItemState::ActiveEnabled);

    // With stage 2 given, its slots go from Inactive to enabled. F1's slot lists only stage 1 and
    // is dimmed, whereas M2's slot lists both stages and stays enabled.
    level->AnimateEnableOrDisableSublevelItems(*stage2.sublevel, 0.2f).Complete();
    EXPECT_EQ(slots["F2"]->GetSublevelItemState(), SublevelItemState::ActiveEnabled);
    EXPECT_EQ(slots["M2"]->GetSublevelItemState(), SublevelItemState::ActiveEnabled) << "shown in both stages";
    EXPECT_EQ(slots["F1"]->GetSublevelItemState(), SublevelItemState::ActiveDisabled);
}

TEST_F(LevelTest, ItemListsKeepTheirOrder) {
    auto all = level->GetAllSublevelItems();
    // Five cards, then five slots, then four lines, so index 5 is the first slot. The list for one
    // stage runs differently, with its slots first and its cards last.
    ASSERT_EQ(all.size(), 14u);
    EXPECT_EQ(all[0].Get(), static_cast<ISublevelItem*>(persons["M1"]));
    EXPECT_EQ(all[5].Get(), static_cast<ISublevelItem*>(slots["M1"]));
    auto stage2Items = level->GetToBeActiveSublevelItems(*stage2.sublevel);
    ASSERT_EQ(stage2Items.size(), 6u);  // 2 slots, 2 lines, 2 cards
    EXPECT_EQ(stage2Items[0].Get(), static_cast<ISublevelItem*>(slots["F2"]));
    EXPECT_EQ(stage2Items[5].Get(), static_cast<ISublevelItem*>(persons["M3"]));
    // The other 8 of the 14 items, those of stage 1.
    EXPECT_EQ(level->GetExcludeSublevelItems(stage2Items).size(), 8u);
}

TEST_F(LevelTest, CompleteSublevelHintsMarksEachClueOnce) {
    stage1.sublevel->SetHints({Hint("{M1} is {F1}'s husband", {"M1", "F1"}), Hint("{M2} is a son", {"M2"})});
    level->_activeSublevel = stage1.sublevel;
    // M2 alone answers the second clue. The first stays open, as neither M1 nor F1 is on a slot.
    Place("M2");
    auto done = level->CompleteSublevelHints();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0], stage1.sublevel->Hints()[1]);
    // The clue is now marked as achieved, so asking again returns nothing. A caller can show each
    // clue's completion once without keeping its own record.
    EXPECT_TRUE(level->CompleteSublevelHints().empty());
    EXPECT_EQ(stage1.sublevel->GetFirstUnachievedHint(), stage1.sublevel->Hints()[0]);
}

TEST_F(LevelTest, PersonPutTellsWhetherTheTrayIsEmpty) {
    std::vector<bool> told;
    level->PersonPut.Add(*level, [&](bool empty) { told.push_back(empty); });
    level->_activeSublevel = stage2.sublevel;
    // Place has to come before HandlePersonPut, as it takes the card out of the tray whose
    // emptiness is then told. With F2 gone and M3 left, the listener hears false.
    Place("F2");
    level->HandlePersonPut(*persons["F2"], true);
    // A wrong put tells the listeners nothing, so three calls give only two entries.
    level->HandlePersonPut(*persons["M3"], false);
    Place("M3");
    level->HandlePersonPut(*persons["M3"], true);
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
    EXPECT_TRUE(stage2.sublevel->IsCompleted());
}

class ClueTextTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // Fixed names make the expected texts exact, and the "<" in the second shows whether names
        // are escaped before they go inside the tags.
        persons["M1"]->SetName("Arthur");
        persons["F2"]->SetName("Mia <3");
    }
};

TEST_F(ClueTextTest, NamesAreMarkedUpByGeneration) {
    auto hint = Hint("{M1} is {F2}'s father-in-law, {M1} says", {"M1", "F2"});
    // Each occurrence of a placeholder is replaced, so M1 appears marked up twice. Only the name
    // is escaped; the tags around it stay as markup.
    EXPECT_EQ(level->FormatHintTexts({hint})[0], "<u>Arthur</u> is <u>Mia &lt;3</u>'s father-in-law, <u>Arthur</u> says");

    RuntimeData::SetRedesign(true);
    EXPECT_EQ(level->FormatHintTexts({hint})[0],
              "<b><color=#0059AB>Arthur</color></b> is <b><color=#A9143A>Mia &lt;3</color></b>'s father-in-law, "
              "<b><color=#0059AB>Arthur</color></b> says");
    // Every preset but "male" takes the other colour.
    persons["M1"]->FactoryOrder()->SetPresetName("elder");
    EXPECT_EQ(level->GetHintNameMap()["M1"], "<b><color=#A9143A>Arthur</color></b>");
}

// One placeholder that matches no person stops the whole text from formatting, so even {M1}, which
// is known, stays as written.
TEST_F(ClueTextTest, AnUnknownPlaceholderLeavesTheRawText) {
    auto hint = Hint("{M1} is {M9}'s father", {"M1"});
    hint->SetL10NId("hard12.stage1.hint1");  // no translation anywhere: the raw text is all there is
    EXPECT_EQ(level->FormatHintTexts({hint})[0], "{M1} is {M9}'s father");
    // An empty or absent text counts as a failure, so the caller can try its next choice. A text
    // without placeholders succeeds even with no names given.
    EXPECT_FALSE(Level::TryFormatText(std::string(), {}));
    EXPECT_FALSE(Level::TryFormatText(std::nullopt, {}));
    EXPECT_EQ(Level::TryFormatText(std::string("no one"), {}), "no one");
}

TEST_F(ClueTextTest, LocalizeHintTextsKeepsAnsweredClues) {
    auto open = Hint("{M1} waits", {"M1"});
    auto answered = Hint("{M1} is done", {"M1"});
    // This text couldn't come from formatting the clue, so finding it afterwards shows that the
    // achieved clue was skipped.
    answered->SetFormattedHint("kept");
    answered->SetIsAchieved(true);
    level->LocalizeHintTexts({open, answered});
    EXPECT_EQ(open->FormattedText(), "<u>Arthur</u> waits");
    EXPECT_EQ(answered->FormattedText(), "kept");
}

// The translations of the clue ids, in French; each clue takes the first text whose placeholders all name
// persons of the level: French, then English, then the raw text.
TEST_F(ClueTextTest, TheFirstTextThatFormatsIsShown) {
    testsupport::TempDir resources;
    // The table has an id column and one column per language, parted by tabs. c.one formats in
    // French; c.two has the unknown {X} in French and falls to English; c.three names {M9} in both
    // languages and falls to the raw text. Binary mode writes the line ends exactly as given.
    std::ofstream(resources / "Strings", std::ios::binary)
        << "id\tEnglish\tFrench\r\n"
           "c.one\t{M1} is {F2}'s father-in-law\t{M1} est le beau-père de {F2}\r\n"
           "c.two\t{M1} smiles\t{X} sourit\r\n"
           "c.three\t{M1} waits for {M9}\t{M1} attend {M9}\r\n";
    // Set before the localizer is initialized, so that the strings are looked up in the temporary
    // directory.
    engine::Resources::SetDirForTests(resources.Path());
    auto& localizer = Create("GameManager").AddComponent<Localizer>();
    auto repo = std::make_shared<LanguageRepo>();
    repo->_languagesData.emplace_back("English", Language::English, "gb");
    repo->_languagesData.emplace_back("Français", Language::French, "fr");
    localizer._languageRepo = repo;
    Localizer::SetGameCore(&localizer);
    localizer.Initialize();
    localizer.SetActiveLanguage(Language::French);
    Step(2);

    HintList hints = {Hint("{M1} raw one", {"M1"}), Hint("{M1} raw two", {"M1"}), Hint("{M1} raw three", {"M1"})};
    hints[0]->SetL10NId("c.one");
    hints[1]->SetL10NId("c.two");
    hints[2]->SetL10NId("c.three");
    auto texts = level->FormatHintTexts(hints);
    // The texts are already built, so the directory override can go before they are compared.
    engine::Resources::SetDirForTests({});
    EXPECT_EQ(texts[0], "<u>Arthur</u> est le beau-père de <u>Mia &lt;3</u>");
    EXPECT_EQ(texts[1], "<u>Arthur</u> smiles");
    EXPECT_EQ(texts[2], "<u>Arthur</u> raw three");
}

TEST_F(LevelTest, AuthoringCommandsNameTheCluesByStage) {
    stage1.sublevel->SetHints({Hint("a [M1]", {"M1"}), Hint("b [F1]", {"F1"})});
    stage2.sublevel->SetHints({Hint("c [F2]", {"F2"})});
    // The ids are made of the level's name in lower case, the stage's number and the clue's place
    // within that stage, so numbering starts again at hint1 for stage 2.
    level->FillHintsL10NId();
    EXPECT_EQ(stage1.sublevel->Hints()[1]->L10NId(), "hard12.sublevel1.hint2");
    EXPECT_EQ(stage2.sublevel->Hints()[0]->L10NId(), "hard12.sublevel2.hint1");
    engine::LogCapture log;
    level->LogHintsContext();
    // The id is split at its dots into tab-separated columns, so the ids have to be filled before
    // the listing. The brackets in "c [F2]" remain because the Hint helper stores its text without
    // parsing it.
    EXPECT_TRUE(log.Contains("hard12\tsublevel2\thint1\t\t\t\tc [F2]"));
}

}  // namespace
