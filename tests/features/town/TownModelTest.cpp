#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/town/Building.h"
#include "features/town/Town.h"
#include "features/town/TownConfig.h"
#include "features/town/TownService.h"
#include "foundation/config/BuiltInConfig.h"
#include "support/GameEngineFixture.h"

using namespace kinloom;

namespace {

class TownModelTest : public testsupport::GameEngineFixture {
protected:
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
    ASSERT_NE(town.GetBuilding("house4"), nullptr);
    EXPECT_EQ(town.GetBuilding("house9"), nullptr);
    for (auto& b : town.Buildings) b->SetIsBuilt(true);
    EXPECT_TRUE(town.CheckCompletion());
    // A building gone from the tree is not built.
    engine::DestroyImmediate(town.Buildings[0]->GetSceneObject());
    EXPECT_EQ(town.GetBuiltCount(), 4);
    EXPECT_FALSE(town.CheckCompletion());
}

TEST_F(TownModelTest, APlaceholderWithoutBuildingsIsCompleteWithNothingBuilt) {
    Town& town = MakeTown(0, 0);
    town.IsPlaceholder = true;
    EXPECT_EQ(town.GetBuiltCount(), 0);
    EXPECT_TRUE(town.CheckCompletion());
    town.SetIsComplete(true);
    EXPECT_TRUE(town.IsClaimable());
    town.SetIsClaimed(true);
    EXPECT_FALSE(town.IsClaimable());
}

TEST_F(TownModelTest, TheLatestTownIsTheFirstNotYetCompleteAndClaimed) {
    builtin_config::SetForRun(TownConfigs::Parse(R"({"Configs":[{"Index":1,"Id":"town1"},{"Index":2,"Id":"town2"},
        {"Index":3,"Id":"town3"}]})", "test"), "test", "a town list");
    using P = TownService::TownProgress;
    struct Case {
        std::map<std::string, P> records;
        const char* latest;  // nullptr: none
    };
    const Case cases[] = {
        {{}, "town1"},
        {{{"town1", P{true, true}}}, "town2"},
        {{{"town1", P{true, false}}}, "town1"},
        {{{"town1", P{true, true}}, {"town2", P{true, false}}}, "town2"},
        {{{"town1", P{true, true}}, {"town2", P{false, false}}}, "town2"},
        {{{"town1", P{true, true}}, {"town2", P{true, true}}, {"town3", P{true, true}}}, nullptr},
    };
    for (const Case& c : cases) {
        TownService service(nullptr, [&](const std::string& id) -> std::optional<P> {
            auto it = c.records.find(id);
            return it == c.records.end() ? std::nullopt : std::optional<P>(it->second);
        });
        const TownConfig* latest = service.GetLatestTownConfig();
        if (!c.latest) {
            EXPECT_EQ(latest, nullptr);
        } else {
            ASSERT_NE(latest, nullptr) << c.latest;
        }
        if (c.latest && latest) {
            EXPECT_EQ(latest->Id, c.latest);
        }
    }
    TownService service;
    EXPECT_EQ(service.GetTownCount(), 3);
    ASSERT_NE(service.GetTownConfig("town2"), nullptr);
    EXPECT_EQ(service.GetTownConfig("town2")->Index, 2);
    EXPECT_EQ(service.GetTownConfig("town7"), nullptr);
}

TEST_F(TownModelTest, ATownListThatDoesNotParseGivesNoTownAndSaysSo) {
    engine::LogCapture log;
    EXPECT_TRUE(TownConfigs::Parse("{\"Configs\": [", "Config/town_config").Configs.empty());
    EXPECT_TRUE(log.Contains("Config/town_config"));
    // Entries without an id are left out; the rest are read.
    TownConfigs configs = TownConfigs::Parse(
        R"({"Configs":[{"Index":1},7,{"Index":2,"Id":"town2","TitleKey":"t","TownKey":"k","Costs":[5,"x",9],
            "Rewards":[{"Type":1,"Count":500}]}]})", "test");
    ASSERT_EQ(configs.Configs.size(), 1u);
    const TownConfig& town = configs.Configs[0];
    EXPECT_EQ(town.Id, "town2");
    EXPECT_EQ(town.Costs, (std::vector<int>{5, 9}));
    EXPECT_EQ(town.Rewards, (std::vector<SimpleGameItem>{SimpleGameItem::Coins(500)}));
}

TEST_F(TownModelTest, TheShippedListNumbersItsTownsAndEndsWithThePlaceholder) {
    const auto& configs = TownService::townConfigs().Configs;
    ASSERT_GE(configs.size(), 2u);
    for (size_t i = 0; i < configs.size(); ++i) {
        EXPECT_EQ(configs[i].Index, static_cast<int>(i + 1));
        EXPECT_EQ(configs[i].Id, "town" + std::to_string(i + 1));
        EXPECT_FALSE(configs[i].TownKey.empty());
    }
    EXPECT_EQ(configs.back().TownKey, "Town_Soon");
    EXPECT_EQ(TownService().GetLatestTownConfig(), &configs.front()) << "a new player builds the first town";
}

}  // namespace
