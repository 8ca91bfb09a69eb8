#pragma once
#include <functional>
#include <memory>
#include <string>

#include "sdk/liveops/ConfigService.h"

namespace kinloom {

// The loader between the game and the live-ops configuration service: it registers the model classes and
// fills the configuration containers once the service is ready, and loads, migrates and resets the profile
// objects.
class DataEditor {
public:
    // Registers the storage hooks with the service (before it starts).
    static void Init();
    static void PrepareModelsAndData();
    // Registers every model class and fills the containers.
    static void PrepareGeneratedData();

    // The model of class T with that record id, or none.
    template <class T>
    static std::shared_ptr<T> GetModelByUnnyId(const std::string& id) {
        return sdk::liveops::ConfigService::Instance().Models().Get<T>(id);
    }

    using Loaded = sdk::liveops::ConfigService::ProfileLoaded;
    static void LoadSmartObject(const std::string& userId, const std::string& name, const std::string& key, Loaded callback);
    static void Preload(const std::string& userId, bool skipServerLoading);
    static void PreloadAllSmartObjects(const std::string& userId, bool skipServerLoading);
    static void CompleteUserChange(const std::string& userId);
    // Moves the offline player's profiles to the signed-in user; true when they moved. A user who already has
    // profiles keeps them, and the offline ones are archived, not deleted.
    static bool MigrateOfflineDataToUser(const std::string& userId);
    static void TransferAllSmartObjectsFromLocalToCloud(const std::string& userId);
    static void ResetAllSmartObjects(const std::string& userId);
    static void ResetAllProfiles(const std::string& userId, std::function<void()> callback);
    static void ResetAllProfiles(const std::string& gameId, const std::string& environment);
    static void InvokeCallbackWhenResetsAreComplete(std::function<void()> callback);
    static void CheckProfilesForTheMigration();
    static std::filesystem::path GetOfflineProfileOldPath();
    static void MoveAllData(const std::string& userId);
    static void MigrateSmartObject(const std::string& userId, const std::string& dataName);

    static int ResetsInProgress();
    // Back to the state before Init (the engine's end runs it).
    static void Reset();

private:
    static void OnResetCompleted();
};

}  // namespace kinloom
