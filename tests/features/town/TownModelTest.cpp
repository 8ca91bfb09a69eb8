/*
 * Checks the town rules on two kinds of town: small ones assembled in code, and the shipped first
 * town and placeholder instantiated from their prefabs. The in-code towns cover completion, the
 * choice of the latest town, person requirements and birth prices, where only the model matters.
 * The prefab towns cover what a saved record shows, and the build, highlight and egg behaviour on
 * real scene objects. Saved data flows one way through most of these tests: a record is reloaded
 * into a town, the town is initialized, and the scene or a new record is then compared. Animation
 * tests advance time by whole frames, 60 to the second, so their expectations are frame counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Random.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/anim/Particles.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/Ease.h"
#include "features/seasonal/EventItem.h"
#include "features/seasonal/EventItemSpawner.h"
#include "features/town/Building.h"
#include "features/town/BuildingExtraProp.h"
#include "features/town/BuildingModel.h"
#include "features/town/Town.h"
#include "features/town/TownAssets.h"
#include "features/town/TownLot.h"
#include "features/town/TownConfig.h"
#include "features/town/TownManagerService.h"
#include "features/town/TownPersonalData.h"
#include "features/town/TownService.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/config/BuiltInConfig.h"
#include "game/GameFixture.h"

using namespace kinloom;

namespace {

// The tests further down that need a prefab town derive from this fixture, so a helper added here
// reaches them too.
class TownModelTest : public GameTest {
protected:
    // The first `built` buildings are marked built and the rest are not. Object names count from 0
    // but ids from 1, so MakeTown(5, 2) gives house1 to house5 with house1 and house2 built. The
    // scene tree owns the town and its buildings; the returned reference is good until its object
    // is destroyed.
    Town& MakeTown(int buildings, int built) {
        auto& root = Create("Town");
        auto& town = root.AddComponent<Town>();
        for (int i = 0; i < buildings; ++i) {
            auto& b = Create("House" + std::to_string(i), &root).AddComponent<Building>();
            b.BuildingId = "house" + std::to_string(i + 1);
            b.SetIsBuilt(i < built);
            town.Buildings.push_back(&b);
        }
        return town;
    }
};

TEST_F(TownModelTest, CountsBuiltBuildingsAndIsCompleteOnlyWhenAllAre) {
    Town& town = MakeTown(5, 2);
    EXPECT_EQ(town.GetBuiltCount(), 2);
    EXPECT_EQ(town.BuildingCount(), 5);
    EXPECT_FALSE(town.CheckCompletion());
    // Ids run from house1 to house5 here, so house4 is found and house9 must come back as null
    // rather than as some default building.
    ASSERT_NE(town.GetBuilding("house4"), nullptr);
    EXPECT_EQ(town.GetBuilding("house9"), nullptr);
    for (auto& b : town.Buildings) b->SetIsBuilt(true);
    EXPECT_TRUE(town.CheckCompletion());
    // A building gone from the tree is not built.
    engine::DestroyImmediate(town.Buildings[0]->GetSceneObject());
    // The list still has five entries after the destroy, but the first no longer resolves to a
    // live building. Four built out of five entries is therefore not complete, which keeps a lost
    // building from finishing a town by shrinking the total.
    EXPECT_EQ(town.GetBuiltCount(), 4);
    EXPECT_FALSE(town.CheckCompletion());
}

TEST_F(TownModelTest, APlaceholderWithoutBuildingsIsCompleteWithNothingBuilt) {
    Town& town = MakeTown(0, 0);
    town.IsPlaceholder = true;
    EXPECT_EQ(town.GetBuiltCount(), 0);
    // None built out of none counts as complete, so a town without buildings needs no special case
    // in the comparison.
    EXPECT_TRUE(town.CheckCompletion());
    town.SetIsComplete(true);
    // Claimable takes both flags: complete must be set and claimed must not be. Setting claimed
    // ends it while complete stays true.
    EXPECT_TRUE(town.IsClaimable());
    town.SetIsClaimed(true);
    EXPECT_FALSE(town.IsClaimable());
}

TEST_F(TownModelTest, TheLatestTownIsTheFirstNotYetCompleteAndClaimedInTheSavedRecord) {
    builtin_config::SetForRun(TownConfigs::Parse(R"({"Configs":[{"Index":1,"Id":"town1"},{"Index":2,"Id":"town2"},
        {"Index":3,"Id":"town3"}]})", "test"), "test", "a town list");
    struct P {
        bool complete, claimed;
    };
    // Each row gives the saved records, the town they should lead to and its position among the
    // references. A town that is complete but not yet claimed is still the latest, because its
    // reward is open.
    struct Case {
        std::map<std::string, P> records;
        const char* latest;  // nullptr: none
        int refIndex;        // over four references, the last the placeholder
    };
    const Case cases[] = {
        {{}, "town1", 0},
        {{{"town1", P{true, true}}}, "town2", 1},
        {{{"town1", P{true, false}}}, "town1", 0},
        {{{"town1", P{true, true}}, {"town2", P{true, false}}}, "town2", 1},
        {{{"town1", P{true, true}}, {"town2", P{false, false}}}, "town2", 1},
        // A record of a later town does not skip an earlier one never saved.
        {{{"town2", P{true, true}}}, "town1", 0},
        {{{"town1", P{true, true}}, {"town2", P{true, true}}, {"town3", P{true, true}}}, nullptr, 2},
    };
    // Four references for three configured towns. When every town is complete and claimed, the
    // index falls back to the count minus two, here 4 - 2 = 2: the last real town, not the
    // placeholder behind it.
    const std::vector<std::string> refs{"Town_01", "Town_02", "Town_03", "Town_Soon"};
    for (const Case& c : cases) {
        // Records of the previous row would otherwise remain, and a row that expects town1 would
        // see it already claimed.
        PersonalDataManager::ResetInstance();
        auto& record = PersonalDataManager::Instance().GetPersonalData<TownPersonalData>();
        for (const auto& [id, p] : c.records) record.AddOrUpdateTownData(TownData(id, p.complete, p.claimed, {}, 0));
        const TownConfig* latest = TownService().GetLatestTownConfig();
        // The service is a temporary, gone by this line, so the config pointer has to lead into
        // the shared town list and not into the service itself.
        EXPECT_EQ(latest ? latest->Id : "none", c.latest ? c.latest : "none") << c.records.size();
        EXPECT_EQ(TownManagerService::GetLatestTownReferenceIndex(refs), c.refIndex) << (c.latest ? c.latest : "none");
        TownManagerService::Initialize(refs);
        // Initialize has to store the same index that the direct lookup returned, and the next
        // row's call must replace it.
        EXPECT_EQ(TownManagerService::GetLatestTownIndex(), c.refIndex);
    }
    // The old controller always passes the placeholder too; shorter lists give what the count says.
    EXPECT_EQ(TownManagerService::GetLatestTownReferenceIndex({"Town_01"}), -1);
    // Both short lists are tried with the records of the last row still in place, where all three
    // towns are done. The fallback of count minus two then gives 1 - 2 = -1 and 0 - 2 = -2, so a
    // caller with a short list has to expect a negative index.
    EXPECT_EQ(TownManagerService::GetLatestTownReferenceIndex({}), -2);

    TownService service;
    EXPECT_EQ(service.GetTownCount(), 3);
    // An assertion that stops the test, since the next check dereferences the result.
    ASSERT_NE(service.GetTownConfig("town2"), nullptr);
    EXPECT_EQ(service.GetTownConfig("town2")->Index, 2);
    EXPECT_EQ(service.GetTownConfig("town7"), nullptr);
}

TEST_F(TownModelTest, ATownListThatDoesNotParseGivesNoTownAndSaysSo) {
    engine::LogCapture log;
    // The text breaks off inside the array. Parse answers with an empty list instead of throwing,
    // and the second argument, the name of the source, has to appear in the log so that the broken
    // file can be found.
    EXPECT_TRUE(TownConfigs::Parse("{\"Configs\": [", "Config/town_config").Configs.empty());
    EXPECT_TRUE(log.Contains("Config/town_config"));
    // Entries without an id are left out; the rest are read.
    TownConfigs configs = TownConfigs::Parse(
        R"({"Configs":[{"Index":1},7,{"Index":2,"Id":"town2","TitleKey":"t","TownKey":"k","Costs":[5,"x",9],
            "Rewards":[{"Type":1,"Count":500}]}]})", "test");
    // Of three entries one survives: the first has no Id and the second is the bare number 7. The
    // size is asserted because element 0 is read next.
    ASSERT_EQ(configs.Configs.size(), 1u);
    const TownConfig& town = configs.Configs[0];
    EXPECT_EQ(town.Id, "town2");
    // A bad element drops out alone and the others close up: [5,"x",9] becomes {5, 9}, so later
    // costs move one place forward.
    EXPECT_EQ(town.Costs, (std::vector<int>{5, 9}));
    EXPECT_EQ(town.Rewards, (std::vector<SimpleGameItem>{SimpleGameItem::Coins(500)}));
}

TEST_F(TownModelTest, TheShippedListNumbersItsTownsAndEndsWithThePlaceholder) {
    const auto& configs = TownService::townConfigs().Configs;
    // At least one real town plus the placeholder that closes the list.
    ASSERT_GE(configs.size(), 2u);
    for (size_t i = 0; i < configs.size(); ++i) {
        // Index counts from 1 while the position counts from 0, so position 0 holds Index 1 and
        // "town1". A town inserted in the middle means renumbering all those after it.
        EXPECT_EQ(configs[i].Index, static_cast<int>(i + 1));
        EXPECT_EQ(configs[i].Id, "town" + std::to_string(i + 1));
        EXPECT_FALSE(configs[i].TownKey.empty());
    }
    EXPECT_EQ(configs.back().TownKey, "Town_Soon");
    // Comparing addresses, not ids, also shows that the service hands out the shared entry and no
    // copy of it.
    EXPECT_EQ(TownService().GetLatestTownConfig(), &configs.front()) << "a new player builds the first town";
}

// The id and portrait are derived from the name, so persons who must be told apart need different
// names; two made with the default would share the id "id_p".
TownPersonData Person(Gender gender, Occupation occupation, std::string name = "p") {
    TownPersonData person("id_" + name, "portrait_" + name, name);
    person.SetGender(gender);
    person.SetOccupation(occupation);
    return person;
}

// The requirements arrive after the component has been added, so the building has to fit its
// person slots to them later. The parent owns the new building.
Building& MakeBuilding(engine::SceneObject& parent, std::vector<BuildingPersonReq> reqs) {
    auto& b = engine::SceneObject::Create("Building", &parent).AddComponent<Building>();
    b.PersonReqs = std::move(reqs);
    return b;
}

TEST_F(TownModelTest, TheMostSpecificRequirementPicksFirstAndEachPersonFillsOneSlot) {
    using G = Gender;
    using O = Occupation;
    const BuildingPersonReq femaleDoctor{"", G::Female, O::Doctor}, male{"", G::Male, O::None}, doctor{"", G::None, O::Doctor};
    // The occupation weighs in thousands and the gender in tens: a doctor gives 4000, a woman 20,
    // a man 10. A female doctor is thus 4000 + 20 = 4020, and any doctor requirement ranks above
    // one that names a gender alone.
    EXPECT_EQ(femaleDoctor.SortKey(), 4020);
    EXPECT_EQ(doctor.SortKey(), 4000);
    EXPECT_EQ(male.SortKey(), 10);
    const TownPersonData mDoc = Person(G::Male, O::Doctor, "md"), fDoc = Person(G::Female, O::Doctor, "fd"),
                         man = Person(G::Male, O::None, "m"), woman = Person(G::Female, O::None, "w");
    // `placed` fills the slots from index 0 before the question is asked, while `persons` are the
    // candidates still free to be placed.
    struct Case {
        const char* name;
        std::vector<BuildingPersonReq> reqs;
        std::vector<TownPersonData> placed;
        std::vector<TownPersonData> persons;
        bool solvable;
    };
    // Slots are served from the highest key down, and each takes the first candidate who fits,
    // without going back on a choice. In the first row 4020 takes fd, 4000 takes md, and the man's
    // slot at 10 finds nobody. Solvable therefore means solvable by this procedure, and the order
    // of the candidates can change the answer.
    const Case cases[] = {
        {"the female doctor and the male doctor leave nobody for the man's slot", {femaleDoctor, male, doctor}, {}, {mDoc, fDoc}, false},
        {"a man more fills it", {femaleDoctor, male, doctor}, {}, {mDoc, fDoc, man}, true},
        // The doctor slot takes the first doctor in the list, although only she fits the woman's slot.
        {"the first person who fits is taken", {doctor, BuildingPersonReq{"", G::Female, O::None}}, {}, {fDoc, mDoc}, false},
        {"in the other order both fit", {doctor, BuildingPersonReq{"", G::Female, O::None}}, {}, {mDoc, fDoc}, true},
        {"nobody to place", {male}, {}, {}, false},
        {"no requirements", {}, {}, {}, true},
        {"every slot already filled", {male, doctor}, {man, fDoc}, {}, true},
        {"a wrong person in a slot leaves it open", {male, doctor}, {woman, fDoc}, {}, false},
        {"an anybody slot takes anybody", {BuildingPersonReq::CreateNoReq()}, {}, {woman}, true},
    };
    auto& root = Create("Town");
    for (const Case& c : cases) {
        Building& b = MakeBuilding(root, c.reqs);
        for (size_t i = 0; i < c.placed.size(); ++i) b.SetPersonData(static_cast<int>(i), c.placed[i]);
        EXPECT_EQ(b.IsPersonReqSolvable(c.persons), c.solvable) << c.name;
        // The slot list is as long as the requirement list even when nobody was placed, so callers
        // may index both with the same number.
        EXPECT_EQ(b.PersonsData().size(), c.reqs.size()) << c.name;
    }

    // Met means every slot filled by somebody who fits; a list of another length never is.
    Building& b = MakeBuilding(root, {male, doctor});
    struct Met {
        std::vector<TownPersonData> list;
        bool met;
    };
    // An explicit list is judged slot by slot and leaves the building's own persons alone, so the
    // rows can share one building. An empty person in a slot counts as nobody.
    for (const Met& m : {Met{{man, fDoc}, true}, Met{{man}, false}, Met{{man, fDoc, woman}, false}, Met{{man, TownPersonData::NewEmpty()}, false},
                         Met{{woman, fDoc}, false}, Met{{}, false}})
        EXPECT_EQ(b.IsPersonReqValid(m.list), m.met) << m.list.size();
    // Without an argument the building's own slots are judged, and these are still empty although
    // the lists above were tried on it.
    EXPECT_FALSE(b.IsPersonReqValid());
    b.SetPersonData(0, man);
    // A male doctor fits as well as the female one did, because this requirement names no gender.
    b.SetPersonData(1, mDoc);
    EXPECT_TRUE(b.IsPersonReqValid());
    EXPECT_TRUE(b.GetUnfulfilledReqs().empty());
}

TEST_F(TownModelTest, TheBirthPriceIsTheTownsOverrideElseItsOwnListBothHeldToTheirEnds) {
    // The birth number picks the price by position and is held within the list. With local prices
    // 10, 20, 30, birth 5 gives 30 and birth -1 gives 10; an override of two costs gives its
    // second one for birth 5.
    struct Case {
        const char* name;
        const char* overrides;  // TownPersonCostOverride models
        const char* ids;        // the town's list of them
        int townIndex;          // -1: never set
        int birth;
        CostItem price;
    };
    using config::CostType;
    const Case cases[] = {
        {"no override: the last local price repeats", "[]", "[]", 0, 5, {CostType::Hammers, 30}},
        {"no override: before the first birth", "[]", "[]", 0, -1, {CostType::Hammers, 10}},
        {"an override of two costs gives its second", R"([{"id":"o","TownId":1,"Costs":["h5","c7"]}])", R"(["o"])", 0, 5, {CostType::Coins, 7}},
        {"an override's first cost", R"([{"id":"o","TownId":1,"Costs":["h5","c7"]}])", R"(["o"])", 0, 0, {CostType::Hammers, 5}},
        {"another town's override is not this town's", R"([{"id":"o","TownId":2,"Costs":["h5"]}])", R"(["o"])", 0, 1, {CostType::Hammers, 20}},
        {"an unset town number misses town 1's override", R"([{"id":"o","TownId":1,"Costs":["h5"]}])", R"(["o"])", -1, 1, {CostType::Hammers, 20}},
        {"an unset town number matches town 0's", R"([{"id":"o","TownId":0,"Costs":["h5"]}])", R"(["o"])", -1, 1, {CostType::Hammers, 5}},
        {"an override without costs is none", R"([{"id":"o","TownId":1,"Costs":[]}])", R"(["o"])", 0, 2, {CostType::Hammers, 30}},
        {"an empty override before a real one", R"([{"id":"e","TownId":1,"Costs":[]},{"id":"o","TownId":1,"Costs":["c7"]}])", R"(["e","o"])", 0, 2,
         {CostType::Coins, 7}},
    };
    for (const Case& c : cases) {
        // Both the models and the config service are dropped before the next start, or the
        // overrides of the previous row could still answer.
        DataEditor::Reset();
        sdk::liveops::ConfigService::ResetInstance();
        // The two cost models are named after what they hold: h5 is Type 2 with 5 hammers, c7 is
        // Type 1 with 7 coins. The overrides refer to them by these ids.
        StartWith(std::string(R"({"models": {"CostData": [{"id":"h5","Type":2,"Amount":5},{"id":"c7","Type":1,"Amount":7}],)") +
                  R"("TownPersonCostOverride": )" + c.overrides + R"(, "Town": [{"id":"town","TownPersonCostOverrides":)" + c.ids + "}]}}");
        Town& town = MakeTown(0, 0);
        town._birthCost = {10, 20, 30};
        // For -1 the setter is not called at all, which leaves the town number at 0. That is why
        // the unset rows miss an override for town 1 but match one for town 0.
        if (c.townIndex >= 0) town.SetTownIndex(c.townIndex);
        EXPECT_EQ(town.GetBirthCost(c.birth), c.price) << c.name;
    }
    Town& town = MakeTown(0, 0);
    town.SetTownIndex(0);
    // The setter takes a position from 0 and the getter returns a number from 1, the same number
    // that TownId in an override uses.
    EXPECT_EQ(town.TownIndex(), 1);
    town.SetBirthCount(2);
    // 2 - 5 would be -3, which is held at 0; the returned value is the stored one, not the raw
    // sum.
    EXPECT_EQ(town.AddBirthCount(-5), 0);
    EXPECT_EQ(town.BirthCount, 0);
    EXPECT_EQ(town.SetBirthCount(-3), 0);
    EXPECT_EQ(town.AddBirthCount(1), 1);
    // A record may bring any count: a birth more never wraps it round.
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Change {
        int from, delta, stored;
    };
    // Signed overflow is undefined in C++, so the sum has to be limited before it leaves the range
    // of int. The first two rows pass the top and stop at the maximum; the third falls far below
    // zero and stops at 0.
    for (Change c : {Change{kMax, 1, kMax}, Change{kMax - 1, kMax, kMax}, Change{3, std::numeric_limits<int>::min(), 0}}) {
        town.SetBirthCount(c.from);
        EXPECT_EQ(town.AddBirthCount(c.delta), c.stored) << c.from << " + " << c.delta;
    }
}

// The shipped first town, built from its file and shown for a record.
class FileTownTest : public TownModelTest {
protected:
    // The record is applied before Initialize, because Initialize shows the state it finds;
    // without a record that is the state in the asset. Fatal gtest assertions need a function
    // returning void, so a town that cannot be built ends the test by an exception instead of a
    // null dereference. The scene owns the result.
    Town& Load(const char* key, const TownData* record = nullptr) {
        const engine::Prefab* prefab = engine::Engine::Current().GetRegistry().FindPrefab(key);
        EXPECT_NE(prefab, nullptr) << key;
        engine::SceneObject* root = prefab ? engine::Instantiate(*prefab) : nullptr;
        Town* town = root ? root->GetComponent<Town>() : nullptr;
        if (!town) throw std::runtime_error(std::string("no town built from ") + key);
        if (record) town->ReloadFromData(*record);
        town->Initialize();
        return *town;
    }
    static BuildingModel& ModelOf(Building& b, const std::string& name) {
        BuildingModel* model = b.GetModel(name);
        if (!model) throw std::runtime_error("no model " + name);
        return *model;
    }
    static float ScaleOf(const BuildingModel& m) { return m.ModelTransform->GetLocalScale().x; }
    // Finds the first prop that waits for this one building and no other, so that building it
    // alone is enough to show the prop. Gives null if there is none.
    static BuildingExtraProp* PropNeeding(Town& town, const Building& only) {
        for (auto& p : town._buildingExtraProps)
            if (p->_buildingReqs.size() == 1 && p->_buildingReqs[0].Get() == &only) return p.Get();
        return nullptr;
    }
};

TEST_F(FileTownTest, SitesBuildingsModelsAndPropsShowWhatTheRecordHasBuilt) {
    // The record lists its buildings out of the town's order, with an unknown one between them, so
    // entries must be matched by id. It also names a model, castle, that no building here has.
    TownData record("town1");
    record.BuildingsData = {BuildingData("house2", true, "", {}), BuildingData("unknown", true, "", {}),
                            BuildingData("house1", true, "castle", {})};
    record.IsComplete = false;
    record.BirthCount = 2;
    Town& town = Load(TownAssets::FirstTownKey, &record);
    EXPECT_EQ(town.BirthCount, 2);
    EXPECT_EQ(town.GetBuiltCount(), 2) << "the unknown building's record is ignored, the others keep the asset's state";
    for (auto& ref : town.TownLots) {
        TownLot& lot = *ref;
        // A lot and its building take turns: the lot shows while the building is unbuilt and the
        // building shows once it is built. The next check ties the two objects to each other
        // directly.
        EXPECT_EQ(lot.GetSceneObject().IsActiveSelf(), !lot.Building->IsBuilt()) << lot.Building->BuildingId;
        EXPECT_EQ(lot.GetSceneObject().IsActiveSelf(), lot.Building->GetSceneObject().IsActiveSelf() == false);
        EXPECT_FALSE(lot.IsNotifIconEnabled());
        EXPECT_EQ(town.GetTownLot(lot.Building.Get()), &lot);
        EXPECT_TRUE(town.HasLot(&lot));
        EXPECT_FALSE(lot.ButtonBuildSprite().Empty());
    }
    // Two lots are gone from the buildable ones, those of house1 and house2, which the record has
    // built.
    EXPECT_EQ(town.GetBuildableTownLots().size(), town.TownLots.size() - 2);
    for (auto& p : town._buildingExtraProps)
        EXPECT_EQ(p->IsPropActive(), p->IsBuildingReqsFulfilled()) << p->GetSceneObject().GetName();
    EXPECT_TRUE(std::any_of(town._buildingExtraProps.begin(), town._buildingExtraProps.end(),
                            [](auto& p) { return p->_buildingReqs.empty() && p->IsPropActive(); }))
        << "a prop that lists no building is shown";

    Building& cottage = *town.GetBuilding("house2");
    ASSERT_EQ(cottage.Models.size(), 2u);
    struct Look {
        const char* name;
        const char* shown;
    };
    // An empty or unknown name falls back to the default model, and a known one hides its
    // siblings. The last row returns to the default, proving that villa is switched off again.
    for (const Look& l : {Look{"", "default"}, Look{"castle", "default"}, Look{"villa", "villa"}, Look{"default", "default"}}) {
        cottage.ActivateModelExclusive(l.name);
        for (auto& m : cottage.Models) EXPECT_EQ(m->IsModelActive(), m->ModelName == l.shown) << l.name << " " << m->ModelName;
    }
    EXPECT_TRUE(cottage.upgradeIcon->IsActiveSelf()) << "two models show the upgrade icon";
    EXPECT_EQ(ModelOf(cottage, "castle").ModelName, "default");
    EXPECT_TRUE(ModelOf(cottage, "villa").IsExclusive());
    EXPECT_FALSE(ModelOf(cottage, "").IsExclusive());
    Building& farm = *town.GetBuilding("house1");
    EXPECT_FALSE(farm.upgradeIcon->IsActiveSelf()) << "one model hides it";
    Building& school = *town.GetBuilding("school");
    EXPECT_FALSE(school.upgradeIcon->IsActiveSelf()) << "unbuilt too";
    EXPECT_TRUE(town.HasBuilding(&school));
    EXPECT_FALSE(town.HasBuilding(nullptr));

    // Shown later, a building brings the props that need it, once all of them are built.
    BuildingExtraProp* fountain = nullptr;
    // The prop with two requirements is the one that can show a half-met state.
    for (auto& p : town._buildingExtraProps)
        if (p->_buildingReqs.size() == 2) fountain = p.Get();
    ASSERT_NE(fountain, nullptr);
    // The prop must still be hidden at the start of both rounds, so one building of two is not
    // enough. The building is marked built before it is shown, since showing it is the moment at
    // which its props are checked.
    for (Building* b : {fountain->_buildingReqs[0].Get(), fountain->_buildingReqs[1].Get()}) {
        EXPECT_FALSE(fountain->IsPropActive());
        b->SetIsBuilt(true);
        b->SetBuildingActive(true);
    }
    EXPECT_TRUE(fountain->IsPropActive());
    // Initialising again does not listen twice: one build joins each prop once.
    town.Initialize();
    EXPECT_TRUE(town.ToData().BuildingsData[0].IsBuilt);
    EXPECT_EQ(town.ToData().BuildingsData.size(), town.Buildings.size());
    // The saved list follows the town's building order, not that of the record: house1 came third
    // in the record and is second here.
    EXPECT_EQ(town.ToData().BuildingsData[1].BuiltModelName, "castle") << "the record's name stays; only the look falls back";
    const TownData snapshot = town.ToData();
    for (size_t i = 0; i < town.Buildings.size(); ++i)
        EXPECT_EQ(snapshot.BuildingsData[i].PersonsData.size(), town.Buildings[i]->PersonReqs.size())
            << "every slot is saved, empty ones too: " << town.Buildings[i]->BuildingId;
}

TEST_F(FileTownTest, OpenRequirementsAreListedBuildingByBuildingInRequirementOrder) {
    Town& town = Load(TownAssets::FirstTownKey);
    std::vector<BuildingPersonReq> expected;
    Building& farm = *town.GetBuilding("house1");
    // Filling one slot and building another house takes out requirements in both possible ways: a
    // fitting person closes a single slot, a built house drops all of its own.
    farm.SetPersonData(0, Person(Gender::Male, Occupation::Farmer));
    town.GetBuilding("house2")->SetIsBuilt(true);
    // The expected list is worked out from the buildings themselves, so changes to the asset's
    // later buildings need no change here.
    for (auto& b : town.Buildings)
        if (!b->IsBuilt())
            for (size_t i = 0; i < b->PersonReqs.size(); ++i)
                if (!(b.Get() == &farm && i == 0)) expected.push_back(b->PersonReqs[i]);
    const std::vector<BuildingPersonReq> reqs = town.GetPersonReqs();
    ASSERT_EQ(reqs.size(), expected.size());
    for (size_t i = 0; i < reqs.size(); ++i) EXPECT_EQ(reqs[i].Label, expected[i].Label) << i;
    // With the farmer placed and house2 built, the mother's slot is the first one open.
    EXPECT_EQ(reqs.front().Label, "Mother");
}

TEST_F(FileTownTest, SavedPersonsKeepTheSlotsThatStillTakeThemAndTheRestAreHandedBack) {
    // The farmhouse wants a farmer and a mother; the record holds three persons, the second in the wrong slot.
    const TownPersonData farmer = Person(Gender::Male, Occupation::Farmer, "farmer"),
                         doctor = Person(Gender::Male, Occupation::Doctor, "doctor"),
                         mother = Person(Gender::Female, Occupation::None, "mother");
    // Persons are matched by position only. In the second row the doctor fails slot 1 and is
    // handed back, and the mother at position 2 lies beyond the two slots; she is handed back too,
    // although slot 1 is now open and would take her. Empty records are not handed back, as there
    // is nobody to return.
    struct Case {
        const char* name;
        std::vector<TownPersonData> saved;
        std::vector<std::string> kept;  // per slot, "" for empty
        std::vector<std::string> handedBack;
    };
    const Case cases[] = {
        {"three saved for two slots", {farmer, mother, doctor}, {"farmer", "mother"}, {"doctor"}},
        {"the second does not fit its slot", {farmer, doctor, mother}, {"farmer", ""}, {"doctor", "mother"}},
        {"one saved", {farmer}, {"farmer", ""}, {}},
        {"empty records are no persons", {TownPersonData::NewEmpty(), mother, TownPersonData::NewEmpty()}, {"", "mother"}, {}},
        {"nobody", {}, {"", ""}, {}},
    };
    for (const Case& c : cases) {
        TownData record("town1");
        record.BuildingsData = {BuildingData("house1", false, "", c.saved)};
        Town& town = Load(TownAssets::FirstTownKey, &record);
        // Loading has already applied this record once, without its result being used. The second
        // call gets the list, and shows that a repeated reload neither loses nor doubles anybody.
        const std::vector<TownPersonData> back = town.ReloadFromData(record);
        Building& farm = *town.GetBuilding("house1");
        ASSERT_EQ(farm.PersonsData().size(), c.kept.size()) << c.name;
        for (size_t i = 0; i < c.kept.size(); ++i) EXPECT_EQ(farm.PersonsData()[i].GetPersonName(), c.kept[i]) << c.name << " " << i;
        std::vector<std::string> names;
        for (const TownPersonData& p : back) names.push_back(p.GetPersonName());
        EXPECT_EQ(names, c.handedBack) << c.name;
        // Each row builds its own town, so the old one is removed at once; its references must not
        // be used after this.
        engine::DestroyImmediate(town.GetSceneObject());
    }
}

TEST_F(FileTownTest, CollidersFindTheirTownWithinTenObjects) {
    Town& town = Load(TownAssets::FirstTownKey);
    Building& cottage = *town.GetBuilding("house2");
    auto* collider = cottage.GetSceneObject().GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(cottage.GetSceneObject().GetTag(), "Building");
    EXPECT_EQ(cottage.GetSceneObject().GetLayer(), 6);
    EXPECT_EQ(Building::GetFromCollider(*collider), &cottage);
    EXPECT_EQ(Town::GetFromCollider(*collider), &town);
    TownLot& lot = *town.GetTownLot(&cottage);
    EXPECT_EQ(TownLot::GetFromCollider(*lot.GetSceneObject().GetComponent<engine::BoxCollider2D>()), &lot);
    EXPECT_EQ(lot.GetSceneObject().GetTag(), "TownLot");
    EXPECT_EQ(town.GetSceneObject().GetTag(), "Town");
    // A chain under the town: the collider on the 10th object counting itself finds it, the 11th does not.
    for (int depth : {9, 10}) {
        engine::SceneObject* o = &town.GetSceneObject();
        for (int i = 0; i < depth; ++i) o = &Create("Step" + std::to_string(i), o);
        auto& c = o->AddComponent<engine::BoxCollider2D>();
        EXPECT_EQ(Town::GetFromCollider(c) == &town, depth == 9) << depth + 1 << " objects";
    }
}

TEST_F(FileTownTest, TheBuildGrowsTheModelAfterThePoofAndBringsItsPropsIn) {
    Town& town = Load(TownAssets::FirstTownKey);
    Building& cottage = *town.GetBuilding("house2");
    auto& poof = Create("Poof", &cottage.GetSceneObject()).AddComponent<engine::Particles>();
    // Otherwise the particles could start by themselves, and the checks for when the build starts
    // them would prove nothing.
    poof.SetPlayOnAwake(false);
    cottage.HousePoofParticle = &poof;
    BuildingExtraProp* flowers = PropNeeding(town, cottage);
    ASSERT_NE(flowers, nullptr);
    EXPECT_FALSE(flowers->IsPropActive());
    // Read before any animation, because the build shrinks the prop and must bring it back to
    // exactly this size.
    const float propScale = flowers->GetTransform().GetLocalScale().x;

    cottage.SetIsBuilt(true);
    cottage.SetBuildingActive(true);
    cottage.ActivateModelExclusive("");
    EXPECT_TRUE(flowers->IsPropActive()) << "shown with its building";
    flowers->SetPropActive(false);  // as before a build the player watches
    // The call already sets the starting state: the model is at scale 0 and the hidden prop is
    // switched on before a single frame has passed. The poof waits for the first step.
    engine::tween::Sequence build = cottage.AnimateBuild();
    BuildingModel& model = ModelOf(cottage, "");
    EXPECT_FLOAT_EQ(ScaleOf(model), 0.f);
    EXPECT_TRUE(flowers->IsPropActive());
    EXPECT_NEAR(build.Duration(), 0.8f, 1e-4);
    EXPECT_FALSE(poof.IsAlive());
    Step(1);
    EXPECT_TRUE(poof.IsAlive()) << "the poof comes first";
    struct At {
        int frames;
        float t;
    };
    int stepped = 1;
    // At 60 frames a second, frame 12 is 0.2 s, a quarter of the 0.8 s build. The curve overshoots
    // its end value, so the model is compared with the curve and is not required to stay below 1,
    // unlike the prop.
    for (At at : {At{12, 0.2f}, At{24, 0.4f}, At{36, 0.6f}}) {
        Step(at.frames - stepped);
        stepped = at.frames;
        EXPECT_NEAR(ScaleOf(model), engine::tween::Evaluate(engine::tween::Ease::OutBack, at.t / 0.8f, 3.5f), 2e-3) << at.frames;
        const float grown = flowers->GetTransform().GetLocalScale().x;
        EXPECT_GT(grown, 0.f) << at.frames;
        EXPECT_LT(grown, propScale) << "the prop grows as long as the whole build, " << at.frames;
    }
    // The build ends at frame 48. From frame 36 this steps 14 more, to frame 50, so rounding in
    // the frame times cannot leave it just short of the end.
    Step(48 - stepped + 2);
    EXPECT_FLOAT_EQ(ScaleOf(model), 1.f);
    EXPECT_FLOAT_EQ(flowers->GetTransform().GetLocalScale().x, propScale);
    EXPECT_FALSE(build.IsActive());
}

TEST_F(FileTownTest, HighlightsBounceEachBuiltModelOneAfterAnother) {
    TownData record("town1");
    for (const char* id : {"house2", "house1", "bakery"}) record.BuildingsData.push_back(BuildingData(id, true, "", {}));
    Town& town = Load(TownAssets::FirstTownKey, &record);
    BuildingModel& first = ModelOf(*town.GetBuilding("house2"), "");
    town.GetBuilding("house2")->AnimateHighlight();
    struct At {
        int frames;
        float scale;
    };
    using engine::tween::Ease;
    using engine::tween::Evaluate;
    int stepped = 0;
    // The bounce goes up to 1.2 in 12 frames, down to 0.9 in the next 15 and back to 1 in the last
    // 9. Frame 21 is 9 of 15 into the fall, hence 0.6, which gives about 1.076.
    for (At at : {At{6, 1 + 0.2f * Evaluate(Ease::OutSine, 0.5f)}, At{12, 1.2f}, At{21, 1.2f - 0.3f * Evaluate(Ease::InSine, 0.6f)},
                  At{27, 0.9f}, At{36, 1.f}}) {
        Step(at.frames - stepped);
        stepped = at.frames;
        EXPECT_NEAR(ScaleOf(first), at.scale, 2e-3) << at.frames;
    }

    int starts = 0;
    // The callback runs once per started building, from within the steps, so the counter it
    // captures has to outlive them.
    town.AnimateHighlightBuildings([&] { ++starts; });
    BuildingModel& third = ModelOf(*town.GetBuilding("bakery"), "");
    struct Count {
        int frames;
        int starts;
    };
    stepped = 0;
    // Starts at 0, 0.12 and 0.24 s, then once each for every later building too.
    for (Count c : {Count{1, 1}, Count{7, 1}, Count{8, 2}, Count{14, 2}, Count{15, 3}}) {
        Step(c.frames - stepped);
        stepped = c.frames;
        EXPECT_EQ(starts, c.starts) << c.frames;
        if (c.frames == 14) {
            EXPECT_FLOAT_EQ(ScaleOf(third), 1.f) << "the third has not started";
        }
    }
    // With the 15 frames before it this makes 135, or 2.25 s. At 0.12 s apart that holds the
    // starts of up to 19 buildings; a larger town needs more steps.
    Step(120);
    EXPECT_EQ(starts, static_cast<int>(town.Buildings.size()));
    EXPECT_FLOAT_EQ(ScaleOf(third), 1.f);
}

TEST_F(FileTownTest, EggsTakeFreeSpotsUntilNoneIsLeft) {
    Town& town = Load(TownAssets::FirstTownKey);
    // A fixed seed makes the order of spots repeatable. The spawner receives the address of this
    // local, so it must live until the last spawn from this town.
    engine::Random random(7);
    town._itemSpawner->SetRandom(&random);
    const int spots = town._itemSpawner->PointCount();
    ASSERT_GT(spots, 0);
    std::vector<int> taken;
    for (int i = 0; i < spots; ++i) {
        auto& egg = Create("Egg").AddComponent<EventItem>();
        const int at = town.SpawnObject(egg);
        ASSERT_GE(at, 0);
        EXPECT_EQ(std::count(taken.begin(), taken.end(), at), 0) << "a spot holds one egg";
        // The returned index is the position in the spawn point list, and the egg becomes a child
        // of that very point.
        EXPECT_EQ(egg.GetTransform().GetParent(), town._itemSpawner->_spawnPoints[static_cast<size_t>(at)].Get());
        taken.push_back(at);
    }
    auto& extra = Create("Egg").AddComponent<EventItem>();
    EXPECT_EQ(town.SpawnObject(extra), -1);
    // One spot is freed while all others are taken, so whatever the generator draws, the next egg
    // can land only there.
    town.ClearSpawnIndex(taken[2]);
    EXPECT_EQ(town.SpawnObject(extra), taken[2]);
    Town& soon = Load(TownAssets::PlaceholderKey);
    EXPECT_EQ(soon.SpawnObject(extra), -1) << "the placeholder has no spots";
}

TEST_F(FileTownTest, ATownWithoutBuildingsIsCompleteWithNothingToShow) {
    Town& soon = Load(TownAssets::PlaceholderKey);
    EXPECT_TRUE(soon.IsPlaceholder);
    // No buildings means a total of zero. A plain division would give NaN, which equals nothing,
    // so this comparison also shows that the empty case is handled apart.
    EXPECT_EQ(soon.GetBuildPct(), 0.f);
    EXPECT_TRUE(soon.CheckCompletion());
    EXPECT_TRUE(soon.GetPersonReqs().empty());
    EXPECT_EQ(soon.TownName, "Coming soon");
}

}  // namespace
