#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/Callback.h"
#include "engine/Lifetime.h"
#include "sdk/core/SdkSettings.h"
#include "sdk/liveops/LiveOpsTypes.h"
#include "sdk/liveops/ModelTable.h"
#include "sdk/liveops/ProfileStorage.h"
#include "sdk/liveops/PurchaseBook.h"
#include "sdk/liveops/ServerClock.h"
#include "sdk/liveops/ViewAssetLoader.h"

namespace sdk::liveops {

// The service's own profile object (its user bookkeeping): level, sessions, the new-user flag and the
// inventory; the game registers no fields in it.
class SystemProfile : public ProfileObject {
public:
    static constexpr const char* kName = "SystemProfile";
    const char* Name() const override { return kName; }
    std::unique_ptr<ProfileObject> Instantiate() const override { return std::make_unique<SystemProfile>(); }
    void AddAllParamsToCache(const std::string& path, ProfileCache& cache) override;

    int Level() const { return level_; }
    void SetLevel(int level) { Set(level_, level, "Level"); }
    int Sessions() const { return sessions_; }
    void AddSession() { Set(sessions_, sessions_ + 1, "Sessions"); }
    bool IsNewUser() const { return sessions_ <= 1; }
    // Not stored: the folder the profile lives in already names the user.
    std::string userId;

    struct InventorySlot {
        std::string itemId;
        int count = 0;
        int slot = -1;
    };
    std::vector<InventorySlot> Inventory() const;
    void SetInventory(const std::vector<InventorySlot>& slots);

private:
    int level_ = 0;
    int sessions_ = 0;
    std::string inventory_;  // JSON text of the slots
};

// The live-ops configuration service, working locally: the game configuration comes from a file (the one given
// on the command line, else "<data>/game_config.json", else the default in resources/), profile objects are
// files of the data folder, and the "cloud" is another folder of it.
class ConfigService {
public:
    static constexpr const char* kOfflineUser = "LocalUser";
    static constexpr const char* kDefaultConfig = "Config/game_config.json";
    static constexpr const char* kDataFolderConfig = "game_config.json";

    struct StorageHooks {
        std::function<void()> prepareModelsAndData;
        std::function<void(const std::string& userId)> completeUserChange;
        std::function<void(const std::string& userId, std::function<void()> done)> resetAllProfiles;
        std::function<void(const std::string& userId, bool skipServerLoading)> preload;
    };
    using ProfileLoaded = std::function<void(std::shared_ptr<ProfileObject>)>;
    using ProfileObjectLoader =
        std::function<void(const std::string& userId, const std::string& name, const std::string& key, ProfileLoaded)>;

    // One per engine: it ends with the engine that made it.
    static ConfigService& Instance();
    static void ResetInstance();
    // The --config file, for every run of this process.
    static void SetCommandLineConfig(std::filesystem::path file);

    explicit ConfigService(std::filesystem::path dataFolder);

    void SetStorageHooks(StorageHooks hooks) { hooks_ = std::move(hooks); }
    const StorageHooks& Hooks() const { return hooks_; }
    void SetProfileObjectLoader(ProfileObjectLoader loader) { loader_ = std::move(loader); }
    const ProfileObjectLoader& Loader() const { return loader_; }

    // A configuration file that replaces the data folder's and the shipped one (the --config option).
    void SetConfigOverride(std::filesystem::path file) { override_ = std::move(file); }
    // Reads the configuration document (a file that cannot be read is logged and the next one is used);
    // false when none could be read (the table stays empty).
    bool LoadDocument();
    // Loads the document, runs the preparation hook, preloads the profiles of the current user, then reports
    // readiness once.
    void Start();
    bool IsInitialized() const { return initialized_; }
    std::function<void()> onInitialized;

    // --- the service's start as the SDK runs it -------------------------------------------------------
    // The game's device-id supplier: the user id when it gives an app-scoped id, else kOfflineUser. The first
    // id takes over the offline user's profiles (through the user-change hook) when it has none of its own.
    void SetDeviceIdSupplier(std::function<std::string()> supplier) { deviceId_ = std::move(supplier); }
    // A random GUID as text: 32 lower-case hex digits in groups 8-4-4-4-12 joined by hyphens.
    static bool IsAppScopedId(std::string_view id);
    // Starts once: stages 0-3 over three frames (after the "liveops.init" delay of sdk.json), then one ready
    // answer, then "user profiles loaded" and "smart objects initialised". An injected failure gives stage 0
    // and one error answer; "never" gives nothing. Answers are dropped when `owner` ends. A second call is
    // logged and adds nothing (false).
    bool Init(engine::Lifetime& owner, InitConfig config);
    bool IsStarted() const { return started_; }
    bool IsSmartObjectsReady() const { return smartObjectsReady_; }
    // Every notification, in order.
    engine::Callback<const Notification&> OnNotification;
    // The stored copy of a profile object, answered at the next frame (or by the "liveops.profile" behaviour;
    // a failure answers nullptr).
    void LoadProfile(engine::Lifetime& owner, const ProfileObject& prototype,
                     std::function<void(std::shared_ptr<ProfileObject>)> done);
    // Forgets the profiles and purchases of the user and loads them again; `done` once every profile's reset
    // has answered (at once when the service is not up).
    void RestartProfile(std::function<void()> done = {});
    // Settles a conflict between the local and the cloud profiles: the cloud side replaces the local copies.
    // Then the profiles read as loaded again.
    void ResolveConflict(ProfileSide side);
    const std::vector<ProfileSide>& ConflictChoices() const { return conflictChoices_; }
    SystemProfile* System() { return system_.get(); }

    const std::vector<AbTest>& AbTests() const { return abTests_; }
    bool IsInSegment(const std::string& segmentId) const;
    // The player's segments (empty before the service has started).
    std::vector<std::string> Segments() const { return initialized_ ? segments_ : std::vector<std::string>{}; }

    ServerClock& Clock() { return clock_; }
    // The view templates the configuration names.
    ViewAssetLoader& Views() { return views_; }

    // Game events whose window (or a repeat of it) holds now, in configuration order.
    std::vector<std::shared_ptr<GameEvent>> ActiveGameEvents() const;
    // Offers and groups whose game event's window holds now, in configuration order.
    std::vector<ActiveOffer> ActiveOffers() const;
    std::vector<ActiveOfferGroup> ActiveOfferGroups() const;
    bool IsOfferActive(const std::string& instanceId) const;
    DefaultStore GetDefaultStore() const;
    // Raised when a purchase or a new cycle changes the store.
    engine::Callback<> OnStoreUpdated;

    // Inventory of the system profile. Unknown items are refused and logged.
    void ClearInventory();
    bool AddItem(const std::string& itemId, int count, int slot = -1);
    bool RemoveItem(const std::string& itemId, int count);
    int Amount(const std::string& itemId) const;

    // Purchases. Each answers once (after the "liveops.purchase" delay); an unknown store item or target,
    // a reached limit or an injected failure answers a failure.
    // Whether the target sells the store item now (its limit not reached); logs an unknown target.
    PurchaseResult CheckPurchase(PurchaseTarget target, const std::string& targetId, const std::string& storeItemId);
    // One more ad watched for the store item; true when its price is now met.
    bool AdWatched(const std::string& storeItemId);
    bool IsPriceMet(const std::string& storeItemId) const;
    // `settle` (charge and grant) runs when the target still sells the item; only when it returns true is
    // the purchase recorded, so a refused charge uses up no limit.
    void SoftPurchase(engine::Lifetime& owner, PurchaseTarget target, const std::string& targetId,
                      const std::string& storeItemId, std::function<void(const PurchaseResult&)> done,
                      std::function<bool()> settle = {});
    void HardPurchase(engine::Lifetime& owner, PurchaseTarget target, const std::string& targetId,
                      const std::string& storeItemId, const PaymentInfo& payment, int platform,
                      std::function<void(const PurchaseResult&)> done);
    // A purchase made outside the service's store: counted only.
    void HardPurchase(const PaymentInfo& payment, int platform);
    // The in-app products of the store items (after the "liveops.products" behaviour).
    void GetProducts(engine::Lifetime& owner, bool waitForMetadata, std::function<void(const ProductsResult&)> done);
    PurchaseBook& Purchases();
    // Writes one line of "liveops.jsonl".
    void TrackAdRevenue(const std::string& type, double revenue, const std::string& placement);
    // Offers, clocks, profile flags and A/B cohorts to the log (the user id only hashed).
    void LogState();

    ModelTable& Models() { return models_; }
    ProfileStorage& Profiles() { return profiles_; }
    const std::filesystem::path& DataFolder() const { return dataFolder_; }
    // Offline there is one user, whatever the game and environment.
    std::string UserIdFor(const std::string& gameId, const std::string& environment) const { return userId_; }
    const std::string& UserId() const { return userId_; }
    void SetUserId(std::string userId) { userId_ = std::move(userId); }
    const std::string& GameId() const { return gameId_; }
    void SetGameId(std::string gameId) { gameId_ = std::move(gameId); }

    // The configuration's text for a key in the current language ("localization": {"<locale>": {key: text}}
    // of the document); else its English text, logged once per locale and key; else the key itself.
    std::string Localize(const std::string& key) const;
    // The configuration's text for a key in one locale; none when it has none.
    std::optional<std::string> FindText(const std::string& locale, const std::string& key) const;
    void SetLocale(std::string locale) { locale_ = std::move(locale); }
    const std::string& Locale() const { return locale_; }

    // Profile objects handed over by the loader, by name.
    void SetLoadedProfile(const std::string& name, std::shared_ptr<ProfileObject> object);
    std::shared_ptr<ProfileObject> LoadedProfile(const std::string& name) const;

private:
    void Prepare();
    void AdoptOfflineUser();
    void Notify(NotificationKind kind, std::string id = {}, AbTest test = {});
    void RunStage(int stage);
    void CheckWindows();
    std::shared_ptr<StoreItem> FindStoreItem(const std::string& id, const char* what) const;
    void RecordPurchase(PurchaseTarget target, const std::string& targetId, const std::string& storeItemId);
    void Answer(engine::Lifetime& owner, const char* request, std::function<void(bool fails)> answer);

    std::filesystem::path dataFolder_;
    std::filesystem::path override_;
    ModelTable models_;
    ProfileStorage profiles_;
    StorageHooks hooks_;
    ProfileObjectLoader loader_;
    std::map<std::string, std::shared_ptr<ProfileObject>> loaded_;
    std::string userId_ = kOfflineUser;
    std::string gameId_;
    std::string locale_ = "en";
    mutable std::set<std::string> untranslated_;
    bool initialized_ = false;

    std::function<std::string()> deviceId_;
    InitConfig config_;
    std::shared_ptr<SystemProfile> system_;
    std::vector<AbTest> abTests_;
    std::vector<std::string> segments_;
    ServerClock clock_;
    std::unique_ptr<PurchaseBook> purchases_;
    std::map<std::string, Behaviour> behaviours_;
    std::vector<std::string> activeIds_;
    std::vector<ProfileSide> conflictChoices_;
    ViewAssetLoader views_;
    bool started_ = false;
    bool smartObjectsReady_ = false;
    // Last: it ends first, so no answer reaches a service being destroyed.
    engine::Lifetime lifetime_;
};

}  // namespace sdk::liveops
