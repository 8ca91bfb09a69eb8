/*
 * Boots the whole game twice on one data folder and follows a town record from the first run's
 * save to the second run's screen and cloud upload. The first run starts without town progress,
 * stores a record and quits. The second must read the same text, show it in the town on the home
 * screen and put it in the cloud document. The data folder is the only thing meant to link the two
 * runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "engine/Prefs.h"
#include "features/town/Building.h"
#include "features/town/Town.h"
#include "features/town/TownManager.h"
#include "features/town/TownPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/GameManager.h"
#include "platform/GameCloudSaveManager.h"
#include "support/FileText.h"
#include "support/OldRoad.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

// Both boots use the same seed, so a difference between them should come from the saved data and
// not from chance.
constexpr uint64_t kSeed = 20261228;

// Gives null while the scene has no TownManager, so callers check the result before they use it.
Town* ShownTown(menutest::OldRoadRun& run) {
    auto* manager = run.Find<TownManager>();
    return manager ? manager->FocusTown() : nullptr;
}

// The game booted headless on a data folder without town progress, a town record saved, the game quit, and booted again.
TEST(TownRestartTest, ATownRecordSavedBeforeQuittingIsTheOneTheNextBootReadsAndUploads) {
    testsupport::TempDir dir;
    const auto config = dir / "old_config.json";
    menutest::WriteOldGenerationConfig(config);
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    // Nothing but a player past the first level, who starts on the home screen rather than in that level.
    testsupport::WriteFile(data / engine::Prefs::kFileName, R"({"PrefKey_LevelLinear":2,"PrefKey_CurrencyVersion":7})");
    std::string saved;
    {
        // The first game lives in its own block and is destroyed before the second one opens the
        // same folder.
        menutest::OldRoadRun first(data, config, "540x960", kSeed);
        // Waits until the menu is ready, for at most 60 * 30 = 1800 steps.
        ASSERT_TRUE(first.StepUntil([&] { return first.MenuReady(); }, 60 * 30));
        TownPersonalData& record = PersonalDataManager::Instance().GetPersonalData<TownPersonalData>();
        EXPECT_TRUE(record.TownsData().empty()) << "a new player has no town progress";
        ASSERT_NE(ShownTown(first), nullptr);
        // The state before the record is stored, so the built house2 seen after the restart can
        // only come from the save.
        EXPECT_FALSE(ShownTown(first)->GetBuilding("house2")->IsBuilt());
        // The farmhouse's slots want a farmer and a woman: only persons completed from their portraits fit them.
        record.AddOrUpdateTownData(TownData("town1", false, false,
                                            {BuildingData("house2", true, "", {TownPersonData("aB3dE9xZ", "Woman_Light", "Anna")}),
                                             BuildingData("house1", false, "",
                                                          {TownPersonData("Fa7mEr01", "Farmer_Female_Light", "Eve"),
                                                           TownPersonData("Mo7hEr01", "Woman_Dark", "Lena")})},
                                            1));
        record.SetPersonsData({TownPersonData("Qw12Er34", "Man_Dark", "Ben")});
        PersonalDataManager::Instance().SavePersonalData<TownPersonalData>();
        // Kept as text, because the file, the reread record and the uploaded section are all
        // measured against it.
        saved = record.Serialize();
        first.Quit();
    }
    // Read after the quit, so a write on the way out that altered the record would show here.
    EXPECT_EQ(testsupport::ReadFile(data / TownPersonalData::kFileName), saved);

    menutest::OldRoadRun second(data, config, "540x960", kSeed);
    ASSERT_TRUE(second.StepUntil([&] { return second.MenuReady(); }, 60 * 30));
    EXPECT_EQ(PersonalDataManager::Instance().GetPersonalData<TownPersonalData>().Serialize(), saved);
    Town* town = ShownTown(second);
    ASSERT_NE(town, nullptr);
    EXPECT_TRUE(town->GetBuilding("house2")->IsBuilt()) << "the home screen's town shows the record";
    EXPECT_EQ(town->BirthCount, 1);
    // Gender and occupation are not in the record. The slots can hold these persons only if both
    // were worked out again from the portrait names, "Farmer_Female_Light" giving the farmer.
    EXPECT_TRUE(town->GetBuilding("house1")->IsPersonReqValid()) << "the saved farmer and mother stay in their slots";
    EXPECT_EQ(town->GetBuilding("house1")->PersonsData()[0].Occupation, Occupation::Farmer);
    GameManager* gm = GameManager::Current();
    ASSERT_TRUE(gm && gm->CloudSaveManager());
    const std::vector<uint8_t> bytes = gm->CloudSaveManager()->GetClientsData();
    const auto document = engine::json::Parse(std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(document && document->contains(TownPersonalData::kCloudSaveKey));
    // Compared as parsed values, because the section is embedded in a larger document.
    EXPECT_EQ((*document)[TownPersonalData::kCloudSaveKey], engine::Json::parse(saved));
}

}  // namespace
