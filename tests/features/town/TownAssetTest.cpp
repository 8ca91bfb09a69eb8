/*
 * Checks town files at three levels: the parser's verdict on a text, the making of a town through
 * a registry, and the content of the shipped towns. Small broken variants of one sound town show
 * which reason each mistake yields. Shipped towns are then instantiated and compared with the
 * other data they rely on: the town list, the portraits, the string table and the economy's level
 * rewards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "features/town/Building.h"
#include "features/town/Town.h"
#include "features/town/TownAsset.h"
#include "features/town/TownAssets.h"
#include "features/town/TownService.h"
#include "foundation/config/DataEditor.h"
#include "foundation/config/EconomySchema.h"
#include "game/GameFixture.h"
#include "support/FileText.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

class TownAssetTest : public GameTest {
protected:
    // Returns nullptr if the key has no prefab, if instantiation gives nothing or if the root
    // lacks a Town, so callers must check before use. The registry is a parameter because one test
    // fills its own while others use the running engine's.
    static Town* Make(const std::string& key, engine::Registry& registry) {
        const engine::Prefab* prefab = registry.FindPrefab(key);
        engine::SceneObject* root = prefab ? engine::Instantiate(*prefab) : nullptr;
        return root ? root->GetComponent<Town>() : nullptr;
    }
};

// A town that passes; each case below breaks one thing in it.
std::string Valid(const std::string& building = R"({"id":"b1","cost":2,"models":[{"name":"default","emoji":"🏠"}]})",
                  const std::string& extra = "") {
    // Both arguments are pasted in as raw JSON. The building text may hold several objects
    // separated by commas, as the duplicate id case does, and extra has to start with its own
    // comma because it lands right after the closing bracket of the buildings.
    return R"({"id":"town9","name":"T","birth_costs":[1],"buildings":[)" + building + "]" + extra + "}";
}

TEST_F(TownAssetTest, ATownFileIsRefusedWithItsReasons) {
    struct Case {
        const char* name;
        std::string text;
        // A fragment to be found in the reported reasons, not the whole message.
        const char* reason;  // nullptr: accepted
    };
    // Six requirements, one over the limit; the accepted case with five in the table pins the
    // other side of that boundary.
    const std::string reqs6 = R"({"id":"b1","models":[{"name":"default","emoji":"🏠"}],"requirements":[{},{},{},{},{},{}]})";
    const Case cases[] = {
        {"a sound town", Valid(), nullptr},
        {"five requirements", Valid(R"({"id":"b1","models":[{"name":"default","emoji":"🏠"}],"requirements":[{},{},{},{},{}]})"), nullptr},
        {"not JSON", "{\"id\":", "not JSON"},
        {"not an object", "[]", "not an object"},
        {"no default model", Valid(R"({"id":"b1","models":[{"name":"villa","emoji":"🏠","payment":"HardCurrency"}]})"),
         "no \"default\" model"},
        {"no model at all", Valid(R"({"id":"b1"})"), "no \"default\" model"},
        {"a real town without prices", R"({"id":"t","birth_costs":[]})", "no birth price"},
        {"six requirements", Valid(reqs6), "more than 5"},
        {"an unknown gender", Valid(R"({"id":"b1","models":[{"name":"default","emoji":"🏠"}],"requirements":[{"gender":"Other"}]})"),
         "gender \"Other\""},
        {"an unknown occupation",
         Valid(R"({"id":"b1","models":[{"name":"default","emoji":"🏠"}],"requirements":[{"occupation":"Wizard"}]})"),
         "occupation \"Wizard\""},
        {"a duplicate building id", Valid(R"({"id":"b1","models":[{"name":"default","emoji":"🏠"}]},{"id":"b1","models":[{"name":"default","emoji":"🏠"}]})"),
         "b1 comes twice"},
        {"a wrong type", Valid(R"({"id":"b1","cost":"ten","models":[{"name":"default","emoji":"🏠"}]})"), "cost is not a whole number"},
        {"a negative price", R"({"id":"t","birth_costs":[3,-1]})", "not a price"},
        {"an unknown payment", Valid(R"({"id":"b1","models":[{"name":"default","emoji":"🏠","payment":"Gold"}]})"), "payment \"Gold\""},
        {"a prop naming no building", Valid(R"({"id":"b1","models":[{"name":"default","emoji":"🏠"}]})",
                                            R"(,"props":[{"emoji":"🌳","buildings":["b7"]}])"),
         "b7"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a reason left by an earlier text cannot satisfy a later one.
        std::vector<std::string> reasons;
        const auto town = TownAsset::Parse(c.text, reasons);
        if (!c.reason) {
            EXPECT_TRUE(town.has_value()) << c.name << ": " << (reasons.empty() ? "" : reasons[0]);
            continue;
        }
        EXPECT_FALSE(town.has_value()) << c.name;
        // The reasons are joined so that the expected fragment may stand in whichever of them,
        // without fixing their number or order.
        std::string all;
        for (const std::string& r : reasons) all += r + "\n";
        EXPECT_NE(all.find(c.reason), std::string::npos) << c.name << ": " << all;
    }
    // A placeholder needs no prices.
    std::vector<std::string> reasons;
    EXPECT_TRUE(TownAsset::Parse(R"({"id":"soon","placeholder":true})", reasons).has_value());
}

TEST_F(TownAssetTest, ARefusedFileMakesNoTownAndItsLoadSaysWhy) {
    testsupport::TempDir resources;
    std::filesystem::create_directories(resources / "Town");
    testsupport::WriteFile(resources / "Town" / "Town_Bad.json", Valid(R"({"id":"b1"})"));
    testsupport::WriteFile(resources / "Town" / "Town_Good.json", Valid());
    // The files are read when a town is first made.
    engine::Resources::SetDirForTests(resources.Path());
    engine::Registry registry;
    TownAssets::Register(registry);
    // Has to exist before the towns are made, since making the bad one is what logs the error.
    engine::LogCapture log;
    Town* bad = Make("Town_Bad", registry);
    Town* good = Make("Town_Good", registry);
    // Put back before the checks: a failing ASSERT returns from the test at once and would leave
    // later tests reading from the temporary directory.
    engine::Resources::SetDirForTests({});
    EXPECT_EQ(bad, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Town_Bad"), 1);
    EXPECT_TRUE(log.Contains("no \"default\" model"));
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->TownId, "town9");
    // The good town is made after the bad one from the same registry, so one refused file does not
    // block its neighbour.
    EXPECT_EQ(good->BuildingCount(), 1);
}

TEST_F(TownAssetTest, EveryShippedTownBuildsFromItsFileAndItsPersonsHavePortraits) {
    const std::vector<std::string> keys = TownAssets::ShippedKeys();
    for (const char* key : {TownAssets::FirstTownKey, TownAssets::PlaceholderKey})
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
    for (const TownConfig& config : TownService::townConfigs().Configs)
        EXPECT_NE(std::find(keys.begin(), keys.end(), config.TownKey), keys.end()) << "the town list names " << config.TownKey;

    const auto portraits = engine::json::Parse(*engine::Resources::LoadText("Level/portraits.json"));
    ASSERT_TRUE(portraits);
    // True as soon as one portrait meets the requirement. An entry whose gender or occupation is
    // missing or unknown does not parse and is passed over, so it can never count as a match.
    auto hasPortrait = [&](const BuildingPersonReq& req) {
        for (const auto& p : (*portraits)["portraits"]) {
            const auto gender = ParseGender(p.value("gender", ""));
            const auto occupation = ParseOccupation(p.value("occupation", ""));
            if (gender && occupation && req.IsMetBy(*gender, *occupation)) return true;
        }
        return false;
    };
    // The names and labels are shown translated by their English text.
    std::set<std::string> english;
    std::istringstream strings(*engine::Resources::LoadText("Strings"));
    for (std::string line; std::getline(strings, line);) {
        // Takes the second tab-separated field. For "key\tHouse\tHaus" the tabs are at 3 and 9, so
        // five characters from position 4 give "House". With a single tab, to is npos and the
        // length is so large that substr takes the rest of the line; a line without tabs is
        // skipped.
        const size_t from = line.find('\t'), to = line.find('\t', from + 1);
        if (from != std::string::npos) english.insert(line.substr(from + 1, to - from - 1));
    }
    // Starts before the first shipped town is made, so that the final check covers errors logged
    // while any of them is built.
    engine::LogCapture log;
    for (const std::string& key : keys) {
        Town* town = Make(key, engine::Engine::Current().GetRegistry());
        ASSERT_NE(town, nullptr) << key;
        EXPECT_FALSE(town->TownId.empty()) << key;
        EXPECT_FALSE(town->BackgroundTexture.Empty()) << key;
        EXPECT_TRUE(town->FireworkSpawner) << key;
        // Placeholders may come without birth prices, as the parser test above accepts.
        if (!town->IsPlaceholder) {
            EXPECT_FALSE(town->_birthCost.empty()) << key;
        }
        EXPECT_TRUE(english.count(town->TownName)) << key << ": " << town->TownName;
        for (auto& b : town->Buildings) {
            EXPECT_TRUE(english.count(b->BuildingName)) << key << ": " << b->BuildingName;
            EXPECT_NE(b->GetModel("default"), nullptr) << key << " " << b->BuildingId;
            EXPECT_LE(b->PersonReqs.size(), 5u) << key << " " << b->BuildingId;
            for (const BuildingPersonReq& req : b->PersonReqs) {
                EXPECT_TRUE(hasPortrait(req)) << key << " " << b->BuildingId << " wants " << req.Label;
                EXPECT_TRUE(english.count(req.Label)) << key << ": " << req.Label;
            }
        }
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(TownAssetTest, TheFirstThreeWinsPayTheFirstBirthAndTheTutorialsBuilding) {
    StartShipped();
    Town* town = Make(TownAssets::FirstTownKey, engine::Engine::Current().GetRegistry());
    ASSERT_NE(town, nullptr);
    // Index 0 is the town that the message below calls town 1, whose override sets the expected
    // price.
    town->SetTownIndex(0);
    ASSERT_FALSE(town->Buildings.empty());
    Building& first = *town->Buildings.front();
    EXPECT_EQ(first.BuildingId, "house2") << "the town tutorial builds it first";
    ASSERT_EQ(first.PersonReqs.size(), 1u);
    const CostItem birth = town->GetBirthCost(0);
    EXPECT_EQ(birth, CostItem(config::CostType::Hammers, 1)) << "by the shipped override of town 1";
    auto general = DataEditor::Economy::General;
    ASSERT_TRUE(general);
    const std::vector<int>& rewards = general->LevelHammerRewards;
    // Guards begin() + 3 and rewards[2] below, which would run past the end of a shorter list.
    ASSERT_GE(rewards.size(), 3u);
    const int threeWins = std::accumulate(rewards.begin(), rewards.begin() + 3, 0);
    EXPECT_GE(threeWins, birth.Amount + first.BuildCost);
    // Taking off the third reward leaves the sum of the first two. With a birth at 1 and a
    // building at 2, for example, rewards of 1, 1 and 1 pass: three wins give 3, which is enough,
    // and two give 2, which is not. Changing a reward, the birth price or the first building's
    // cost can break either bound.
    EXPECT_LT(threeWins - rewards[2], birth.Amount + first.BuildCost) << "two wins are not enough";
}

}  // namespace
