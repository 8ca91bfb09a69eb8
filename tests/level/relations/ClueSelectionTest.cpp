/*
 * Checks how ClueManager turns a relation into a sentence and which relation it picks for a
 * person. A sentence comes from an enabled library template whose tags fit the relation's kind and
 * the first person's gender, or else from built-in words. The pick prefers relations towards
 * persons not yet named in the sublevel, which clueCompleaters keeps track of.
 * ManageConnectionsForClues repeats the pick for whole families and stores the results in the
 * sublevel's connections. FamilySet supplies the persons, and Derive must run before a test that
 * draws from their relations.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Log.h"
#include "engine/Random.h"
#include "level/cluelib/ClueManager.h"
#include "level/cluelib/IdentifierTransformer.h"
#include "level/relations/FamilySet.h"

using namespace kinloom;
using testsupport::FamilySet;

namespace {

// The tags are positional in these tests: first the kind, then the gender of the first person,
// with "None" for either gender. They are entered without a tag type, so a template built here is
// found by its tag values.
ClueDataEntry Template(std::string clue, std::vector<std::string> tagValues, bool enabled = true) {
    ClueDataEntry e;
    e.clue = std::move(clue);
    e.useThisClue = enabled;
    for (auto& v : tagValues) e.tags.push_back({TagType::None, v});
    return e;
}

ClueManager WithTemplates(std::vector<ClueDataEntry> entries) {
    auto library = std::make_shared<ClueDataSO>();
    library->clues = std::move(entries);
    return ClueManager(library);
}

}  // namespace

TEST(ClueSelection, TheBuiltInSentenceAndAnswerListWhenNoTemplateFits) {
    engine::Random random(1);
    ClueManager clues;
    FamilySet set;
    set.Family(0, {"M1", "F2"}, {});
    // The relation is made by hand and Derive is not run: the sentence depends on the two persons
    // and the kind given here, not on the family tree, where M1 and F2 are a couple.
    ConnectionPrototype relation(set.P("M1"), ConnectionType::Parent, set.P("F2"));
    const CluePrototype clue = clues.GetClueAndCompleateFromConnectionObject(relation, random);
    EXPECT_EQ(clue.id, "M1");
    EXPECT_EQ(clue.clue, "{M1} is {F2} father ");
    EXPECT_EQ(clue.complete, "[ M1, F2 ]");
    SublevelData sublevel;
    sublevel.clues.push_back(clue.GetData());
    // The built-in sentence ends in a blank of its own, and the markup puts another before the
    // answer list. Trimming either one changes the stored text.
    EXPECT_EQ(sublevel.RawClueMarkup(), "{M1} is {F2} father  [ M1, F2 ]\n") << "two blanks before the list";
    // The first person's gender chooses the word: M1 gave "father" above, F2 gives "mother" for
    // the same kind.
    EXPECT_EQ(clues.GetClueText("F2", ConnectionType::Parent, "M1", random), "{F2} is {M1} mother ");
}

TEST(ClueSelection, EveryKindButNoneHasWordsAndNoneIsNeverChosen) {
    engine::Random random(1);
    ClueManager clues;
    for (ConnectionType kind : AllConnectionTypes()) {
        if (kind == ConnectionType::None) continue;
        auto words = ClueManager::WordsOf(kind);
        ASSERT_TRUE(words) << ToString(kind);
        EXPECT_FALSE(words->first.empty());
        EXPECT_TRUE(clues.GetClueText("M1", kind, "F1", random).has_value()) << ToString(kind);
    }
    // The pair holds the male word first and the female word second.
    EXPECT_EQ(ClueManager::WordsOf(ConnectionType::GreatGreatGreatGreatGreatGreatGrandChild)->second,
              "great-great-great-great-great-great-granddaughter");

    engine::LogCapture log;
    EXPECT_FALSE(clues.GetClueText("M1", ConnectionType::None, "M1", random));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "No relationship found fore None"), 1);

    // A parent of an only child holds a tag-only relation to itself: its clue comes from the other ones.
    FamilySet set;
    set.Family(0, {"M1", "F1"}, {"M2"});
    set.Derive();
    // M1 has Spouse>F1, Parent>M2 and the tag-only relation to himself. With the list cleared
    // nobody counts as named, so the tag-only one would be as good a candidate as the others if
    // its kind did not rule it out.
    for (int draw = 0; draw < 30; ++draw) {
        random = engine::Random(draw);
        // GetConnection adds the person it picks to this list, so without clearing it the later
        // draws would start from other conditions than the first.
        set.Sublevel(0)->clueCompleaters.clear();
        const ConnectionPrototype* chosen = clues.GetConnection(*set.P("M1"), *set.Sublevel(0), random);
        ASSERT_NE(chosen, nullptr);
        EXPECT_NE(chosen->connectionType, ConnectionType::None);
    }
}

TEST(ClueSelection, RelationsTowardsUnnamedPersonsComeFirst) {
    engine::Random random(1);
    ClueManager clues;
    FamilySet set;
    set.Family(0, {"M1", "F1"}, {"M2", "F2"});
    set.Derive();
    SublevelPrototype& sub = *set.Sublevel(0);
    // M2's relations point at M1, F1 and F2; once all three are named, it still gets one of them.
    sub.clueCompleaters = {set.P("M1"), set.P("F1")};
    // M1 and F1 are named already, which leaves F2 as the one unnamed person M2 is related to. The
    // choice is forced, so every seed has to give F2.
    for (int draw = 0; draw < 20; ++draw) {
        random = engine::Random(100 + draw);
        const ConnectionPrototype* chosen = clues.GetConnection(*set.P("M2"), sub, random);
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->otherId, "F2");
        // Takes F2, added by the draw, off again; otherwise the next draw would find all three
        // persons named.
        sub.clueCompleaters.pop_back();
    }
    sub.clueCompleaters = {set.P("M1"), set.P("F1"), set.P("F2")};
    std::set<std::string> others;
    // With everybody named the preference has nothing left to prefer, and the pick falls back to
    // all of M2's relations. The 40 seeds are there so that each of the three persons turns up at
    // least once.
    for (int draw = 0; draw < 40; ++draw) {
        random = engine::Random(200 + draw);
        others.insert(clues.GetConnection(*set.P("M2"), sub, random)->otherId);
        EXPECT_EQ(sub.clueCompleaters.size(), 3u) << "an all-named pick leaves the list alone";
    }
    EXPECT_EQ(others, (std::set<std::string>{"M1", "F1", "F2"}));
}

TEST(ClueSelection, OneClueEachForEveryMemberOfEveryFamily) {
    engine::Random random(1);
    ClueManager clues;
    FamilySet set;
    set.Family(0, {"M1", "F1"}, {"M2"});
    set.Family(0, {"M2", "F2"}, {"F3"});
    set.Derive();
    SublevelPrototype& sub = *set.Sublevel(0);
    clues.ManageConnectionsForClues(sub, random);
    std::vector<std::string> firsts;
    for (const auto& c : sub.connections) firsts.push_back(c.myId);
    // Families come in the order they were added, parents before children: M1, F1, M2 from the
    // first, then M2, F2, F3 from the second.
    EXPECT_EQ(firsts, (std::vector<std::string>{"M1", "F1", "M2", "M2", "F2", "F3"}))
        << "a member of two families gets two clues";
}

// A stage never says one relation both ways ("F4 is the wife of F3", then "F3 is the wife of F4") while the
// person has another relation to give; a couple alone has nothing else, and keeps its two clues.
TEST(ClueSelection, NoRelationIsStatedBackwardsWhileAnotherIsLeft) {
    ClueManager clues;
    // Returns the first pair stated in both directions, or an empty text if there is none. A
    // relation from a person to itself would match itself here and be reported too.
    auto mirrored = [](const SublevelPrototype& sub) {
        for (const auto& a : sub.connections)
            for (const auto& b : sub.connections)
                if (a.myId == b.otherId && a.otherId == b.myId) return a.myId + " and " + a.otherId;
        return std::string();
    };
    // The family set is built anew for every seed, because choosing clues writes to the sublevel
    // and would carry over into the next round.
    for (uint64_t seed = 0; seed < 60; ++seed) {
        engine::Random random(seed);
        FamilySet set;
        set.Family(0, {"F4", "F3"}, {"F5", "M3"});
        set.Family(0, {"M3", "F6"}, {"M4"});
        set.Derive();
        clues.ManageConnectionsForClues(*set.Sublevel(0), random);
        // Four members in the first family and three in the second, M3 counted in both, make seven
        // clues. Dropping a mirrored relation must therefore replace it and not shorten the list.
        EXPECT_EQ(set.Sublevel(0)->connections.size(), 7u);
        EXPECT_EQ(mirrored(*set.Sublevel(0)), "") << "seed " << seed;
    }
    engine::Random random(1);
    FamilySet couple;
    couple.Family(0, {"M1", "F1"}, {});
    couple.Derive();
    clues.ManageConnectionsForClues(*couple.Sublevel(0), random);
    ASSERT_EQ(couple.Sublevel(0)->connections.size(), 2u);
    // The couple's clues are M1 towards F1 and F1 towards M1. M1 comes first in the family, so the
    // pair is reported from his side.
    EXPECT_EQ(mirrored(*couple.Sublevel(0)), "M1 and F1");
}

TEST(ClueSelection, TemplatesFitByKindAndGenderAndPutThePersonsIn) {
    engine::Random random(1);
    auto either = WithTemplates({Template("{F7} is the mother or father of {M3}", {"Parent", "None"})});
    EXPECT_EQ(either.SearchClueInList(ConnectionType::Parent, "M1", "F2", random), "{M1} is the mother or father of {F2}")
        << "placeholders are taken in order, whatever their letters";
    EXPECT_EQ(either.SearchClueInList(ConnectionType::Parent, "F4", "M1", random), "{F4} is the mother or father of {M1}");
    // SearchClueInList looks through the templates alone and finds nothing for a kind no tag
    // names. The fallback to built-in words belongs to GetClueText.
    EXPECT_EQ(either.SearchClueInList(ConnectionType::Child, "F4", "M1", random), "");

    // The tags fit M1 as a husband, but the sentence is a single character, so GetClueText passes
    // it over and uses the built-in words.
    auto tooShort = WithTemplates({Template("x", {"Spouse", "Male"})});
    EXPECT_EQ(tooShort.GetClueText("M1", ConnectionType::Spouse, "F1", random), "{M1} is {F1} husband ");

    auto disabled = WithTemplates({Template("{M1} wed {F1}", {"Spouse", "Male"}, false)});
    EXPECT_EQ(disabled.SearchClueInList(ConnectionType::Spouse, "M1", "F1", random), "");

    // The gender tag is matched against the first person: M1 towards F1 finds nothing, F1 towards
    // M1 finds the sentence.
    auto womenOnly = WithTemplates({Template("{F1} married {M1}", {"Spouse", "Female"})});
    EXPECT_EQ(womenOnly.SearchClueInList(ConnectionType::Spouse, "M1", "F1", random), "");
    EXPECT_EQ(womenOnly.SearchClueInList(ConnectionType::Spouse, "F1", "M1", random), "{F1} married {M1}");

    // Both templates fit equally well, so the random source decides, and repeated searches have to
    // reach both.
    auto two = WithTemplates({Template("{M1} is {F1}'s dad", {"Parent", "Male"}),
                              Template("{M1} fathered {F1}", {"Parent", "Male"})});
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) seen.insert(two.SearchClueInList(ConnectionType::Parent, "M5", "F6", random));
    EXPECT_EQ(seen, (std::set<std::string>{"{M5} is {F6}'s dad", "{M5} fathered {F6}"}));
}

// The first two placeholders are counted by position, not by distinct person. In the first row
// both are {M1}, so "A" fills them, "B" finds no place and {F1} stays. The braces are kept around
// the new names.
TEST(ClueSelection, ReplaceElementsTakesTheFirstTwoPlaceholders) {
    engine::Random random(1);
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"{M1} and {M1} met {F1}", "{A} and {A} met {F1}"},  // the second placeholder repeats the first
        {"{F1} is {M1}", "{A} is {B}"},
        {"{M1} is {F1}, not {F2}", "{A} is {B}, not {F2}"},
        {"{M1} alone", "{A} alone"},
        {"no one", "no one"},
    };
    for (const Case& c : cases) EXPECT_EQ(IdentifierTransformer::ReplaceElements(c.text, "A", "B"), c.expected);
}

TEST(ClueSelection, TheShippedLibraryFitsEveryKindThePassesProduceForBothGenders) {
    engine::Random random(1);
    auto library = ClueDataSO::LoadShipped();
    ASSERT_FALSE(library->clues.empty());
    ClueManager clues(library);
    using CT = ConnectionType;
    for (CT kind : AllConnectionTypes()) {
        // The kinds passed over here need no template in the library. A relation of such a kind
        // can still get a sentence from the built-in words.
        if (kind == CT::None || kind == CT::Cousin || kind == CT::StepSibling || kind == CT::SiblingInLaw) continue;
        for (const char* me : {"M1", "F1"}) {
            const std::string text = clues.SearchClueInList(kind, me, "X9", random);
            // A search without a fitting template gives a text that lacks the placeholder, so this
            // check also catches a kind or gender the library does not cover.
            EXPECT_NE(text.find(std::string("{") + me + "}"), std::string::npos) << ToString(kind) << " " << me;
            EXPECT_NE(text.find("{X9}"), std::string::npos) << ToString(kind) << " " << me;
        }
    }
    for (const ClueDataEntry& e : library->clues) {
        // Two distinct persons are required because a relation supplies two names: a third
        // placeholder would keep its template name, and a sentence with one would lose the other
        // person. The stored count has to agree with the one taken from the text.
        EXPECT_EQ(IdentifierTransformer::UniquePersonIdentifierCount(e.clue), 2) << e.clue;
        EXPECT_EQ(e.uniquePersonIdentifiers, 2) << e.clue;
    }
}

// A clue made from a template carries the template's translation key; the built-in sentence has none.
TEST(ClueSelection, AClueFromATemplateCarriesItsTranslationKey) {
    engine::Random random(1);
    ClueDataEntry wife = Template("{F1} is the wife of {M1}", {"Spouse", "Female"});
    wife.moreData.id = "spouse_f_2";
    ClueDataEntry unnamed = Template("{M1} wed {F1}", {"Spouse", "Male"});
    auto clues = WithTemplates({wife, unnamed});
    FamilySet couple;
    couple.Family(0, {"M1", "F2"}, {});
    const CluePrototype fromTemplate =
        clues.GetClueAndCompleateFromConnectionObject(ConnectionPrototype(couple.P("F2"), ConnectionType::Spouse, couple.P("M1")), random);
    EXPECT_EQ(fromTemplate.clue, "{F2} is the wife of {M1}");
    // The key is the template's id behind the prefix "clue.", so changing an id in the library
    // changes the key its translation is looked up by.
    EXPECT_EQ(fromTemplate.GetData().translationId, "clue.spouse_f_2");
    const CluePrototype withoutId =
        clues.GetClueAndCompleateFromConnectionObject(ConnectionPrototype(couple.P("M1"), ConnectionType::Spouse, couple.P("F2")), random);
    EXPECT_EQ(withoutId.clue, "{M1} wed {F2}");
    EXPECT_EQ(withoutId.GetData().translationId, "");
    // Both templates are for spouses, so a Parent relation fits neither and the built-in sentence
    // is used.
    const CluePrototype builtIn =
        clues.GetClueAndCompleateFromConnectionObject(ConnectionPrototype(couple.P("M1"), ConnectionType::Parent, couple.P("F2")), random);
    EXPECT_EQ(builtIn.clue, "{M1} is {F2} father ");
    EXPECT_EQ(builtIn.GetData().translationId, "");
}
