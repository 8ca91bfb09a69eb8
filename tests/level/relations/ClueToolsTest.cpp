/*
 * Checks the tools that maintain the clue library: renumbering placeholders, importing a
 * tab-separated table, reading the library's JSON and filtering repeated sentences. The table
 * tests share kTable, whose rows mix line endings, blank lines, a row without a sentence and
 * repeated patterns. Two sentences count as repeats when they are equal after SentencePattern has
 * blanked their placeholders. An import runs in two steps, first parsing the text and then adding
 * the parsed rows to the library. The last test measures a distance between two scene objects.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "level/cluelib/ClueDatabaseManager.h"
#include "level/cluelib/DistanceCalculator.h"
#include "level/cluelib/IdentifierTransformer.h"
#include "engine/Transform.h"
#include "support/GameEngineFixture.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

// A file that cannot be opened reads as an empty text, so a missing output shows up as a failed
// comparison and not as an error here.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Rows 2 and 3 say the same with other persons; row 5 repeats a three-person sentence twice.
const char* kTable =
    "id\tEnglish\tfrench\r\n"
    "c1\t{M4} is {F9}'s father\t{M4} est le père de {F9}\r\n"
    "c2\t{F2} is {M3}'s mother\t{F2} est la mère de {M3}\n"
    "c3\t{F5} is {M1}'s mother\t-\n"
    "\n"
    "   \n"
    "note\n"
    "c4\t{M1} and {F1} are {M2}'s parents\tx\n"
    "c5\t{M7} and {F7} are {M8}'s parents\ty\n"
    "c6\t{M2} and {F3} are {F4}'s parents\tz\n"
    "c7\t{F3} is {M2}'s wife\tw";

}  // namespace

// Men and women have separate counters, and a person met again keeps the number given first: in
// the second row F7 becomes F1, M3 becomes M1, F2 stays F2, and the second M3 is M1 again.
TEST(ClueTools, RenumberingKeepsMenAndWomenApartInOrderOfAppearance) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"{M4} is {F9}'s father", "{M1} is {F1}'s father"},
        {"{F7} and {M3} love {F2}, and {M3} knows it", "{F1} and {M1} love {F2}, and {M1} knows it"},
        {"{M2} and {M1}", "{M1} and {M2}"},
        {"{ M4 } stays, {X1} too", "{ M4 } stays, {X1} too"},
    };
    // The row "{M2} and {M1}" swaps two numbers. Replacing one name after the other in the same
    // text would turn both into the same person.
    for (const Case& c : cases) EXPECT_EQ(IdentifierTransformer::TransformIdentifiers(c.in), c.out);
    // Four of the five brace groups count, so this counter also accepts groups that name no
    // person. Renumbering is stricter and leaves "{ M4 }" and "{X1}" as they are.
    EXPECT_EQ(IdentifierTransformer::PersonIdentifierCount("{M1} { } {F2 } {a_b} {M-1}"), 4);
    EXPECT_EQ(IdentifierTransformer::UniquePersonIdentifierCount("{M1} {F2} { M1 } {X3}"), 2);
    // Any group in braces becomes "{ }", even one that is no person id, so sentences can be
    // compared whatever persons they name.
    EXPECT_EQ(IdentifierTransformer::SentencePattern("{M1} is {F2}'s {odd one}"), "{ } is { }'s { }");
}

TEST(ClueTools, ImportAppendsDisabledUntaggedEntriesInTableOrder) {
    ClueDataSO library;
    ClueDatabaseManager manager;
    manager.textAssetInput = kTable;
    manager.clueDataSO = &library;
    // This step only reads the table into the manager; the library is filled by the next call,
    // which needs the rows parsed here.
    ASSERT_TRUE(manager.ParseTextFileClueToClueFileObject());
    manager.ParseClueFromFileObjectToClueDataSO();
    // Rows c1 to c7 give the seven entries. The blank lines and the "note" row, which has no
    // sentence, add none.
    ASSERT_EQ(library.clues.size(), 7u);
    const ClueDataEntry& first = library.clues[0];
    EXPECT_EQ(first.clue, "{M1} is {F1}'s father");
    // An imported entry starts switched off and without tags, so no search picks it until somebody
    // has tagged and enabled it.
    EXPECT_FALSE(first.useThisClue);
    EXPECT_TRUE(first.tags.empty());
    EXPECT_EQ(first.uniquePersonIdentifiers, 2);
    EXPECT_EQ(first.moreData.id, "c1");
    // The first row ends in a carriage return and a line feed; the expected French text shows that
    // the carriage return must not stick to the last column.
    EXPECT_EQ(first.moreData.clueLang, (std::vector<std::string>{"{M4} is {F9}'s father", "{M4} est le père de {F9}"}))
        << "the language texts stay as written";
    // Index 3 is c4, the row after "note", which shows that the skipped row leaves no gap.
    EXPECT_EQ(library.clues[3].clue, "{M1} and {F1} are {M2}'s parents");
    EXPECT_EQ(manager.ids.front(), "c1");

    const std::string json = library.ToJson();
    auto again = ClueDataSO::FromJson(json);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->clues, library.clues);
}

TEST(ClueTools, ALibraryReadInPartTellsWhatItLeftOut) {
    const char* text = R"({"clues": [
        {"clue": "{M1} is {F1}'s father", "tags": [{"tagType": "Connection", "value": "Parent"}, {"tagType": "Gendre", "value": "Male"}]},
        {"useThisClue": true},
        {"clue": "{F1} is {M1}'s mother", "tags": [{"tagType": 2, "value": "Parent"}]}]})";
    engine::LogCapture log;
    // Starts at a value no count can have, so a reader that never sets it is noticed.
    int skipped = -1;
    auto library = ClueDataSO::FromJson(text, skipped);
    ASSERT_TRUE(library);
    // Dropped tags and dropped entries add up in one number. The first entry loses its unknown tag
    // but stays in the library with the other one.
    EXPECT_EQ(skipped, 2) << "a tag of no known type and an entry without a sentence";
    ASSERT_EQ(library->clues.size(), 2u);
    EXPECT_EQ(library->clues[0].tags.size(), 1u);
    // The tag type may be given by name or by number: 2 reads as Connection.
    EXPECT_EQ(library->clues[1].tags, (std::vector<Tag>{{TagType::Connection, "Parent"}}));
    ClueDataSO::FromJson(library->ToJson(), skipped);
    // The count goes from 2 back to 0, so each reading has to set it afresh and not add to it.
    EXPECT_EQ(skipped, 0) << "what it writes reads back whole";
}

TEST(ClueTools, ImportRefusesTablesItCannotRead) {
    struct Case {
        std::optional<std::string> table;
        const char* error;
    } cases[] = {
        {std::nullopt, "TextAsset load failed."},
        {std::string("id\tEnglish\tKlingon\nc1\t{M1}\t{M1}"), "\"Klingon\" is not a language"},
        {std::string("id\tFrench\nc1\t{M1} est"), "no English column"},
    };
    for (const Case& c : cases) {
        // A new capture for every case, so that an error logged by an earlier table cannot satisfy
        // the count.
        engine::LogCapture log;
        ClueDataSO library;
        ClueDatabaseManager manager;
        manager.textAssetInput = c.table;
        manager.clueDataSO = &library;
        EXPECT_FALSE(manager.ParseTextFileClueToClueFileObject());
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.error), 1) << c.error;
    }
    engine::LogCapture log;
    ClueDatabaseManager noLibrary;
    noLibrary.textAssetInput = kTable;
    ASSERT_TRUE(noLibrary.ParseTextFileClueToClueFileObject());
    noLibrary.ParseClueFromFileObjectToClueDataSO();
    // Parsing works without a library. The error comes from the second step, once for each of the
    // seven parsed rows.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "ClueDataSO is not assigned!"), 7);
}

TEST(ClueTools, DuplicateFilterWritesItsFourFiles) {
    for (bool removeOtherLanguages : {true, false}) {
        // A new folder for each mode, so files left by the first run cannot pass for those of the
        // second.
        testsupport::TempDir dir;
        DuplicateCluesRemover remover;
        remover.mainText = kTable;
        remover.removeOtherLanguages = removeOtherLanguages;
        remover.dataFolder = dir.Path();
        remover.RemoveDuplicates();
        // Without the other languages the rows shrink to id and English, but the header stays
        // whole. In both modes the blank lines go, "note" stays, line ends become plain line
        // feeds, and the first row of each pattern survives.
        const std::string kept = removeOtherLanguages
                                     ? "id\tEnglish\tfrench\n"
                                       "c1\t{M4} is {F9}'s father\n"
                                       "c2\t{F2} is {M3}'s mother\n"
                                       "note\n"
                                       "c4\t{M1} and {F1} are {M2}'s parents\n"
                                       "c7\t{F3} is {M2}'s wife\n"
                                     : "id\tEnglish\tfrench\n"
                                       "c1\t{M4} is {F9}'s father\t{M4} est le père de {F9}\n"
                                       "c2\t{F2} is {M3}'s mother\t{F2} est la mère de {M3}\n"
                                       "note\n"
                                       "c4\t{M1} and {F1} are {M2}'s parents\tx\n"
                                       "c7\t{F3} is {M2}'s wife\tw\n";
        EXPECT_EQ(Read(dir / "FilteredClues.txt"), kept);
        // Removed rows are written with all their columns in either mode, so nothing is lost by
        // the filtering.
        EXPECT_EQ(Read(dir / "DeletedClues.txt"),
                  "c3\t{F5} is {M1}'s mother\t-\n"
                  "c5\t{M7} and {F7} are {M8}'s parents\ty\n"
                  "c6\t{M2} and {F3} are {F4}'s parents\tz\n");
        EXPECT_EQ(Read(dir / "ProcesedClues.txt"),
                  "{ } is { }'s father\n{ } is { }'s mother\n{ } and { } are { }'s parents\n{ } is { }'s wife\n");
        // Two-person repeats come before the separator and longer ones after it. The parents
        // pattern stands there twice because c5 and c6 both repeat c4.
        EXPECT_EQ(Read(dir / "ProcesedCluesDuplicates.txt"),
                  "{ } is { }'s mother\n"
                  "--- more then 2 placeholders ---\n"
                  "{ } and { } are { }'s parents\n{ } and { } are { }'s parents\n");
    }
}

TEST(ClueTools, DuplicateReportNamesLongPatternsAtEveryRepeat) {
    testsupport::TempDir dir;
    engine::LogCapture log;
    ClueDatabaseManager manager;
    // The table ends without a line break, so the new row has to bring one. c8 is the third
    // sentence of the mother pattern, after c2 and c3.
    manager.textAssetInput = std::string(kTable) + "\nc8\t{M9} is {F9}'s mother\tv";
    manager.dataFolder = dir.Path();
    manager.RemoveDuplicates();
    // c8 is missing here since its two-person pattern was already reported at c3, while c5 and c6
    // are both listed. The file goes into a TextData folder below the data folder, unlike the
    // filter's files, which lie directly in it.
    EXPECT_EQ(Read(dir / "TextData" / "ProcesedCluesDuplicates_2.txt"),
              "c3\t{F5} is {M1}'s mother\t-\n"
              "c5\t{M7} and {F7} are {M8}'s parents\ty\n"
              "c6\t{M2} and {F3} are {F4}'s parents\tz\n");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "double: patern:{ } is { }'s mother count:0"), 1)
        << "a two-person pattern is reported at its first repeat only";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "double: patern:{ } and { } are { }'s parents count:0"), 2);
    EXPECT_TRUE(log.Contains("ProcesedCluesDuplicates_2.txt saved to: "));
    EXPECT_FALSE(std::filesystem::exists(dir / "TextData" / "FilteredClues.txt"));
}

class DistanceTest : public testsupport::GameEngineFixture {};

TEST_F(DistanceTest, TheMeasureFollowsItsPointsWhileAskedTo) {
    auto& start = Create("Start");
    auto& end = Create("End");
    start.GetTransform().SetPosition({-1.5f, 2.0f, 0.0f});
    end.GetTransform().SetPosition({2.0f, -7.0f, 0.0f});
    auto& measure = Create("Measure").AddComponent<DistanceCalculator>();
    measure.CalculateDistance();
    EXPECT_EQ(measure.xDistance, 0.0f) << "no points yet";
    // The points are set the wrong way round on purpose of the check: from 2.0 to -1.5 the measure
    // still has to give a positive 3.5. The heights 2 and -7 must not enter the result.
    measure.startPoint = &end;
    measure.endPoint = &start;
    measure.CalculateDistance();
    EXPECT_FLOAT_EQ(measure.xDistance, 3.5f);
    end.GetTransform().SetPosition({4.0f, 0.0f, 0.0f});
    Step();
    EXPECT_FLOAT_EQ(measure.xDistance, 3.5f) << "not every frame unless asked";
    measure.executeInEditMode = true;
    Step();
    // The end point now lies at 4.0, so the distance is 4.0 + 1.5 = 5.5, taken by the frame step
    // without a call to CalculateDistance.
    EXPECT_FLOAT_EQ(measure.xDistance, 5.5f);
}
