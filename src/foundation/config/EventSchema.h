#pragma once
#include <string>
#include <vector>

#include "engine/Math.h"
#include "foundation/config/EconomySchema.h"

// The configuration's models of live events, offer placements and views, the shop and the item catalogue.
namespace kinloom::config {

using sdk::liveops::AssetReference;
using sdk::liveops::ProductReference;
using sdk::liveops::ServiceReward;
using sdk::liveops::ViewAsset;

enum class EventType { None = 0, CalendarEvent = 1, TownCollectEvent = 2 };
enum class FrequencyType { ALWAYS = 0, IMPRESSIONS_COUNT = 1, INTERVAL_SECONDS = 2 };
enum class ItemDisplayType { Short = 0, Long = 1 };
enum class CalendarEventFlag { Default = 0, MustClaimPrevious = 1 };
// The service's slot kinds.
enum class SlotType { Default = 0, Popular = 1, Best = 2, New = 3, Great = 4, Limited = 5, Once = 6, Free = 7 };

struct EventConfig : BaseModel {
    std::string Name;
    void Load(const engine::Json& r) override;
};

struct EventRewardData : BaseModel {
    std::string Name;
    void Load(const engine::Json& r) override;
};

struct EventVisualData : BaseModel {
    std::string Name;
    void Load(const engine::Json& r) override;
};

struct EventData : BaseModel {
    ModelRef<EventRewardData> Rewards;
    ModelRef<EventVisualData> Visuals;
    ModelRef<EventConfig> Config;
    config::EventType EventType = config::EventType::None;
    LocalizedString Title;
    std::string EventKey;
    void Load(const engine::Json& r) override;
};

// A live event of the configuration: a game event of the service pointing to its data.
struct LiveGameEvent : sdk::liveops::GameEvent {
    ModelRef<config::EventData> EventData;
    void Load(const engine::Json& r) override;
};

struct GenericWindow : BaseModel {
    std::string Name;
    void Load(const engine::Json& r) override;
};

struct CalendarConfig : EventConfig {
    ModelRef<config::LocalizationMap> LocalizationMap;
    ModelRef<RandomRange> SlotIntervalRange;
    ProductReference PremiumPurchase;
    CalendarEventFlag EventFlag = CalendarEventFlag::Default;
    void Load(const engine::Json& r) override;
};

struct CalendarRewards : EventRewardData {
    ModelRefs<RewardMilestone> Milestones;
    ModelRef<RandomCurrencyGenerator> NormalRandomRewards;
    ModelRef<RandomCurrencyGenerator> SpecialRandomRewards;
    void Load(const engine::Json& r) override;
};

struct CalendarVisuals : EventVisualData {
    engine::Color TownAreaPrimaryColor;
    engine::Color TownAreaSecondaryColor;
    engine::Color TownAreaOutline;
    void Load(const engine::Json& r) override;
};

struct TownCollectConfig : EventConfig {
    int SpawnLevelInterval = 0;
    int SpawnMinuteInterval = 0;
    int DailyObjects = 0;
    void Load(const engine::Json& r) override;
};

struct TownCollectRewards : EventRewardData {
    std::vector<ServiceReward> RegularRewards;
    std::vector<ServiceReward> PremiumRewards;
    void Load(const engine::Json& r) override;
};

struct TownCollectVisuals : EventVisualData {};

struct EventPlacement : BaseModel {
    ModelRefs<sdk::liveops::GameEvent> Events;
    std::string PlacementName;
    void Load(const engine::Json& r) override;
};

struct PopupEventPlacement : EventPlacement {
    FrequencyType Frequency = FrequencyType::ALWAYS;
    int Value = 0;
    int MaxPopups = 0;
    int SessionLimit = 0;
    void Load(const engine::Json& r) override;
};

struct OfferBannerSettings : BaseModel {
    ModelRefs<EventPlacement> EventPlacements;
    void Load(const engine::Json& r) override;
};

struct OfferButtonSettings : BaseModel {
    ModelRefs<EventPlacement> EventPlacements;
    void Load(const engine::Json& r) override;
};

struct OfferPopupSettings : BaseModel {
    ModelRefs<PopupEventPlacement> EventPlacements;
    void Load(const engine::Json& r) override;
};

// Held inside RewardsUI.
struct ItemUI {
    ViewAsset Asset;
    LocalizedString Text;
    AssetReference Icon;
    AssetReference Background;
};

struct RewardsUI : BaseModel {
    std::vector<ItemUI> UI;
    void Load(const engine::Json& r) override;
};

struct ViewUI : BaseModel {
    ModelRef<config::RewardsUI> RewardsUI;
    AssetReference InnerBackground;
    AssetReference CooldownBackground;
    std::string Name;
    ViewAsset Asset;
    AssetReference Background;
    AssetReference Button;
    void Load(const engine::Json& r) override;

protected:
    ViewUI() = default;
};

struct ShopSlotUI : ViewUI {};
struct BannerUI : ViewUI {};
struct TLOPopupUI : ViewUI {
    AssetReference HeaderBackground;
    void Load(const engine::Json& r) override;
};

struct COPopupUI : BaseModel {
    AssetReference InactiveSlotBackground, InactiveSlotButton, ActiveSlotBackground, ActiveSlotButton, Arrow;
    std::string Name;
    ViewAsset Asset;
    AssetReference PopupBackground, HeaderForeground, HeaderBackground;
    void Load(const engine::Json& r) override;
};

struct COShopSlotUI : BaseModel {
    AssetReference Foreground;
    std::string Name;
    ViewAsset Asset;
    AssetReference Button, Background;
    void Load(const engine::Json& r) override;
};

struct OfferButtonUI : BaseModel {
    LocalizedString TimerTitle;
    AssetReference TimerBackground, Icon, Background;
    std::string Name;
    ViewAsset Asset;
    void Load(const engine::Json& r) override;
};

struct OfferBadgeUI : BaseModel {
    AssetReference Background;
    LocalizedString Title, SubTitle;
    void Load(const engine::Json& r) override;
};

// A time-limited offer.
struct OfferTLO : sdk::liveops::Offer {
    ModelRef<config::BannerUI> BannerUI;
    ModelRef<config::ShopSlotUI> ShopSlotUI;
    ModelRef<TLOPopupUI> PopupUI;
    ModelRef<OfferButtonUI> ButtonUI;
    ModelRef<OfferBadgeUI> OfferBadge;
    int Priority = 0;
    void Load(const engine::Json& r) override;
};

// A chain offer.
struct OfferCO : sdk::liveops::OfferGroup {
    ModelRef<OfferButtonUI> ButtonUI;
    ModelRef<COPopupUI> PopupUI;
    ModelRef<COShopSlotUI> ShopSlotUI;
    LocalizedString PopupDescription;
    int Priority = 0;
    LocalizedString ShopDescription;
    void Load(const engine::Json& r) override;
};

struct MyItem : sdk::liveops::Item {
    config::AmountFormat AmountFormat = config::AmountFormat::DEFAULT;
    AssetReference Icon;
    LocalizedString CustomFormat;
    void Load(const engine::Json& r) override;
};

struct MyStoreItem : sdk::liveops::StoreItem {
    LocalizedString Description;
    void Load(const engine::Json& r) override;
};

struct ShopSettings : BaseModel {
    ModelRefs<MyItem> HardCurrencies;
    ModelRefs<MyItem> SoftCurrencies;
    std::vector<TemporaryNoAdInfo> TemporaryNoAds;
    void Load(const engine::Json& r) override;
};

struct ShopUISettings : BaseModel {
    AssetReference HeaderBackground, SectionBackground;
    LocalizedString OffersSectionTitle, ShopTitle;
    void Load(const engine::Json& r) override;
};

struct MyShopSection : sdk::liveops::StorePage {
    bool HideSection = false;
    void Load(const engine::Json& r) override;
};

struct MyShopSlot : sdk::liveops::StoreSlot {
    ModelRef<config::ShopSlotUI> SlotUI;
    bool ShowNotificationIcon = false;
    void Load(const engine::Json& r) override;
};

struct BadgeInfo : BaseModel {
    SlotType Type = SlotType::Default;
    LocalizedString Text;
    AssetReference Background;
    void Load(const engine::Json& r) override;
};

}  // namespace kinloom::config
