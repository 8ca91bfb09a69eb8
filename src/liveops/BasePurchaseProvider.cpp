/*
 * Describes what a buy button sells to the purchase service and passes the outcome on to offer
 * tracking. Purchase hands the provider itself to PurchaseService, and GetPurchaseRequest names
 * the target, its instance and the item. A shop slot looks its state up in the config service
 * again on each query and has nothing to track. Time-limited and chain offers work from the shared
 * data record they were built with and report completion, steps or failure through Tracking. The
 * success reports run onFinished in the same call, right after any tracking, and accept an empty
 * one.
 */
#include "liveops/BasePurchaseProvider.h"

#include <algorithm>
#include <climits>

#include "engine/Format.h"
#include "foundation/config/EventSchema.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/OffersTracking.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {
using sdk::liveops::ConfigService;
using sdk::liveops::PurchaseTarget;

namespace {

OffersTracking& Tracking() { return LiveOpsSystem::Get<OfferService>().Tracking(); }

// Keeps just the success flag of the check, so a caller learns that an item can't be bought but
// not why.
bool CanBuy(PurchaseRequest request) {
    return ConfigService::Instance().CheckPurchase(request.target, request.targetId, request.storeItemId).success;
}

}  // namespace

void BasePurchaseProvider::Purchase(const std::string& collectionPoint, std::function<void(bool success)> onComplete) {
    LiveOpsSystem::Get<PurchaseService>().Purchase(*this, collectionPoint, std::move(onComplete));
}

// ---- shop slot ----------------------------------------------------------------------------------------------

ShopSlotPurchaseProvider::ShopSlotPurchaseProvider(sdk::liveops::ActiveSlot slot)
    : _slot(std::move(slot)), _storeItem(_slot.storeItem) {}

// Searches the active pages by slot id and returns a copy, so the result is a snapshot: call again
// for fresh counters. When the slot is no longer listed, the limits and cooldown are those from
// construction.
sdk::liveops::ActiveSlot ShopSlotPurchaseProvider::Current() const {
    if (_slot.slot)
        for (const auto& page : ConfigService::Instance().GetDefaultStore().ActivePages)
            for (const auto& s : page.ActiveSlots)
                if (s.slot && s.slot->GetId() == _slot.slot->GetId()) return s;
    return _slot;
}

bool ShopSlotPurchaseProvider::IsPurchaseAvailable() { return Current().IsAvailable(); }

// Rules can depend on time, so a slot that has them waits for a synchronised clock; a slot without
// rules is valid at once.
bool ShopSlotPurchaseProvider::IsTimeValid() {
    return !_slot.slot || !_slot.slot->HasLogicRules || ConfigService::Instance().Clock().IsSynchronised();
}

int32_t ShopSlotPurchaseProvider::GetSecondsLeftUntilAvailable() {
    const int64_t s = Current().GetSecondsUntilAvailable();
    // Clamped before the cast so that a long wait can't wrap to a negative one: 3,000,000,000
    // seconds becomes 2,147,483,647.
    return static_cast<int32_t>(std::clamp<int64_t>(s, INT32_MIN, INT32_MAX));
}

std::optional<std::string> ShopSlotPurchaseProvider::GetHintText() {
    // A limit of zero or less means unlimited, so there is no hint. With a limit of 5 and 2 bought
    // this cycle, the text receives 3 and 5.
    if (!_slot.slot || _slot.slot->LimitPerCycle <= 0) return std::nullopt;
    const int limit = _slot.slot->LimitPerCycle;
    return engine::Format(ConfigService::Instance().Localize("DEFAULT/ITEMS_AVAILABLE"), limit - Current().purchasesThisCycle, limit);
}

std::shared_ptr<sdk::liveops::StoreItem> ShopSlotPurchaseProvider::GetStoreItem() { return Current().storeItem; }

std::string ShopSlotPurchaseProvider::GetUnnyId() { return _storeItem ? _storeItem->GetId() : std::string(); }

void ShopSlotPurchaseProvider::TrackIAPPurchaseSuccess(const sdk::liveops::PaymentInfo&, std::function<void()> onFinished) {
    // Nothing is reported for a slot, yet the caller waits for onFinished, so it still has to run.
    if (onFinished) onFinished();
}

PurchaseRequest ShopSlotPurchaseProvider::GetPurchaseRequest() {
    return {PurchaseTarget::ShopSlot, _slot.slot ? _slot.slot->GetId() : std::string(), _storeItem ? _storeItem->GetId() : std::string()};
}

// ---- time-limited offer -------------------------------------------------------------------------------------

std::shared_ptr<sdk::liveops::StoreItem> TLOPurchaseProvider::GetStoreItem() {
    return ConfigService::Instance().Models().Get<sdk::liveops::StoreItem>(_tloData->StoreItemId());
}

// No store order exists for a soft purchase, so the transaction id is empty.
void TLOPurchaseProvider::TrackSoftPurchase() { Tracking().TrackOfferMissionCompleted(*_tloData, {}); }

void TLOPurchaseProvider::TrackIAPPurchaseSuccess(const sdk::liveops::PaymentInfo& paymentInfo, std::function<void()> onFinished) {
    Tracking().TrackOfferMissionCompleted(*_tloData, paymentInfo.orderId);
    if (onFinished) onFinished();
}

void TLOPurchaseProvider::TrackIAPPurchaseFailure() { Tracking().TrackOfferMissionFailed(*_tloData); }

PurchaseRequest TLOPurchaseProvider::GetPurchaseRequest() {
    return {PurchaseTarget::GameOffer, _tloData->GetInstanceID(), _tloData->StoreItemId()};
}

// ---- chain offer --------------------------------------------------------------------------------------------

bool COPurchaseProvider::IsPurchaseAvailable() { return _storeItem && CanBuy(GetPurchaseRequest()); }

// Completion is read from the group's purchase record, not from _storeItem, so the purchase must
// be recorded before this runs. In a chain A, B, C, buying B reports a step because C isn't
// recorded yet; buying C reports completion.
void COPurchaseProvider::TrackMissionStep(const std::string& transactionId) {
    const auto& items = _coData->group->StoreItemIds;
    bool completed = false;
    // back() on an empty list is undefined, hence the check.
    if (!items.empty())
        for (const auto& g : ConfigService::Instance().ActiveOfferGroups())
            if (g.instanceId == _coData->GetInstanceID()) completed = g.WasItemPurchased(items.back());
    if (completed) Tracking().TrackOfferMissionCompleted(*_coData, transactionId);
    else Tracking().TrackOfferMissionStep(*_coData, transactionId);
}

void COPurchaseProvider::TrackIAPPurchaseSuccess(const sdk::liveops::PaymentInfo& paymentInfo, std::function<void()> onFinished) {
    TrackMissionStep(paymentInfo.orderId);
    if (onFinished) onFinished();
}

void COPurchaseProvider::TrackIAPPurchaseFailure() { Tracking().TrackOfferMissionFailed(*_coData); }

PurchaseRequest COPurchaseProvider::GetPurchaseRequest() {
    return {PurchaseTarget::GameOfferGroup, _coData->GetInstanceID(), _storeItem ? _storeItem->GetId() : std::string()};
}

}  // namespace kinloom
