/*
 * Level generation is run from fixed seeds and its results are checked as plain data: ids, links
 * between sublevels, occupations, clamped tuning and the wording of clues. Some tests look at the
 * prototype's linked objects, others at the finished level data, which goes through
 * CheckGeneratedLevel. That check has a test of its own, with levels spoilt on purpose. The play
 * test closes the chain by building generated levels in the engine and winning them. Fresh or
 * reseeded random streams keep the seeds independent of each other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "engine/Log.h"
#include "engine/Random.h"
#include "foundation/config/EconomySchema.h"
#include "foundation/util/ListExtension.h"
#include "level/build/LevelBuilder.h"
#include "level/generator/DynamicLevelGenerator.h"
#include "level/generator/GeneratedLevelCheck.h"
#include "level/generator/LevelPrototype.h"
#include "level/generator/PlayLevel.h"
#include "support/GameEngineFixture.h"

using namespace kinloom;

namespace {

// Limits are passed on exactly as given, even negative or reversed ones, which the clamping test
// relies on. The chances lie strictly between 0 and 1, so neither outcome of a draw is ruled out.
config::DynamicLevel Record(int sublevels, int minFamilies = 1, int maxFamilies = 3, int minChildren = 0,
                            int maxChildren = 4) {
    config::DynamicLevel r;
    r.SublevelCount = sublevels;
    r.MinFamilyCountPerSublevel = minFamilies;
    r.MaxFamilyCountPerSublevel = maxFamilies;
    r.MinChildrenCountInFamily = minChildren;
    r.MaxChildrenCountInFamily = maxChildren;
    r.SameSexMarriageChance = 0.2f;
    r.ChanceOfSingleParent = 0.5f;
    r.LinkingFamilyConnectionAsParentChance = 0.5f;
    r.NewFamilyConnectionAsParentChance = 0.5f;
    return r;
}

// Being a set, it holds a person once even when they are a child in one family and a parent in
// another of the same sublevel.
std::set<std::string> Members(const SublevelData& s) {
    std::set<std::string> ids;
    for (const auto& f : s.families) {
        ids.insert(f.parents.begin(), f.parents.end());
        ids.insert(f.children.begin(), f.children.end());
    }
    return ids;
}

}  // namespace

TEST(Generator, FiveSublevelsJoinedByLinkingPersons) {
    engine::Random random(5);
    DynamicLevelGenerator generator;
    // Record sets no occupation chance, so the value given here has to come through the call
    // unchanged. It is compared again below.
    generator.tuner.chanceOfProfession = 0.25f;
    const LevelData level = generator.GenerateDynamicLevelData(Record(5), random);
    // An assertion rather than an expectation, because the code below indexes five sublevels.
    ASSERT_EQ(level.sublevels.size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(level.sublevels[i].id, "subLevel_" + std::to_string(i));
    const std::string& first = level.sublevels[0].families[0].parents[0];
    EXPECT_TRUE(first == "M1" || first == "F1") << first;
    EXPECT_EQ(generator.tuner.chanceOfProfession, 0.25f) << "a remote record keeps the occupation chance";

    for (size_t i = 1; i < 5; ++i) {
        // Each sublevel is compared with the one directly before it, and only its first family has
        // to hold the link. A count of 0 would leave the two unconnected, and 2 would mean a
        // second shared person.
        const auto before = Members(level.sublevels[i - 1]);
        const auto& opening = level.sublevels[i].families[0];
        int shared = 0;
        for (const auto* list : {&opening.parents, &opening.children})
            for (const auto& id : *list) shared += before.count(id);
        EXPECT_EQ(shared, 1) << "one linking person opens " << level.sublevels[i].id;
    }
    // Family numbers run on through the whole level and do not restart per sublevel: if the first
    // sublevel ends with family_2, the next one opens with family_3.
    int familyNumber = 0;
    for (const auto& s : level.sublevels)
        for (const auto& f : s.families) EXPECT_EQ(f.id, "family_" + std::to_string(++familyNumber));
    // Comparing with an empty list, instead of asking whether it is empty, makes a failure print
    // the problems found.
    EXPECT_EQ(CheckGeneratedLevel(level), std::vector<std::string>{});
}

TEST(Generator, TheSameSeedGivesTheSameLevel) {
    DynamicLevelGenerator generator;
    generator.tuner.chanceOfProfession = 0.8f;
    // The random stream is new for each call but the generator is shared, so equal texts also show
    // that nothing left over from an earlier generation changes the next one.
    auto make = [&](uint64_t seed) {
        engine::Random random(seed);
        return generator.GenerateDynamicLevelData(Record(4), random).ToJson();
    };
    const std::string once = make(42);
    EXPECT_EQ(make(42), once) << "occupations come from the list shuffle, seeded too";
    // Guards against a generator that ignores its seed, which would pass the comparison above.
    EXPECT_NE(make(43), once);
}

TEST(Generator, LinkingPersonsJoinAtTheEndAndReplacedPersonsVanish) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random random(seed);
        DynamicLevelGenerator generator;
        generator.tuner.sublevelCount = 4;
        generator.tuner.maxFamilyCountPersSublevel = 3;
        LevelPrototype prototype;
        prototype.GenerateData(generator, random);
        // Persons are compared by address, so a linking person must be the same object in both
        // families and not a copy with the same id. The prototype is declared first and therefore
        // outlives these pointers.
        std::set<const PersonPrototype*> seen;
        for (const FamilyPrototype* family : prototype.GeneratedFamilies()) {
            std::vector<PersonPrototype*> earlier;
            for (PersonPrototype* p : family->GetFamilyMembers())
                if (seen.count(p)) earlier.push_back(p);
            // The first family has nobody before it to link to, so the rule starts with the
            // second.
            if (!seen.empty()) {
                // Exactly one known person per later family. It has to be an assertion, as the
                // next lines read the first entry.
                ASSERT_EQ(earlier.size(), 1u) << family->id;
                const bool lastParent = family->_parents.back() == earlier[0];
                const bool lastChild = !family->_children.empty() && family->_children.back() == earlier[0];
                EXPECT_TRUE(lastParent || lastChild) << family->id << " seed " << seed;
            }
            EXPECT_EQ(family->_parents.size(), 2u);
            // Members are added only after the family was checked. Added earlier, they would all
            // count as persons from a previous family.
            for (PersonPrototype* p : family->GetFamilyMembers()) seen.insert(p);
        }
        // Ids count per gender and are never given twice; a replaced person leaves a gap, nothing more.
        std::set<std::string> ids;
        for (const PersonPrototype* p : seen) {
            EXPECT_TRUE(ids.insert(p->id).second) << p->id;
            // The letter for the gender is cut off, so M12 gives 12.
            const int number = std::stoi(p->id.substr(1));
            // An upper bound and not an equality, because of the gaps: with a male count of 5 and
            // M3 replaced, M1, M2, M4 and M5 are all fine.
            EXPECT_LE(number, p->gender == Gender::Male ? prototype.MaleCount() : prototype.FemaleCount());
        }
    }
}

TEST(Generator, OccupationsFitTheGenderAndNameOccupations) {
    engine::Random random(9);
    DynamicLevelGenerator generator;
    // A chance of 1 makes occupations certain, so the gender rule is tested on as many persons as
    // possible. Six sublevels give five links between neighbours.
    generator.tuner.chanceOfProfession = 1.0f;
    generator.tuner.sublevelCount = 6;
    const LevelData level = generator.GenerateLevelData(random);
    ASSERT_FALSE(level.personData.empty());
    // Occupations that are bound to one gender. A name in neither list passes for both.
    const std::set<std::string> menOnly{"Barber", "Bellboy", "Butler", "Clown", "Judge", "Monk",
                                        "Pilot", "Steward", "Priest", "Prisoner", "Waiter", "Pirate"};
    const std::set<std::string> womenOnly{"Nurse", "Nun", "Waitress", "Stewardess"};
    for (const PersonData& p : level.personData) {
        ASSERT_TRUE(ParseOccupation(p.sprite)) << p.sprite;
        EXPECT_NE(p.sprite, "None");
        // The list of the other gender is searched: a man's occupation must not stand among the
        // women's, nor a woman's among the men's.
        EXPECT_FALSE((IsMalePersonId(p.id) ? womenOnly : menOnly).count(p.sprite)) << p.id << " " << p.sprite;
    }
    // Drawn once per family a person is visited in: a linking person can hold two records.
    size_t visits = 0;
    // A person counts once for each family that lists them, so a child of one family who is a
    // parent in the next adds two.
    for (const auto& s : level.sublevels)
        for (const auto& f : s.families) visits += f.parents.size() + f.children.size();
    EXPECT_LE(level.personData.size(), visits);
    EXPECT_GT(level.personData.size(), PersonCount(level)) << "five linking persons, each drawn twice";
}

TEST(Generator, TuningOutsideItsSenseIsClampedWithALog) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each record breaks at least one limit of the tuning, so each must leave a warning. The text
    // names the case when an expectation fails.
    struct Case {
        const char* what;
        config::DynamicLevel record;
    } cases[] = {
        {"no families", Record(3, 0, 0)},
        {"no sublevels", Record(0)},
        {"negative everything", Record(-4, -2, -9, -3, -1)},
        {"absurd sizes", Record(1000000, 500, 100000, 1000, 2000000)},
        {"maximum below minimum", Record(3, 4, 2, 5, 1)},
        {"chances that are not chances", [&] {
             // NaN makes every ordering comparison false, so a range check written as two
             // comparisons could let it through. The other two values lie above 1 and below 0.
             auto r = Record(2);
             r.SameSexMarriageChance = nan;
             r.LinkingFamilyConnectionAsParentChance = 7.0f;
             r.NewFamilyConnectionAsParentChance = -1.0f;
             return r;
         }()},
    };
    for (const Case& c : cases) {
        engine::Random random(3);
        // A capture per case keeps the warnings of one record from satisfying the check of the
        // next.
        engine::LogCapture log;
        DynamicLevelGenerator generator;
        const LevelData level = generator.GenerateDynamicLevelData(c.record, random);
        // Several fields can be out of range at once, so the number of warnings is left open. Bad
        // tuning must not be logged as an error, since a level still comes out of it.
        EXPECT_GE(log.Count(engine::LogLevel::Warning, "[Generator]"), 1) << c.what;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << c.what;
        // Zero and negative counts must also end in a level with something to play: at least one
        // sublevel, and at least one family in each.
        EXPECT_GE(level.sublevels.size(), 1u) << c.what;
        EXPECT_LE(level.sublevels.size(), size_t(DynamicLevelTuner::kMaxSublevels)) << c.what;
        for (const auto& s : level.sublevels) {
            EXPECT_GE(s.families.size(), 1u) << c.what;
            EXPECT_LE(s.families.size(), size_t(DynamicLevelTuner::kMaxFamiliesPerSublevel)) << c.what;
            for (const auto& f : s.families) EXPECT_LE(f.children.size(), size_t(DynamicLevelTuner::kMaxChildren));
        }
        EXPECT_EQ(CheckGeneratedLevel(level), std::vector<std::string>{}) << c.what;
    }
    // The opposite case: tuning that is already in range passes through without a warning. The new
    // capture leaves out what the cases above logged.
    DynamicLevelTuner sound;
    engine::LogCapture log;
    EXPECT_TRUE(sound.Clamp()) << "the defaults need no change";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST(Generator, EveryClueNamesTwoPersonsOfItsOwnSublevel) {
    DynamicLevelGenerator generator;
    for (uint64_t seed = 0; seed < 150; ++seed) {
        engine::Random random(seed);
        // The seed also picks the limits: 1 to 6 sublevels, at most 1 to 4 families, at most 0 to
        // 6 children. Seed 10 asks for 5 sublevels, up to 3 families and up to 3 children. The
        // three remainders repeat together after 84 seeds, so 150 seeds reach every combination
        // they can form.
        const auto record = Record(1 + static_cast<int>(seed % 6), 1, 1 + static_cast<int>(seed % 4), 0,
                                   static_cast<int>(seed % 7));
        const LevelData level = generator.GenerateDynamicLevelData(record, random);
        const auto problems = CheckGeneratedLevel(level);
        // The message is evaluated only when the expectation fails, and then the list has a first
        // entry to print.
        EXPECT_TRUE(problems.empty()) << "seed " << seed << ": " << problems.front();
        size_t members = 0, clues = 0;
        for (const auto& s : level.sublevels) {
            // Counted per family and not per person: someone who stands in two families is owed
            // two clues. CheckGeneratedLevel does not count this, as the sound sample in its own
            // test has three persons and a single clue.
            for (const auto& f : s.families) members += f.parents.size() + f.children.size();
            clues += s.clues.size();
        }
        EXPECT_EQ(clues, members) << "one clue per family member, seed " << seed;
    }
}

TEST(Generator, InspectionRecordsHoldOnlyTheLastGeneration) {
    engine::Random random(1);
    DynamicLevelGenerator generator;
    generator.tuner.sublevelCount = 2;
    generator.GenerateLevelData(random);
    const size_t firstPersons = generator.GeneratedPersons.size();
    EXPECT_EQ(generator.GeneratedSublevels.size(), 2u);
    // Five more generations follow from the same random stream. If records piled up, twelve
    // sublevels would be held instead of two.
    for (int i = 0; i < 5; ++i) generator.GenerateLevelData(random);
    EXPECT_EQ(generator.GeneratedSublevels.size(), 2u);
    // The number of persons varies from one generation to the next, so the bound is loose. Three
    // times the first leaves room for that and is still well under what six generations together
    // would be expected to hold.
    EXPECT_LT(generator.GeneratedPersons.size(), firstPersons * 3);
    const DubugPerson& someone = generator.GeneratedPersons.front();
    ASSERT_FALSE(someone.connections.empty());
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // sentence begins with the person's own id in braces.
    EXPECT_EQ(someone.connections.front().rfind("{" + someone.id + "} is {", 0), 0u) << someone.connections.front();
}

TEST(GeneratedLevelCheck, FindsWhatAPlayerCouldNotSolve) {
    // Returns a new sound level on each call: parents M1 and F1, their son M2 and one clue. No
    // case can see what another one spoilt.
    auto level = [] {
        LevelData l;
        SublevelData s;
        s.id = "subLevel_0";
        s.families = {{"family_1", {"M1", "F1"}, {"M2"}}};
        s.clues = {{"M2", "{M2} is {M1}'s son", "[ M2, M1 ]", "", {}}};
        l.sublevels = {s};
        return l;
    };
    // The sample has to pass first, otherwise a problem found later could not be put down to the
    // spoiling.
    EXPECT_TRUE(CheckGeneratedLevel(level()).empty());
    // Each entry changes one thing and names part of the message expected for it. The stranger M9
    // is put into the sentence and the answer alike, so the two still agree. In the case of
    // differing answers both M1 and F1 belong to the family, so only the disagreement is wrong.
    struct Case {
        const char* what;
        void (*spoil)(LevelData&);
        const char* problem;
    } cases[] = {
        {"a stranger", [](LevelData& l) { l.sublevels[0].clues[0] = {"M2", "{M2} is {M9}'s son", "[ M2, M9 ]", "", {}}; },
         "names M9, who is not in it"},
        {"no sentence", [](LevelData& l) { l.sublevels[0].clues[0].clue.clear(); }, "has no sentence"},
        {"answers differ", [](LevelData& l) { l.sublevels[0].clues[0].complete = "[ M2, F1 ]"; }, "names other persons"},
        {"self", [](LevelData& l) { l.sublevels[0].clues[0] = {"M1", "{M1}", "[ M1, M1 ]", "", {}}; },
         "are not two persons"},
        {"three parents", [](LevelData& l) { l.sublevels[0].families[0].parents.push_back("F3"); }, "more than two parents"},
        {"loose family",
         [](LevelData& l) { l.sublevels[0].families.push_back({"family_2", {"M5", "F5"}, {}}); },
         "shares no person"},
        {"no new person",
         [](LevelData& l) { l.sublevels.push_back({"subLevel_1", {{"family_2", {"M1", "F1"}, {}}}, {}}); },
         "brings no new person"},
    };
    LevelData twoParentFamilies = level();
    // The second family shares M2 with the first, so it is not a loose one. By default a child of
    // two families is allowed, and the flag passed below turns it into a problem.
    twoParentFamilies.sublevels[0].families.push_back({"family_2", {"M3", "F3"}, {"M2"}});
    EXPECT_TRUE(CheckGeneratedLevel(twoParentFamilies).empty());
    EXPECT_EQ(CheckGeneratedLevel(twoParentFamilies, true).size(), 1u) << "M2 is the child of two families";
    for (const Case& c : cases) {
        LevelData spoilt = level();
        c.spoil(spoilt);
        const auto problems = CheckGeneratedLevel(spoilt);
        // One matching message is enough, because a single change may be reported in more than one
        // way.
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                                [&](const std::string& p) { return p.find(c.problem) != std::string::npos; }))
            << c.what << ": " << ::testing::PrintToString(problems);
    }
}

// Unlike the tests above, which handle plain data, this one builds levels as scene objects and so
// needs a running engine.
class GeneratedPlayTest : public testsupport::GameEngineFixture {};

// Not only the shipped levels: whatever the tuning makes, children of two families included, builds and is won.
TEST_F(GeneratedPlayTest, LevelsOfAnyTuningBuildAndAreWonCardByCard) {
    auto& builder = Create("LevelBuilder").AddComponent<LevelBuilder>();
    DynamicLevelGenerator generator;
    int childOfTwoFamilies = 0;
    for (uint64_t seed = 0; seed < 24; ++seed) {
        // One stream for generation, then the build's layout and portraits, then the play: "seed N" reproduces.
        GetEngine().SeedRandom(seed);
        // The generator is shared by all seeds, so its tuning goes back to the defaults before the
        // sublevel count, from 1 to 5, is set.
        generator.tuner = DynamicLevelTuner{};
        generator.tuner.sublevelCount = 1 + static_cast<int>(seed % 5);
        const LevelData data = generator.GenerateLevelData(GetEngine().GetRandom());
        // Adds 1 when the strict form of the check reports anything. Such a level is still built
        // and played like the others.
        childOfTwoFamilies += !CheckGeneratedLevel(data, true).empty();
        const LevelBuildResult result = builder.BuildLevel(data);
        // Stops here on failure, because the level is dereferenced on the next line.
        ASSERT_TRUE(result.ok) << "seed " << seed << ": " << result.error;
        testsupport::PlayToWin(*result.level, "seed " + std::to_string(seed));
        Step();
    }
    // Keeps the test honest: if the generator's draws change and no such level comes up, this
    // fails instead of the case silently going untested.
    EXPECT_GT(childOfTwoFamilies, 0) << "the seeds include a child of two families";
}

// The shipped templates read right: the first person is the subject, and the kinship word of the sentence is
// the word of the chosen relation in the first person's gender (a template tagged with the wrong kind or
// gender, or naming the persons the other way round, fails here).
TEST(Generator, ClueSentencesSayTheChosenRelationInTheFirstPersonsGender) {
    // The common words of every relation in both genders. It tells a kinship word from the rest of
    // a sentence; a relation without words adds nothing.
    std::set<std::string> kinshipWords;
    for (ConnectionType kind : AllConnectionTypes())
        if (auto words = ClueManager::WordsOf(kind)) kinshipWords.insert({std::string(words->first), std::string(words->second)});
    // Splits at spaces. The space added at the end pushes out the last word, and runs of spaces
    // give no empty entries. "{M2} is {M1}'s son" becomes "{M2}", "is", "{M1}'s" and "son".
    // Punctuation stays attached to its word.
    auto tokens = [](const std::string& text) {
        std::vector<std::string> out;
        std::string token;
        for (char c : text + " ")
            if (c != ' ') token += c;
            else if (!token.empty()) out.push_back(std::exchange(token, {}));
        return out;
    };
    DynamicLevelGenerator generator;
    std::set<ConnectionType> kindsSeen;
    size_t worded = 0, sentences = 0;
    for (uint64_t seed = 0; seed < 60; ++seed) {
        engine::Random random(seed);
        generator.tuner = DynamicLevelTuner{};
        generator.tuner.sublevelCount = 2 + static_cast<int>(seed % 4);
        generator.tuner.maxChildrenCountInFamily = 3;
        LevelPrototype prototype;
        prototype.GenerateData(generator, random);
        for (const auto& sublevel : prototype.Sublevels()) {
            // Clues and connections belong together by index, so their sizes must match before one
            // index is used for both.
            ASSERT_EQ(sublevel->clues.size(), sublevel->connections.size());
            for (size_t i = 0; i < sublevel->clues.size(); ++i) {
                const ConnectionPrototype& relation = sublevel->connections[i];
                // A missing sentence becomes an empty text, which then fails the check of its
                // beginning below instead of reading an empty optional.
                const std::string text = sublevel->clues[i].clue.value_or("");
                kindsSeen.insert(relation.connectionType);
                ++sentences;
                auto words = ClueManager::WordsOf(relation.connectionType);
                ASSERT_TRUE(words) << text;
                // The subject's gender chooses the word, not the other person's: the first of the
                // pair is for a man, the second for a woman.
                const std::string expected(IsMalePersonId(relation.myId) ? words->first : words->second);
                EXPECT_EQ(text.rfind("{" + relation.myId + "} is ", 0), 0u) << text;
                EXPECT_NE(text.find("{" + relation.otherId + "}"), std::string::npos) << text;
                // A template may use a word of its own ("dad"); a kinship word it uses must be the right one.
                for (const std::string& t : tokens(text))
                    if (kinshipWords.count(t)) {
                        EXPECT_EQ(t, expected) << text << " (" << ToString(relation.connectionType) << ")";
                        ++worded;
                    }
            }
        }
    }
    EXPECT_GE(kindsSeen.size(), 8u) << "the seeds reach beyond parents, children, siblings and spouses";
    // Sentences without a common kinship word skip the comparison above. This bound makes sure
    // that enough of them were really compared.
    EXPECT_GT(worded, sentences / 2) << "most sentences say their kind with the common word";
}
