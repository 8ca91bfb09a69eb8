/*
 * Checks where the event town's birth candidates get their portraits, which requirement the first
 * of them serves, how a saved person gets its looks back, and what happens when catalogue content
 * is bad or short. The first candidate is the special one with an event portrait; the other two
 * are regular. Tests use the shipped catalogues or put small ones into the factory's repository
 * members before calling it. Chance is held down by seeding the fixture's generator, or by weights
 * of 0 and 1 that leave the roll one outcome.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "features/events/CalendarTownPersonFactory.h"
#include "features/town/BuildingPersonReq.h"
#include "game/GameFixture.h"
#include "level/person/PersonCatalogues.h"

using namespace kinloom;
using G = Gender;
using O = Occupation;

namespace {

bool Holds(const TaggedPortraitRepo& repo, const std::string& name) { return repo.GetTaggedPortrait(name).has_value(); }

class CalendarTownPersonFactoryTest : public GameTest {
protected:
    // Declared before the factory, because members are built in this order and the factory's
    // constructor takes the generator.
    engine::Random random{11};
    CalendarTownPersonFactory factory{random};

    static std::shared_ptr<const TaggedPortraitRepo> Repo(const char* json) {
        return std::make_shared<TaggedPortraitRepo>(PersonCatalogues::ParsePortraits(json));
    }
    static std::shared_ptr<const NameRepo> Names(std::vector<std::string> names) {
        auto repo = std::make_shared<NameRepo>();
        repo->_names = std::move(names);
        return repo;
    }
};

TEST_F(CalendarTownPersonFactoryTest, TheShippedEventCataloguesServeEveryKindOfRequirement) {
    engine::LogCapture log;
    // The fixture's own factory was built before the log capture started, so its load warnings
    // would go unseen. This second one loads the catalogues while the capture listens.
    CalendarTownPersonFactory shipped(random);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << "the shipped event catalogue loads cleanly";
    const TaggedPortraitRepo& events = *shipped._cnyTaggedPortraitRepo;
    for (G gender : {G::Male, G::Female}) {
        EXPECT_TRUE(events.GetRandomTaggedPortrait(random, gender, O::None)) << "plain " << ToString(gender);
        // Three candidates come out of one call, so three names for a gender let a set of that
        // gender alone go without a repeat.
        EXPECT_GE((gender == G::Male ? shipped._maleNameRepo : shipped._femaleNameRepo)->Names().size(), 3u);
    }
    // Every job the regular catalogue has a portrait of, the event's has one of the same gender.
    for (const TaggedPortrait& p : shipped._taggedPortraitRepo->Portraits()) {
        if (p.Occupation() == O::None || p.Occupation() == O::Clown) continue;
        EXPECT_TRUE(events.GetRandomTaggedPortrait(random, p.Gender(), p.Occupation()))
            << ToString(p.Gender()) << " " << ToString(p.Occupation());
    }
    // The two catalogues must share no portrait name. A saved person is looked up by name with the
    // regular catalogue first, so a shared name would show the regular portrait.
    for (const TaggedPortrait& p : events.Portraits()) EXPECT_FALSE(Holds(*shipped._taggedPortraitRepo, p.Name())) << p.Name();
}

TEST_F(CalendarTownPersonFactoryTest, TheSpecialCandidateIsAnEventPersonAndTheOthersAreRegular) {
    const std::string alphabet = TownPersonFactory::kIdChars;
    const std::vector<BuildingPersonReq> reqs{{"Mother", G::Female, O::None}, {"Doctor", G::None, O::Doctor}, {"Neighbour"}};
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        random = engine::Random(seed);
        const std::vector<TownPersonData> c = factory.CreateChoicesData(reqs);
        ASSERT_EQ(c.size(), 3u);
        EXPECT_TRUE(Holds(*factory._cnyTaggedPortraitRepo, c[0].GetPortraitName())) << seed << " " << c[0].GetPortraitName();
        // Found in one catalogue and absent from the other: the name alone then proves where the
        // portrait came from.
        EXPECT_FALSE(Holds(*factory._taggedPortraitRepo, c[0].GetPortraitName())) << seed;
        for (int i : {1, 2}) EXPECT_TRUE(Holds(*factory._taggedPortraitRepo, c[i].GetPortraitName())) << seed << " " << i;
        std::set<std::string> ids, names;
        for (const TownPersonData& p : c) {
            EXPECT_EQ(p.Id().size(), 8u);
            EXPECT_EQ(p.Id().find_first_not_of(alphabet), std::string::npos) << p.Id();
            EXPECT_FALSE(p.GetPersonName().empty());
            ids.insert(p.Id());
            names.insert(p.GetPersonName());
            EXPECT_FALSE(p.PortraitSprite.Empty());
        }
        EXPECT_EQ(ids.size(), 3u) << seed;
        EXPECT_EQ(names.size(), 3u) << seed << ": a name entry was used twice";
    }
}

TEST_F(CalendarTownPersonFactoryTest, TheSpecialCandidatesRequirementFollowsTheRollAndTheOpenKinds) {
    const BuildingPersonReq plain{"Mother", G::Female, O::None}, job{"Chef", G::Male, O::Chef};
    struct Case {
        const char* name;
        std::vector<BuildingPersonReq> reqs;
        float weight;
        std::string label;
    };
    // The weight is the chance that the plain requirement wins, and it counts only when both kinds
    // are open. With just the chef open, weight 1 still gives Chef; with just the mother open,
    // weight 0 still gives Mother.
    const Case cases[] = {
        {"both kinds, the roll succeeds", {plain, job}, 1, "Mother"},
        {"both kinds, the roll fails", {plain, job}, 0, "Chef"},
        {"only a job open", {job}, 1, "Chef"},
        {"only plain open", {plain}, 0, "Mother"},
        {"nothing open", {}, 1, ""},
    };
    for (const Case& c : cases) {
        factory._cnyExclusiveNonOccWeight = c.weight;
        for (uint64_t seed = 1; seed <= 10; ++seed) {
            random = engine::Random(seed);
            const TownPersonData special = factory.CreateChoicesData(c.reqs).front();
            EXPECT_EQ(special.ReqLabel, c.label) << c.name << " seed " << seed;
            if (c.label == "Chef") EXPECT_EQ(special.Occupation, O::Chef) << c.name;
            if (c.label == "Mother") {
                EXPECT_EQ(special.Occupation, O::None) << c.name;
                EXPECT_EQ(special.Gender, G::Female) << c.name;
            }
        }
    }
    // With the default weight about one special candidate in three serves the plain requirement.
    factory._cnyExclusiveNonOccWeight = 0.33f;
    int plainOnes = 0;
    constexpr int kBirths = 600;
    // Calls the choice directly, without making candidates, and counts the plain results. 0.33 ±
    // 0.06 of 600 allows about 162 to 234 of them, some three standard deviations to each side.
    for (int i = 0; i < kBirths; ++i) plainOnes += factory.GetExclusivePersonReq({plain}, {job}).Label == "Mother";
    EXPECT_NEAR(static_cast<float>(plainOnes) / kBirths, 0.33f, 0.06f);
}

TEST_F(CalendarTownPersonFactoryTest, SavedPersonsFindTheirPortraitsRegularFirst) {
    factory._taggedPortraitRepo = Repo(R"({"portraits":[
        {"name":"Shared","emoji":"👩","gender":"Female"},{"name":"Man","emoji":"👨","gender":"Male"}]})");
    factory._cnyTaggedPortraitRepo = Repo(R"({"portraits":[
        {"name":"Shared","emoji":"👲","gender":"Male"},
        {"name":"LanternChef","emoji":"👨🏼‍🍳","gender":"Male","occupation":"Chef"}]})");
    // A saved person brings only its id, portrait name and own name. Gender, occupation and sprite
    // have to come from the portrait found under that name, here in the event catalogue alone.
    const TownPersonData chef = factory.CompleteData(TownPersonData("abcdefgh", "LanternChef", "Wei"));
    EXPECT_EQ(chef.GetPortraitName(), "LanternChef");
    EXPECT_EQ(chef.Gender, G::Male);
    EXPECT_EQ(chef.Occupation, O::Chef);
    EXPECT_EQ(chef.PortraitSprite, engine::Sprite::Emoji("👨🏼‍🍳"));
    // This name is in both catalogues with a different gender and emoji, so either check shows
    // which entry was taken.
    const TownPersonData shared = factory.CompleteData(TownPersonData("abcdefgi", "Shared", "Mei"));
    EXPECT_EQ(shared.Gender, G::Female) << "the regular catalogue's portrait wins";
    EXPECT_EQ(shared.PortraitSprite, engine::Sprite::Emoji("👩"));
}

TEST_F(CalendarTownPersonFactoryTest, BadEntriesAreSkippedAndShortContentFallsBackWithinTheEventCatalogue) {
    engine::LogCapture log;
    // The first entry lacks a gender and the second names an occupation the parser does not
    // accept. Each is dropped with a log line that carries its name, and the rest is still used.
    const TaggedPortraitRepo parsed = CalendarTownPersonFactory::ParseEventPortraits(R"({"portraits":[
        {"name":"NoGender","emoji":"👲"},
        {"name":"Astrologer","emoji":"🧙","gender":"Male","occupation":"Astrologer"},
        {"name":"Fine","emoji":"👲","gender":"Male"}]})");
    ASSERT_EQ(parsed.Portraits().size(), 1u);
    EXPECT_EQ(parsed.Portraits().front().Name(), "Fine");
    EXPECT_TRUE(log.Contains("NoGender"));
    EXPECT_TRUE(log.Contains("Astrologer"));

    // No woman doctor among the event's portraits and one name for everybody: the special candidate still
    // wears an event portrait, and names repeat.
    factory._cnyTaggedPortraitRepo = std::make_shared<TaggedPortraitRepo>(parsed);
    factory._femaleNameRepo = Names({"Mei"});
    factory._maleNameRepo = Names({"Wei"});
    const std::vector<TownPersonData> c = factory.CreateChoicesData({{"Doctor", G::Female, O::Doctor}});
    ASSERT_EQ(c.size(), 3u);
    // The only event portrait is a jobless man's, though a woman doctor was asked for: the
    // fallback gives up gender and occupation before it leaves the event catalogue.
    EXPECT_EQ(c[0].GetPortraitName(), "Fine");
    for (const TownPersonData& p : c) EXPECT_FALSE(p.GetPersonName().empty());
    EXPECT_TRUE(log.Contains("No portrait of gender Female and occupation Doctor"));
    EXPECT_EQ(c[1].GetPersonName(), c[2].GetPersonName()) << "both women are called Mei";
    EXPECT_EQ(log.Count("names are used again"), 1) << "said once";
}

}  // namespace
