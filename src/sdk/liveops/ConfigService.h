#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "sdk/liveops/ModelTable.h"
#include "sdk/liveops/ProfileStorage.h"

namespace sdk::liveops {

// The service's own profile object (its user bookkeeping); the game registers no fields in it.
class SystemProfile : public ProfileObject {
public:
    static constexpr const char* kName = "SystemProfile";
    const char* Name() const override { return kName; }
    std::unique_ptr<ProfileObject> Instantiate() const override { return std::make_unique<SystemProfile>(); }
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
    // of the document); the key itself when there is none.
    std::string Localize(const std::string& key) const;
    void SetLocale(std::string locale) { locale_ = std::move(locale); }
    const std::string& Locale() const { return locale_; }

    // Profile objects handed over by the loader, by name.
    void SetLoadedProfile(const std::string& name, std::shared_ptr<ProfileObject> object);
    std::shared_ptr<ProfileObject> LoadedProfile(const std::string& name) const;

private:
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
    bool initialized_ = false;
};

}  // namespace sdk::liveops
