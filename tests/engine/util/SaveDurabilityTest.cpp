/*
 * Checks that an atomic save reaches the disk in a fixed order of steps and that a failure at one
 * of them is reported to the caller. DiskJournal registers itself as the disk hook, so the file
 * functions pass it the step and its path; it notes the step and may answer with an errno that
 * makes it fail. The first tests call the file functions directly, while the later ones go through
 * Prefs on a headless engine to see what is logged, counted and told to the player. The hook and
 * the data folder are shared by the whole process, so the tests clear both when done.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SaveFailures.h"
#include "support/EngineFixture.h"
#include "support/FileText.h"
#include "support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;
using files::DiskStep;

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

const char* Name(DiskStep step) {
    switch (step) {
        case DiskStep::MakeFolder: return "mkdir";
        case DiskStep::WriteFile: return "write+fsync";
        case DiskStep::Rename: return "rename";
        case DiskStep::SyncFolder: return "fsync folder";
    }
    // Reached only for a value outside the cases above. The switch has no default, so a compiler
    // that warns about unhandled enum values can point here when a step is added.
    return "?";
}

// Every disk step a save takes, as "<step> <path relative to the root>"; `fail` picks the step that fails, and
// with what errno.
class DiskJournal {
public:
    explicit DiskJournal(fs::path root, std::function<int(DiskStep, const fs::path&)> fail = {}) : root_(std::move(root)) {
        // The hook keeps `this`, so a journal has to stay at one address while registered; with
        // the copy operations deleted below, it cannot be moved either. The step is noted before
        // `fail` is asked, so a failing step also appears in `steps`. An answer of 0 lets the step
        // go ahead.
        files::SetDiskHookForTests([this, fail = std::move(fail)](DiskStep step, const fs::path& path) {
            steps.push_back(std::string(Name(step)) + " " + path.lexically_relative(root_).string());
            return fail ? fail(step, path) : 0;
        });
    }
    // Drops the hook's pointer to this journal before the journal is gone. The hook is cleared
    // whoever set it, so two journals must not overlap: a test that needs two ends the first one's
    // scope before building the second.
    ~DiskJournal() { files::SetDiskHookForTests({}); }
    DiskJournal(const DiskJournal&) = delete;
    DiskJournal& operator=(const DiskJournal&) = delete;
    std::vector<std::string> steps;

private:
    fs::path root_;
};

// A quiet log for lines the test expects.
struct Quiet {
    // The console is switched on again at the end whatever its state was before, so two Quiet
    // objects should not be nested: the inner one would end the silence early.
    Quiet() { Log::SetConsoleEnabled(false); }
    ~Quiet() { Log::SetConsoleEnabled(true); }
};

}  // namespace

TEST(SaveDurability, AFirstSaveFlushesEveryNewFolderIntoItsParentAfterTheRename) {
    testsupport::TempDir dir;
    {
        // The data folder itself, on a first run: each new folder into its parent.
        DiskJournal journal(dir.Path());
        DataFolder::Set(dir / "home" / "kinloom");
        // Both folders are made from the top down, then flushed from the bottom up: `home` holds
        // the new entry `kinloom`, and `.` holds the new entry `home`. A folder's entry is stored
        // in its parent, so it is the parent that needs the flush.
        EXPECT_EQ(journal.steps, (std::vector<std::string>{"mkdir home", "mkdir home/kinloom", "fsync folder home", "fsync folder ."}));
    }
    DataFolder::Reset();

    const fs::path data = dir / "home" / "kinloom";
    const fs::path file = data / "LiveOps" / "Profiles" / "SystemProfile" / "data.json";
    // The root is now the data folder, so `.` below means that folder and no longer the temporary
    // one.
    DiskJournal journal(data);
    std::string error;
    ASSERT_TRUE(files::WriteAtomic(file, "{}", &error)) << error;
    // The text is flushed under the temporary name before the rename, so the final name never
    // points at text that is not on disk. The folder flushes come after it, since they have to
    // cover the renamed entry. Three new folders give four flushes: the file's own folder, then
    // each parent up to the one that already existed.
    EXPECT_EQ(journal.steps, (std::vector<std::string>{
                                 "mkdir LiveOps",
                                 "mkdir LiveOps/Profiles",
                                 "mkdir LiveOps/Profiles/SystemProfile",
                                 "write+fsync LiveOps/Profiles/SystemProfile/tmp_data.json",
                                 "rename LiveOps/Profiles/SystemProfile/data.json",
                                 "fsync folder LiveOps/Profiles/SystemProfile",
                                 "fsync folder LiveOps/Profiles",
                                 "fsync folder LiveOps",
                                 "fsync folder .",
                             }));
    EXPECT_EQ(ReadFile(file), "{}");

    // A later save of the same file makes no folder and flushes only its own.
    journal.steps.clear();
    // The temporary name is the same as in the first save, and the rename replaces the file that
    // is there.
    ASSERT_TRUE(files::WriteAtomic(file, "{\"a\":1}", &error)) << error;
    EXPECT_EQ(journal.steps, (std::vector<std::string>{"write+fsync LiveOps/Profiles/SystemProfile/tmp_data.json",
                                                        "rename LiveOps/Profiles/SystemProfile/data.json",
                                                        "fsync folder LiveOps/Profiles/SystemProfile"}));
}

TEST(SaveDurability, EveryFailingStepFailsTheSaveAndLeavesTheOldFile) {
    const struct {
        const char* name;
        DiskStep step;
        const char* at;  // the path of the failing step, relative to the root
        int error;
        const char* reason;
    } cases[] = {
        {"a folder that cannot be made", DiskStep::MakeFolder, "new", EROFS, "cannot create the folder"},
        {"a full disk", DiskStep::WriteFile, "new/tmp_Shop.dat", ENOSPC, "cannot open"},
        {"a refused rename", DiskStep::Rename, "new/Shop.dat", EIO, "cannot replace"},
        {"the file's folder not flushed", DiskStep::SyncFolder, "new", EIO, "cannot flush the folder"},
        {"a new folder's parent not flushed", DiskStep::SyncFolder, ".", EIO, "cannot flush the folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const fs::path file = dir / "new" / "Shop.dat";
        // Step and path must both match, because one save into a new folder flushes two folders:
        // `new` for the renamed file and `.` for the entry of `new`. The last two cases differ
        // only in that path. For a rename the path is the target, not the temporary file.
        DiskJournal journal(dir.Path(), [&](DiskStep step, const fs::path& path) {
            return step == c.step && path.lexically_relative(dir.Path()) == c.at ? c.error : 0;
        });
        std::string error;
        EXPECT_FALSE(files::WriteAtomic(file, "new text", &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The error carries the system's own text for the errno as well as the engine's reason, so
        // a full disk and a read-only one can be told apart in a log.
        EXPECT_NE(error.find(std::strerror(c.error)), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(dir / "new" / "tmp_Shop.dat")) << "no temporary file is left behind";
    }

    // A file that was there stays whole when its save fails before the rename.
    testsupport::TempDir dir;
    const fs::path file = dir / "Shop.dat";
    WriteFile(file, "old text");
    // With the write step refused the rename is never reached, and it is the rename that would
    // touch the old file. The call below also leaves out the error pointer, which is optional.
    DiskJournal journal(dir.Path(), [](DiskStep step, const fs::path&) { return step == DiskStep::WriteFile ? ENOSPC : 0; });
    EXPECT_FALSE(files::WriteAtomic(file, "new text"));
    EXPECT_EQ(ReadFile(file), "old text");
}

TEST(SaveDurability, SettingAsideFlushesTheFolderOfTheRename) {
    testsupport::TempDir dir;
    const fs::path file = dir / "Energy.dat";
    Quiet quiet;
    WriteFile(file, "damage");
    {
        DiskJournal journal(dir.Path());
        ASSERT_TRUE(files::MoveAside(file));
        // Moving aside writes no text, so there is nothing to flush but the folder whose entry
        // changed.
        EXPECT_EQ(journal.steps, (std::vector<std::string>{"rename Energy.dat.bad", "fsync folder ."}));
    }
    WriteFile(file, "kept text");
    DiskJournal journal(dir.Path());
    auto copy = files::KeepCopy(file);
    ASSERT_TRUE(copy);
    // The copy is made like a save, through a temporary file and a rename, so a half-written copy
    // never bears a final name. `Energy.dat.bad` is taken by the move above, so the copy gets the
    // next number.
    EXPECT_EQ(journal.steps,
              (std::vector<std::string>{"write+fsync tmp_Energy.dat.bad", "rename Energy.dat.bad.2", "fsync folder ."}));
    EXPECT_EQ(ReadFile(*copy), "kept text");
    EXPECT_EQ(ReadFile(file), "kept text") << "a copy leaves the file in place";
    EXPECT_EQ(ReadFile(dir / "Energy.dat.bad"), "damage") << "an earlier copy is never replaced";

    // A copy is the file byte for byte, its byte-order mark too.
    const std::string marked = "\xEF\xBB\xBF{\"coins\": 4294967301}";
    WriteFile(file, marked);
    auto again = files::KeepCopy(file);
    ASSERT_TRUE(again);
    EXPECT_EQ(ReadFile(*again), marked);

    // The same text again (a run whose save after the copy failed) is not copied twice, so no older copy is
    // pushed out by copies of one text.
    for (int run = 0; run < files::kMaxKeptCopies + 1; ++run) EXPECT_EQ(files::KeepCopy(file), again);
    EXPECT_EQ(ReadFile(dir / "Energy.dat.bad"), "damage");
    EXPECT_FALSE(fs::exists(dir / "Energy.dat.bad.4"));
}

// The data folder of a headless engine whose saves the test makes fail.
class SaveFailuresTest : public ::testing::Test {
protected:
    SaveFailuresTest() { DataFolder::Set(dir / "data"); }
    ~SaveFailuresTest() override {
        // The engine ends while the data folder is still set, so what it does on its way out stays
        // inside the temporary folder. The members go after this body, the engine before the
        // folder.
        headless.End();
        DataFolder::Reset();
    }
    testsupport::TempDir dir;
    testsupport::HeadlessEngine headless;
};

TEST_F(SaveFailuresTest, AFailingFolderSyncMakesPrefsSaveFail) {
    Quiet quiet;
    Prefs prefs;
    prefs.SetInt("coins", 5);
    DiskJournal journal(dir.Path(), [](DiskStep step, const fs::path&) { return step == DiskStep::SyncFolder ? EIO : 0; });
    LogCapture log;
    // The rename has been done by the time the folder flush fails, yet the save counts as failed
    // and the changes stay unsaved, so a later Save tries again.
    EXPECT_FALSE(prefs.Save()) << "a rename that may not be on disk is no save";
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    EXPECT_EQ(log.Count(LogLevel::Error, "[Prefs] Save prefs.json error: cannot flush the folder"), 1);
}

TEST_F(SaveFailuresTest, APrefsFileThatCannotBeKeptAsideIsAFailedSave) {
    Quiet quiet;
    WriteFile(dir / "data" / Prefs::kFileName, R"({"coins": 4294967301})");
    Prefs prefs;
    prefs.SetInt("gems", 2);
    // Keeping a copy and writing the new prefs both need a write step, so no text can reach the
    // disk here. The old file must stay as it was, because it is the only place its number is
    // still held.
    DiskJournal journal(dir.Path(), [](DiskStep step, const fs::path&) { return step == DiskStep::WriteFile ? ENOSPC : 0; });
    LogCapture log;
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(headless.GetEngine().Module<SaveFailures>().Count(), 1) << "the player is told, as for any save that fails";
    EXPECT_EQ(log.Count(LogLevel::Error, "[Saves] Progress cannot be saved in"), 1);
    EXPECT_EQ(ReadFile(dir / "data" / Prefs::kFileName), R"({"coins": 4294967301})");
}

TEST_F(SaveFailuresTest, TheFirstFailureIsToldOnceAndEachRecordLogsOnceUntilItSavesAgain) {
    Quiet quiet;
    std::vector<std::string> told;
    headless.GetEngine().Module<SaveFailures>().AddFirstFailureListener(headless.GetEngine().GetLifetime(),
                                                                        [&](const std::string& why) { told.push_back(why); });
    Prefs prefs;
    Prefs other(dir / "data" / "other.json");
    bool full = true;
    // `full` is captured by reference, so the test can fill and empty the disk without building a
    // new journal.
    DiskJournal journal(dir.Path(), [&](DiskStep step, const fs::path&) { return full && step == DiskStep::WriteFile ? ENOSPC : 0; });
    LogCapture log;
    for (int frame = 0; frame < 5; ++frame) {
        prefs.SetInt("coins", frame);
        other.SetInt("coins", frame);
        EXPECT_FALSE(prefs.Save());
        EXPECT_FALSE(other.Save());
    }
    EXPECT_EQ(told, std::vector<std::string>{std::strerror(ENOSPC)});
    // Five frames with two records each: every failed save is counted, though the listener heard
    // of just one and each record logged one error.
    EXPECT_EQ(headless.GetEngine().Module<SaveFailures>().Count(), 10);
    EXPECT_EQ(log.Count(LogLevel::Error, "[Saves] Progress cannot be saved in " + (dir / "data").string() + ": " + std::strerror(ENOSPC)), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "[Prefs] Save prefs.json error"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "[Prefs] Save other.json error"), 1);

    // Saved again, then failing again: a new fault of that record is logged, and the player is not told twice.
    full = false;
    EXPECT_TRUE(prefs.Save());
    full = true;
    prefs.SetInt("coins", 99);
    EXPECT_FALSE(prefs.Save());
    // `other` has not been set since the loop, but its changes were never saved, so Save still has
    // something to write and fails. It has had no good save in between, so its log count stays at
    // 1 while that of `prefs` goes to 2.
    EXPECT_FALSE(other.Save());
    EXPECT_EQ(log.Count(LogLevel::Error, "[Prefs] Save prefs.json error"), 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "[Prefs] Save other.json error"), 1);
    EXPECT_EQ(told.size(), 1u);

    // A file outside the data folder (a tool's output) is no failed save of the player's.
    EXPECT_FALSE(files::WriteAtomic(dir / "elsewhere.txt", "x"));
    // The two failures after the loop bring 10 to 12, and the write outside the data folder adds
    // nothing.
    EXPECT_EQ(headless.GetEngine().Module<SaveFailures>().Count(), 12);
}
