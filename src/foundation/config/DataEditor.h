#pragma once
#include <functional>
#include <memory>
#include <string>

#include <vector>

#include "foundation/config/EconomySchema.h"
#include "foundation/config/EventSchema.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

// The loader between the game and the live-ops configuration service: it registers the model classes and
// fills the configuration containers once the service is ready, and loads, migrates and resets the profile
// objects.
class DataEditor {
    template <class T>
    using List = std::vector<std::shared_ptr<T>>;
    template <class T>
    using Single = std::shared_ptr<T>;

public:
    // The containers, filled by PrepareGeneratedData and empty before.
    static inline List<config::EventData> EventData;
    static inline List<config::EventRewardData> EventRewardData;
    static inline List<config::EventVisualData> EventVisualData;
    static inline List<config::LiveGameEvent> LiveGameEvents;
    static inline List<config::EventConfig> EventConfigs;
    static inline List<config::GenericWindow> GenericWindows;
    struct Economy {
        static inline Single<config::General> General;
        static inline Single<config::Town> Town;
        static inline Single<config::Booster> Booster;
    };
    struct Offers {
        static inline Single<config::OfferBannerSettings> OfferBannerSettings;
        static inline Single<config::OfferButtonSettings> OfferButtonSettings;
        static inline List<config::BannerUI> BannerUIS;
        static inline List<config::OfferCO> OfferCOS;
        static inline List<config::COPopupUI> COPopupUIS;
        static inline List<config::COShopSlotUI> COShopSlotUIS;
        static inline List<config::TLOPopupUI> TLOPopupUIS;
        static inline Single<config::OfferPopupSettings> OfferPopupSettings;
        static inline List<config::OfferTLO> OfferTLOS;
        static inline List<config::OfferButtonUI> OfferButtonUIS;
    };
    struct Events {
        struct Calendar {
            static inline List<config::CalendarVisuals> CalendarVisuals;
            static inline List<config::CalendarRewards> CalendarRewards;
            static inline List<config::CalendarConfig> CalendarConfigs;
        };
        struct TownCollect {
            static inline List<config::TownCollectRewards> TownCollectRewards;
            static inline List<config::TownCollectConfig> TownCollectConfigs;
            static inline List<config::TownCollectVisuals> TownCollectVisuals;
        };
    };
    struct Configs {
        static inline List<config::QuickBreakConfig> QuickBreakConfigs;
        static inline List<config::LocalizationMap> LocalizationMaps;
        static inline List<config::DynamicLevel> DynamicLevels;
        static inline Single<config::ReviveConfig> ReviveConfig;
        static inline Single<config::ExperimentConfigs> ExperimentConfigs;
        static inline Single<config::GenerativeLevel> GenerativeLevel;
        static inline List<config::Levels> Levels;
        static inline List<config::TimeGenConfig> TimeGenConfigs;
        struct Skins {
            static inline List<config::SkinConfigData> SkinConfigData;
            static inline List<config::SkinConfig> SkinConfigs;
        };
    };
    struct Shop {
        static inline List<config::ShopSlotUI> ShopSlotUIS;
        static inline List<config::BadgeInfo> BadgeInfos;
        static inline Single<config::ShopUISettings> ShopUISettings;
        static inline Single<config::ShopSettings> ShopSettings;
    };
    struct Items {
        static inline List<config::MyStoreItem> MyStoreItems;
        static inline List<config::MyItem> MyItems;
    };

    // The references read from the configuration that name no model of the right class.
    static std::vector<std::string> UnresolvedReferences();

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
