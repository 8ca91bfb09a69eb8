/*
 * Checks the stored preferences against real files: what a save writes, what a load accepts, and
 * what happens to a file that is damaged or holds values that cannot be kept. The rule behind most
 * tests is that the player's file is not lost: a save goes through a temporary file and a rename,
 * and text that would be dropped is first kept under a .bad name. A new Prefs object on the same
 * path stands for a restart. Test hooks for the disk and the data folder reach beyond one object,
 * so each test puts back what it changed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <limits>

#include "engine/DataFolder.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "support/EngineFixture.h"
#include "support/FileText.h"
#include "support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
using testsupport::ReadFile;

// Makes saves stop once the temporary file is written, as a crash would. The switch is not tied to
// a Prefs object, so the destructor turns it off even when a failed ASSERT leaves the scope early.
struct StopBeforeRename {
    StopBeforeRename() { files::SetStopBeforeRenameForTests(true); }
    ~StopBeforeRename() { files::SetStopBeforeRenameForTests(false); }
};

}  // namespace

TEST(Prefs, ValuesSurviveARestartAndKeepTheirTypes) {
    testsupport::TempDir dir;
    const fs::path file = dir / Prefs::kFileName;
    {
        Prefs prefs(file);
        prefs.SetInt("PrefKey_SelectedLanguage", 7);
        prefs.SetFloat("volume", 0.25f);
        prefs.SetString("name", "Ann \"A\"");
        // A float without a fraction is the value most easily turned into an int on its way
        // through text, so it is read back as a float below.
        prefs.SetFloat("whole", 1.0f);
        EXPECT_FALSE(fs::exists(file)) << "nothing is written before Save";
        ASSERT_TRUE(prefs.Save());
        // The temporary file was renamed into place, so none is left after a good save.
        EXPECT_FALSE(fs::exists(files::TempPathFor(file)));
    }
    Prefs again(file);
    // The default differs from the stored 7, so a lost value would show.
    EXPECT_EQ(again.GetInt("PrefKey_SelectedLanguage", 43), 7);
    EXPECT_FLOAT_EQ(again.GetFloat("volume"), 0.25f);
    EXPECT_EQ(again.GetString("name"), "Ann \"A\"");
    EXPECT_FLOAT_EQ(again.GetFloat("whole"), 1.0f);
    // A key of another type reads as the default, as a missing one does.
    EXPECT_EQ(again.GetInt("volume", -1), -1);
    EXPECT_EQ(again.GetInt("missing", 43), 43);
    // Reading, even with a default for a missing key, does not count as a change.
    EXPECT_FALSE(again.HasUnsavedChanges());
}

TEST(Prefs, ACrashBeforeTheRenameLeavesTheOldFileWhole) {
    testsupport::TempDir dir;
    const fs::path file = dir / Prefs::kFileName;
    Prefs prefs(file);
    prefs.SetInt("level", 3);
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("level", 4);
    {
        StopBeforeRename crash;
        // The save reports failure, but the object keeps level 4 in memory, so the retry below
        // needs no new SetInt.
        EXPECT_FALSE(prefs.Save());
    }
    EXPECT_TRUE(fs::exists(files::TempPathFor(file)));
    // A separate object reads from the disk; prefs itself would answer 4.
    EXPECT_EQ(Prefs(file).GetInt("level"), 3);
    // The next save goes through and replaces the stale temporary file.
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Prefs(file).GetInt("level"), 4);
    EXPECT_FALSE(fs::exists(files::TempPathFor(file)));
}

TEST(Prefs, AnInvalidFileIsMovedAsideLoggedAndDefaultsAreUsed) {
    // A text cut off, valid JSON that is not an object, and an empty file all count as damage.
    for (const std::string bad : {"{\"level\": 3", "[1, 2]", ""}) {
        testsupport::TempDir dir;
        const fs::path file = dir / Prefs::kFileName;
        WriteFile(file, bad);
        LogCapture log;
        Prefs prefs(file);
        EXPECT_EQ(prefs.GetInt("level", 1), 1) << bad;
        EXPECT_EQ(log.Count(LogLevel::Error, "[Prefs] Load prefs.json error"), 1) << bad;
        fs::path aside = file;
        // Appends to the file name itself; the / operator would make a child path instead.
        aside += ".bad";
        EXPECT_FALSE(fs::exists(file)) << bad;
        ASSERT_TRUE(fs::exists(aside)) << bad;
        std::ifstream in(aside);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bad);
    }
}

TEST(Prefs, AnUnreadableFileThatCannotBeMovedAsideIsNeverSavedOver) {
    testsupport::TempDir dir;
    // Room in a folder entry for "<name>.bad" and "tmp_<name>", not for the second copy "<name>.bad.2".
    const fs::path file = dir / std::string(250, 'p');
    // 250 letters plus ".bad" or "tmp_" make 254, within the usual limit of 255 bytes for a name,
    // while ".bad.2" would make 256.
    fs::path first = file;
    first += ".bad";
    // Takes the first copy's name, so that moving the damaged file aside needs the name that is
    // too long.
    WriteFile(first, "first damage");
    WriteFile(file, "{\"level\": 3");
    Log::SetConsoleEnabled(false);
    LogCapture log;
    Prefs prefs(file);
    prefs.SetInt("level", 4);
    // The temporary name would fit, so this refusal comes from the failed move: saving would
    // destroy the only copy of the damaged text.
    EXPECT_FALSE(prefs.Save());
    Log::SetConsoleEnabled(true);
    // The capture still receives lines while console output is off.
    EXPECT_EQ(log.Count(LogLevel::Error, "prefs will not be saved for the rest of the run"), 1);
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{\"level\": 3");
}

TEST(DataFolder, CommandLineThenEnvironmentThenXdgThenHome) {
    // An empty optional tells a variable that was not set from one set to an empty text, so the
    // end of the test can unset it again. The value is copied because later changes to the
    // environment may invalidate the pointer from getenv.
    auto restore = [](const char* name) {
        const char* v = std::getenv(name);
        return std::make_pair(std::string(name), v ? std::optional<std::string>(v) : std::nullopt);
    };
    auto saved = {restore("KINLOOM_DATA_DIR"), restore("XDG_DATA_HOME"), restore("HOME")};
    ::setenv("HOME", "/home/ann", 1);
    ::unsetenv("KINLOOM_DATA_DIR");
    ::unsetenv("XDG_DATA_HOME");
    // Each step adds a stronger source while the weaker ones stay set, so the results show
    // precedence. The home and XDG folders get a subfolder of the program's own; the variable for
    // the data folder and the argument are used as given.
    EXPECT_EQ(DataFolder::Resolve(), fs::path("/home/ann/.local/share/kinloom"));
    ::setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(DataFolder::Resolve(), fs::path("/xdg/kinloom"));
    ::setenv("KINLOOM_DATA_DIR", "/env/data", 1);
    EXPECT_EQ(DataFolder::Resolve(), fs::path("/env/data"));
    EXPECT_EQ(DataFolder::Resolve("/cli/data"), fs::path("/cli/data"));
    for (const auto& [name, value] : saved) {
        if (value) ::setenv(name.c_str(), value->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
}

TEST(Prefs, TheEngineModuleIsWrittenWhenTheGameQuits) {
    testsupport::TempDir dir;
    // Set before the engine starts, so that its Prefs module keeps its file in the temporary
    // folder.
    DataFolder::Set(dir.Path());
    {
        testsupport::HeadlessEngine headless;
        Prefs& prefs = Prefs::Current();
        EXPECT_EQ(&prefs, &headless.GetEngine().Module<Prefs>());
        prefs.SetInt("PrefKey_VibrateFlag", 0);
        // A frame alone writes nothing; the file appears once Run has ended.
        headless.Step();
        EXPECT_FALSE(fs::exists(dir / Prefs::kFileName));
        headless.GetEngine().GetApplication().Run(3);
        EXPECT_TRUE(fs::exists(dir / Prefs::kFileName));
        headless.Restart();
        // The default of 1 differs from the stored 0, so a value lost in the restart would show.
        EXPECT_EQ(Prefs::Current().GetInt("PrefKey_VibrateFlag", 1), 0);
    }
    // Undone after the block, when the engine that used the folder is gone.
    DataFolder::Reset();
}

TEST(Prefs, ANumberPastItsTypeReadsAsTheDefaultAndTheFileIsKeptOnceBeforeTheSaveDropsIt) {
    // 1e39 is beyond a float; 4294967301 is 2^32 + 5 and would read as 5 if cut to 32 bits; the
    // last number does not fit a signed 64-bit integer either.
    const struct {
        const char* text;
        const char* key;
    } cases[] = {
        {R"({"keep": 3, "volume": 1e39})", "volume"},
        {R"({"keep": 3, "volume": -1e39})", "volume"},
        {R"({"keep": 3, "coins": 4294967301})", "coins"},
        {R"({"keep": 3, "coins": -4294967301})", "coins"},
        {R"({"keep": 3, "coins": 18446744073709551615})", "coins"},
    };
    Log::SetConsoleEnabled(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        testsupport::TempDir dir;
        const fs::path file = dir / Prefs::kFileName;
        WriteFile(file, c.text);
        LogCapture log;
        Prefs prefs(file);
        // A refused value counts as absent for every type: both getters give their default and
        // HasKey is false.
        EXPECT_EQ(prefs.GetInt(c.key, 11), 11);
        EXPECT_EQ(prefs.GetFloat(c.key, 0.5f), 0.5f);
        EXPECT_FALSE(prefs.HasKey(c.key));
        EXPECT_EQ(prefs.GetInt("keep"), 3) << "the other keys are kept";
        EXPECT_EQ(log.Count(LogLevel::Warning, std::string("[Prefs] Refused ") + c.key), 1);
        EXPECT_TRUE(fs::exists(file)) << "a refused value is no reason to move the file aside";
        ASSERT_TRUE(prefs.Save());
        // The exact text is compared, so a change of indentation fails here as well as a refused
        // key that was written.
        EXPECT_EQ(ReadFile(file), "{\n \"keep\": 3\n}");
        EXPECT_EQ(ReadFile(dir / "prefs.json.bad"), c.text) << "the file's own text is kept";
        EXPECT_EQ(log.Count(LogLevel::Warning, std::string("[Prefs] Kept prefs.json as prefs.json.bad before a save drops ") + c.key), 1);
        // Once: the next save has nothing of the file's left to lose.
        prefs.SetInt("keep", 4);
        ASSERT_TRUE(prefs.Save());
        // A second copy here would mean that each save piles up another one.
        EXPECT_FALSE(fs::exists(dir / "prefs.json.bad.2"));
    }
    Log::SetConsoleEnabled(true);
}

TEST(Prefs, AFloatThatJsonCannotHoldIsRefusedWhenSet) {
    testsupport::TempDir dir;
    const fs::path file = dir / Prefs::kFileName;
    Prefs prefs(file);
    prefs.SetFloat("volume", 0.5f);
    Log::SetConsoleEnabled(false);
    // JSON has no notation for infinity or NaN, so they are stopped on entry rather than found at
    // the next save.
    for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
        LogCapture log;
        // A refused value leaves the earlier 0.5 in place, and a key that was not there is not
        // created.
        prefs.SetFloat("volume", bad);
        prefs.SetFloat("fresh", bad);
        EXPECT_EQ(log.Count(LogLevel::Error, "[Prefs] Refused volume"), 1);
        EXPECT_FLOAT_EQ(prefs.GetFloat("volume"), 0.5f);
        EXPECT_FALSE(prefs.HasKey("fresh"));
    }
    Log::SetConsoleEnabled(true);
    // The refusals do not block later saves, and what is written is the last good value.
    ASSERT_TRUE(prefs.Save());
    EXPECT_FLOAT_EQ(Prefs(file).GetFloat("volume"), 0.5f);
}

TEST(Prefs, AValueOfNoPrefsTypeIsKeptAsideTooAndACopyThatCannotBeMadeStopsTheSave) {
    testsupport::TempDir dir;
    const fs::path file = dir / Prefs::kFileName;
    // An array is none of the types that prefs hold, so writing the file anew would lose flags.
    const std::string text = R"({"keep": 3, "flags": [1, 2]})";
    WriteFile(file, text);
    Log::SetConsoleEnabled(false);
    {
        Prefs prefs(file);
        // Nothing was set, yet the save first keeps a copy of the text it cannot reproduce.
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(ReadFile(dir / "prefs.json.bad"), text);
    }
    // The copy cannot take its name: the file is not saved over.
    WriteFile(file, text);
    // The hook is asked at each disk step; an error number makes the step fail and 0 lets it go
    // on. Here only renames fail.
    files::SetDiskHookForTests([](files::DiskStep step, const fs::path&) { return step == files::DiskStep::Rename ? EACCES : 0; });
    Prefs prefs(file);
    prefs.SetInt("keep", 5);
    EXPECT_FALSE(prefs.Save());
    // An empty hook takes the failure out again; otherwise renames in later tests would fail too.
    files::SetDiskHookForTests({});
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(ReadFile(file), text);
}

// A save writes only what differs from the file: the file stays the same one (its inode) otherwise.
TEST(Prefs, ASaveOfWhatTheFileHoldsLeavesTheFileAlone) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas capture nothing and get the object
        // and the path passed in.
        void (*change)(Prefs&, const fs::path&);
        bool written;
    };
    // What counts is the difference from the file, not whether a setter was called: 3 to 9 and
    // back to 3 writes nothing.
    const Case cases[] = {
        {"nothing changed", [](Prefs&, const fs::path&) {}, false},
        {"a value set back to what it was", [](Prefs& p, const fs::path&) {
             p.SetInt("level", 9);
             p.SetInt("level", 3);
         },
         false},
        {"a value set to what it is", [](Prefs& p, const fs::path&) { p.SetString("name", "Ann"); }, false},
        {"a changed value", [](Prefs& p, const fs::path&) { p.SetInt("level", 4); }, true},
        {"a deleted key", [](Prefs& p, const fs::path&) { p.DeleteKey("name"); }, true},
        // Written over in place (same inode) by something else: this save's values are what the file ends with.
        {"the file changed outside, then a value set back", [](Prefs& p, const fs::path& f) {
             // The object loaded level 3 and ends with 3, so a comparison with the loaded values
             // alone would skip the save and leave the outside 7 in the file.
             std::ofstream(f, std::ios::trunc) << R"({"level": 7, "name": "Ann"})";
             p.SetInt("level", 9);
             p.SetInt("level", 3);
         },
         true},
        // Moved, not removed: a new file could take a removed one's inode.
        {"the file moved away meanwhile", [](Prefs&, const fs::path& f) { fs::rename(f, f.string() + ".gone"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const fs::path file = dir / Prefs::kFileName;
        {
            Prefs first(file);
            first.SetInt("level", 3);
            first.SetString("name", "Ann");
            ASSERT_TRUE(first.Save());
        }
        // Loads what the first object wrote, so it starts with nothing to save.
        Prefs prefs(file);
        struct stat before {};
        // Taken after the load and before the change, so that a new inode can only come from what
        // follows.
        ASSERT_EQ(::stat(file.c_str(), &before), 0);
        c.change(prefs, file);
        ASSERT_TRUE(prefs.Save());
        EXPECT_FALSE(prefs.HasUnsavedChanges());
        struct stat after {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0) << "the file is there after the save";
        // A real save renames a new file into place and so changes the inode; writing in place
        // would go unnoticed here.
        EXPECT_EQ(after.st_ino != before.st_ino, c.written);
        // Whether or not the save wrote, the file has to end with the value held in memory.
        EXPECT_EQ(Prefs(file).GetInt("level"), prefs.GetInt("level"));
    }
}
