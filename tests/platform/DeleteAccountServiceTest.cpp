/*
 * Runs the account deletion on real files in the fixture's data folder, then compares what is left
 * and whether the game has asked to quit. The tests cover a full deletion among look-alike names,
 * a file that refuses to go, and a run where live-ops was not initialized. A quit request is
 * expected after a further frame, and not when a file was kept.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Prefs.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "platform/DeleteAccountService.h"
#include "sdk/liveops/ConfigService.h"
#include "sdk/notifications/LocalNotifications.h"
#include "support/FileText.h"
#include "support/GameEngineFixture.h"

namespace {

using kinloom::DeleteAccountService;
namespace fs = std::filesystem;

class DeleteAccountTest : public testsupport::GameEngineFixture {
protected:
    fs::path Folder() { return engine::DataFolder::Path(); }
    void Put(const std::string& name) { testsupport::WriteFile(Folder() / name, "{}"); }
    // Walks subfolders too and lists folders as entries of their own, with paths relative to the
    // data folder, so "saves" and "saves/Story.dat" both appear.
    std::set<std::string> Left() {
        std::set<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(Folder()))
            names.insert(fs::relative(e.path(), Folder()).string());
        return names;
    }
};

// The data folder may be any folder the player named: only the game's record and preference files go, with
// their temporary and kept copies; look-alikes, other files and folders stay.
TEST_F(DeleteAccountTest, RemovesOnlyTheGamesFilesAndQuitsOneFrameLater) {
    engine::Prefs::Current().SetInt("PrefKey_LevelLinear", 7);
    engine::Prefs::Current().Save();
    // Brings the story record into memory, so the deletion runs with a loaded record as well as
    // files on disk.
    kinloom::PersonalDataManager::Instance().GetPersonalData<kinloom::StoryPersonalData>();
    for (const char* game : {"Story.dat", "tmp_Story.dat", "Story.dat.bad", "Story.dat.bad.3", "Energy.dat", "tmp_prefs.json",
                             "prefs.json.bad", "TownPersonalData.dat"})
        Put(game);
    // Near misses of the names above. "Story.dat.bad.3" goes, but "Story.dat.bad.x" and
    // "Story.dat.bad." stay because no number follows the last dot; a record name inside "saves"
    // stays too.
    const std::set<std::string> foreign{"notes.txt", "Story.dat.bak", "Story.dat.bad.x", "Story.dat.bad.", "sdk.json",
                                        "saves", "saves/Story.dat", "mytmp_Story.dat"};
    fs::create_directory(Folder() / "saves");
    for (const auto& f : foreign)
        if (f != "saves") Put(f);

    EXPECT_TRUE(DeleteAccountService::DeleteAllPlayerProgress().Ok());
    std::set<std::string> left = Left();
    left.erase("prefs.json");  // written again, empty
    EXPECT_EQ(left, foreign);
    EXPECT_FALSE(engine::Prefs::Current().HasKey("PrefKey_LevelLinear"));
    // The check before this one looks at the preferences in memory, this one at the file, which
    // must not bring the old keys back.
    EXPECT_EQ(testsupport::ReadFile(Folder() / "prefs.json").find("PrefKey"), std::string::npos);
    EXPECT_FALSE(GetEngine().GetApplication().IsQuitRequested()) << "quits on the next frame, not at once";
    Step();
    EXPECT_TRUE(GetEngine().GetApplication().IsQuitRequested());
}

TEST_F(DeleteAccountTest, AFileThatCannotBeRemovedIsLoggedReturnedAndNothingQuits) {
    Put("Story.dat");
    Put("Skin.dat");
    engine::LogCapture log;
    // The remover passed in reports Story.dat as busy without touching it and really deletes the
    // rest, so the failure does not depend on the platform's file locking.
    auto result = DeleteAccountService::DeleteAllPlayerProgress([](const fs::path& file, std::error_code& ec) {
        if (file.filename() == "Story.dat") ec = std::make_error_code(std::errc::device_or_resource_busy);
        else fs::remove(file, ec);
    });
    EXPECT_FALSE(result.Ok());
    ASSERT_EQ(result.kept.size(), 1u);
    EXPECT_EQ(result.kept[0].filename(), "Story.dat");
    EXPECT_FALSE(fs::exists(Folder() / "Skin.dat")) << "the others still go";
    EXPECT_TRUE(log.Contains("Cannot delete Story.dat"));
    // Three frames, where a successful deletion needs one, so a late quit would be caught as well.
    Step(3);
    EXPECT_FALSE(GetEngine().GetApplication().IsQuitRequested());
}

// A run that never started live-ops still leaves its profiles behind; they go, and so do the reminders.
TEST_F(DeleteAccountTest, ARunWithoutLiveOpsLosesItsProfilesAndRemindersToo) {
    Put("LiveOps/offline/Profile.json");
    auto& device = sdk::notifications::LocalNotifications::Current();
    device.RegisterChannel({"default_channel", "Default Channel", "Default notifications", 3});
    // Due a day ahead, so it is still pending when the deletion runs; its title is the text
    // searched for in the schedule file afterwards.
    device.SendNotification({"Come back", "b", "", "", engine::DateTime::Now().AddDays(1)}, "default_channel");
    // Guards the premise that the profile folder is removed without the live-ops service having
    // been started.
    ASSERT_FALSE(sdk::liveops::ConfigService::Instance().IsInitialized());
    EXPECT_TRUE(DeleteAccountService::DeleteAllPlayerProgress().Ok());
    EXPECT_FALSE(fs::exists(Folder() / "LiveOps"));
    const std::string schedule = testsupport::ReadFile(Folder() / "notifications" / "scheduled.json");
    EXPECT_EQ(schedule.find("Come back"), std::string::npos);
    Step();
    EXPECT_TRUE(GetEngine().GetApplication().IsQuitRequested());
}

}  // namespace
