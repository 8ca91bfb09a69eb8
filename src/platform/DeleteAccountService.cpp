/*
 * Erases the game's local state and, where asked, quits the application afterwards. The
 * two-argument DeleteSave does the work and the other deletion calls lead into it: it matches file
 * names, removes the files, resets the live-ops profile, empties the preferences and collects in
 * Result what stayed behind. Quitting runs in detached tasks owned by the engine, and
 * DeleteSaveAndQuit starts its task only when nothing was kept. A shared flag carries the profile
 * reset's answer to that task.
 */
#include "platform/DeleteAccountService.h"

#include <algorithm>
#include <memory>
#include <set>
#include <system_error>

#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/task/Awaitables.h"
#include "features/challenges/ChallengePersonalData.h"
#include "features/challenges/ChallengeStarPersonalData.h"
#include "features/challenges/DailyChallengePersonalData.h"
#include "features/events/EventPersonalData.h"
#include "features/race/RacePersonalData.h"
#include "features/seasonal/Xmas23PersonalData.h"
#include "features/stories_skins_shop/ShopPersonalData.h"
#include "features/stories_skins_shop/SkinPersonalData.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "features/town/TownPersonalData.h"
#include "foundation/persistence/GenericPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/energy/EnergyPersonalData.h"
#include "sdk/liveops/ConfigService.h"
#include "sdk/notifications/LocalNotifications.h"
#include "sdk/store/PurchaseStore.h"

namespace kinloom {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTag = "DeleteAccount";

// The file itself, its temporary copy, or one of its kept unreadable copies ("<name>.bad", "<name>.bad.<n>").
bool BelongsTo(const std::string& file, const std::string& name) {
    // For the name "a.json" the files "a.json", "tmp_a.json", "a.json.bad" and "a.json.bad.12"
    // belong; "a.json.old" and "a.json.bad.x" do not.
    if (file == name || file == "tmp_" + name) return true;
    const std::string bad = name + ".bad";
    if (file == bad) return true;
    // The size test refuses a name that ends in the bare dot: all_of over the empty rest would
    // return true and accept it.
    if (!file.starts_with(bad + ".") || file.size() == bad.size() + 1) return false;
    return std::all_of(file.begin() + static_cast<std::ptrdiff_t>(bad.size() + 1), file.end(),
                       [](unsigned char c) { return c >= '0' && c <= '9'; });
}

// Asks the manager for each listed type in turn. The returned references are dropped, since only
// the asking matters here.
template <class... T>
void TakeRecords() {
    (PersonalDataManager::Instance().GetPersonalData<T>(), ...);
}

// The device keeps the reminders of this player otherwise.
void CancelReminders() {
    auto& notifications = sdk::notifications::LocalNotifications::Current();
    notifications.CancelAllScheduled();
    notifications.CancelAllDisplayed();
}

// The one-frame wait lets the code that asked for the quit return and finish its frame first.
engine::Task<> QuitAfterAFrame(engine::TaskOwner) {
    co_await engine::NextFrame();
    engine::Engine::Current().GetApplication().Quit();
}

// The profile reset is the live-ops SDK's: a bounded wait, so a silent SDK cannot keep the game from quitting.
engine::Task<> QuitAfterProfileReset(engine::TaskOwner, std::shared_ptr<bool> reset) {
    std::function<bool()> isReset = [reset] { return *reset; };
    // Unscaled time keeps a paused or slowed game clock from stretching the limit.
    auto wait = engine::WaitUntil(std::move(isReset), DeleteAccountService::kProfileResetWaitSeconds, {}, engine::TimeKind::Unscaled);
    const bool answered = co_await wait;
    if (!answered) engine::Log::Warning(kTag, "The live-ops profile reset did not answer within 2 s; quitting all the same");
    co_await engine::NextFrame();
    // The game ran on while it waited: a claim or an event change may have scheduled the old reminders again.
    CancelReminders();
    engine::Engine::Current().GetApplication().Quit();
}

// A run that never started live-ops left its profiles in the data folder: they go with the game's files.
void RemoveIdleProfileFolder(const fs::path& folder, DeleteAccountService::Result& result) {
    // A missing folder also returns here, so a device without profiles adds nothing to the kept
    // files and does not hold up the quit.
    std::error_code ec;
    if (fs::is_symlink(folder, ec) || !fs::is_directory(folder, ec)) return;
    fs::remove_all(folder, ec);
    // Part of the tree may already be gone when the error comes. The folder then counts as kept,
    // and that prevents the quit.
    if (ec) {
        engine::Log::Error(kTag, "Cannot delete the live-ops profiles: " + ec.message());
        result.kept.push_back(folder);
    }
}

}  // namespace

// A new record type has to be added to this list too; otherwise its file can be missed in a run
// that has not used the record.
std::vector<std::string> DeleteAccountService::RecordFileNames() {
    // Every record type taken, so that the store names the files of those this run has not used yet.
    TakeRecords<RacePersonalData, ShopPersonalData, SkinPersonalData, StoryPersonalData, ChallengePersonalData,
                ChallengeStarPersonalData, DailyChallengePersonalData, EnergyPersonalData, EventPersonalData,
                TownPersonalData, Xmas23PersonalData, GenericPersonalData>();
    return PersonalDataManager::Instance().FileNames();
}

std::vector<fs::path> DeleteAccountService::GameFilesIn(const fs::path& folder, const std::vector<std::string>& names) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Only files directly inside: links and folders stay as they are.
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        const std::string file = it->path().filename().string();
        if (std::any_of(names.begin(), names.end(), [&](const std::string& n) { return BelongsTo(file, n); }))
            files.push_back(it->path());
    }
    if (ec) engine::Log::Error(kTag, "Cannot list the data folder: " + ec.message());
    // Directory order is unspecified, so sorting makes the order of deletion and of the log lines
    // repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

// With an empty callback the profile reset still takes place, but nobody is told when it is done.
DeleteAccountService::Result DeleteAccountService::DeleteSave(Remover remove) { return DeleteSave(std::move(remove), {}); }

DeleteAccountService::Result DeleteAccountService::DeleteSave(Remover remove, std::function<void()> profileReset) {
    // The file system's remove reports a file that is already gone without an error, so such a
    // file does not count as kept.
    if (!remove) remove = [](const fs::path& file, std::error_code& ec) { fs::remove(file, ec); };
    Result result;
    if (auto* store = engine::Engine::CurrentModule<sdk::store::PurchaseStore>()) {
        // A std::exception from the store does not stop the wipe. It is logged as a warning and
        // left out of the kept files, so the quit can still follow.
        try {
            store->ClearTransactionLog();
        } catch (const std::exception& e) {
            engine::Log::Warning(kTag, std::string("The store's transaction log was not cleared: ") + e.what());
        }
    }

    CancelReminders();

    auto& prefs = engine::Prefs::Current();
    const std::vector<std::string> records = RecordFileNames();
    // The set drops repeated names. The preference file joins the records so that its "tmp_" and
    // ".bad" copies are matched as well.
    std::set<std::string> names(records.begin(), records.end());
    names.insert(prefs.File().filename().string());
    const fs::path folder = engine::DataFolder::Path();
    for (const fs::path& file : GameFilesIn(folder, {names.begin(), names.end()})) {
        // A fresh code for each file: one that cannot be removed is noted and the loop goes on
        // with the rest.
        std::error_code ec;
        remove(file, ec);
        if (ec) {
            engine::Log::Error(kTag, "Cannot delete " + file.filename().string() + ": " + ec.message());
            result.kept.push_back(file);
        }
    }

    auto& liveOps = sdk::liveops::ConfigService::Instance();
    // A started live-ops service resets its own profile and gets the callback to answer with.
    // Without a start its folder is removed here and the callback runs at once.
    if (liveOps.IsInitialized()) {
        liveOps.RestartProfile(std::move(profileReset));
    } else {
        RemoveIdleProfileFolder(liveOps.Profiles().Root(), result);
        if (profileReset) profileReset();
    }
    // Nothing is downloaded on this platform, so there is no asset cache to clear.
    prefs.DeleteAll();
    // Saved after the old file was removed, so the next start reads the emptied preferences. A
    // failed save counts as a kept file.
    if (!prefs.Save()) result.kept.push_back(prefs.File());
    engine::Log::Info(kTag, result.Ok() ? "Every local record and preference deleted"
                                        : std::to_string(result.kept.size()) + " file(s) could not be deleted");
    return result;
}

DeleteAccountService::Result DeleteAccountService::JustDeleteSave(Remover remove) { return DeleteSave(std::move(remove)); }

DeleteAccountService::Result DeleteAccountService::DeleteSaveAndQuit(Remover remove) {
    // Shared by the callback and the waiting task, because this function returns while both may
    // still be pending. An answer that comes after the time limit still writes to a living flag.
    auto reset = std::make_shared<bool>(false);
    Result result = DeleteSave(std::move(remove), [reset] { *reset = true; });
    // With any file kept the game stays open, and the caller gets the list to act on.
    if (result.Ok()) QuitAfterProfileReset(engine::Engine::Current(), reset).Forget();
    return result;
}

DeleteAccountService::Result DeleteAccountService::DeleteAllPlayerProgress(Remover remove) {
    return DeleteSaveAndQuit(std::move(remove));
}

void DeleteAccountService::QuitNextFrame() { QuitAfterAFrame(engine::Engine::Current()).Forget(); }

}  // namespace kinloom
