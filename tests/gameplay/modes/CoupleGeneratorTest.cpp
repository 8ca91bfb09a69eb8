/*
 * Checks which couples the generator draws from a seeded random stream, and how CoupleData reports
 * who comes first. Generate takes the numbers of plain, occupation and trait couples in that
 * order, but returns the trait couples first, then occupation, then plain. The tests share one
 * catalogue in which rules and people overlap on purpose, so they can tell whether a person or a
 * name is used twice.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Log.h"
#include "gameplay/modes/CoupleFixture.h"

using namespace kinloom;
using coupletest::Portrait;

namespace {

class CoupleGeneratorTest : public coupletest::CoupleFixture {
protected:
    // The glasses trait matches one woman doctor; the doctor entry matches the other doctors of both sexes.
    void SetUp() override {
        // With the 16 plain people this makes 20 portraits. doc_glasses fits both the trait and
        // the doctor entry; once the trait has taken her, doc_m and doc_w remain for the
        // occupation couple.
        MakeGenerator({Portrait("doc_glasses", Gender::Female, Occupation::Doctor, true),
                       Portrait("doc_m", Gender::Male, Occupation::Doctor),
                       Portrait("doc_w", Gender::Female, Occupation::Doctor),
                       Portrait("chef_m", Gender::Male, Occupation::Chef)});
        trait->_dataList = {GlassesEntry("{2nd-name}'s {2nd-relation} wears glasses")};
        occ->_dataList = {OccEntry(Occupation::Doctor, "{2nd-name}'s {2nd-relation} is a doctor")};
    }

    // Portraits are compared by address and names by text, with husbands and wives in one set, so
    // a man and a woman may not share a name either. The completeness check is an ASSERT because
    // the lines below dereference both portraits; it leaves this helper only, not the calling
    // test.
    static void ExpectNothingTwice(const std::vector<CoupleData>& couples) {
        std::set<const TaggedPortrait*> portraits;
        std::set<std::string> names;
        for (const CoupleData& c : couples) {
            ASSERT_TRUE(c.IsComplete()) << c.ToString();
            EXPECT_FALSE(c.HusbandName().empty());
            EXPECT_FALSE(c.WifeName().empty());
            EXPECT_TRUE(portraits.insert(c.HusbandPortrait().get()).second) << c.HusbandPortrait()->Name();
            EXPECT_TRUE(portraits.insert(c.WifePortrait().get()).second) << c.WifePortrait()->Name();
            EXPECT_TRUE(names.insert(c.HusbandName()).second) << c.HusbandName();
            EXPECT_TRUE(names.insert(c.WifeName()).second) << c.WifeName();
        }
    }
};

TEST_F(CoupleGeneratorTest, TraitThenOccupationThenPlainCouplesWithNothingUsedTwice) {
    // The same generator serves all five seeds, so this also shows that Generate carries no used
    // people over to the next call. If it did, doc_glasses would be gone from the second seed on.
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        engine::Random random(seed);
        std::vector<CoupleData> couples = generator->Generate(random, 2, 1, 1);
        ASSERT_EQ(couples.size(), 4u);
        ExpectNothingTwice(couples);
        // The trait woman, then a doctor of either sex, then plain couples.
        EXPECT_EQ(couples[0].FirstPerson()->Name(), "doc_glasses");
        EXPECT_EQ(couples[1].FirstPerson()->Occupation(), Occupation::Doctor);
        for (size_t i = 2; i < 4; ++i) {
            EXPECT_TRUE(couples[i].FirstMale());
            EXPECT_EQ(couples[i].HusbandPortrait()->Occupation(), Occupation::None);
            EXPECT_EQ(couples[i].WifePortrait()->Occupation(), Occupation::None);
        }
        // Only the trait's doctor and the occupation couple's doctor are doctors; the chef stays in the pool.
        int doctors = 0;
        // Counts both partners, which the checks on first persons cannot do. The trait couple and
        // the occupation couple give one doctor each; if doc_m were drawn as the husband of
        // doc_glasses, the sum would be 3.
        for (const CoupleData& c : couples)
            for (const auto& p : {c.HusbandPortrait(), c.WifePortrait()}) doctors += p->Occupation() == Occupation::Doctor;
        EXPECT_EQ(doctors, 2);
    }
}

TEST_F(CoupleGeneratorTest, AWomanChosenByARuleGetsAPlainHusbandAsSecondPerson) {
    engine::Random random(9);
    // Only a trait couple is asked for, and the only person with glasses is a woman, so the first
    // person has to be the wife whatever the seed.
    std::vector<CoupleData> couples = generator->Generate(random, 0, 0, 1);
    ASSERT_EQ(couples.size(), 1u);
    const CoupleData& c = couples[0];
    EXPECT_FALSE(c.FirstMale());
    EXPECT_TRUE(c.SecondMale());
    EXPECT_EQ(c.SecondPerson(), c.HusbandPortrait());
    EXPECT_EQ(c.HusbandPortrait()->Gender(), Gender::Male);
    EXPECT_EQ(c.HusbandPortrait()->Occupation(), Occupation::None);
    EXPECT_EQ(c.FirstPersonName(), c.WifeName());
    // The relation of the first person says what the partner is to her. In "Ann's boyfriend is
    // Tom" Ann is first, so a woman in first place gives "boyfriend".
    EXPECT_EQ(c.FirstPersonRelationL10N().Id(), "couple.relation.boyfriend");
    EXPECT_EQ(c.SecondPersonRelationL10N().Id(), "couple.relation.girlfriend");
}

TEST_F(CoupleGeneratorTest, AnEntryThatMatchesNothingIsSkippedAndPlainCouplesMakeUpTheCount) {
    // Nobody in the catalogue is a pilot. Of the 2 + 1 couples asked for, the occupation one
    // cannot be made, and a third plain couple has to fill its place.
    occ->_dataList = {OccEntry(Occupation::Pilot, "a pilot")};
    trait->_dataList.clear();
    engine::Random random(3);
    engine::LogCapture log;
    std::vector<CoupleData> couples = generator->Generate(random, 2, 1, 0);
    ASSERT_EQ(couples.size(), 3u);
    for (const CoupleData& c : couples) EXPECT_EQ(c.FirstPerson()->Occupation(), Occupation::None);
    // An entry without a match is an ordinary case and must not be logged as an error. The capture
    // is created before Generate so that it hears everything the call logs.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(CoupleGeneratorTest, OneSeedGivesTheSameCouples) {
    // The person names are appended because ToString shows only the portrait names and the clue;
    // two runs could otherwise differ in names unnoticed.
    auto texts = [this](uint64_t seed) {
        engine::Random random(seed);
        std::vector<std::string> out;
        for (const CoupleData& c : generator->Generate(random, 3, 1, 1))
            out.push_back(c.ToString() + c.HusbandName() + c.WifeName());
        return out;
    };
    // Each call makes a new Random, but the generator is shared, so the two results agree only if
    // nothing left over from the first call affects the second.
    EXPECT_EQ(texts(11), texts(11));
    EXPECT_NE(texts(11), texts(12));
}

TEST_F(CoupleGeneratorTest, TheDevelopmentAidLogsSixCouples) {
    occ->_dataList.push_back(OccEntry(Occupation::Chef, "a chef"));
    // There is still only one person with glasses, so the second glasses entry cannot find another
    // one. The total of six has to hold all the same.
    trait->_dataList.push_back(GlassesEntry("glasses again"));
    engine::Random random(4);
    engine::LogCapture log;
    generator->Test222Context(random);
    int lines = 0;
    // A couple's line has the form "husband | wife: clue", so with an empty clue it ends in a
    // space. The search for the bar comes first, which keeps back() from being called on an empty
    // text.
    for (const engine::LogEntry& e : log.Entries()) lines += e.text.find(" | ") != std::string::npos && e.text.back() == ' ';
    // Generated couples have no formatted clue yet: "husband | wife: ".
    EXPECT_EQ(lines, 6);
}

TEST(CoupleDataTest, TextFormAndIdentityOfTheFirstPerson) {
    auto man = std::make_shared<const TaggedPortrait>(Portrait("Man_Light", Gender::Male));
    auto twin = std::make_shared<const TaggedPortrait>(*man);  // equal contents, another record
    auto woman = std::make_shared<const TaggedPortrait>(Portrait("Woman_Dark", Gender::Female));
    CoupleData c;
    c.SetHusbandPortrait(man);
    c.SetWifePortrait(woman);
    c.SetHint("clue");
    c.SetFirstPerson(twin);
    // The first person is recognised by address, not by contents: the twin equals the husband in
    // every field and still does not count as him.
    EXPECT_FALSE(c.FirstMale());
    c.SetFirstPerson(man);
    EXPECT_TRUE(c.FirstMale());
    EXPECT_EQ(c.FirstPersonRelationL10N().Id(), "couple.relation.girlfriend");
    EXPECT_EQ(c.ToString(), "Man_Light | Woman_Dark: clue");
}

}  // namespace
