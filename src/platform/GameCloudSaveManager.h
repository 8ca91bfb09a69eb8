#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Json.h"
#include "engine/Lifetime.h"
#include "platform/CloudSaveSnapshot.h"

namespace sdk::savedgames {
struct SavedGame;
}

namespace kinloom {

class ICloudSaveClient;

// The old generation's cloud save: one document of every client's section in the saved game
// "Kinloom_SavedGame", summarised (level and coins) for the player's choice between the device and the cloud.
// A cloud copy that cannot be read is never applied and never written over: the sync reports the failure.
class GameCloudSaveManager {
public:
    static constexpr const char* kSavedGameName = "Kinloom_SavedGame";
    static constexpr const char* kPrefKeyLoggedIn = "PrefKey_IsCloudSaveLoggedIn";
    static constexpr const char* kSyncUnreadable = "Cloud Save: Sync failed, unreadable cloud copy";
    static constexpr const char* kSyncManualUnreadable = "Cloud Save: Sync manual failed, unreadable cloud copy";

    GameCloudSaveManager();
    ~GameCloudSaveManager();
    engine::Lifetime& GetLifetime() { return _lifetime; }

    // The value clients (progress, currency, shop), in this order before the records.
    void SetValueClients(std::vector<ICloudSaveClient*> clients) { _valueClients = std::move(clients); }
    // Every client in document order: the value clients, then the save records.
    std::vector<ICloudSaveClient*> GetClients();

    void Initialize();
    void Login();
    void Logout();
    void Save();
    // The old menu's upload: the first one of a run reads the cloud copy and, when another device got to a
    // higher level, asks the player (SyncConflictCallback) instead of writing; it never writes over a copy
    // that cannot be read. Asked before the silent sign-in has finished, it runs once that sign-in succeeds.
    void SaveUnlessCloudAhead();
    void Sync();
    void SyncSnapshot(const CloudSaveSnapshot& choice);
    void SetIsCloudSaveLoggedIn(bool value);

    bool IsLoggedIn() const { return _isLoggedIn; }
    bool IsReady() const;
    bool IsLoggedInAndReady() const { return _isLoggedIn && IsReady(); }

    // The platform's sign-in answers.
    void OnGameServicesUserLoginSucceded();
    void OnGameServicesUserLoginFailed();

    engine::Callback<bool> LoginCompletedCallback;
    engine::Callback<const CloudSaveSnapshot&, const CloudSaveSnapshot&> SyncConflictCallback;
    engine::Callback<bool, const std::string&, bool> SyncCompletedCallback;
    engine::Callback<bool> IsLoggedInChangedCallback;

    // The document of the clients now, as bytes.
    std::vector<uint8_t> GetClientsData();
    // The cloud side: level and coins of a readable document with its bytes; empty bytes give an empty
    // snapshot; bytes that are not a document of objects give one that is not readable (with the reason).
    CloudSaveSnapshot GetCloudSummary(const std::vector<uint8_t>& bytes);
    CloudSaveSnapshot GetBaseSummary();
    // Applies a readable document to every client and saves; false (logged, nothing applied) otherwise.
    bool ProcessClientsData(const std::vector<uint8_t>& bytes);

private:
    struct RecordClients;
    // Opens the saved game for an upload; an open error is logged and ends it.
    void OpenForSave(std::function<void(const sdk::savedgames::SavedGame&)> opened);
    void CheckedUpload(const sdk::savedgames::SavedGame& game, const std::vector<uint8_t>& bytes);
    void Upload(const sdk::savedgames::SavedGame& game);
    void WriteLocal(const sdk::savedgames::SavedGame& game, std::string failurePrefix);
    void Completed(bool isSuccess, const std::string& message, bool isNeedRestart);

    std::vector<ICloudSaveClient*> _valueClients;
    std::unique_ptr<RecordClients> _records;
    bool _isLoggedIn = false;
    bool _isInitialized = false;
    // The menu's upload: whether this run has read the cloud copy, found it ahead, or waits for the sign-in.
    bool _cloudChecked = false;
    bool _cloudAhead = false;
    bool _uploadWanted = false;
    engine::Lifetime _lifetime;
};

}  // namespace kinloom
