/*
 * Connects the config service with the player's stored profiles: it fills the generated data,
 * loads profile objects, moves profile folders between users and runs resets. Init hands the
 * service the hooks through which it reaches this code. Preparing comes first: it fills the data,
 * installs the profile loader and then moves profiles from the old folder layout. Resets share one
 * counter and one completion callback, so work that waits for them runs when the counter is back
 * at zero.
 */
#include "foundation/config/DataEditor.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <vector>

#include "engine/Callback.h"
#include "engine/DataFolder.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "foundation/config/DataEditorWalk.h"
#include "foundation/config/InternalProfile.h"
#include "foundation/config/Profile.h"

namespace kinloom {
namespace fs = std::filesystem;
using sdk::liveops::ConfigService;
using sdk::liveops::ProfileStorage;

namespace {

// Resets started but not yet reported complete, for all users together.
int resetsInProgress = 0;
// Owned by the profile storage whose resets they wait for.
engine::Callback<> resetCompletedCallback;

ConfigService& Service() { return ConfigService::Instance(); }

// The three profile objects, in the order the loader handles them.
const char* const kProfileNames[] = {InternalProfile::kName, sdk::liveops::SystemProfile::kName, Profile::kName};

// Moves a folder aside instead of deleting it: "<name>.archived-<epoch>".
void Archive(const fs::path& folder) {
    // The += extends the last part of the path, so the archive lands beside the folder; /= would
    // point inside the folder being moved.
    fs::path to = folder;
    to += ".archived-" + std::to_string(engine::DateTime::UtcNow().ToUnixSeconds());
    std::error_code ec;
    fs::rename(folder, to, ec);
    if (ec) engine::Log::Error("DataEditor", "Cannot archive " + folder.string() + ": " + ec.message());
    else engine::Log::Warning("DataEditor", "Kept " + folder.filename().string() + " as " + to.filename().string());
}

bool MoveFolder(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // The rename needs the target's parent folder, which may not exist yet. An error here is
    // overwritten by the rename's own result, which is the one that counts.
    fs::create_directories(to.parent_path(), ec);
    fs::rename(from, to, ec);
    if (ec) {
        engine::Log::Error("DataEditor", "Cannot move " + from.string() + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace

void DataEditor::Init() {
    if (engine::Engine* e = engine::Engine::TryCurrent()) e->OnReset([] { Reset(); });
    Service().SetStorageHooks({
        [] { PrepareModelsAndData(); },
        [](const std::string& userId) { CompleteUserChange(userId); },
        [](const std::string& userId, std::function<void()> done) { ResetAllProfiles(userId, std::move(done)); },
        [](const std::string& userId, bool skip) { Preload(userId, skip); },
    });
}

void DataEditor::PrepareModelsAndData() {
    PrepareGeneratedData();
    CheckProfilesForTheMigration();
}

std::vector<std::string> DataEditor::UnresolvedReferences() { return config::ReferenceLog::Unresolved(); }

void DataEditor::PrepareGeneratedData() {
    // Emptied before the fill, so that a repeated prepare does not keep unresolved references or
    // models of the previous one.
    config::ReferenceLog::Clear();
    Service().Models().Clear();
    datawalk::All(datawalk::Pass::Fill);
    Service().SetProfileObjectLoader(
        [](const std::string& userId, const std::string& name, const std::string& key, Loaded callback) {
            LoadSmartObject(userId, name, key, std::move(callback));
        });
}

void DataEditor::LoadSmartObject(const std::string& userId, const std::string& name, const std::string& key, Loaded callback) {
    // One static prototype of each kind serves all calls; the name picks the one that is passed to
    // Load.
    static const Profile profile;
    static const InternalProfile internalProfile;
    static const sdk::liveops::SystemProfile systemProfile;
    const sdk::liveops::ProfileObject* prototype = nullptr;
    if (name == Profile::kName) prototype = &profile;
    else if (name == InternalProfile::kName) prototype = &internalProfile;
    else if (name == sdk::liveops::SystemProfile::kName) prototype = &systemProfile;
    if (!prototype) {
        engine::Log::Error("DataEditor", "No SmartObject found by name " + name);
        // The callback is not called for an unknown name, nor below when Load gives no object.
        return;
    }
    std::shared_ptr<sdk::liveops::ProfileObject> object = Service().Profiles().Load(userId, *prototype);
    if (!object) return;
    // Handed to the service before the callback runs, so the service already has the object by
    // then.
    Service().SetLoadedProfile(name, object);
    if (callback) callback(object);
}

void DataEditor::Preload(const std::string& userId, bool skipServerLoading) { PreloadAllSmartObjects(userId, skipServerLoading); }

void DataEditor::PreloadAllSmartObjects(const std::string& userId, bool skipServerLoading) {
    LoadSmartObject(userId, InternalProfile::kName, {}, nullptr);
    LoadSmartObject(userId, Profile::kName, {}, nullptr);
}

void DataEditor::CompleteUserChange(const std::string& userId) {
    // Only offline progress that became this account's is pushed; an account that had profiles keeps its own
    // and the cloud-save conflict rule decides the rest.
    if (MigrateOfflineDataToUser(userId)) TransferAllSmartObjectsFromLocalToCloud(userId);
}

// True only when the whole offline folder became the user's; CompleteUserChange pushes to the
// cloud on that result alone.
bool DataEditor::MigrateOfflineDataToUser(const std::string& userId) {
    ProfileStorage& storage = Service().Profiles();
    auto source = storage.UserFolder(ConfigService::kOfflineUser);
    auto target = storage.UserFolder(userId);
    // For the offline user, source and target would be the same existing folder, and the code
    // below would archive the player's current progress.
    if (!source || !target || userId == ConfigService::kOfflineUser) return false;
    std::error_code ec;
    if (!fs::exists(*source, ec)) return false;
    if (fs::exists(*target, ec)) {
        engine::Log::Warning("DataEditor", "Profiles of the signed-in user already exist; the offline ones are archived");
        // Moving the offline folder away also keeps a later user change from giving the same
        // progress to another account.
        Archive(*source);
        return false;
    }
    return MoveFolder(*source, *target);
}

void DataEditor::TransferAllSmartObjectsFromLocalToCloud(const std::string& userId) {
    for (const char* name : kProfileNames) Service().Profiles().TransferToCloud(userId, name);
}

void DataEditor::ResetAllSmartObjects(const std::string& userId) {
    for (const char* name : kProfileNames) {
        // Counted before Reset is called, so a reset that completes within the call already finds
        // its own count to take off.
        ++resetsInProgress;
        Service().Profiles().Reset(userId, name, [] { OnResetCompleted(); });
    }
}

void DataEditor::ResetAllProfiles(const std::string& userId, std::function<void()> callback) {
    ResetAllSmartObjects(userId);
    // The resets are started before this wait. If they have all completed by now, the function
    // runs at once; otherwise it is kept for later, which is why the user id is captured by value.
    InvokeCallbackWhenResetsAreComplete([userId, callback = std::move(callback)] {
        // The transfer waits for the resets so that it works on profiles already reset; the caller
        // is told after it.
        TransferAllSmartObjectsFromLocalToCloud(userId);
        if (callback) callback();
    });
}

void DataEditor::ResetAllProfiles(const std::string& gameId, const std::string& environment) {
    std::string userId = Service().UserIdFor(gameId, environment);
    Service().SetGameId(gameId);
    // The empty std::function is spelled out to select the overload with a callback; a bare {}
    // would fit the string parameter of this one as well.
    ResetAllProfiles(userId, std::function<void()>());
}

void DataEditor::InvokeCallbackWhenResetsAreComplete(std::function<void()> callback) {
    if (resetsInProgress == 0) {
        if (callback) callback();
        return;
    }
    if (!callback) return;
    resetCompletedCallback.Add(Service().Profiles(), std::move(callback));
}

void DataEditor::OnResetCompleted() {
    // A completion that arrives after Reset has zeroed the counter must not take it below zero.
    // With three resets running it goes 3, 2, 1, 0, and only the last completion reaches the
    // callback.
    if (resetsInProgress > 0) --resetsInProgress;
    if (resetsInProgress != 0) return;
    resetCompletedCallback.InvokeOnce("profile resets completion");
}

fs::path DataEditor::GetOfflineProfileOldPath() { return engine::DataFolder::Path() / "LiveOps" / "offline_system_profile.json"; }

void DataEditor::CheckProfilesForTheMigration() {
    const fs::path old = GetOfflineProfileOldPath();
    auto text = engine::files::ReadText(old);
    // The old file serves only to tell whose progress the old folders hold; without it nothing is
    // migrated. It is not removed here, so later prepares come this way again and stop at the
    // missing source folders.
    if (!text) return;
    std::string userId;
    // Text that does not parse leaves the id empty, and the check below decides what becomes of
    // it.
    if (auto j = engine::json::Parse(*text)) userId = engine::json::GetString(*j, "userId");
    // An id of another form (a device id) names no folder: that progress goes to the offline user, whom
    // the player's own id adopts.
    if (!ConfigService::IsAppScopedId(userId)) userId = ConfigService::kOfflineUser;
    MoveAllData(userId);
}

void DataEditor::MoveAllData(const std::string& userId) {
    for (const char* name : kProfileNames) MigrateSmartObject(userId, name);
}

// Moves one profile object's folder from the root of the data folder into the user's folder. A
// folder already there wins, and the old one is archived instead of merged.
void DataEditor::MigrateSmartObject(const std::string& userId, const std::string& dataName) {
    auto userFolder = Service().Profiles().UserFolder(userId);
    if (!userFolder) return;
    const fs::path source = engine::DataFolder::Path() / dataName;
    const fs::path target = *userFolder / dataName;
    std::error_code ec;
    // No source folder is the normal case once the object has been migrated.
    if (!fs::is_directory(source, ec)) return;
    if (fs::exists(target, ec)) {
        // The folder is named by the player id, which never reaches the log.
        engine::Log::Warning("DataEditor", dataName + " already exists in the user's profiles");
        Archive(source);
        return;
    }
    MoveFolder(source, target);
}

int DataEditor::ResetsInProgress() { return resetsInProgress; }

// Puts the static state back when the engine resets. The counter and the callback are cleared
// together, since a callback left behind could be run by resets of the next run.
void DataEditor::Reset() {
    resetsInProgress = 0;
    resetCompletedCallback.Clear();
    config::ReferenceLog::Clear();
    datawalk::All(datawalk::Pass::Empty);
}

}  // namespace kinloom
