/*
 * Holds the player's purchase facts as plain fields, each with a getter and a setter that hands
 * the field, the new value and its property name to the inherited Set. The private Fields list
 * pairs the same fields with the same names for AddAllParamsToCache, so a name has to be spelt
 * alike in both places.
 */
#pragma once
#include "sdk/liveops/ProfileStorage.h"

namespace kinloom {

// Purchase facts of the player profile.
class Payments : public sdk::liveops::ProfileData {
public:
    int NoAdsPackState() const { return noAdsPackState; }
    // Touches this field alone: IsNoAdsPurchased is a separate value, and neither setter updates
    // the other.
    void NoAdsPackState(int v) { Set(noAdsPackState, v, "NoAdsPackState"); }
    bool IsAllStoriesUnlocked() const { return isAllStoriesUnlocked; }
    void IsAllStoriesUnlocked(bool v) { Set(isAllStoriesUnlocked, v, "IsAllStoriesUnlocked"); }
    bool IsNoAdsPurchased() const { return isNoAdsPurchased; }
    void IsNoAdsPurchased(bool v) { Set(isNoAdsPurchased, v, "IsNoAdsPurchased"); }
    int WelcomePackPurchaseTime() const { return welcomePackPurchaseTime; }
    void WelcomePackPurchaseTime(int v) { Set(welcomePackPurchaseTime, v, "WelcomePackPurchaseTime"); }
    bool IsWelcomePackPurchased() const { return isWelcomePackPurchased; }
    void IsWelcomePackPurchased(bool v) { Set(isWelcomePackPurchased, v, "IsWelcomePackPurchased"); }
    float LastPurchasePrice() const { return lastPurchasePrice; }
    void LastPurchasePrice(float v) { Set(lastPurchasePrice, v, "LastPurchasePrice"); }
    bool IsAllSkinsUnlocked() const { return isAllSkinsUnlocked; }
    void IsAllSkinsUnlocked(bool v) { Set(isAllSkinsUnlocked, v, "IsAllSkinsUnlocked"); }

    void AddAllParamsToCache(const std::string& path, sdk::liveops::ProfileCache& cache) override;

private:
    // The fields the service's cache holds, under their property names, in order.
    template <class V>
    void Fields(V&& v) {
        // The visitor is called with int, bool and float fields, so it must accept each type, as a
        // generic lambda does. A new field missing here still works through its accessors but is
        // not registered with the cache.
        v("NoAdsPackState", noAdsPackState); v("IsAllStoriesUnlocked", isAllStoriesUnlocked);
        v("IsNoAdsPurchased", isNoAdsPurchased); v("WelcomePackPurchaseTime", welcomePackPurchaseTime);
        v("IsWelcomePackPurchased", isWelcomePackPurchased); v("LastPurchasePrice", lastPurchasePrice);
        v("IsAllSkinsUnlocked", isAllSkinsUnlocked);
    }

    int noAdsPackState = 0;
    bool isAllStoriesUnlocked = false;
    bool isNoAdsPurchased = false;
    int welcomePackPurchaseTime = 0;
    bool isWelcomePackPurchased = false;
    float lastPurchasePrice = 0.0f;
    bool isAllSkinsUnlocked = false;
};

}  // namespace kinloom
