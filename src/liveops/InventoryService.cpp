/*
 * Builds a table of inventory entries keyed by item id from the configuration's records, asking
 * the game's adapter to create each one. The table is filled once live-ops has initialised; from
 * then on the adapter's change event updates the amounts, and the entries tell their listeners.
 * Removals go to the adapter, and an entry's amount follows only through that event.
 */
#include "liveops/InventoryService.h"

#include "engine/Log.h"
#include "liveops/LiveOpsService.h"
#include "sdk/liveops/ConfigService.h"
#include "sdk/liveops/ServiceModels.h"

namespace kinloom {

void UnnyInventoryItem::OverrideAmount(int amount) {
    if (amount == Amount) return;
    Amount = amount;
    OnAmountChanged.InvokeCatching();
}

InventoryService::InventoryService(LiveOpsService& liveOps) : liveOps_(liveOps) {}

void InventoryService::Initialize(IInventoryAdapter& adapter) {
    adapter_ = Held<IInventoryAdapter>(&adapter, adapter.GetLifetime());
    // A change that arrives before the load finds no entry and is dropped; the load then gets the
    // current amounts from the adapter.
    adapter.OnItemAmountChangedEvent().Add(lifetime_, [this](const std::string& id, int amount) { SetItemAmount(id, amount); });
    if (liveOps_.IsInitialized) Load();
    else liveOps_.OnLiveOpsInitialized.Add(lifetime_, [this] { Load(); });
}

void InventoryService::Load() {
    if (loaded_ || !adapter_) return;
    items_.clear();
    auto& models = sdk::liveops::ConfigService::Instance().Models();
    for (const auto& [name, records] : engine::json::GetObject(models.Document(), "models").items()) {
        if (!records.is_array()) continue;
        for (const auto& r : records) {
            auto item = models.Get<sdk::liveops::Item>(engine::json::GetString(r, "id"));
            if (!item) continue;
            auto entry = adapter_->CreateInventoryItem(item->GetId());
            if (!entry)
                engine::Log::Error("[OFFER SYSTEM] Inventory item not found: " + item->Name + " : " + item->GetId());
            // An item the game does not know is stored as null, so GetItem answers null for it
            // just as for an id that was never configured.
            items_[item->GetId()] = entry;
        }
    }
    loaded_ = true;
}

std::shared_ptr<UnnyInventoryItem> InventoryService::GetItem(const std::string& unnyId) const {
    auto it = items_.find(unnyId);
    return it == items_.end() ? nullptr : it->second;
}

void InventoryService::RemoveItem(const std::string& unnyId, int amount) {
    if (auto* a = adapter_.Get()) a->RemoveItem(unnyId, amount);
}

void InventoryService::SetItemAmount(const std::string& unnyId, int amount) {
    if (auto item = GetItem(unnyId)) item->OverrideAmount(amount);
}

}  // namespace kinloom
