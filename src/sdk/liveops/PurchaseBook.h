#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace sdk::liveops {

// What the service remembers of purchases, kept in "<data>/LiveOps/purchases.json": purchases per shop slot
// (their times, for the per-cycle limits), per offer activation, the chain items bought per group
// activation, and the ads watched per store item. A file that cannot be read is moved aside (".bad").
class PurchaseBook {
public:
    static constexpr const char* kFileName = "purchases.json";

    explicit PurchaseBook(std::filesystem::path file);

    const std::vector<int64_t>& SlotPurchases(const std::string& slotId) const;
    int OfferPurchases(const std::string& instanceId) const;
    const std::vector<std::string>& GroupPurchases(const std::string& instanceId) const;
    int AdsWatched(const std::string& storeItemId) const;
    int ExternalPurchases() const { return external_; }

    void AddSlotPurchase(const std::string& slotId, int64_t unixTime);
    void AddOfferPurchase(const std::string& instanceId);
    void AddGroupPurchase(const std::string& instanceId, const std::string& storeItemId);
    void AddAdWatched(const std::string& storeItemId);
    void ClearAds(const std::string& storeItemId);
    void AddExternalPurchase();
    void Clear();

private:
    void Load();
    void Save() const;

    std::filesystem::path file_;
    std::map<std::string, std::vector<int64_t>> slots_;
    std::map<std::string, int> offers_;
    std::map<std::string, std::vector<std::string>> groups_;
    std::map<std::string, int> ads_;
    int external_ = 0;
};

}  // namespace sdk::liveops
