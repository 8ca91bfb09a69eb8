/*
 * Checks the town save record as JSON text, as plain mirror structs, as a file on disk and as a
 * section of the cloud document. The first tests drive a TownPersonalData object directly. The
 * TownRecordStoreTest group goes through PersonalDataManager and GameCloudSaveManager, which load,
 * save and import the same record. One JSON constant is the reference for most of them, so a
 * change of key name, key order or spacing in the saved form breaks several tests at once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "features/town/TownPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "game/GameFixture.h"
#include "platform/GameCloudSaveManager.h"
#include "support/FileText.h"

using namespace kinloom;

namespace {

// One town, one bar person and a building holding a person and an empty slot: every saved field once.
constexpr const char* kSaved =
    R"({"towns":[{"town_id":"town1","is_complete":false,"is_claimed":false,"buildings":[{"building_id":"house2",)"
    R"("is_built":true,"built_model_name":"villa","persons":[{"id":"aB3dE9xZ","portrait_name":"Woman_Light",)"
    R"("person_name":"Anna"},{"id":"","portrait_name":"","person_name":""}]}],"birth_count":3}],)"
    R"("persons":[{"id":"Qw12Er34","portrait_name":"Man_Dark","person_name":"Ben"}]})";

// Makes an unclaimed town with no births. A test that needs a claim or a birth count calls the
// constructor itself, where complete comes before claimed: two neighbouring bools that still
// compile when swapped.
TownData TownWith(std::string id, std::vector<BuildingData> buildings = {}, bool complete = false) {
    return TownData(std::move(id), complete, false, std::move(buildings), 0);
}

TEST(TownPersonalDataTest, ReadsWritesAndComparesRecordsAsTheFileSays) {
    struct Case {
        const char* name;
        const char* file;
        size_t towns, persons;
        bool progress;
    };
    // Progress means a complete town, a built building or a person with some field filled, in a
    // slot or in the bar. A town entry alone is not enough: the "empty slots only" row counts 1
    // town and still reports no progress.
    const Case cases[] = {
        {"only an empty bar", R"({"persons": []})", 0, 0, false},
        {"nothing at all", "{}", 0, 0, false},
        {"a complete town without buildings", R"({"towns":[{"town_id":"town1","is_complete":true}]})", 1, 0, true},
        {"empty slots only", R"({"towns":[{"town_id":"town1","buildings":[{"building_id":"b",)"
                             R"("persons":[{"id":"","portrait_name":"","person_name":""}]}]}]})", 1, 0, false},
        {"a built building", R"({"towns":[{"town_id":"town1","buildings":[{"building_id":"b","is_built":true}]}]})", 1, 0, true},
        {"a person in a slot", R"({"towns":[{"town_id":"t","buildings":[{"persons":[{"person_name":"Ann"}]}]}]})", 1, 0, true},
        {"a bar person", R"({"persons":[{"id":"x"}]})", 0, 1, true},
        {"everything", kSaved, 1, 1, true},
    };
    for (const Case& c : cases) {
        // A new record for each row, so no town or person can be left over from the row before.
        TownPersonalData record;
        record.Deserialize(c.file);
        EXPECT_EQ(record.TownsData().size(), c.towns) << c.name;
        EXPECT_EQ(record.GetPersonsData().size(), c.persons) << c.name;
        EXPECT_EQ(record.HasProgress(), c.progress) << c.name;
    }

    TownPersonalData record;
    record.Deserialize(kSaved);
    EXPECT_EQ(record.Serialize(), kSaved) << "every saved field reads back, compact and in the file's key order";
    const TownPersonData& anna = record.GetTownData("town1")->GetBuildingData("house2")->PersonsData[0];
    // The record holds the portrait name "Woman_Light", yet reading it does not work out a gender
    // from it. Code that needs the gender or the sprite must not rely on Deserialize alone.
    EXPECT_EQ(anna.Gender, Gender::None) << "runtime fields wait for the person factory";
    EXPECT_TRUE(anna.PortraitSprite.Empty());

    // An unset model name is written as "" and reads back as the "default" choice.
    TownPersonalData fresh;
    fresh.AddOrUpdateTownData(TownWith("town1", {BuildingData("house2", true, "", {})}));
    EXPECT_NE(fresh.Serialize().find(R"("built_model_name":"")"), std::string::npos);
    TownPersonalData again;
    again.Deserialize(fresh.Serialize());
    EXPECT_EQ(again.GetTownData("town1")->GetBuildingData("house2")->BuiltModelName, "");

    // A record with nothing in it still uploads both keys with empty arrays, not an empty object.
    EXPECT_EQ(TownPersonalData().GetCloudSaveData(), engine::Json::parse(R"({"towns": [], "persons": []})"));
}

TEST(TownPersonalDataTest, AnUpdateReplacesTheTownWhereItStands) {
    TownPersonalData record;
    for (const char* id : {"town1", "town2", "town3"}) record.AddOrUpdateTownData(TownWith(id));
    // Replaces the middle one of three. Had the update erased the old entry and appended the new
    // one, town3 would stand at index 1 and town2 at index 2, and the checks below would fail.
    record.AddOrUpdateTownData(TownData("town2", true, true, {}, 4));
    ASSERT_EQ(record.TownsData().size(), 3u);
    EXPECT_EQ(record.TownsData()[1].TownId, "town2");
    EXPECT_TRUE(record.TownsData()[1].IsClaimed);
    EXPECT_EQ(record.TownsData()[1].BirthCount, 4);
    // An id the record does not hold yet goes to the end of the list, and looking up an unknown id
    // gives null.
    record.AddOrUpdateTownData(TownWith("town4"));
    EXPECT_EQ(record.TownsData().back().TownId, "town4");
    EXPECT_EQ(record.GetTownData("town9"), nullptr);
}

TEST(TownPersonalDataTest, WrongTypesInTheFileAreLoggedAndLeaveTheirDefaults) {
    // The capture has to exist before Deserialize runs, because the messages checked at the end
    // are written during that call.
    engine::LogCapture log;
    TownPersonalData record;
    // Five values have the wrong type, at different depths: a text birth count, the number 1 as a
    // bool, a number as a person, a number as a town and an object as the bar. Reading must skip
    // each one alone, without throwing.
    ASSERT_NO_THROW(record.Deserialize(
        R"({"towns":[{"town_id":"town1","birth_count":"x","is_complete":true,"buildings":[{"building_id":"b",)"
        R"("is_built":1,"built_model_name":"villa","persons":[7,{"id":"p","person_name":"Eve"}]}]},5],"persons":{}})"));
    // The bare 5 in the town list still takes a place, so positions in the record match positions
    // in the file.
    ASSERT_EQ(record.TownsData().size(), 2u);
    const TownData& town = record.TownsData()[0];
    EXPECT_EQ(town.BirthCount, 0);
    EXPECT_TRUE(town.IsComplete) << "the rest of the town is read";
    const BuildingData& b = town.BuildingsData.at(0);
    // The number 1 is not taken as true: a bool field accepts a JSON bool and otherwise keeps its
    // default.
    EXPECT_FALSE(b.IsBuilt);
    EXPECT_EQ(b.BuiltModelName, "villa");
    ASSERT_EQ(b.PersonsData.size(), 2u) << "a slot that is no object keeps its place, empty";
    EXPECT_TRUE(b.PersonsData[0].IsEmpty());
    EXPECT_EQ(b.PersonsData[1].GetPersonName(), "Eve");
    EXPECT_TRUE(record.GetPersonsData().empty());
    // Each message names the place of the bad value, with an index where it sits in a list.
    for (const char* what : {"birth_count", "is_built", "persons[0]", "towns[1]"}) EXPECT_TRUE(log.Contains(what)) << what;
}

TEST(TownPersonalDataTest, ACloudSectionWrongAnywhereAppliesNothing) {
    TownPersonalData record;
    record.Deserialize(kSaved);
    // The sections fail in different places: a field inside a town, an id after a valid person,
    // the town list itself and the section itself. In the second, taking persons one by one would
    // already have stored "ok" before reaching the bad id.
    const char* bad[] = {
        R"({"towns":[{"town_id":"town9","birth_count":"x"}]})",
        R"({"towns":[],"persons":[{"id":"ok"},{"id":3}]})",
        R"({"towns":{}})",
        R"([1, 2])",
    };
    engine::LogCapture log;
    for (const char* section : bad) {
        const engine::Json j = engine::Json::parse(section);
        // CloudProblem describes what is wrong and leaves the record alone. ProcessCloudSave then
        // has to refuse the same section, so the record still writes the original text.
        EXPECT_FALSE(record.CloudProblem(j).empty()) << section;
        record.ProcessCloudSave(j);
        EXPECT_EQ(record.Serialize(), kSaved) << section;
    }
    // Four bad sections give four errors, although each one is both asked about and processed.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "cloud_town_personal"), 4);
    // A good section replaces the towns and does not merge them: town1 is gone and town7 is the
    // only one left.
    record.ProcessCloudSave(engine::Json::parse(R"({"towns":[{"town_id":"town7"}],"persons":[]})"));
    ASSERT_EQ(record.TownsData().size(), 1u);
    EXPECT_EQ(record.TownsData()[0].TownId, "town7");
}

TEST(TownPersonalDataTest, TheMirrorsCarryTheSavedFieldsBothWays) {
    TownPersonalData record;
    record.Deserialize(kSaved);
    // A copy of the town, so the gender set on the next line does not touch the record. It is
    // there to show that a runtime field is dropped on the way through the mirror.
    TownData town = *record.GetTownData("town1");
    town.BuildingsData[0].PersonsData[0].SetGender(Gender::Female);
    const SimpleTownData simple = SimpleTownData::From(&town);
    EXPECT_EQ(simple.BirthCount, 3);
    EXPECT_EQ(simple.GetBuiltCount(), 1);
    ASSERT_EQ(simple.BuildingsData.at(0).PersonsData.size(), 2u);
    EXPECT_EQ(simple.BuildingsData[0].PersonsData[0], (SimpleTownPersonData{"aB3dE9xZ", "Woman_Light", "Anna"}));
    const TownData back = SimpleTownData::ToTownData(simple);
    TownPersonalData copy;
    copy.AddOrUpdateTownData(back);
    // A town does not carry the bar, so the bar persons are handed over separately. Without them
    // the text could not equal the reference.
    copy.SetPersonsData(record.GetPersonsData());
    EXPECT_EQ(copy.Serialize(), kSaved);
    EXPECT_EQ(back.BuildingsData[0].PersonsData[0].Gender, Gender::None) << "only saved fields cross over";
    EXPECT_EQ(SimpleTownData::From(nullptr), SimpleTownData{});
}

class TownRecordStoreTest : public GameTest {};

TEST_F(TownRecordStoreTest, AnUnreadableOrTooDeepFileIsMovedAsideAndDefaultsLoad) {
    // Well-formed JSON that nests 600 arrays, so it is refused for its depth and not for its
    // syntax. The other text is simply cut off.
    const std::string deep = R"({"towns":)" + std::string(600, '[') + std::string(600, ']') + "}";
    const std::string notJson = "{\"towns\": [";
    for (const std::string& text : {notJson, deep}) {
        // Drops the loaded record, so that GetPersonalData below has to read the file written
        // here.
        PersonalDataManager::ResetInstance();
        const auto file = dir.Path() / TownPersonalData::kFileName;
        testsupport::WriteFile(file, text);
        engine::LogCapture log;
        TownPersonalData& record = PersonalDataManager::Instance().GetPersonalData<TownPersonalData>();
        EXPECT_TRUE(record.TownsData().empty());
        EXPECT_TRUE(log.Contains("Load "));
        EXPECT_FALSE(std::filesystem::exists(file));
        // The moved file keeps its exact bytes, so the player's data can still be looked at after
        // the defaults have loaded.
        EXPECT_EQ(testsupport::ReadFile(dir.Path() / (std::string(TownPersonalData::kFileName) + ".bad")), text);
        std::filesystem::remove(dir.Path() / (std::string(TownPersonalData::kFileName) + ".bad"));
    }
}

TEST_F(TownRecordStoreTest, ASavedRecordIsTheCompactFixture) {
    TownPersonalData& record = PersonalDataManager::Instance().GetPersonalData<TownPersonalData>();
    record.Deserialize(kSaved);
    PersonalDataManager::Instance().SavePersonalData<TownPersonalData>();
    EXPECT_EQ(testsupport::ReadFile(dir.Path() / TownPersonalData::kFileName), kSaved);
}

TEST_F(TownRecordStoreTest, TheCloudDocumentCarriesTheTownAndABadTownSectionKeepsEveryRecord) {
    TownPersonalData& record = PersonalDataManager::Instance().GetPersonalData<TownPersonalData>();
    record.Deserialize(kSaved);
    GameCloudSaveManager cloud;
    // The cloud document is handled as raw bytes, so it is parsed back before its town section is
    // compared by value.
    const std::vector<uint8_t> bytes = cloud.GetClientsData();
    const auto document = engine::json::Parse(std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(document);
    EXPECT_EQ((*document)["cloud_town_personal"], engine::Json::parse(kSaved));

    auto bytesOf = [](const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); };
    // The story section is valid and stands first. An import that applied sections as it met them
    // would leave story s1 behind before it reached the bad birth count.
    const std::string bad = R"({"cloud_story_personal":{"stories":[{"id":"s1","star_count":3}]},)"
                            R"("cloud_town_personal":{"towns":[{"town_id":"town1","is_built":true,"birth_count":"x"}]}})";
    EXPECT_FALSE(cloud.GetCloudSummary(bytesOf(bad)).readable);
    EXPECT_FALSE(cloud.ProcessClientsData(bytesOf(bad)));
    EXPECT_EQ(record.Serialize(), kSaved);
    EXPECT_EQ(PersonalDataManager::Instance().GetPersonalData<StoryPersonalData>().FindData("s1"), nullptr)
        << "the story section is not applied either";

    const std::string good = R"({"cloud_town_personal":{"towns":[{"town_id":"town2","birth_count":2}],"persons":[]}})";
    EXPECT_TRUE(cloud.ProcessClientsData(bytesOf(good)));
    // The reference taken before the import sees the new town, so an import changes the live
    // record in place. A document without a story section is accepted as well.
    ASSERT_NE(record.GetTownData("town2"), nullptr);
    EXPECT_EQ(testsupport::ReadFile(dir.Path() / TownPersonalData::kFileName), record.Serialize()) << "applied and saved";
}

}  // namespace
