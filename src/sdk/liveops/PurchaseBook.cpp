/*
 * Records purchases and watched ads by id, in memory and in one JSON file. The constructor reads
 * the file, the getters answer from memory, and each change rewrites the whole file at once, so
 * there is no separate save step for callers. Slots keep purchase times, groups the items bought
 * in order, and offers and ads only a count.
 */
#include "sdk/liveops/PurchaseBook.h"

#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "sdk/core/SdkSettings.h"

namespace sdk::liveops {
using sdk::ReadJsonObject;
namespace json = engine::json;
using engine::Json;

PurchaseBook::PurchaseBook(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void PurchaseBook::Load() {
    std::string error;
    auto doc = ReadJsonObject(file_, error);
    if (!doc) {
        // No document and no error text means there is nothing to report, so the book starts empty
        // without a log line.
        if (error.empty()) return;
        auto aside = engine::files::MoveAside(file_);
        engine::Log::Error("LiveOps", "Load " + file_.string() + " error: " + error + "; moved to " +
                                          (aside ? aside->string() : std::string("(not moved)")) + ", starting empty");
        return;
    }
    // Entries are read one by one, and one that does not convert is dropped without losing its
    // neighbours.
    for (const auto& [slot, times] : json::GetObject(*doc, "slots").items())
        for (const auto& t : times)
            if (auto v = json::TryInt64(t)) slots_[slot].push_back(*v);
    // Counts of zero or less are dropped, as an absent id already answers 0: {"a": 2, "b": 0}
    // loads only "a".
    for (const auto& [id, n] : json::GetObject(*doc, "offers").items())
        if (auto v = json::TryInt(n); v && *v > 0) offers_[id] = *v;
    for (const auto& [id, items] : json::GetObject(*doc, "groups").items())
        for (const auto& i : items)
            if (auto v = json::TryString(i)) groups_[id].push_back(*v);
    for (const auto& [id, n] : json::GetObject(*doc, "ads").items())
        if (auto v = json::TryInt(n); v && *v > 0) ads_[id] = *v;
    // A negative stored count, such as -3, becomes 0.
    external_ = std::max(0, json::GetInt(*doc, "external"));
}

// After a failed write the memory still holds everything, so the next successful save includes the
// change.
void PurchaseBook::Save() const {
    Json doc = Json::object();
    // Created even when there are no entries, so that the file holds {} for an empty section and
    // not a missing key.
    doc["slots"] = Json::object();
    for (const auto& [k, v] : slots_) doc["slots"][k] = v;
    doc["offers"] = Json::object();
    for (const auto& [k, v] : offers_) doc["offers"][k] = v;
    doc["groups"] = Json::object();
    for (const auto& [k, v] : groups_) doc["groups"][k] = v;
    doc["ads"] = Json::object();
    for (const auto& [k, v] : ads_) doc["ads"][k] = v;
    doc["external"] = external_;
    std::string error;
    if (!engine::files::WriteAtomic(file_, json::Dump(doc, 1), &error))
        engine::Log::Error("LiveOps", "Save " + file_.string() + " error: " + error);
}

namespace {
template <class M>
const typename M::mapped_type& Find(const M& m, const std::string& key) {
    // One shared empty value per map type, 0 or an empty list, so that a reference can be returned
    // without adding the id to the map. A caller that keeps this reference does not see purchases
    // added later.
    static const typename M::mapped_type none{};
    auto it = m.find(key);
    return it == m.end() ? none : it->second;
}
}  // namespace

const std::vector<int64_t>& PurchaseBook::SlotPurchases(const std::string& id) const { return Find(slots_, id); }
int PurchaseBook::OfferPurchases(const std::string& id) const { return Find(offers_, id); }
const std::vector<std::string>& PurchaseBook::GroupPurchases(const std::string& id) const { return Find(groups_, id); }
int PurchaseBook::AdsWatched(const std::string& id) const { return Find(ads_, id); }

void PurchaseBook::AddSlotPurchase(const std::string& id, int64_t t) { slots_[id].push_back(t); Save(); }
// A new id starts at 0, so its first purchase makes it 1.
void PurchaseBook::AddOfferPurchase(const std::string& id) { ++offers_[id]; Save(); }
void PurchaseBook::AddGroupPurchase(const std::string& id, const std::string& item) { groups_[id].push_back(item); Save(); }
void PurchaseBook::AddAdWatched(const std::string& id) { ++ads_[id]; Save(); }
// Removes the entry instead of storing 0; AdsWatched then answers 0 and the id leaves the file.
void PurchaseBook::ClearAds(const std::string& id) { ads_.erase(id); Save(); }
void PurchaseBook::AddExternalPurchase() { ++external_; Save(); }

void PurchaseBook::Clear() {
    slots_.clear();
    offers_.clear();
    groups_.clear();
    ads_.clear();
    external_ = 0;
    // Writes the empty book over the file; otherwise the old purchases would return at the next
    // start.
    Save();
}

}  // namespace sdk::liveops
