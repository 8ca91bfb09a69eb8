// The service's start, clock, offers, store, inventory and purchases as the SDK offers them, worked locally.
#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/Json.h"
#include "engine/Log.h"
#include "sdk/core/Answers.h"
#include "sdk/core/EventLog.h"
#include "sdk/liveops/ConfigService.h"

namespace sdk::liveops {
namespace json = engine::json;
using engine::Json;
namespace Log = engine::Log;

// Answers requests from a local model document, profile files and a purchase book instead of a
// server, each request after a configured delay and with a configured chance to fail. Init runs
// the stages in order; the last one starts the clock, and from then on a check each second
// compares running offers, groups and events with the previous list and notifies the differences.
// Offers, groups and store pages are not stored: they are worked out anew on each call from the
// models, the current time and the recorded purchases. A purchase is therefore checked against
// that fresh view, then recorded, which changes what the next call returns.
const char* NotificationName(NotificationKind kind) {
    // The kind is used as the index, so the names must stand in the enum's order and a new kind
    // needs its name here; a kind beyond the list would read past its end.
    static constexpr const char* names[] = {
        "profile conflict", "offer activated", "offer group activated", "offer deactivated",
        "offer group deactivated", "game event activated", "game event deactivated", "offer purchased",
        "offer group item purchased", "offer failed to purchase", "store item failed to purchase",
        "segment changed", "user profiles loaded", "smart objects initialised", "A/B test started",
        "A/B test ended"};
    return names[static_cast<int>(kind)];
}

namespace {
// An open-ended window reads as the largest int, as the configuration service reports it.
int64_t SecondsLeft(int64_t endsAt, int64_t now) {
    // The open-ended case is tested first because a plain subtraction would give a huge count
    // instead of the agreed value. A window ending at 1100 has 30 seconds left at 1070, and 0 at
    // any time from 1100 on.
    return endsAt == INT64_MAX ? INT32_MAX : std::max<int64_t>(endsAt - now, 0);
}
}  // namespace

int64_t ActiveOffer::GetSecondsLeftBeforeDeactivation(int64_t now) const { return SecondsLeft(endsAt, now); }
int64_t ActiveOfferGroup::GetSecondsLeftBeforeDeactivation(int64_t now) const { return SecondsLeft(endsAt, now); }

// A group sells its items strictly in order, so the number already bought is the index of the next
// one. With items a, b, c and only a bought, just b passes; once all three are bought, nothing
// does.
bool ActiveOfferGroup::CanPurchase(const std::string& storeItemId) const {
    if (!group) return false;
    size_t next = bought.size();
    return next < group->StoreItemIds.size() && group->StoreItemIds[next] == storeItemId;
}

bool ActiveOfferGroup::WasItemPurchased(const std::string& storeItemId) const {
    return std::find(bought.begin(), bought.end(), storeItemId) != bought.end();
}

// --- system profile ---------------------------------------------------------------------------------------

void SystemProfile::AddAllParamsToCache(const std::string& path, ProfileCache& cache) {
    ProfileObject::AddAllParamsToCache(path, cache);
    RegisterParam(cache, path, "Level", level_);
    RegisterParam(cache, path, "Sessions", sessions_);
    RegisterParam(cache, path, "Inventory", inventory_);
}

std::vector<SystemProfile::InventorySlot> SystemProfile::Inventory() const {
    std::vector<InventorySlot> out;
    // An inventory never written is an empty string, which is not valid JSON, so it is read as an
    // empty list. Text that does not parse to an array also gives no slots, and an entry without a
    // slot gets -1, the same as an explicit -1.
    auto doc = json::Parse(inventory_.empty() ? "[]" : inventory_);
    if (!doc || !doc->is_array()) return out;
    for (const auto& e : *doc) out.push_back({json::GetString(e, "item"), json::GetInt(e, "count"), json::GetInt(e, "slot", -1)});
    return out;
}

// Replaces the whole inventory. To change one stack, callers read Inventory(), edit that copy and
// pass the full list back; anything left out is lost.
void SystemProfile::SetInventory(const std::vector<InventorySlot>& slots) {
    Json doc = Json::array();
    for (const auto& s : slots) doc.push_back({{"item", s.itemId}, {"count", s.count}, {"slot", s.slot}});
    Set(inventory_, json::Dump(doc), "Inventory");
}

// --- start --------------------------------------------------------------------------------------------------

namespace {

// Every model of class T in the document's order.
template <class T, class F>
void ForEachModel(const ModelTable& models, F&& fn) {
    // Walks the records of all model types and lets Get<T> pick: an id that is not known as a T
    // gives null and is skipped. The callback therefore never gets a null model.
    for (const auto& [name, records] : json::GetObject(models.Document(), "models").items()) {
        if (!records.is_array()) continue;
        for (const auto& r : records)
            if (auto m = models.Get<T>(json::GetString(r, "id"))) fn(m);
    }
}

// The activation key of the event's running cycle: one cycle ending where the next begins is two activations.
std::string CycleKey(const GameEvent& e, int64_t now) { return "e:" + e.GetId() + "@" + std::to_string(e.CycleStartAt(now)); }

}  // namespace

void ConfigService::Answer(engine::Lifetime& owner, const char* request, std::function<void(bool fails)> answer) {
    auto it = behaviours_.find(request);
    // The behaviour is looked up once per request name and then kept, so NextFails is asked of the
    // same object on each later call and can carry its state from one to the next.
    if (it == behaviours_.end()) it = behaviours_.emplace(request, SdkSettings::Current().For("liveops", request)).first;
    // Whether the request fails is settled when it is made, not when the answer arrives, so
    // overlapping requests take their outcomes in the order they were asked.
    bool fails = it->second.NextFails();
    Answers::Current().After(owner, it->second.delay, [self = lifetime_.GetWeak(), answer = std::move(answer), fails] {
        // The service itself may be destroyed during the delay, and the callbacks capture its raw
        // pointer, so the weak handle must be checked before the answer runs.
        if (self.Alive()) answer(fails);
    });
}

// Listeners get both the id and the record it belongs to: for an offer, "sale@1000" gives the
// record "sale", and an id without @ is taken whole. Kinds that reach the default case, such as a
// failed purchase, carry an empty record.
void ConfigService::Notify(NotificationKind kind, std::string id, AbTest test) {
    std::string record;
    switch (kind) {
    case NotificationKind::OfferActivated:
    case NotificationKind::OfferGroupActivated:
    case NotificationKind::OfferDeactivated:
    case NotificationKind::OfferGroupDeactivated:
    case NotificationKind::OfferPurchased:
    case NotificationKind::OfferGroupItemPurchased:
        // An activation's instance id is "<record>@<start>".
        record = id.substr(0, id.find('@'));
        break;
    case NotificationKind::GameEventActivated:
    case NotificationKind::GameEventDeactivated: record = id; break;
    default: break;
    }
    OnNotification.InvokeCatching(Notification{kind, std::move(id), std::move(test), std::move(record)});
}

// Accepts only the 8-4-4-4-12 form of a UUID, 36 characters with hyphens at 8, 13, 18 and 23.
// Upper-case hex digits are refused, as are braces and any path characters.
bool ConfigService::IsAppScopedId(std::string_view id) {
    if (id.size() != 36) return false;
    for (size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

void ConfigService::ResolveConflict(ProfileSide side) {
    conflictChoices_.push_back(side);
    if (side == ProfileSide::Cloud) {
        // The system profile is kept in system_, apart from loaded_, so its name is added by hand.
        // Choosing the other side copies nothing; only the choice is remembered.
        std::vector<std::string> names{SystemProfile::kName};
        for (const auto& [name, object] : loaded_) names.push_back(name);
        for (const auto& name : names) profiles_.TakeFromCloud(userId_, name);
    }
    // The chosen copies are what the game loads next.
    if (initialized_) Notify(NotificationKind::UserProfilesLoaded);
}

bool ConfigService::Init(engine::Lifetime& owner, InitConfig config) {
    if (started_) {
        Log::Warning("LiveOps", "Init: the service has started already");
        return false;
    }
    // Set before the delayed answer, so a second Init is refused even while the first is still
    // waiting.
    started_ = true;
    config_ = std::move(config);
    if (deviceId_) {
        // An empty or refused id leaves userId_ at the value it already had; an empty one does so
        // without a warning.
        std::string id = deviceId_();
        // Only an app-scoped id names a profile folder; anything else could be a hardware id or a path.
        if (IsAppScopedId(id)) userId_ = id;
        else if (!id.empty()) Log::Warning("LiveOps", "The device id is not an app-scoped id; the offline user is used");
    }
    auto ownerWeak = owner.GetWeak();
    Answer(owner, "init", [this, ownerWeak](bool fails) {
        // Stage 0 runs even when the start fails, so the models, A/B tests and segments are there.
        // After a failure the later stages are not run: no profile is loaded, the clock is not
        // started and initialized_ stays false.
        RunStage(0);
        if (fails) {
            if (config_.onReady) config_.onReady(InitResponse{true, {500, "ServerError"}, "The service could not start"});
            return;
        }
        RunStage(1);
        // Stages 2 and 3 are each queued as a separate answer, so progress is reported in steps
        // rather than in one call. Each step checks again that the service still lives, since a
        // callback in between may have ended it.
        auto self = lifetime_.GetWeak();
        Answers::Current().After(ownerWeak, Delay::Now(), [this, self, ownerWeak] {
            if (!self.Alive()) return;
            RunStage(2);
            Answers::Current().After(ownerWeak, Delay::Now(), [this, self] {
                if (self.Alive()) RunStage(3);
            });
        });
    });
    // True means only that the start was accepted; its outcome comes through onReady.
    return true;
}

// Does the stage's work first, then reports progress, so a progress listener sees the finished
// stage. Everything after the early return belongs to stage 3 alone. RestartProfile runs stage 1
// again, so that stage must bear repeating.
void ConfigService::RunStage(int stage) {
    switch (stage) {
    case 0: {
        // Must come before the document is read below.
        Prepare();
        const Json& live = json::GetObject(models_.Document(), "liveops");
        abTests_.clear();
        for (const auto& t : json::GetArray(live, "abTests"))
            abTests_.push_back({json::GetString(t, "name"), json::GetInt(t, "status"), json::GetString(t, "variant")});
        segments_.clear();
        for (const auto& s : json::GetArray(live, "segments")) segments_.push_back(json::AsString(s, "", "segments"));
        break;
    }
    case 1:
        if (auto loaded = profiles_.Load(userId_, SystemProfile())) {
            // The cast relies on Load returning an object of the prototype's type, here
            // SystemProfile. If Load gives null, system_ is left as it was; while it is null,
            // items cannot be added or removed and amounts read as 0.
            system_.reset(static_cast<SystemProfile*>(loaded.release()));
            system_->userId = userId_;
            system_->AddSession();
        }
        // Called only to create the book. The const queries cannot create it and treat a missing
        // book as no purchases, so without this call earlier purchases would not count until the
        // first new one.
        Purchases();
        break;
    case 3:
        // Set before any callback runs, so that code called from onProgress, onInitialized or
        // onReady already finds the service initialised.
        initialized_ = true;
        break;
    default: break;
    }
    if (config_.onProgress) config_.onProgress(stage);
    if (stage != 3) return;
    if (onInitialized) onInitialized();
    if (config_.onReady) config_.onReady(InitResponse{});
    Behaviour clock = SdkSettings::Current().For("liveops", "clock", Behaviour::After(Delay::Ms(1000)));
    clock_.Start(lifetime_, clock.delay);
    // The list is filled before the per-second check is attached. Otherwise the first check would
    // report everything already running at the start as newly activated.
    for (const auto& o : ActiveOffers()) activeIds_.push_back("o:" + o.instanceId);
    for (const auto& g : ActiveOfferGroups()) activeIds_.push_back("g:" + g.instanceId);
    for (const auto& e : ActiveGameEvents()) activeIds_.push_back(CycleKey(*e, clock_.UnixNow()));
    clock_.OnSecond.Add(lifetime_, [this] { CheckWindows(); });
    Notify(NotificationKind::UserProfilesLoaded);
    smartObjectsReady_ = true;
    Notify(NotificationKind::SmartObjectsInitialized);
}

// Compares the keys running now with those of the last check. An offer can drop out because its
// window ended or because its purchase limit was reached; either way it is reported as deactivated
// at the next tick, not at the purchase. An event passing from "e:sale@1000" to "e:sale@2000"
// gives one deactivation and one activation.
void ConfigService::CheckWindows() {
    std::vector<std::string> now;
    for (const auto& o : ActiveOffers()) now.push_back("o:" + o.instanceId);
    for (const auto& g : ActiveOfferGroups()) now.push_back("g:" + g.instanceId);
    for (const auto& e : ActiveGameEvents()) now.push_back(CycleKey(*e, clock_.UnixNow()));
    auto kindOf = [](const std::string& id, bool active) {
        switch (id[0]) {
        case 'o': return active ? NotificationKind::OfferActivated : NotificationKind::OfferDeactivated;
        case 'g': return active ? NotificationKind::OfferGroupActivated : NotificationKind::OfferGroupDeactivated;
        default: return active ? NotificationKind::GameEventActivated : NotificationKind::GameEventDeactivated;
        }
    };
    auto has = [](const std::vector<std::string>& v, const std::string& id) {
        return std::find(v.begin(), v.end(), id) != v.end();
    };
    // The new list is stored before any listener is told, and the loops below work on local
    // copies, so nothing a listener does can disturb the comparison.
    std::vector<std::string> before = std::move(activeIds_);
    activeIds_ = now;
    // A game event's key carries its cycle ("e:<id>@<start>"); its listeners are told the event's id.
    auto idOf = [](const std::string& key) {
        // The last @ is used so that an id containing one stays whole. "e:sale@2000" becomes
        // "sale", while "o:pack@2000" keeps its start and becomes "pack@2000", the instance id
        // that purchases are made with.
        return key[0] == 'e' ? key.substr(2, key.rfind('@') - 2) : key.substr(2);
    };
    // Endings are told before beginnings, so when a cycle rolls over the old activation is gone
    // before the new one is announced.
    for (const auto& id : before)
        if (!has(now, id)) Notify(kindOf(id, false), idOf(id));
    for (const auto& id : now)
        if (!has(before, id)) Notify(kindOf(id, true), idOf(id));
}

std::vector<std::shared_ptr<GameEvent>> ConfigService::ActiveGameEvents() const {
    std::vector<std::shared_ptr<GameEvent>> out;
    const int64_t now = clock_.UnixNow();
    ForEachModel<GameEvent>(models_, [&](const std::shared_ptr<GameEvent>& e) {
        if (e->IsActiveAt(now)) out.push_back(e);
    });
    return out;
}

void ConfigService::LoadProfile(engine::Lifetime& owner, const ProfileObject& prototype,
                                std::function<void(std::shared_ptr<ProfileObject>)> done) {
    // The answer comes later, when the caller's prototype may no longer exist, so a copy of its
    // type is made now and shared with the callback.
    std::shared_ptr<ProfileObject> proto = prototype.Instantiate();
    Answer(owner, "profile", [this, proto, done = std::move(done)](bool fails) {
        std::shared_ptr<ProfileObject> loaded;
        if (!fails) loaded = profiles_.Load(userId_, *proto);
        // Only a successful load replaces the registered profile. On failure done is still called,
        // with null.
        if (loaded) SetLoadedProfile(loaded->Name(), loaded);
        else Log::Error("LiveOps", std::string("Load ") + proto->Name() + " error: the profile could not be loaded");
        done(loaded);
    });
}

// Before the service has initialised there is nothing to reset, so done is called at once and no
// file is touched.
void ConfigService::RestartProfile(std::function<void()> done) {
    if (!initialized_) {
        if (done) done();
        return;
    }
    Purchases().Clear();
    // The names must be gathered before loaded_ is cleared, or the game's own profiles would not
    // be reset.
    std::vector<std::string> names{SystemProfile::kName};
    for (const auto& [name, object] : loaded_) names.push_back(name);
    loaded_.clear();
    system_.reset();
    // One more than the resets, so that `done` comes after the reload below even when they answer at once.
    auto left = std::make_shared<size_t>(names.size() + 1);
    // Shared by all resets and by the last line of this method. With two game profiles there are
    // three names and the counter starts at 4; whichever of the four calls comes last runs done.
    auto answered = [left, done = std::move(done)] {
        if (--*left == 0 && done) done();
    };
    for (const auto& name : names) profiles_.Reset(userId_, name, answered);
    // Loads the system profile again after its reset was requested and counts a new session. It
    // also reports progress for stage 1 once more. The game's own profiles are not reloaded here;
    // the notification below tells the game to do so.
    RunStage(1);
    Notify(NotificationKind::UserProfilesLoaded);
    answered();
}

bool ConfigService::IsInSegment(const std::string& segmentId) const {
    return initialized_ && std::find(segments_.begin(), segments_.end(), segmentId) != segments_.end();
}

// --- offers and store ---------------------------------------------------------------------------------------

namespace {

// Each model of class T that a running game event activates, with its instance id and window.
template <class T, class F>
void ForEachActivation(const ModelTable& models, int64_t now, F&& fn) {
    // An event lists offers and offer groups by id alike, and Get<T> keeps those of the wanted
    // kind. The instance id joins the model's id and the cycle's start, such as "pack@1000", and
    // an end of 0 or less is passed on as INT64_MAX, the mark for an open window.
    ForEachModel<GameEvent>(models, [&](const std::shared_ptr<GameEvent>& e) {
        if (!e->IsActiveAt(now)) return;
        // Each cycle of a repeating event activates its offers anew.
        const int64_t startsAt = e->CycleStartAt(now), endsAt = e->CycleEndAt(now);
        for (const auto& id : e->Offers)
            if (auto model = models.Get<T>(id))
                fn(model, e, id + "@" + std::to_string(startsAt), startsAt, endsAt > 0 ? endsAt : INT64_MAX);
    });
}

}  // namespace

std::vector<ActiveOffer> ConfigService::ActiveOffers() const {
    std::vector<ActiveOffer> out;
    const int64_t now = clock_.UnixNow();
    ForEachActivation<Offer>(models_, now, [&](const auto& offer, const auto& e, std::string instance, int64_t startsAt,
                                               int64_t endsAt) {
        ActiveOffer a{std::move(instance), offer, e, startsAt, endsAt};
        // A duration can only shorten the window. With a start at 1000, a duration of 600 and an
        // event ending at 5000, the offer ends at 1600. A start of 0 gives nothing to count from,
        // so the event's end stands.
        if (offer->Duration > 0 && startsAt > 0) a.endsAt = std::min(a.endsAt, startsAt + offer->Duration);
        // Purchases are counted per instance, so a limit starts afresh with each cycle of the
        // event.
        a.purchasesCount = purchases_ ? purchases_->OfferPurchases(a.instanceId) : 0;
        a.limit = offer->Limit;
        // A limit of 0 or less means no limit. Because a bought-up offer is left out here,
        // IsOfferActive and CheckPurchase treat it as ended too.
        if (now < a.endsAt && (a.limit <= 0 || a.purchasesCount < a.limit)) out.push_back(std::move(a));
    });
    return out;
}

// Unlike an offer, a group stays in the list after its last item is bought, until its event ends;
// CanPurchase then refuses further items.
std::vector<ActiveOfferGroup> ConfigService::ActiveOfferGroups() const {
    std::vector<ActiveOfferGroup> out;
    ForEachActivation<OfferGroup>(models_, clock_.UnixNow(), [&](const auto& group, const auto& e, std::string instance,
                                                                 int64_t startsAt, int64_t endsAt) {
        ActiveOfferGroup g{std::move(instance), group, e, startsAt, endsAt};
        if (purchases_) g.bought = purchases_->GroupPurchases(g.instanceId);
        out.push_back(std::move(g));
    });
    return out;
}

bool ConfigService::IsOfferActive(const std::string& instanceId) const {
    for (const auto& o : ActiveOffers())
        if (o.instanceId == instanceId) return true;
    for (const auto& g : ActiveOfferGroups())
        if (g.instanceId == instanceId) return true;
    return false;
}

DefaultStore ConfigService::GetDefaultStore() const {
    DefaultStore store;
    const int64_t now = clock_.UnixNow();
    ForEachModel<StorePage>(models_, [&](const std::shared_ptr<StorePage>& page) {
        ActivePage p{page, {}};
        for (const auto& slotId : page->Slots) {
            auto slot = models_.Get<StoreSlot>(slotId);
            // One unknown slot is logged and left out, and the rest of the page is still built.
            if (!slot) {
                Log::Error("LiveOps", "Store page " + page->GetId() + ": unknown slot " + slotId);
                continue;
            }
            ActiveSlot s{slot, models_.Get<StoreItem>(slot->StoreItemId)};
            // The limit applies to a sliding window, not to fixed periods. With a limit of 2 per
            // 3600 seconds and purchases at 1000 and 2000, the slot is closed at 3000 and opens in
            // 1000 + 3600 - 3000 = 1600 seconds, when the older purchase drops out. Without a
            // cycle, all purchases count for good.
            std::vector<int64_t> counted;
            if (purchases_)
                for (int64_t t : purchases_->SlotPurchases(slotId))
                    if (slot->CycleSeconds <= 0 || t > now - slot->CycleSeconds) counted.push_back(t);
            s.purchasesThisCycle = static_cast<int>(counted.size());
            s.available = slot->LimitPerCycle <= 0 || s.purchasesThisCycle < slot->LimitPerCycle;
            // An unavailable slot has a limit of at least 1 and that many counted purchases, so
            // the list is not empty and the smallest element exists. The value -1 means that
            // waiting will not reopen the slot.
            if (!s.available)
                s.secondsUntilAvailable = slot->CycleSeconds > 0
                                              ? std::max<int64_t>(*std::min_element(counted.begin(), counted.end()) +
                                                                      slot->CycleSeconds - now, 0)
                                              : -1;
            p.ActiveSlots.push_back(std::move(s));
        }
        store.ActivePages.push_back(std::move(p));
    });
    return store;
}

// --- inventory ----------------------------------------------------------------------------------------------

void ConfigService::ClearInventory() {
    if (system_) system_->SetInventory({});
}

bool ConfigService::AddItem(const std::string& itemId, int count, int slot) {
    if (!models_.Get<Item>(itemId)) {
        Log::Error("LiveOps", "Inventory: unknown item " + itemId);
        return false;
    }
    if (!system_ || count <= 0) return false;
    auto slots = system_->Inventory();
    // A stack is known by item and slot together, so the same item in slot -1 and in slot 2 makes
    // two stacks.
    auto it = std::find_if(slots.begin(), slots.end(), [&](const auto& s) { return s.itemId == itemId && s.slot == slot; });
    if (it == slots.end()) slots.push_back({itemId, count, slot});
    else it->count += count;
    system_->SetInventory(slots);
    return true;
}

bool ConfigService::RemoveItem(const std::string& itemId, int count) {
    // All or nothing: the total over all stacks is checked first, so a shortage changes no stack.
    if (!system_ || count <= 0 || Amount(itemId) < count) return false;
    auto slots = system_->Inventory();
    for (auto& s : slots) {
        if (s.itemId != itemId) continue;
        // Takes from the stacks in their stored order. Removing 5 from stacks of 3 and 4 takes 3,
        // then 2, and leaves 2; the emptied stack is erased below.
        int take = std::min(s.count, count);
        s.count -= take;
        count -= take;
    }
    slots.erase(std::remove_if(slots.begin(), slots.end(), [](const auto& s) { return s.count <= 0; }), slots.end());
    system_->SetInventory(slots);
    return true;
}

int ConfigService::Amount(const std::string& itemId) const {
    if (!system_) return 0;
    // Summed in 64 bits and capped at the end, so several large stacks cannot overflow the int
    // that is returned.
    int64_t sum = 0;
    for (const auto& s : system_->Inventory())
        if (s.itemId == itemId) sum += s.count;
    return static_cast<int>(std::min<int64_t>(sum, INT32_MAX));
}

// --- purchases ----------------------------------------------------------------------------------------------

PurchaseBook& ConfigService::Purchases() {
    if (!purchases_) purchases_ = std::make_unique<PurchaseBook>(profiles_.Root() / PurchaseBook::kFileName);
    return *purchases_;
}

std::shared_ptr<StoreItem> ConfigService::FindStoreItem(const std::string& id, const char* what) const {
    auto item = models_.Get<StoreItem>(id);
    if (!item) Log::Error("LiveOps", std::string(what) + ": unknown store item " + id);
    return item;
}

// The ad is counted before the price is tested, so the ad that completes the price returns true.
// For a price of 3 ads the first two calls return false, the third returns true and sets the count
// back for the next round. No purchase is recorded here.
bool ConfigService::AdWatched(const std::string& storeItemId) {
    auto item = FindStoreItem(storeItemId, "AdWatched");
    if (!item) return false;
    Purchases().AddAdWatched(storeItemId);
    if (!IsPriceMet(storeItemId)) return false;
    Purchases().ClearAds(storeItemId);
    return true;
}

bool ConfigService::IsPriceMet(const std::string& storeItemId) const {
    auto item = models_.Get<StoreItem>(storeItemId);
    if (!item || !purchases_) return false;
    // At least one ad is needed even if the item's price names none, so an item nobody has watched
    // an ad for never counts as paid.
    return purchases_->AdsWatched(storeItemId) >= std::max(item->Price.Ads, 1);
}

// Decides without changing anything. A target that is found returns its own reason at once; only a
// target that is not in the active view leaves the switch and is logged below.
PurchaseResult ConfigService::CheckPurchase(PurchaseTarget target, const std::string& targetId,
                                            const std::string& storeItemId) {
    const auto item = FindStoreItem(storeItemId, "Purchase");
    if (!item) return {false, "unknown store item"};
    if (item->Price.Type == PriceType::Unknown) return {false, "a price of unknown type"};
    switch (target) {
    case PurchaseTarget::ShopSlot: {
        for (const auto& page : GetDefaultStore().ActivePages)
            for (const auto& s : page.ActiveSlots) {
                if (s.slot->GetId() != targetId) continue;
                // A slot may sell only its own item, so a caller cannot pair a slot with some
                // other store item.
                if (s.slot->StoreItemId != storeItemId) return {false, "the slot sells another store item"};
                return s.available ? PurchaseResult{true, {}} : PurchaseResult{false, "the slot's limit is reached"};
            }
        break;
    }
    case PurchaseTarget::GameOffer:
        for (const auto& o : ActiveOffers())
            if (o.instanceId == targetId)
                return o.offer->StoreItemId == storeItemId ? PurchaseResult{true, {}}
                                                           : PurchaseResult{false, "the offer sells another store item"};
        break;
    case PurchaseTarget::GameOfferGroup:
        for (const auto& g : ActiveOfferGroups())
            if (g.instanceId == targetId)
                return g.CanPurchase(storeItemId) ? PurchaseResult{true, {}}
                                                  : PurchaseResult{false, "not the group's next store item"};
        break;
    }
    Log::Error("LiveOps", "Purchase: no active target " + targetId);
    return {false, "unknown or ended target"};
}

// Slot purchases are kept with their time, which the sliding limit needs; offers and groups are
// kept under their instance id. The purchase is recorded before listeners are told, so a listener
// that asks for the store or the offers sees the new state.
void ConfigService::RecordPurchase(PurchaseTarget target, const std::string& targetId, const std::string& storeItemId) {
    switch (target) {
    case PurchaseTarget::ShopSlot:
        Purchases().AddSlotPurchase(targetId, clock_.UnixNow());
        OnStoreUpdated.InvokeCatching();
        break;
    case PurchaseTarget::GameOffer:
        Purchases().AddOfferPurchase(targetId);
        Notify(NotificationKind::OfferPurchased, targetId);
        break;
    case PurchaseTarget::GameOfferGroup:
        Purchases().AddGroupPurchase(targetId, storeItemId);
        Notify(NotificationKind::OfferGroupItemPurchased, targetId);
        break;
    }
}

void ConfigService::SoftPurchase(engine::Lifetime& owner, PurchaseTarget target, const std::string& targetId,
                                 const std::string& storeItemId, std::function<void(const PurchaseResult&)> done,
                                 std::function<bool()> settle) {
    // Arguments are copied into the callback because the caller's references may be gone by then.
    // The check runs when the answer comes, so an offer that ended during the delay is refused.
    Answer(owner, "purchase", [=, this](bool fails) {
        PurchaseResult r = CheckPurchase(target, targetId, storeItemId);
        // The configured failure replaces only a success, so a real refusal keeps its own reason.
        if (r.success && fails) r = {false, "The purchase failed"};
        // The charge is the last step that can refuse. The game is asked to pay only when
        // everything else has passed, and a successful charge is followed straight away by the
        // record. An empty settle means there is nothing to charge.
        if (r.success && settle && !settle()) r = {false, "the game refused the charge"};
        if (r.success) RecordPurchase(target, targetId, storeItemId);
        else
            Notify(target == PurchaseTarget::ShopSlot ? NotificationKind::StoreItemFailedToPurchase
                                                      : NotificationKind::OfferFailedToPurchase,
                   storeItemId);
        done(r);
    });
}

// Takes the same path as a soft purchase but without a settle step, so the game is not asked to
// charge anything in its own currency.
void ConfigService::HardPurchase(engine::Lifetime& owner, PurchaseTarget target, const std::string& targetId,
                                 const std::string& storeItemId, const PaymentInfo& payment, int platform,
                                 std::function<void(const PurchaseResult&)> done) {
    // The payment (and its receipt) stays here: nothing of it is logged.
    SoftPurchase(owner, target, targetId, storeItemId, std::move(done));
}

// Counts a purchase that has no target in this service: no offer or slot is checked and no
// listener is told. Before initialisation the call is ignored.
void ConfigService::HardPurchase(const PaymentInfo& payment, int platform) {
    if (!initialized_) return;
    Purchases().AddExternalPurchase();
}

void ConfigService::GetProducts(engine::Lifetime& owner, bool waitForMetadata,
                                std::function<void(const ProductsResult&)> done) {
    Answer(owner, "products", [this, done = std::move(done)](bool fails) {
        ProductsResult r;
        // A failed request is marked by the flag, which tells it apart from a catalogue with no
        // products.
        if (fails) {
            r.failed = true;
            done(r);
            return;
        }
        // Lists only items with an in-app price and a product id. Two store items sharing one
        // product id give two entries.
        ForEachModel<StoreItem>(models_, [&](const std::shared_ptr<StoreItem>& item) {
            if (item->Price.IsInApp() && !item->Price.Product.productId.empty())
                r.products.push_back({item->Price.Product.productId, item->GetId(), item->ProductType});
        });
        done(r);
    });
}

void ConfigService::TrackAdRevenue(const std::string& type, double revenue, const std::string& placement) {
    EventLog::Current().Write("liveops.jsonl", Json{{"op", "TrackAdRevenue"},
                                                    {"args", {{"type", type}, {"revenue", revenue}, {"placement", placement}}}});
}

void ConfigService::LogState() {
    const int64_t now = clock_.UnixNow();
    Log::Info("LiveOps", std::string("State: initialised ") + (initialized_ ? "True" : "False") + ", smart objects " +
                             (smartObjectsReady_ ? "True" : "False") + ", server time synchronised " +
                             (clock_.IsSynchronised() ? "True" : "False"));
    Log::Info("LiveOps", "Local time " + engine::Clock::Game().Now().ToString() + ", server time " + clock_.UtcNow().ToString());
    // Only the first 12 characters of the hashed user id are written, so the id itself stays out
    // of the log.
    if (system_)
        Log::Info("LiveOps", "Profile: user " + OneWayHash(userId_).substr(0, 12) + ", level " +
                                 std::to_string(system_->Level()) + ", sessions " + std::to_string(system_->Sessions()) +
                                 ", new user " + (system_->IsNewUser() ? "True" : "False"));
    for (const auto& o : ActiveOffers())
        Log::Info("LiveOps", "Offer " + o.instanceId + ": " + std::to_string(o.GetSecondsLeftBeforeDeactivation(now)) + " s left");
    for (const auto& g : ActiveOfferGroups())
        Log::Info("LiveOps", "Offer group " + g.instanceId + ": " + std::to_string(g.bought.size()) + " bought");
    for (const auto& t : abTests_) Log::Info("LiveOps", "A/B " + t.name + ": " + t.variant + " (status " + std::to_string(t.status) + ")");
}

}  // namespace sdk::liveops
