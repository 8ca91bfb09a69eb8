#include "foundation/config/EventSchema.h"

#include <nlohmann/json.hpp>

namespace kinloom::config {

void EventConfig::Load(const engine::Json& j) { Reader(j, "EventConfig", GetId()).Get("Name", Name); }
void EventRewardData::Load(const engine::Json& j) { Reader(j, "EventRewardData", GetId()).Get("Name", Name); }
void EventVisualData::Load(const engine::Json& j) { Reader(j, "EventVisualData", GetId()).Get("Name", Name); }
void GenericWindow::Load(const engine::Json& j) { Reader(j, "GenericWindow", GetId()).Get("Name", Name); }

void EventData::Load(const engine::Json& j) {
    Reader r(j, "EventData", GetId());
    r.Get("Rewards", Rewards);
    r.Get("Visuals", Visuals);
    r.Get("Config", Config);
    r.Get("EventType", EventType);
    r.Get("Title", Title);
    r.Get("EventKey", EventKey);
}

void LiveGameEvent::Load(const engine::Json& j) {
    GameEvent::Load(j);
    Reader(j, "LiveGameEvent", GetId()).Get("EventData", EventData);
}

void CalendarConfig::Load(const engine::Json& j) {
    EventConfig::Load(j);
    Reader r(j, "CalendarConfig", GetId());
    r.Get("LocalizationMap", LocalizationMap);
    r.Get("SlotIntervalRange", SlotIntervalRange);
    r.Get("PremiumPurchase", PremiumPurchase);
    r.Get("EventFlag", EventFlag);
}

void CalendarRewards::Load(const engine::Json& j) {
    EventRewardData::Load(j);
    Reader r(j, "CalendarRewards", GetId());
    r.Get("Milestones", Milestones);
    r.Get("NormalRandomRewards", NormalRandomRewards);
    r.Get("SpecialRandomRewards", SpecialRandomRewards);
}

void CalendarVisuals::Load(const engine::Json& j) {
    EventVisualData::Load(j);
    Reader r(j, "CalendarVisuals", GetId());
    r.Get("TownAreaPrimaryColor", TownAreaPrimaryColor);
    r.Get("TownAreaSecondaryColor", TownAreaSecondaryColor);
    r.Get("TownAreaOutline", TownAreaOutline);
}

void TownCollectConfig::Load(const engine::Json& j) {
    EventConfig::Load(j);
    Reader r(j, "TownCollectConfig", GetId());
    r.Get("SpawnLevelInterval", SpawnLevelInterval);
    r.Get("SpawnMinuteInterval", SpawnMinuteInterval);
    r.Get("DailyObjects", DailyObjects);
}

void TownCollectRewards::Load(const engine::Json& j) {
    EventRewardData::Load(j);
    Reader r(j, "TownCollectRewards", GetId());
    r.Get("RegularRewards", RegularRewards);
    r.Get("PremiumRewards", PremiumRewards);
}

void EventPlacement::Load(const engine::Json& j) {
    Reader r(j, "EventPlacement", GetId());
    r.Get("Events", Events);
    r.Get("PlacementName", PlacementName);
}

void PopupEventPlacement::Load(const engine::Json& j) {
    EventPlacement::Load(j);
    Reader r(j, "PopupEventPlacement", GetId());
    r.Get("Frequency", Frequency);
    r.Get("Value", Value);
    r.Get("MaxPopups", MaxPopups);
    r.Get("SessionLimit", SessionLimit);
}

void OfferBannerSettings::Load(const engine::Json& j) { Reader(j, "OfferBannerSettings", GetId()).Get("EventPlacements", EventPlacements); }
void OfferButtonSettings::Load(const engine::Json& j) { Reader(j, "OfferButtonSettings", GetId()).Get("EventPlacements", EventPlacements); }
void OfferPopupSettings::Load(const engine::Json& j) { Reader(j, "OfferPopupSettings", GetId()).Get("EventPlacements", EventPlacements); }

void RewardsUI::Load(const engine::Json& j) {
    Reader(j, "RewardsUI", GetId()).GetObjects<ItemUI>("UI", UI, [](Reader& r, ItemUI& item) {
        r.Get("Asset", item.Asset);
        r.Get("Text", item.Text);
        r.Get("Icon", item.Icon);
        r.Get("Background", item.Background);
    });
}

void ViewUI::Load(const engine::Json& j) {
    Reader r(j, "ViewUI", GetId());
    r.Get("RewardsUI", RewardsUI);
    r.Get("InnerBackground", InnerBackground);
    r.Get("CooldownBackground", CooldownBackground);
    r.Get("Name", Name);
    r.Get("Asset", Asset);
    r.Get("Background", Background);
    r.Get("Button", Button);
}

void TLOPopupUI::Load(const engine::Json& j) {
    ViewUI::Load(j);
    Reader(j, "TLOPopupUI", GetId()).Get("HeaderBackground", HeaderBackground);
}

void COPopupUI::Load(const engine::Json& j) {
    Reader r(j, "COPopupUI", GetId());
    r.Get("InactiveSlotBackground", InactiveSlotBackground);
    r.Get("InactiveSlotButton", InactiveSlotButton);
    r.Get("ActiveSlotBackground", ActiveSlotBackground);
    r.Get("ActiveSlotButton", ActiveSlotButton);
    r.Get("Arrow", Arrow);
    r.Get("Name", Name);
    r.Get("Asset", Asset);
    r.Get("PopupBackground", PopupBackground);
    r.Get("HeaderForeground", HeaderForeground);
    r.Get("HeaderBackground", HeaderBackground);
}

void COShopSlotUI::Load(const engine::Json& j) {
    Reader r(j, "COShopSlotUI", GetId());
    r.Get("Foreground", Foreground);
    r.Get("Name", Name);
    r.Get("Asset", Asset);
    r.Get("Button", Button);
    r.Get("Background", Background);
}

void OfferButtonUI::Load(const engine::Json& j) {
    Reader r(j, "OfferButtonUI", GetId());
    r.Get("TimerTitle", TimerTitle);
    r.Get("TimerBackground", TimerBackground);
    r.Get("Icon", Icon);
    r.Get("Background", Background);
    r.Get("Name", Name);
    r.Get("Asset", Asset);
}

void OfferBadgeUI::Load(const engine::Json& j) {
    Reader r(j, "OfferBadgeUI", GetId());
    r.Get("Background", Background);
    r.Get("Title", Title);
    r.Get("SubTitle", SubTitle);
}

void OfferTLO::Load(const engine::Json& j) {
    Offer::Load(j);
    Reader r(j, "OfferTLO", GetId());
    r.Get("BannerUI", BannerUI);
    r.Get("ShopSlotUI", ShopSlotUI);
    r.Get("PopupUI", PopupUI);
    r.Get("ButtonUI", ButtonUI);
    r.Get("OfferBadge", OfferBadge);
    r.Get("Priority", Priority);
}

void OfferCO::Load(const engine::Json& j) {
    OfferGroup::Load(j);
    Reader r(j, "OfferCO", GetId());
    r.Get("ButtonUI", ButtonUI);
    r.Get("PopupUI", PopupUI);
    r.Get("ShopSlotUI", ShopSlotUI);
    r.Get("PopupDescription", PopupDescription);
    r.Get("Priority", Priority);
    r.Get("ShopDescription", ShopDescription);
}

void MyItem::Load(const engine::Json& j) {
    Item::Load(j);
    Reader r(j, "MyItem", GetId());
    r.Get("AmountFormat", AmountFormat);
    r.Get("Icon", Icon);
    r.Get("CustomFormat", CustomFormat);
}

void MyStoreItem::Load(const engine::Json& j) {
    StoreItem::Load(j);
    Reader(j, "MyStoreItem", GetId()).Get("Description", Description);
}

void ShopSettings::Load(const engine::Json& j) {
    Reader r(j, "ShopSettings", GetId());
    r.Get("HardCurrencies", HardCurrencies);
    r.Get("SoftCurrencies", SoftCurrencies);
    r.GetObjects<TemporaryNoAdInfo>("TemporaryNoAds", TemporaryNoAds, [](Reader& inner, TemporaryNoAdInfo& info) {
        inner.Get("Item", info.Item);
        inner.Get("SecondsPerItem", info.SecondsPerItem);
    });
}

void ShopUISettings::Load(const engine::Json& j) {
    Reader r(j, "ShopUISettings", GetId());
    r.Get("HeaderBackground", HeaderBackground);
    r.Get("SectionBackground", SectionBackground);
    r.Get("OffersSectionTitle", OffersSectionTitle);
    r.Get("ShopTitle", ShopTitle);
}

void MyShopSection::Load(const engine::Json& j) {
    StorePage::Load(j);
    Reader(j, "MyShopSection", GetId()).Get("HideSection", HideSection);
}

void MyShopSlot::Load(const engine::Json& j) {
    StoreSlot::Load(j);
    Reader r(j, "MyShopSlot", GetId());
    r.Get("SlotUI", SlotUI);
    r.Get("ShowNotificationIcon", ShowNotificationIcon);
}

void BadgeInfo::Load(const engine::Json& j) {
    Reader r(j, "BadgeInfo", GetId());
    r.Get("Type", Type);
    r.Get("Text", Text);
    r.Get("Background", Background);
}

}  // namespace kinloom::config
