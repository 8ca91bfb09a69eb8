/*
 * Drives the personal data store against real files, with one small record type for each way a
 * read or save can go. Tests take a record from the store, change it through the returned
 * reference, save it by type or by object, and then compare the bytes on disk. Restart() comes
 * before a read that must come from the file and not from the record already in memory. Failures
 * are checked through captured log entries, and the console is muted around them. Stop switches
 * and disk hooks are process-wide, so each is put back before the test ends.
 */
#include <nlohmann/json.hpp>

#include "FoundationFixture.h"
#include "engine/Files.h"
#include "engine/SaveFailures.h"
#include "support/EngineFixture.h"
#include "foundation/persistence/GenericPersonalData.h"

using namespace kinloom;
using engine::LogCapture;
using engine::LogLevel;

namespace {

PersonalDataManager& Store() { return PersonalDataManager::Instance(); }

// A record that has set part of itself when it finds it cannot read the rest.
class HalfReadRecord : public BasePersonalData {
public:
    // The default must differ from the 5 that Deserialize sets before it throws, otherwise a
    // half-read record would look like a fresh one.
    int coins = 100;
    std::string FileName() const override { return "Half.dat"; }
    std::string Serialize() const override { return "{\"coins\":" + std::to_string(coins) + "}"; }
    void Deserialize(const std::string& value) override {
        coins = 5;
        throw std::runtime_error("missing \"lives\"");
    }
};

// Its name leaves room for "<name>.bad" and "tmp_<name>" in a folder entry, but not for "<name>.bad.2": once a
// first copy is kept, the next unreadable file cannot be moved aside.
const std::string kLongName(250, 'r');
// With 250 characters, "<name>.bad" and "tmp_<name>" both take 254, inside the usual limit of 255
// for a folder entry, while "<name>.bad.2" takes 256. Shortening the name by even one character
// would make the second copy possible and leave the refusal to save untested.
class LongNamedRecord : public BasePersonalData {
public:
    int coins = 0;
    std::string FileName() const override { return kLongName; }
    std::string Serialize() const override { return "{\"coins\":" + std::to_string(coins) + "}"; }
    void Deserialize(const std::string& value) override {
        coins = engine::json::GetInt(ReadObject(value, "Long"), "coins");
    }
};

// Holds the stop only for a scope. The switch is global, so the destructor clears it even when the
// scope is left early, and later saves can rename again.
struct StopBeforeRename {
    StopBeforeRename() { engine::files::SetStopBeforeRenameForTests(true); }
    ~StopBeforeRename() { engine::files::SetStopBeforeRenameForTests(false); }
};

// The outer object holds its content as a string, which is why the inner quotes are escaped. Tests
// compare it byte for byte, so a change in spacing or key order in the serializer fails them even
// if the JSON means the same.
const std::string kEmptyRecord = R"({"generic":"{\"PopupHistory\":{\"NoAdsReminders\":{}}}"})";

}  // namespace

TEST_F(FoundationTest, FirstRunGivesDefaultsAndWritesNothingUntilASave) {
    LogCapture log;
    auto& record = Store().GetPersonalData<GenericPersonalData>();
    EXPECT_TRUE(record.GetPlayerData().PopupHistory.NoAdsReminders.empty());
    // Both requests must give the same object; the other tests rely on this when they edit through
    // a reference and then save by type.
    EXPECT_EQ(&Store().GetPersonalData<GenericPersonalData>(), &record);
    EXPECT_FALSE(Store().IsPersonalDataSaved<GenericPersonalData>());
    Store().SavePersonalData<HalfReadRecord>();  // never requested: nothing to save
    EXPECT_EQ(FilesInFolder(), 0u);
    // A missing file is the normal first run, so it must not be logged at all.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(FoundationTest, ASaveGoesThroughTheTemporaryFileAndReadsBack) {
    auto& record = Store().GetPersonalData<GenericPersonalData>();
    Store().SavePersonalData<GenericPersonalData>();
    // The record still holds its defaults, yet the save writes it, because there is no file so
    // far.
    EXPECT_EQ(Read(File("GenericPersonalData.dat")), kEmptyRecord);
    EXPECT_FALSE(std::filesystem::exists(File("tmp_GenericPersonalData.dat")));

    record.GetPlayerData().PopupHistory.NoAdsReminders["reminder_three_days"] = true;
    Store().SavePersonalData<GenericPersonalData>();
    // Reading the flag takes two parses: the file gives an object whose "generic" is text, and
    // that text gives the object with PopupHistory.
    auto outer = engine::Json::parse(Read(File("GenericPersonalData.dat")));
    ASSERT_TRUE(outer["generic"].is_string()) << "the content is an inner JSON text";
    EXPECT_EQ(engine::Json::parse(outer["generic"].get<std::string>())["PopupHistory"]["NoAdsReminders"]["reminder_three_days"], true);
    EXPECT_EQ(FilesInFolder(), 1u);

    Restart();
    EXPECT_TRUE(Store().IsPersonalDataSaved<GenericPersonalData>());
    EXPECT_EQ(Store().GetPersonalData<GenericPersonalData>().GetPlayerData().PopupHistory.NoAdsReminders,
              (std::map<std::string, bool>{{"reminder_three_days", true}}));
}

TEST_F(FoundationTest, ACrashBetweenTheTemporaryFileAndTheReplaceKeepsThePreviousFile) {
    auto& record = Store().GetPersonalData<GenericPersonalData>();
    record.GetPlayerData().PopupHistory.NoAdsReminders["reminder_expired"] = true;
    Store().SavePersonalData<GenericPersonalData>();
    const std::string saved = Read(File("GenericPersonalData.dat"));
    // The interrupted save needs different content. An unchanged record is not written, so the
    // stop would never be reached and the test would pass without proving anything.
    record.GetPlayerData().PopupHistory.NoAdsReminders.clear();
    {
        StopBeforeRename crash;
        engine::Log::SetConsoleEnabled(false);
        Store().SavePersonalData<GenericPersonalData>();
        engine::Log::SetConsoleEnabled(true);
    }
    EXPECT_EQ(Read(File("GenericPersonalData.dat")), saved);
    // Whatever the stopped save left in the folder, the finished file has to win on the next read.
    Restart();
    EXPECT_EQ(Store().GetPersonalData<GenericPersonalData>().GetPlayerData().PopupHistory.NoAdsReminders.count("reminder_expired"), 1u);
}

TEST_F(FoundationTest, AnUnreadableRecordIsLoggedMovedAsideAndStartsClean) {
    // Each text fails at a different depth: no JSON, not an object, "generic" not a string,
    // PopupHistory not an object, a flag that is text and not a bool, and inner text that does not
    // parse.
    const std::string bad[] = {
        "not json at all",
        "[1, 2]",
        R"({"generic": 5})",
        R"({"generic": "{\"PopupHistory\": 3}"})",
        R"({"generic": "{\"PopupHistory\": {\"NoAdsReminders\": {\"reminder_expired\": \"yes\"}}}"})",
        R"({"generic": "{broken"})",
    };
    engine::Log::SetConsoleEnabled(false);
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        Restart();
        // Clears the copy kept for the previous text. With it still there, this text could not be
        // kept under the plain ".bad" name that is read below.
        std::filesystem::remove(File("GenericPersonalData.dat.bad"));
        Write(File("GenericPersonalData.dat"), text);
        LogCapture log;
        auto& record = Store().GetPersonalData<GenericPersonalData>();
        // The capture is made anew for each text, so exactly one error per unreadable file is
        // expected.
        EXPECT_EQ(log.Count(LogLevel::Error, "Load kinloom::BasePersonalData error: "), 1);
        EXPECT_TRUE(record.GetPlayerData().PopupHistory.NoAdsReminders.empty());
        EXPECT_FALSE(std::filesystem::exists(File("GenericPersonalData.dat")));
        Store().SavePersonalData<GenericPersonalData>();
        EXPECT_EQ(Read(File("GenericPersonalData.dat.bad")), text) << "the save did not overwrite it";
        EXPECT_EQ(Read(File("GenericPersonalData.dat")), kEmptyRecord);
    }
    engine::Log::SetConsoleEnabled(true);
}

TEST_F(FoundationTest, AFailedReadNeverLeavesAHalfReadRecord) {
    Write(File("Half.dat"), R"({"coins": 5})");
    engine::Log::SetConsoleEnabled(false);
    LogCapture log;
    // The file also says 5, so 100 can only come from a record that the failed Deserialize did not
    // touch or that was made again.
    EXPECT_EQ(Store().GetPersonalData<HalfReadRecord>().coins, 100);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Contains("Load kinloom::BasePersonalData error: missing \"lives\""));
}

// Calls Deserialize directly, without the store, to tell two inputs apart: an absent "generic"
// leaves the flags as they are, while an explicit null clears them.
TEST_F(FoundationTest, ARecordWithoutGenericKeepsItsContentAndANullOneIsEmpty) {
    GenericPersonalData record;
    record.GetPlayerData().PopupHistory.NoAdsReminders["reminder_one_day"] = true;
    record.Deserialize(R"({"other": 1})");
    EXPECT_EQ(record.GetPlayerData().PopupHistory.NoAdsReminders.size(), 1u);
    record.Deserialize(R"({"generic": null})");
    EXPECT_TRUE(record.GetPlayerData().PopupHistory.NoAdsReminders.empty());
}

TEST_F(FoundationTest, TheCloudSectionIsTheFilesObjectAndAppliesInMemoryOnly) {
    auto& record = Store().GetPersonalData<GenericPersonalData>();
    record.GetPlayerData().PopupHistory.NoAdsReminders["reminder_expired"] = true;
    Store().SavePersonalData<GenericPersonalData>();
    EXPECT_EQ(record.GetCloudSaveData(), engine::Json::parse(Read(File("GenericPersonalData.dat"))));
    EXPECT_EQ(record.CloudSaveKey(), "cloud_generic_personal");

    // Built outside the store, so it supplies a cloud section without touching the file being
    // compared.
    GenericPersonalData other;
    other.GetPlayerData().PopupHistory.NoAdsReminders["reminder_one_day"] = true;
    const std::string before = Read(File("GenericPersonalData.dat"));
    record.ProcessCloudSave(other.GetCloudSaveData());
    EXPECT_EQ(record.GetPlayerData(), other.GetPlayerData());
    EXPECT_EQ(Read(File("GenericPersonalData.dat")), before);

    engine::Log::SetConsoleEnabled(false);
    LogCapture log;
    // The section has the right key but a number where text belongs. It must be logged and not
    // thrown, with the content from the previous section kept.
    record.ProcessCloudSave(engine::Json::parse(R"({"generic": 7})"));
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(record.GetPlayerData(), other.GetPlayerData()) << "a bad section changes nothing";
}

TEST_F(FoundationTest, AFirstSaveCutBeforeItsRenameIsRecoveredWhenWhole) {
    GenericPersonalData saved;
    saved.GetPlayerData().PopupHistory.NoAdsReminders["reminder_expired"] = true;
    // Only the temporary file exists, as after a first save that was written out but never
    // renamed.
    Write(File("tmp_GenericPersonalData.dat"), saved.Serialize());
    engine::Log::SetConsoleEnabled(false);
    EXPECT_EQ(Store().GetPersonalData<GenericPersonalData>().GetPlayerData(), saved.GetPlayerData());
    EXPECT_TRUE(std::filesystem::exists(File("GenericPersonalData.dat")));
    EXPECT_FALSE(std::filesystem::exists(File("tmp_GenericPersonalData.dat")));

    // A temporary file cut short is no record: defaults, and nothing logged as a load error.
    Restart();
    // The first half of the test recovered this file. Left in place, it would be read and the cut
    // temporary file would not be put to the test.
    std::filesystem::remove(File("GenericPersonalData.dat"));
    // Twelve characters are exactly {"generic":" so the text ends just after the inner string
    // opens and cannot parse.
    Write(File("tmp_GenericPersonalData.dat"), saved.Serialize().substr(0, 12));
    LogCapture log;
    EXPECT_TRUE(Store().GetPersonalData<GenericPersonalData>().GetPlayerData().PopupHistory.NoAdsReminders.empty());
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

namespace {

// A record of its own file, to save beside the generic one.
class CoinsRecord : public BasePersonalData {
public:
    int coins = 100;
    std::string FileName() const override { return "Coins.dat"; }
    std::string Serialize() const override { return "{\"coins\":" + std::to_string(coins) + "}"; }
    // A missing "coins" throws here instead of giving 0, so a wrong file cannot pass as a read
    // record.
    void Deserialize(const std::string& value) override { coins = engine::Json::parse(value).at("coins").get<int>(); }
};

}  // namespace

// A save writes only a record whose text changed since it was last written or read; a file marked by hand
// shows which saves wrote nothing.
TEST_F(FoundationTest, SavingWritesOnlyTheRecordsThatChanged) {
    const std::string kMark = "untouched";
    auto saveBoth = [] {
        Store().SavePersonalData<GenericPersonalData>();
        Store().SavePersonalData<CoinsRecord>();
    };
    auto& coins = Store().GetPersonalData<CoinsRecord>();
    Store().GetPersonalData<GenericPersonalData>();
    saveBoth();
    ASSERT_EQ(FilesInFolder(), 2u);
    // The mark replaces the file behind the store's back. It survives the next save only because
    // the store compares with the text it last wrote, not with what the file holds now.
    Write(File("GenericPersonalData.dat"), kMark);
    coins.coins = 120;
    saveBoth();
    EXPECT_EQ(Read(File("GenericPersonalData.dat")), kMark) << "unchanged, so not written";
    EXPECT_EQ(Read(File("Coins.dat")), "{\"coins\":120}");

    // Read back and saved unchanged: nothing written; a record whose file is gone is written again.
    Restart();
    EXPECT_EQ(Store().GetPersonalData<CoinsRecord>().coins, 120);
    // Marked after the read, so the text to compare with is already {"coins":120} and the save
    // finds nothing new.
    Write(File("Coins.dat"), kMark);
    Store().SavePersonalData<CoinsRecord>();
    EXPECT_EQ(Read(File("Coins.dat")), kMark);
    std::filesystem::remove(File("Coins.dat"));
    Store().SavePersonalData<CoinsRecord>();
    EXPECT_EQ(Read(File("Coins.dat")), "{\"coins\":120}");
}

TEST_F(FoundationTest, AnUnreadableRecordThatCannotBeMovedAsideIsNotSavedThatRun) {
    // Takes the first copy name, so moving the second damaged file aside would need the
    // 256-character name.
    Write(File(kLongName + ".bad"), "first damage");
    Write(File(kLongName), "second damage");
    engine::Log::SetConsoleEnabled(false);
    LogCapture log;
    auto& record = Store().GetPersonalData<LongNamedRecord>();
    EXPECT_EQ(record.coins, 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "[Files] Cannot move"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Could not keep a copy of " + kLongName + "; it will not be saved"), 1);
    record.coins = 7;
    // The refusal must hold for both forms of save, by object here and by type on the next line,
    // or the only copy of the damaged text would be overwritten.
    EXPECT_FALSE(Store().SavePersonalData(record));
    Store().SavePersonalData<LongNamedRecord>();
    EXPECT_EQ(Read(File(kLongName)), "second damage") << "the original is still there to recover";
    EXPECT_EQ(Read(File(kLongName + ".bad")), "first damage");

    // The next run, with room for a copy again, moves it aside and saves as usual.
    std::filesystem::rename(File(kLongName + ".bad"), File("first.bad"));
    // The refusal lasts for one run, so the store has to start again before it retries the move.
    Restart();
    auto& next = Store().GetPersonalData<LongNamedRecord>();
    next.coins = 7;
    EXPECT_TRUE(Store().SavePersonalData(next));
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(Read(File(kLongName + ".bad")), "second damage");
    EXPECT_EQ(Read(File(kLongName)), R"({"coins":7})");
}

// The recovery's rename and a save's rename count only once their folder is flushed; a save whose folder will
// not flush is a failed save, logged once however often it is tried.
TEST_F(FoundationTest, RenamesFlushTheirFolderAndAFolderThatWillNotFlushFailsTheSave) {
    using engine::files::DiskStep;
    testsupport::HeadlessEngine run;  // whose failed saves are counted
    GenericPersonalData saved;
    Write(File("tmp_GenericPersonalData.dat"), saved.Serialize());
    std::vector<std::string> steps;
    bool failSync = false;
    // Records each step as its number and file name. Returning 0 lets the step go on, and an errno
    // value makes it fail. The lambda captures by reference, so setting failSync later changes its
    // answer without a new hook.
    engine::files::SetDiskHookForTests([&](DiskStep step, const std::filesystem::path& path) {
        steps.push_back(std::to_string(static_cast<int>(step)) + " " + path.filename().string());
        return failSync && step == DiskStep::SyncFolder ? EIO : 0;
    });
    engine::Log::SetConsoleEnabled(false);
    auto& record = Store().GetPersonalData<GenericPersonalData>();
    const std::string folder = File("x").parent_path().filename().string();
    // The whole list is compared, so recovery must rename first, flush the folder second, and do
    // no other hooked step.
    EXPECT_EQ(steps, (std::vector<std::string>{std::to_string(static_cast<int>(DiskStep::Rename)) + " GenericPersonalData.dat",
                                               std::to_string(static_cast<int>(DiskStep::SyncFolder)) + " " + folder}));

    failSync = true;
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        // A new key on each pass, reminder_0 to reminder_2, keeps the text different from the
        // last, so every save has something to write.
        record.GetPlayerData().PopupHistory.NoAdsReminders["reminder_" + std::to_string(i)] = true;
        EXPECT_FALSE(Store().SavePersonalData(record)) << i;
    }
    // Removed while steps and failSync still exist, since the hook refers to both, and before the
    // last save, which has to succeed.
    engine::files::SetDiskHookForTests({});
    engine::Log::SetConsoleEnabled(true);
    // Three failed saves give one log entry but a count of 3: repeats are silenced in the log, not
    // in the counter.
    EXPECT_EQ(log.Count(LogLevel::Error, "Save kinloom::BasePersonalData error: cannot flush the folder"), 1);
    EXPECT_EQ(run.GetEngine().Module<engine::SaveFailures>().Count(), 3);
    EXPECT_TRUE(Store().SavePersonalData(record)) << "the next save that reaches the disk writes it";
}
