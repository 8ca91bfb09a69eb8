#include "foundation/config/Payments.h"

namespace kinloom {

void Payments::AddAllParamsToCache(const std::string& path, sdk::liveops::ProfileCache& cache) {
    ProfileData::AddAllParamsToCache(path, cache);
    RegisterParam(cache, path, "NoAdsPackState", noAdsPackState);
    RegisterParam(cache, path, "IsAllStoriesUnlocked", isAllStoriesUnlocked);
    RegisterParam(cache, path, "IsNoAdsPurchased", isNoAdsPurchased);
    RegisterParam(cache, path, "WelcomePackPurchaseTime", welcomePackPurchaseTime);
    RegisterParam(cache, path, "IsWelcomePackPurchased", isWelcomePackPurchased);
    RegisterParam(cache, path, "LastPurchasePrice", lastPurchasePrice);
    RegisterParam(cache, path, "IsAllSkinsUnlocked", isAllSkinsUnlocked);
}

}  // namespace kinloom
