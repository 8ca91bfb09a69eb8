/*
 * Feeds clue markup to SublevelHintInputter and checks the clue text, the answer persons, the
 * localisation id and the logged problems that come out. The fixture hangs the reader on stage 2's
 * own object, so it finds the level by walking up the tree and its ids start with "hard12.stage2".
 * GetHintDatas returns the parsed clues and leaves the stage as it was, while SetHints and
 * ProcessRawTextContext work on the raw text stored beforehand and write to the sublevel in
 * _sublevel. A LogCapture has to exist before the parse whose errors it is to collect.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "level/model/LevelFixture.h"
#include "level/model/SublevelHintInputter.h"

using namespace kinloom;

namespace {

class ClueMarkupTest : public leveltest::LevelFixture {
protected:
    void SetUp() override {
        BuildLevel();
        reader = &stage2.sublevel->GetSceneObject().AddComponent<SublevelHintInputter>();
        reader->_sublevel = stage2.sublevel;
    }
    // Gives the ids in the order the clue holds them, so comparisons check order as well as
    // membership.
    std::vector<std::string> Ids(const HintData& hint) {
        std::vector<std::string> ids;
        for (auto& p : hint.AnswerPersons()) ids.push_back(p->ID());
        return ids;
    }
    // The error lines logged while parsing, one entry per line of each report.
    std::vector<std::string> Report(const engine::LogCapture& log) {
        std::vector<std::string> lines;
        for (const auto& e : log.Entries()) {
            if (e.level != engine::LogLevel::Error) continue;
            size_t start = 0;
            // Cuts the entry at each line break: "a\nb" gives "a" here, and the push after the
            // loop adds "b", or the whole text when it has no break. A report ending in a break
            // would add an empty last line and fail the comparison.
            for (size_t end; (end = e.text.find('\n', start)) != std::string::npos; start = end + 1)
                lines.push_back(e.text.substr(start, end - start));
            lines.push_back(e.text.substr(start));
        }
        return lines;
    }

    SublevelHintInputter* reader = nullptr;
};

TEST_F(ClueMarkupTest, EachLineIsOneClueWithItsProblemsReported) {
    struct Case {
        std::string line;
        std::string text;
        std::vector<std::string> answers;
        std::vector<std::string> report;  // without the closing "Problems found for:" line
    };
    // Commas and spaces both part the ids, empty ones are dropped and text after the closing
    // bracket is ignored: "[M1,,F1 M3] tail" gives M1, F1, M3. The person-count check compares
    // distinct placeholders with answers found: "{M7} and {X} meet {M7} [M7, M1, Z]" names two
    // persons and finds only M1, so 1 < 2 is reported, and M7 is reported missing once as a hint
    // person. A line without brackets loses its text, yet its placeholders still count.
    const std::vector<Case> cases = {
        {"{M1} is {F2} father [ M1, F2 ]", "{M1} is {F2} father", {"M1", "F2"}, {}},
        {"   ", "", {}, {"Open and close square-bracket must only be 1 per line!", "Hint text is empty or null!",
                       "Answer person ids not found!"}},
        {"{M1} has no answers", "", {}, {"Open and close square-bracket must only be 1 per line!",
                                        "Hint text is empty or null!", "Answer person ids not found!",
                                        "Answer person count < hint person count, please check it out!"}},
        {"{M1} reversed ] M1 [", "{M1} reversed ] M1", {}, {"Answer person ids not found!",
                                                           "Answer person count < hint person count, please check it out!"}},
        {"{M1}, {F1} and {M3} [M1,,F1 M3] tail", "{M1}, {F1} and {M3}", {"M1", "F1", "M3"}, {}},
        {"{M2} twice [M2, M2]", "{M2} twice", {"M2"}, {}},
        {"{M1} and {F1} [M1]", "{M1} and {F1}", {"M1"},
         {"Answer person count < hint person count, please check it out!"}},
        {"{M1 is [M1]", "{M1 is", {"M1"}, {"Open and close curly-bracket count do not match!"}},
        {"{M1} [[M1]", "{M1}", {}, {"Open and close square-bracket count do not match!",
                                   "Open and close square-bracket must only be 1 per line!",
                                   "Answer person with id [M1 not found!",
                                   "Answer person count < hint person count, please check it out!"}},
        {"{M7} and {X} meet {M7} [M7, M1, Z]", "{M7} and {X} meet {M7}", {"M1"},
         {"Hint person with id M7 not found!", "Hint person with id X not found!", "Answer person with id M7 not found!",
          "Answer person with id Z not found!", "Answer person count < hint person count, please check it out!"}},
    };
    for (const Case& c : cases) {
        // A new capture for each line keeps one line's report out of the next line's count.
        engine::LogCapture log;
        // A faulty line still yields one clue, even the line of three spaces, so the problems are
        // only reported and the clue is not dropped.
        HintList hints = reader->GetHintDatas(c.line, level->Persons());
        ASSERT_EQ(hints.size(), 1u) << c.line;
        EXPECT_EQ(hints[0]->Text(), c.text) << c.line;
        EXPECT_EQ(Ids(*hints[0]), c.answers) << c.line;
        std::vector<std::string> expected = c.report;
        if (!expected.empty()) expected.push_back("Problems found for: " + c.line);
        EXPECT_EQ(Report(log), expected) << c.line;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), expected.empty() ? 0 : 1) << "one entry per faulty line";
    }
}

// The bracket lists F2 first, but the answers come out as the level lists its persons, M1 before
// F2. The closing line break adds no second clue.
TEST_F(ClueMarkupTest, AnswerPersonsFollowTheLevelsOrder) {
    HintList hints = reader->GetHintDatas("{F2} is {M1}'s daughter-in-law [ F2, M1 ]\n", level->Persons());
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(Ids(*hints[0]), (std::vector<std::string>{"M1", "F2"}));
}

// The empty line between b and c gives no clue and uses up no number, so c is hint3 and not hint4.
TEST_F(ClueMarkupTest, LineBreaksOfEveryKindSeparateCluesAndNumberThem) {
    HintList hints = reader->GetHintDatas("a [M1]\r\nb [F1]\r\n\r\nc [M2]\rd [F2]\n\n", level->Persons());
    ASSERT_EQ(hints.size(), 4u);
    EXPECT_EQ(hints[2]->Text(), "c");
    EXPECT_EQ(hints[0]->L10NId(), "hard12.stage2.hint1");
    EXPECT_EQ(hints[2]->L10NId(), "hard12.stage2.hint3");
}

// The persons are passed in, so parsing works without a level; only the id depends on finding one
// above the reader.
TEST_F(ClueMarkupTest, WithoutALevelAboveTheIdStaysMissing) {
    engine::SceneObject& loose = Create("Loose");
    auto& orphan = loose.AddComponent<SublevelHintInputter>();
    HintList hints = orphan.GetHintDatas("{M1} alone [M1]", level->Persons());
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_FALSE(hints[0]->L10NId().has_value());
}

TEST_F(ClueMarkupTest, ProcessRawTextReplacesTheStagesClues) {
    reader->SetRawText("{M3} is {F2}'s son [M3 F2]\n{F2} married {M2} [F2, M2]");
    reader->SetHints();
    ASSERT_EQ(stage2.sublevel->Hints().size(), 2u);
    EXPECT_EQ(stage2.sublevel->Hints()[1]->Text(), "{F2} married {M2}");
    EXPECT_EQ(stage2.sublevel->Hints()[1]->L10NId(), "hard12.stage2.hint2");
}

TEST_F(ClueMarkupTest, BadInputsAreLoggedAndChangeNothing) {
    HintList before = {Hint("kept [M1]", {"M1"})};
    // Captures reader by reference, so the last case runs on the reader assigned just before it.
    // The stage's clues are put back before each run, so a change made by one case can't hide in
    // the next.
    auto run = [&](const char* expected) {
        stage2.sublevel->SetHints(before);
        engine::LogCapture log;
        reader->ProcessRawTextContext();
        EXPECT_EQ(log.Count(engine::LogLevel::Error, expected), 1) << expected;
        EXPECT_EQ(stage2.sublevel->Hints(), before) << expected;
    };
    reader->SetRawText("x [M1]");
    reader->_sublevel = nullptr;
    run("Fill sublevel field first!");
    reader->_sublevel = stage2.sublevel;
    reader->SetRawText("");
    run("Raw text must be filled!");

    reader->SetRawText("x [M1]");
    // The persons stay cleared for the last case too, which still has to report the level as not
    // found.
    level->_persons.clear();
    run("Level's person not filled yet!");

    // More than ten objects between the reader and the level: the level is out of reach.
    engine::SceneObject* deep = &stage2.sublevel->GetSceneObject();
    // Going up from the new reader passes ten Nest objects and the stage, eleven in all, before
    // the level is met.
    for (int i = 0; i < 10; ++i) deep = &Create("Nest", deep);
    reader = &deep->AddComponent<SublevelHintInputter>();
    reader->_sublevel = stage2.sublevel;
    reader->SetRawText("x [M1]");
    run("Level not found!");
}

}  // namespace
