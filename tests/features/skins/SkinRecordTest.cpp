/*
 * Exercises SkinPersonalData, the stored record of owned and used skins, and compares it mostly
 * through its Serialize text. Stored writes a Skin.dat and resets the data manager, so that the
 * next access reads that file, while Watch collects the record's change callbacks in the fixture.
 * The cases run from changes in memory, through both key forms and badly typed values, to text
 * that does not parse and sections from the cloud. A file is read field by field, but a cloud
 * section is taken whole or not at all.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Lifetime.h"
#include "engine/Log.h"
#include "features/stories_skins_shop/SkinPersonalData.h"
#include "game/GameFixture.h"
#include "support/FileText.h"

using namespace kinloom;

namespace {

using Change = std::tuple<SkinType, std::string, std::string>;

class SkinRecordFileTest : public GameTest {
protected:
    SkinPersonalData& Record() { return PersonalDataManager::Instance().GetPersonalData<SkinPersonalData>(); }
    bool Saved() { return PersonalDataManager::Instance().IsPersonalDataSaved<SkinPersonalData>(); }
    // The record as the store reads it from a "Skin.dat" of this text.
    SkinPersonalData& Stored(const std::string& text) {
        // The text has to be on disk before the reset, because the new manager instance reads it
        // when Record() asks. A reference taken before this call belongs to the earlier instance.
        testsupport::WriteFile(dir.Path() / "Skin.dat", text);
        PersonalDataManager::ResetInstance();
        return Record();
    }
    void Watch(SkinPersonalData& record) {
        record.UsedSkinChangedCallback.Add(owner, [this](SkinType t, std::string from, std::string to) {
            changes.emplace_back(t, from, to);
        });
    }
    std::vector<Change> changes;
    // Declared after changes and so destroyed before it: the list the handler appends to outlives
    // the owner of the subscription.
    engine::Lifetime owner;
};

TEST_F(SkinRecordFileTest, OwningAndUsingChangeOnlyMemoryAndUseAlwaysCallsBack) {
    SkinPersonalData& record = Record();
    Watch(record);
    EXPECT_TRUE(record.OwnSkin("f_ad"));
    EXPECT_FALSE(record.OwnSkin("f_ad"));
    EXPECT_EQ(record.OwnedSkinIds().size(), 1u);
    // Using the same frame twice reports twice, the second time with "f_ad" as both old and new
    // id. SkinType::None is neither stored nor reported, so four calls leave three entries.
    record.UseSkin(SkinType::Frame, "f_ad");
    record.UseSkin(SkinType::Frame, "f_ad");
    record.UseSkin(SkinType::None, "f_x");
    record.UseSkin(SkinType::Panel, "p_1");
    EXPECT_EQ(changes, (std::vector<Change>{{SkinType::Frame, "", "f_ad"}, {SkinType::Frame, "f_ad", "f_ad"},
                                            {SkinType::Panel, "", "p_1"}}));
    // Using a skin does not make it owned: "p_1" is the panel in use, yet owned_ids holds only
    // "f_ad".
    EXPECT_EQ(record.Serialize(), R"({"owned_ids":["f_ad"],"frame_id":"f_ad","bg_id":"","panel_id":"p_1"})");
    EXPECT_FALSE(Saved());
}

TEST_F(SkinRecordFileTest, ReadingAFileRaisesNothingAndTodaysKeysReadIntoTheSameRecord) {
    const std::string current = R"({"owned_ids":["b_ad","f_ad"],"frame_id":"f_ad","bg_id":"b_ad","panel_id":"p_1"})";
    const std::string earlier = R"({"owned":["f_ad","b_ad"],"used_frame":"f_ad","used_background":"b_ad","used_panel":"p_1"})";
    // The earlier text lists "f_ad" before "b_ad", and both texts must serialize to the current
    // one, so the ids come out sorted and under today's keys.
    for (const std::string& text : {current, earlier}) {
        SCOPED_TRACE(text);
        SkinPersonalData fresh;
        Watch(fresh);
        fresh.Deserialize(text);
        EXPECT_TRUE(changes.empty());
        EXPECT_EQ(fresh.Serialize(), current);
        EXPECT_EQ(Stored(text).Serialize(), current);
    }
}

TEST_F(SkinRecordFileTest, AValueOfTheWrongTypeIsReadAsMissingAndLogged) {
    struct Case {
        const char* text;
        const char* serialized;
    };
    const Case cases[] = {
        {R"({"owned_ids": "f_ad", "frame_id": "f_new"})", R"({"owned_ids":["f_old"],"frame_id":"f_new","bg_id":"b_old","panel_id":"p_old"})"},
        // An entry that is no id is dropped; the ids beside it are kept, in either key form.
        {R"({"owned_ids": ["f_ad", 3]})", R"({"owned_ids":["f_ad"],"frame_id":"f_old","bg_id":"b_old","panel_id":"p_old"})"},
        {R"({"owned": ["f_ad", null, "b_ad"], "used_frame": "f_ad"})",
         R"({"owned_ids":["b_ad","f_ad"],"frame_id":"f_ad","bg_id":"b_old","panel_id":"p_old"})"},
        {R"({"frame_id": 7, "bg_id": null, "panel_id": "p_new"})", R"({"owned_ids":["f_old"],"frame_id":"f_old","bg_id":"b_old","panel_id":"p_new"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture log;
        SkinPersonalData record;
        // Gives every field a known value first, so that a value read as missing shows up as the
        // old one. A frame_id of 7 leaves "f_old", and a string for owned_ids leaves the old list.
        // An array does replace the list: ["f_ad", 3] ends as "f_ad" alone, without "f_old".
        record.Deserialize(R"({"owned_ids":["f_old"],"frame_id":"f_old","bg_id":"b_old","panel_id":"p_old"})");
        record.Deserialize(c.text);
        EXPECT_EQ(record.Serialize(), c.serialized);
        EXPECT_TRUE(log.Contains("of the wrong type, read as missing"));
    }
}

TEST_F(SkinRecordFileTest, AFileThatDoesNotParseGoesAsideAndTheRecordStartsFromItsDefaults) {
    // The text breaks off after owned_ids, yet that list is not salvaged: the record comes up
    // empty and the whole text is kept unchanged in Skin.dat.bad.
    SkinPersonalData& record = Stored(R"({"owned_ids": ["f_ad"], "frame_id": )");
    EXPECT_TRUE(record.OwnedSkinIds().empty());
    EXPECT_EQ(record.UsedSkinFrameId(), "");
    EXPECT_EQ(testsupport::ReadFile(dir.Path() / "Skin.dat.bad"), R"({"owned_ids": ["f_ad"], "frame_id": )");
}

TEST_F(SkinRecordFileTest, TheCloudSectionIsTheFilesObjectAndABadSectionChangesNothing) {
    SkinPersonalData& record = Stored(R"({"owned_ids":["f_ad"],"frame_id":"f_ad","bg_id":"b_1","panel_id":"p_1"})");
    EXPECT_EQ(record.CloudSaveKey(), "cloud_skin_personal");
    EXPECT_EQ(record.GetCloudSaveData(), engine::Json::parse(record.Serialize()));
    Watch(record);
    const std::string before = record.Serialize();
    // One bad value rejects the whole section. With frame_id 5 the valid "f_new" beside it is not
    // taken either, and ["f_new", 3] is refused where a file would keep "f_new".
    for (const char* section : {R"([1, 2])", R"("text")", R"({"owned_ids": ["f_new"], "frame_id": 5})",
                                R"({"owned_ids": {"a": 1}})", R"({"owned_ids": ["f_new", 3]})"}) {
        SCOPED_TRACE(section);
        engine::LogCapture log;
        record.ProcessCloudSave(engine::Json::parse(section));
        EXPECT_EQ(record.Serialize(), before);
        EXPECT_TRUE(log.Contains("cloud_skin_personal")) << "the section is named";
    }
    // Keys left out keep their values, while a given list replaces the old one instead of merging
    // with it. "f_ad" is therefore no longer owned but stays the frame in use.
    record.ProcessCloudSave(engine::Json::parse(R"({"owned_ids": ["f_cloud"], "panel_id": "p_cloud"})"));
    EXPECT_EQ(record.Serialize(), R"({"owned_ids":["f_cloud"],"frame_id":"f_ad","bg_id":"b_1","panel_id":"p_cloud"})");
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(testsupport::ReadFile(dir.Path() / "Skin.dat"),
              R"({"owned_ids":["f_ad"],"frame_id":"f_ad","bg_id":"b_1","panel_id":"p_1"})") << "applied in memory only";
}

}  // namespace
