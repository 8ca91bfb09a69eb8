#pragma once
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/liveops/ServiceModels.h"

namespace sdk::liveops {

enum class Environment { Development = 0, Stage = 1, Production = 2 };

// The notifications of the service, in the listener's order.
enum class NotificationKind {
    ProfileConflict,
    OfferActivated,
    OfferGroupActivated,
    OfferDeactivated,
    OfferGroupDeactivated,
    GameEventActivated,
    GameEventDeactivated,
    OfferPurchased,
    OfferGroupItemPurchased,
    OfferFailedToPurchase,
    StoreItemFailedToPurchase,
    SegmentChanged,
    UserProfilesLoaded,
    SmartObjectsInitialized,
    AbTestStarted,
    AbTestEnded,
};
const char* NotificationName(NotificationKind kind);

// An A/B test of the configuration and the player's variant. Status: 0 inactive, 1 active, 2 finished,
// 3 finished without change, 4 collecting.
struct AbTest {
    std::string name;
    int status = 0;
    std::string variant;
    bool IsRunning() const { return status == 1 || status == 4; }
};

struct Notification {
    NotificationKind kind;
    // The offer's or group's instance id, the game event's id, the store item's or the test's name.
    std::string id;
    AbTest test;
    // The configuration's record it is about (the offer, group or game event); empty for the others.
    std::string recordId;
};

// Which copy wins when the local and the cloud profiles differ.
enum class ProfileSide { Cloud, Local };

struct InitError {
    int code = 0;
    std::string name;
};
struct InitResponse {
    bool hasError = false;
    InitError error;
    std::string message;
};

struct InitConfig {
    std::string publicKey;
    std::string gameId;
    Environment environment = Environment::Production;
    std::string installVersion;
    // Stages 0 (built-in data), 1 (local profile), 2 (dictionaries), 3 (finished).
    std::function<void(int stage)> onProgress;
    std::function<void(const InitResponse&)> onReady;
};

// An offer that one of its game events made active: each activation has its own instance id.
struct ActiveOffer {
    std::string instanceId;
    std::shared_ptr<Offer> offer;
    std::shared_ptr<GameEvent> gameEvent;
    int64_t startsAt = 0;
    // Unix seconds; INT64_MAX while the window is open-ended.
    int64_t endsAt = INT64_MAX;
    int purchasesCount = 0;
    int limit = 0;
    int64_t GetSecondsLeftBeforeDeactivation(int64_t now) const;
};

struct ActiveOfferGroup {
    std::string instanceId;
    std::shared_ptr<OfferGroup> group;
    std::shared_ptr<GameEvent> gameEvent;
    int64_t startsAt = 0;
    int64_t endsAt = INT64_MAX;
    // Store items bought in this activation, in order.
    std::vector<std::string> bought;
    int64_t GetSecondsLeftBeforeDeactivation(int64_t now) const;
    // The chain sells its items one after another.
    bool CanPurchase(const std::string& storeItemId) const;
    bool WasItemPurchased(const std::string& storeItemId) const;
};

struct ActiveSlot {
    std::shared_ptr<StoreSlot> slot;
    std::shared_ptr<StoreItem> storeItem;
    int purchasesThisCycle = 0;
    bool available = true;
    // 0 when available; -1 when the limit never resets.
    int64_t secondsUntilAvailable = 0;
    bool IsAvailable() const { return available; }
    int64_t GetSecondsUntilAvailable() const { return secondsUntilAvailable; }
};

struct ActivePage {
    std::shared_ptr<StorePage> page;
    std::vector<ActiveSlot> ActiveSlots;
};

struct DefaultStore {
    std::vector<ActivePage> ActivePages;
};

enum class PurchaseTarget { ShopSlot, GameOffer, GameOfferGroup };

struct PaymentInfo {
    std::string orderId;
    float price = 0;
    std::string receipt;
    std::string productId;
    std::string currency;
};

struct PurchaseResult {
    bool success = false;
    std::string error;
};

struct Product {
    std::string productId;
    std::string storeItemId;
    int type = 1;
};
struct ProductsResult {
    std::vector<Product> products;
    bool failed = false;
    int errorCode = 0;
};

}  // namespace sdk::liveops
