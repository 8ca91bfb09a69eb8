/*
 * Maps live-ops catalogue ids to wallet kinds through a cache and keeps the player's profile
 * inventory in step with the wallet. A coroutine fills the cache from the configuration, one icon
 * at a time; while an id is not in it, its amount reads as 0 and grants or removals by that id do
 * nothing. No balance is kept here: reads and changes go to CurrencyService, and balance signals
 * are passed on to the profile. The full mirror needs both a filled cache and ready smart objects,
 * so it is tried from both sides and runs when the later one arrives.
 */
#include "app/GameInventoryService.h"

#include "app/AtlasAddressableRef.h"
#include "app/CurrencyService.h"
#include "app/LiveOpsInventoryConfig.h"
#include "app/StartUpService.h"
#include "app/signals/CurrencyChangedSignal.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "foundation/ui/rewards/CurrencyAtlases.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSmartObjectsEvents.h"
#include "liveops/LiveOpsSystem.h"
#include "sdk/liveops/ConfigService.h"
#include "sdk/liveops/ServiceModels.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "Inventory";

// Limits what the full mirror and the balance signals write to the profile; cached items of other
// kinds still read and change the wallet.
bool Mirrored(GameItemType type) {
    return type == GameItemType::Coin || type == GameItemType::Hammer || type == GameItemType::Hint ||
           type == GameItemType::Eraser || type == GameItemType::Freeze;
}

// The old generation keeps the profile's inventory through its own adapter, under the old names: a second
// writer would rewrite it in its own form at every boot, each undoing the other.
bool OwnsProfileInventory() { return StartUpService::RedesignGroup(); }

// Null while no engine is running, so callers skip catalogue and profile work instead of reaching
// for the singleton.
sdk::liveops::ConfigService* LiveOpsSdk() { return engine::Engine::TryCurrent() ? &sdk::liveops::ConfigService::Instance() : nullptr; }

// The profile's amount of the item becomes `count`: every slot of it goes, and one slot of the count is added
// at the end (none for 0).
void SetSlot(std::vector<sdk::liveops::SystemProfile::InventorySlot>& slots, const std::string& id, int count) {
    // Duplicate slots collapse into one: with slots a:2, b:1, a:3, setting a to 4 leaves b:1, a:4,
    // and setting it to 0 leaves b:1.
    std::erase_if(slots, [&](const auto& s) { return s.itemId == id; });
    if (count > 0) slots.push_back({id, count, -1});
}

}  // namespace

GameInventoryService::GameInventoryService(CurrencyService& currencyService, engine::MessageBus& bus)
    : currencyService(currencyService), onCurrencyChanged(&bus) {}

const LiveOpsInventoryConfig& GameInventoryService::GetConfig() { return LiveOpsInventoryConfig::ForRun(); }

void GameInventoryService::Initialize() {
    FillCache().Forget();
    if (LiveOpsSystem* system = LiveOpsSystem::IfInitialized()) {
        auto& liveOps = system->Find<LiveOpsService>();
        // The objects may have become ready before this subscription exists, so the mirror is also
        // tried at once; it does nothing while the cache is still filling.
        if (liveOps.IsSmartObjectsReady) BalancyInitialize();
        LiveOpsSmartObjectsEvents::Current().OnSmartObjectInitialized.Add(lifetime_, [this] { BalancyInitialize(); });
    }
    subscriptions_.Add(onCurrencyChanged->Subscribe<CurrencyChangedSignal>(
        lifetime_, [this](const CurrencyChangedSignal& signal) { OnCurrencyChanged(signal); }));
}

engine::Task<> GameInventoryService::FillCache() {
    // A copy: the run's configuration may be replaced while an icon loads.
    const std::vector<SimpleInventoryItem> items = GetConfig().Items;
    for (const SimpleInventoryItem& item : items) {
        std::optional<engine::Sprite> sprite = co_await AtlasAddressableRef::LoadSprite(*this, CurrencyAtlas, ToString(item.GameItemType));
        // An item without an icon stays out of the cache, which makes its id unknown to every
        // lookup here; the remaining items still load.
        if (!sprite) {
            engine::Log::Error(kTag, engine::Format("Couldnt Load Sprite {0}", ToString(item.GameItemType)));
            continue;
        }
        Cache[item.UnnyId] = {item.GameItemType, *sprite};
    }
    // Set only after the last item, because BalancyInitialize replaces the whole profile
    // inventory: run on a half-filled cache, it would leave out the balances not cached yet.
    initialized = true;
    // Objects that became ready while the icons loaded found nothing to mirror.
    if (auto* liveOps = LiveOpsSystem::FindIfInitialized<LiveOpsService>(); liveOps && liveOps->IsSmartObjectsReady)
        BalancyInitialize();
}

const GameInventoryService::CachedItem* GameInventoryService::Cached(const std::string& id) const {
    auto it = Cache.find(id);
    return it == Cache.end() ? nullptr : &it->second;
}

// Listeners get the wallet's new total, not the difference.
void GameInventoryService::RaiseAmount(const std::string& id, GameItemType type) {
    onItemAmountChanged_.InvokeLogged("[Inventory] amount changed", id, currencyService.GetItemCount(type));
}

std::shared_ptr<UnnyInventoryItem> GameInventoryService::CreateInventoryItem(const std::string& unnyID) {
    const CachedItem* item = Cached(unnyID);
    if (!item) return nullptr;
    return std::make_shared<UnnyInventoryItem>(unnyID, currencyService.GetItemCount(item->Type), CurrencyAtlases::IconReference(ToString(item->Type), CurrencyAtlas));
}

void GameInventoryService::RemoveItem(const std::string& unnyID, int amount) {
    const CachedItem* item = Cached(unnyID);
    if (!item) return;
    // Copied out before the wallet call, so that raising the event does not depend on the cache
    // entry afterwards.
    GameItemType type = item->Type;
    // The amount is handed over negated: removing 3 passes an item of -3.
    currencyService.RemoveCurrency(SimpleGameItem(type, -amount));
    RaiseAmount(unnyID, type);
}

int GameInventoryService::GetItemAmount(const std::string& unnyID) {
    const CachedItem* item = Cached(unnyID);
    return item ? currencyService.GetItemCount(item->Type) : 0;
}

void GameInventoryService::AddItem(const std::string& unnyID, int amount) {
    const CachedItem* item = Cached(unnyID);
    if (!item) return;
    GameItemType type = item->Type;
    currencyService.AddCurrency(SimpleGameItem(type, amount));
    RaiseAmount(unnyID, type);
}

void GameInventoryService::AddItem(const SimpleGameItem& item) {
    // The ids are collected first, so that neither the wallet call nor the event listeners run
    // while the cache is being iterated.
    std::vector<std::string> ids;
    for (const auto& [id, cached] : Cache)
        if (cached.Type == item.Type) ids.push_back(id);
    // A kind that no cached id stands for is not credited at all; a caller that must grant it has
    // to check the cache and use the wallet itself, as GameRewardService does.
    if (ids.empty()) return;
    // Several catalogue ids may share a kind: the wallet holds one balance of it.
    currencyService.AddCurrency(item);
    // With two ids of one kind and a grant of 5, the balance rises by 5 once and both ids report
    // the same new total.
    for (const std::string& id : ids) RaiseAmount(id, item.Type);
}

int GameInventoryService::GetCount(GameItemType type) const { return currencyService.GetItemCount(type); }

std::shared_ptr<sdk::liveops::Item> GameInventoryService::GetItemByUnnyId(const std::string& id) const {
    auto* sdk = LiveOpsSdk();
    return sdk ? sdk->Models().Get<sdk::liveops::Item>(id) : nullptr;
}

std::shared_ptr<sdk::liveops::Item> GameInventoryService::GetItemByType(GameItemType type) const {
    for (const auto& [id, cached] : Cache)
        if (cached.Type == type) return GetItemByUnnyId(id);
    return nullptr;
}

void GameInventoryService::TryAddBalancyInventoryItem(GameItemType type, int count) {
    // Only the first id of the kind, in the map's key order, is written; the return ends the loop
    // there.
    for (const auto& [id, cached] : Cache)
        if (cached.Type == type) return TryAddBalancyInventoryItem(id, count);
}

void GameInventoryService::TryAddBalancyInventoryItem(const std::string& id, int count) {
    auto* sdk = LiveOpsSdk();
    // The profile is left as it is when the live-ops system is not there, when this group does not
    // own the inventory, or when the catalogue lacks the id.
    if (!sdk || !sdk->System() || !OwnsProfileInventory() || !GetItemByUnnyId(id)) return;
    // The list is read, changed for one item and stored back whole, so the slots of other items
    // keep their amounts.
    auto slots = sdk->System()->Inventory();
    SetSlot(slots, id, count);
    sdk->System()->SetInventory(slots);
}

void GameInventoryService::BalancyInitialize() {
    if (!initialized) return;
    // The check runs once, on the first call after the cache is filled, and an erased id stays out
    // for the rest of the run. Callers must therefore wait until the catalogue can answer, which
    // is why they test for ready smart objects or react to their event.
    if (!catalogueChecked_) {
        catalogueChecked_ = true;
        for (auto it = Cache.begin(); it != Cache.end();) {
            if (GetItemByUnnyId(it->first)) {
                ++it;
                continue;
            }
            engine::Log::Error(kTag, "The live-ops catalogue has no item " + it->first + "; it is left out of the inventory");
            it = Cache.erase(it);
        }
    }
    auto* sdk = LiveOpsSdk();
    // The catalogue check above applies to both groups; only the profile write is kept to the
    // group that owns the inventory.
    if (!sdk || !sdk->System() || !OwnsProfileInventory()) return;
    // The mirror is rebuilt whole and stored once: a returning boot whose balances are unchanged writes nothing.
    std::vector<sdk::liveops::SystemProfile::InventorySlot> slots;
    for (const auto& [id, cached] : Cache)
        if (Mirrored(cached.Type) && GetItemByUnnyId(id)) SetSlot(slots, id, currencyService.GetItemCount(cached.Type));
    sdk->System()->SetInventory(slots);
}

void GameInventoryService::OnCurrencyChanged(const CurrencyChangedSignal& signal) {
    // The signal's value is written as the item's full count. Before the cache holds the kind this
    // finds no id and writes nothing; the full mirror later reads the current balance from the
    // wallet.
    if (Mirrored(signal.Type)) TryAddBalancyInventoryItem(signal.Type, signal.Value);
}

}  // namespace kinloom
