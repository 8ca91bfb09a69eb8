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

struct EventConfig : FieldModel<EventConfig> {
    std::string Name;
    template <class V> void Fields(V&& v) { v("Name", Name); }
};

struct EventRewardData : FieldModel<EventRewardData> {
    std::string Name;
    template <class V> void Fields(V&& v) { v("Name", Name); }
};

struct EventVisualData : FieldModel<EventVisualData> {
    std::string Name;
    template <class V> void Fields(V&& v) { v("Name", Name); }
};

struct EventData : FieldModel<EventData> {
    ModelRef<EventRewardData> Rewards;
    ModelRef<EventVisualData> Visuals;
    ModelRef<EventConfig> Config;
    config::EventType EventType = config::EventType::None;
    LocalizedString Title;
    std::string EventKey;
    template <class V>
    void Fields(V&& v) {
        v("Rewards", Rewards); v("Visuals", Visuals); v("Config", Config); v("EventType", EventType);
        v("Title", Title); v("EventKey", EventKey);
    }
};

// A live event of the configuration: a game event of the service pointing to its data.
struct LiveGameEvent : FieldModel<LiveGameEvent, sdk::liveops::GameEvent> {
    ModelRef<config::EventData> EventData;
    template <class V> void Fields(V&& v) { v("EventData", EventData); }
};

struct GenericWindow : FieldModel<GenericWindow> {
    std::string Name;
    template <class V> void Fields(V&& v) { v("Name", Name); }
};

struct CalendarConfig : FieldModel<CalendarConfig, EventConfig> {
    ModelRef<config::LocalizationMap> LocalizationMap;
    ModelRef<RandomRange> SlotIntervalRange;
    ProductReference PremiumPurchase;
    CalendarEventFlag EventFlag = CalendarEventFlag::Default;
    template <class V>
    void Fields(V&& v) {
        v("LocalizationMap", LocalizationMap); v("SlotIntervalRange", SlotIntervalRange);
        v("PremiumPurchase", PremiumPurchase); v("EventFlag", EventFlag);
    }
};

struct CalendarRewards : FieldModel<CalendarRewards, EventRewardData> {
    ModelRefs<RewardMilestone> Milestones;
    ModelRef<RandomCurrencyGenerator> NormalRandomRewards;
    ModelRef<RandomCurrencyGenerator> SpecialRandomRewards;
    template <class V>
    void Fields(V&& v) {
        v("Milestones", Milestones); v("NormalRandomRewards", NormalRandomRewards);
        v("SpecialRandomRewards", SpecialRandomRewards);
    }
};

struct CalendarVisuals : FieldModel<CalendarVisuals, EventVisualData> {
    engine::Color TownAreaPrimaryColor;
    engine::Color TownAreaSecondaryColor;
    engine::Color TownAreaOutline;
    template <class V>
    void Fields(V&& v) {
        v("TownAreaPrimaryColor", TownAreaPrimaryColor); v("TownAreaSecondaryColor", TownAreaSecondaryColor);
        v("TownAreaOutline", TownAreaOutline);
    }
};

struct TownCollectConfig : FieldModel<TownCollectConfig, EventConfig> {
    int SpawnLevelInterval = 0;
    int SpawnMinuteInterval = 0;
    int DailyObjects = 0;
    template <class V>
    void Fields(V&& v) {
        v("SpawnLevelInterval", SpawnLevelInterval); v("SpawnMinuteInterval", SpawnMinuteInterval);
        v("DailyObjects", DailyObjects);
    }
};

struct TownCollectRewards : FieldModel<TownCollectRewards, EventRewardData> {
    std::vector<ServiceReward> RegularRewards;
    std::vector<ServiceReward> PremiumRewards;
    template <class V>
    void Fields(V&& v) {
        v("RegularRewards", RegularRewards); v("PremiumRewards", PremiumRewards);
    }
};

struct TownCollectVisuals : EventVisualData {};

struct EventPlacement : FieldModel<EventPlacement> {
    ModelRefs<sdk::liveops::GameEvent> Events;
    std::string PlacementName;
    template <class V> void Fields(V&& v) { v("Events", Events); v("PlacementName", PlacementName); }
};

struct PopupEventPlacement : FieldModel<PopupEventPlacement, EventPlacement> {
    FrequencyType Frequency = FrequencyType::ALWAYS;
    int Value = 0;
    int MaxPopups = 0;
    int SessionLimit = 0;
    template <class V>
    void Fields(V&& v) {
        v("Frequency", Frequency); v("Value", Value); v("MaxPopups", MaxPopups); v("SessionLimit", SessionLimit);
    }
};

struct OfferBannerSettings : FieldModel<OfferBannerSettings> {
    ModelRefs<EventPlacement> EventPlacements;
    template <class V> void Fields(V&& v) { v("EventPlacements", EventPlacements); }
};

struct OfferButtonSettings : FieldModel<OfferButtonSettings> {
    ModelRefs<EventPlacement> EventPlacements;
    template <class V> void Fields(V&& v) { v("EventPlacements", EventPlacements); }
};

struct OfferPopupSettings : FieldModel<OfferPopupSettings> {
    ModelRefs<PopupEventPlacement> EventPlacements;
    template <class V> void Fields(V&& v) { v("EventPlacements", EventPlacements); }
};

// Held inside RewardsUI.
struct ItemUI {
    ViewAsset Asset;
    LocalizedString Text;
    AssetReference Icon;
    AssetReference Background;
    template <class V>
    void Fields(V&& v) {
        v("Asset", Asset); v("Text", Text); v("Icon", Icon); v("Background", Background);
    }
};

struct RewardsUI : FieldModel<RewardsUI> {
    std::vector<ItemUI> UI;
    template <class V> void Fields(V&& v) { v("UI", UI); }
};

struct ViewUI : FieldModel<ViewUI> {
    ModelRef<config::RewardsUI> RewardsUI;
    AssetReference InnerBackground;
    AssetReference CooldownBackground;
    std::string Name;
    ViewAsset Asset;
    AssetReference Background;
    AssetReference Button;
    template <class V>
    void Fields(V&& v) {
        v("RewardsUI", RewardsUI); v("InnerBackground", InnerBackground);
        v("CooldownBackground", CooldownBackground); v("Name", Name); v("Asset", Asset); v("Background", Background);
        v("Button", Button);
    }

protected:
    ViewUI() = default;
};

struct ShopSlotUI : ViewUI {};
struct BannerUI : ViewUI {};
struct TLOPopupUI : FieldModel<TLOPopupUI, ViewUI> {
    AssetReference HeaderBackground;
    template <class V> void Fields(V&& v) { v("HeaderBackground", HeaderBackground); }
};

struct COPopupUI : FieldModel<COPopupUI> {
    AssetReference InactiveSlotBackground, InactiveSlotButton, ActiveSlotBackground, ActiveSlotButton, Arrow;
    std::string Name;
    ViewAsset Asset;
    AssetReference PopupBackground, HeaderForeground, HeaderBackground;
    template <class V>
    void Fields(V&& v) {
        v("InactiveSlotBackground", InactiveSlotBackground); v("InactiveSlotButton", InactiveSlotButton);
        v("ActiveSlotBackground", ActiveSlotBackground); v("ActiveSlotButton", ActiveSlotButton); v("Arrow", Arrow);
        v("Name", Name); v("Asset", Asset); v("PopupBackground", PopupBackground);
        v("HeaderForeground", HeaderForeground); v("HeaderBackground", HeaderBackground);
    }
};

struct COShopSlotUI : FieldModel<COShopSlotUI> {
    AssetReference Foreground;
    std::string Name;
    ViewAsset Asset;
    AssetReference Button, Background;
    template <class V>
    void Fields(V&& v) {
        v("Foreground", Foreground); v("Name", Name); v("Asset", Asset); v("Button", Button);
        v("Background", Background);
    }
};

struct OfferButtonUI : FieldModel<OfferButtonUI> {
    LocalizedString TimerTitle;
    AssetReference TimerBackground, Icon, Background;
    std::string Name;
    ViewAsset Asset;
    template <class V>
    void Fields(V&& v) {
        v("TimerTitle", TimerTitle); v("TimerBackground", TimerBackground); v("Icon", Icon);
        v("Background", Background); v("Name", Name); v("Asset", Asset);
    }
};

struct OfferBadgeUI : FieldModel<OfferBadgeUI> {
    AssetReference Background;
    LocalizedString Title, SubTitle;
    template <class V> void Fields(V&& v) { v("Background", Background); v("Title", Title); v("SubTitle", SubTitle); }
};

// A time-limited offer.
struct OfferTLO : FieldModel<OfferTLO, sdk::liveops::Offer> {
    ModelRef<config::BannerUI> BannerUI;
    ModelRef<config::ShopSlotUI> ShopSlotUI;
    ModelRef<TLOPopupUI> PopupUI;
    ModelRef<OfferButtonUI> ButtonUI;
    ModelRef<OfferBadgeUI> OfferBadge;
    int Priority = 0;
    template <class V>
    void Fields(V&& v) {
        v("BannerUI", BannerUI); v("ShopSlotUI", ShopSlotUI); v("PopupUI", PopupUI); v("ButtonUI", ButtonUI);
        v("OfferBadge", OfferBadge); v("Priority", Priority);
    }
};

// A chain offer.
struct OfferCO : FieldModel<OfferCO, sdk::liveops::OfferGroup> {
    ModelRef<OfferButtonUI> ButtonUI;
    ModelRef<COPopupUI> PopupUI;
    ModelRef<COShopSlotUI> ShopSlotUI;
    LocalizedString PopupDescription;
    int Priority = 0;
    LocalizedString ShopDescription;
    template <class V>
    void Fields(V&& v) {
        v("ButtonUI", ButtonUI); v("PopupUI", PopupUI); v("ShopSlotUI", ShopSlotUI);
        v("PopupDescription", PopupDescription); v("Priority", Priority); v("ShopDescription", ShopDescription);
    }
};

struct MyItem : FieldModel<MyItem, sdk::liveops::Item> {
    config::AmountFormat AmountFormat = config::AmountFormat::DEFAULT;
    AssetReference Icon;
    LocalizedString CustomFormat;
    template <class V>
    void Fields(V&& v) {
        v("AmountFormat", AmountFormat); v("Icon", Icon); v("CustomFormat", CustomFormat);
    }
};

struct MyStoreItem : FieldModel<MyStoreItem, sdk::liveops::StoreItem> {
    LocalizedString Description;
    template <class V> void Fields(V&& v) { v("Description", Description); }
};

struct ShopSettings : FieldModel<ShopSettings> {
    ModelRefs<MyItem> HardCurrencies;
    ModelRefs<MyItem> SoftCurrencies;
    std::vector<TemporaryNoAdInfo> TemporaryNoAds;
    template <class V>
    void Fields(V&& v) {
        v("HardCurrencies", HardCurrencies); v("SoftCurrencies", SoftCurrencies);
        v("TemporaryNoAds", TemporaryNoAds);
    }
};

struct ShopUISettings : FieldModel<ShopUISettings> {
    AssetReference HeaderBackground, SectionBackground;
    LocalizedString OffersSectionTitle, ShopTitle;
    template <class V>
    void Fields(V&& v) {
        v("HeaderBackground", HeaderBackground); v("SectionBackground", SectionBackground);
        v("OffersSectionTitle", OffersSectionTitle); v("ShopTitle", ShopTitle);
    }
};

struct MyShopSection : FieldModel<MyShopSection, sdk::liveops::StorePage> {
    bool HideSection = false;
    template <class V> void Fields(V&& v) { v("HideSection", HideSection); }
};

struct MyShopSlot : FieldModel<MyShopSlot, sdk::liveops::StoreSlot> {
    ModelRef<config::ShopSlotUI> SlotUI;
    bool ShowNotificationIcon = false;
    template <class V> void Fields(V&& v) { v("SlotUI", SlotUI); v("ShowNotificationIcon", ShowNotificationIcon); }
};

struct BadgeInfo : FieldModel<BadgeInfo> {
    SlotType Type = SlotType::Default;
    LocalizedString Text;
    AssetReference Background;
    template <class V> void Fields(V&& v) { v("Type", Type); v("Text", Text); v("Background", Background); }
};

}  // namespace kinloom::config
