/*
 * These tests pin down the rules of the town feature: when a building can be built, what building
 * it and completing a town pay, and which town lists are accepted. Most are table-driven, with the
 * case name, index or town id streamed into the checks so that a failure names its row.
 * TownService is compared with the older GameTownManager where both answer the same question. The
 * last test walks the shipped list itself and instantiates each town's prefab, so a change to the
 * town data can fail it without any code change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/CurrencyService.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "features/town/Building.h"
#include "features/town/BuildingModel.h"
#include "features/town/GameTownManager.h"
#include "features/town/Town.h"
#include "features/town/TownAssets.h"
#include "features/town/TownConfig.h"
#include "features/town/TownService.h"
#include "game/GameFixture.h"
#include "game/GameManagerSettings.h"

using namespace kinloom;
using G = Gender;
using O = Occupation;

namespace {

// Members are constructed in declaration order, and that order matters here: the wallet takes the
// bus and the service takes the wallet's address. The service reads its hammers from this wallet,
// which is how a test sets them.
class TownServiceTest : public GameTest {
protected:
    engine::MessageBus bus;
    CurrencyService wallet{bus, nullptr, nullptr, nullptr};
    TownService service{&wallet};

    // Derives all three strings from one short name, so "m" gives "id_m", "portrait_m" and "m".
    // Persons with different names therefore never share an id.
    static TownPersonData Person(G gender, O occupation, std::string name) {
        TownPersonData person("id_" + name, "portrait_" + name, name);
        person.SetGender(gender);
        person.SetOccupation(occupation);
        return person;
    }
};

// Separates two questions. Buildable means the hammers suffice and the persons placed, together
// with those in the bar, can fill the slots. Fulfilled counts only the persons already placed, so
// it is false while a slot still waits for somebody from the bar.
TEST_F(TownServiceTest, BuildingNeedsTheFullHammerPriceAndPersonsForItsSlots) {
    const TownPersonData man = Person(G::Male, O::None, "m"), doctor = Person(G::Female, O::Doctor, "d"),
                         woman = Person(G::Female, O::None, "w");
    struct Case {
        const char* name;
        int hammers;
        std::vector<TownPersonData> placed;  // in slot order, empty records for empty slots
        std::vector<TownPersonData> bar;
        bool buildable, fulfilled;
    };
    const TownPersonData none = TownPersonData::NewEmpty();
    // The price is 20, so 20 hammers pass and 19 fail even with the right persons both placed and
    // in the bar. The bar in the third row lists the doctor before the man, the reverse of the
    // slots, so matching must not depend on bar order.
    const Case cases[] = {
        {"all placed, exact price", 20, {man, doctor}, {}, true, true},
        {"all placed, one hammer short", 19, {man, doctor}, {man, doctor}, false, false},
        {"the bar can fill both slots", 20, {none, none}, {doctor, man}, true, false},
        {"the bar lacks the doctor", 20, {man, none}, {woman}, false, false},
        {"one placed, the bar fills the other", 25, {none, doctor}, {man}, true, false},
        {"nobody anywhere", 99, {none, none}, {}, false, false},
    };
    for (const Case& c : cases) {
        // A new building for each row keeps persons placed by an earlier row out of the next one.
        auto& building = Create("Building").AddComponent<Building>();
        building.BuildCost = 20;
        // The doctor's slot names no gender and is filled by a female doctor, while the helper's
        // slot names no occupation and is filled by a man without one.
        building.PersonReqs = {BuildingPersonReq{"Helper", G::Male, O::None}, BuildingPersonReq{"Doctor", G::None, O::Doctor}};
        for (size_t i = 0; i < c.placed.size(); ++i) building.SetPersonData(static_cast<int>(i), c.placed[i]);
        wallet.SetTownCurrency(c.hammers, false);
        EXPECT_EQ(service.IsBuildingBuildable(building, c.bar), c.buildable) << c.name;
        EXPECT_EQ(service.IsBuildingReqFulfilled(building), c.fulfilled) << c.name;
    }
}

TEST_F(TownServiceTest, BuildAndCompletionRewardsOfBothGenerations) {
    StartShipped();
    GameTownManager old;
    old.LoadSettings(engine::json::GetObject(GameManagerSettings::Shipped(), "town"));
    EXPECT_EQ(old.CompleteCountReq(), 15);

    // A premium model pays the remote premium reward; a normal one nothing (newer) or the base reward (old).
    const SimpleGameItem premium = SimpleGameItem::Coins(100);
    EXPECT_EQ(TownService::GetBuildHardCurrencyReward(true), premium);
    EXPECT_EQ(TownService::GetBuildHardCurrencyReward(false), SimpleGameItem::Coins(0));
    EXPECT_EQ(old.GetBuildHardCurrencyReward(true), premium);
    EXPECT_EQ(old.GetBuildHardCurrencyReward(false), SimpleGameItem::Coins(0));
    // The shipped settings gave 0 for a normal model just above. Setting the field by hand shows
    // that the older manager pays this base amount, here 25, when the model is not premium.
    old._buildDefaultHardCurrencyReward = 25;
    EXPECT_EQ(old.GetBuildHardCurrencyReward(false), SimpleGameItem::Coins(25));

    // Indexes outside the list take its nearest end.
    const std::vector<int> oldRewards = old._townCompleteHardCurrencyRewards;
    // Must stop the test, because front(), back() and size() - 1 below need at least one entry.
    ASSERT_FALSE(oldRewards.empty());
    struct Case {
        int index;
        SimpleGameItem newer;
        int older;
    };
    // Index 9 takes the last reward and -1 the first. The older list's length is not fixed here,
    // so the row for index 1 clamps it: with one entry min(1, 0) picks entry 0, with three min(1,
    // 2) picks entry 1.
    const Case cases[] = {
        {0, SimpleGameItem::Coins(250), oldRewards.front()},
        {1, SimpleGameItem::Hammers(5), oldRewards[std::min<size_t>(1, oldRewards.size() - 1)]},
        {9, SimpleGameItem::Hammers(5), oldRewards.back()},
        {-1, SimpleGameItem::Coins(250), oldRewards.front()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TownService::GetCompleteHardCurrencyReward(c.index), c.newer) << c.index;
        EXPECT_EQ(old.GetCompleteHardCurrencyReward(c.index), c.older) << c.index;
    }
}

TEST_F(TownServiceTest, EmptyRewardListsPayNothingAndSaySo) {
    StartWith(R"({"models": {"Town": [{"id": "town", "TownCompleteRewards": []}]}})");
    // Opened before the lookups so that it is in place when they warn. Three lookups below pay
    // zero, yet exactly two "pays nothing" warnings are expected.
    engine::LogCapture log;
    EXPECT_EQ(TownService::GetCompleteHardCurrencyReward(0), SimpleGameItem::Coins(0));
    EXPECT_EQ(TownService::GetBuildHardCurrencyReward(true), SimpleGameItem::Coins(0)) << "no premium reward configured";
    GameTownManager old;
    old.LoadSettings(engine::Json::parse(R"({"townCompleteHardCurrencyRewards": [], "completeCountReq": "many"})"));
    EXPECT_EQ(old.GetCompleteHardCurrencyReward(2), 0);
    EXPECT_EQ(old.CompleteCountReq(), 15) << "a value of the wrong type keeps the default";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "pays nothing"), 2);
}

// A bad key or a repeated id rejects the whole list, not just the entry: the repeated id leaves 0
// towns, not 1. A field of the wrong type is milder, since the town stays and the field takes its
// default.
TEST_F(TownServiceTest, ATownListWithUnsafeOrRepeatedEntriesReadsAsNoTowns) {
    struct Case {
        const char* name;
        const char* json;
        size_t towns;
        const char* logged;  // nullptr: nothing
    };
    // The literals are raw, so the JSON parser receives both backslashes of the second row and
    // decodes them to a single one in the key.
    const Case cases[] = {
        {"a path for a key", R"({"Configs":[{"Index":1,"Id":"town1","TownKey":"../Config/town_config"}]})", 0, "no catalogue key"},
        {"a backslash", R"({"Configs":[{"Index":1,"Id":"town1","TownKey":"Town\\01"}]})", 0, "no catalogue key"},
        {"an id twice", R"({"Configs":[{"Index":1,"Id":"town1","TownKey":"A"},{"Index":2,"Id":"town1","TownKey":"B"}]})", 0,
         "listed twice"},
        {"a field of the wrong type", R"({"Configs":[{"Index":"one","Id":"town1","TownKey":"A","Rewards":5}]})", 1, "Index"},
        {"no list", R"({"Towns":[]})", 0, nullptr},
    };
    for (const Case& c : cases) {
        // One capture per row, so a message logged for an earlier row cannot satisfy this one.
        engine::LogCapture log;
        TownConfigs configs = TownConfigs::Parse(c.json, "Config/town_config");
        EXPECT_EQ(configs.Configs.size(), c.towns) << c.name;
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        }
        // Only the wrong-type row keeps a town. Its "one" for Index reads as 0 and its 5 for
        // Rewards as an empty list.
        if (c.towns == 1) {
            EXPECT_EQ(configs.Configs[0].Index, 0) << c.name;
            EXPECT_TRUE(configs.Configs[0].Rewards.empty()) << c.name;
        }
    }
}

TEST_F(TownServiceTest, TheShippedListMatchesTheTownFilesAndTheOldTownScreen) {
    const auto& configs = TownService::townConfigs().Configs;
    const std::vector<std::string> keys = TownAssets::ShippedKeys();
    // Must stop the test on a mismatch, because the loop indexes OldTownKeys with positions of
    // this list.
    ASSERT_EQ(configs.size(), TownAssets::OldTownKeys.size());
    for (size_t i = 0; i < configs.size(); ++i) {
        const TownConfig& config = configs[i];
        // Index and Id count from 1 while the loop counts from 0, so the first entry must be 1 and
        // "town1".
        EXPECT_EQ(config.Index, static_cast<int>(i + 1));
        EXPECT_EQ(config.Id, "town" + std::to_string(i + 1));
        EXPECT_NE(std::find(keys.begin(), keys.end(), config.TownKey), keys.end()) << config.TownKey;
        EXPECT_EQ(config.TownKey, TownAssets::OldTownKeys[i]) << "the old town screen lists the same towns in order";
        // The record of a town is kept under the asset's id, so the two must agree.
        engine::SceneObject* root = engine::Instantiate(*engine::Engine::Current().GetRegistry().FindPrefab(config.TownKey));
        Town* town = root ? root->GetComponent<Town>() : nullptr;
        ASSERT_NE(town, nullptr) << config.TownKey;
        EXPECT_EQ(town->TownId, config.Id);
        // The last entry, and no other, must be a placeholder. It is excused from the building,
        // reward and premium checks below.
        EXPECT_EQ(town->IsPlaceholder, i + 1 == configs.size()) << config.Id;
        if (!town->IsPlaceholder) {
            EXPECT_GE(town->BuildingCount(), 5) << config.Id;
            EXPECT_LE(town->BuildingCount(), 8) << config.Id;
            EXPECT_FALSE(config.Rewards.empty()) << config.Id;
            // One exclusive model in any building is enough. Model entries may be null, hence the
            // test of m before the call.
            const bool premium = std::any_of(town->Buildings.begin(), town->Buildings.end(), [](const auto& b) {
                return std::any_of(b->Models.begin(), b->Models.end(), [](const auto& m) { return m && m->IsExclusive(); });
            });
            EXPECT_TRUE(premium) << config.Id << " has a premium model";
            EXPECT_FALSE(town->_buildingExtraProps.empty()) << config.Id;
        }
    }
    EXPECT_EQ(configs.back().TitleKey, "town_soon.title");
}

}  // namespace
