#include "liveops/OfferPopupService.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "foundation/config/DataEditor.h"
#include "liveops/LiveOpsClock.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsWindow.h"
#include "liveops/OffersTracking.h"
#include "liveops/RemoteShop.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

OfferPopupService::OfferPopupService(LiveOpsService& liveOps, OfferService& offers, PurchaseService* purchases)
    : liveOps_(liveOps), offers_(offers), purchases_(purchases) {
    if (liveOps.IsSmartObjectsReady) InitPlacements();
    else liveOps.OnSmartObjectsInitialized.Add(lifetime_, [this] { InitPlacements(); });
}

void OfferPopupService::InitPlacements() {
    placements_.clear();
    if (auto settings = DataEditor::Offers::OfferPopupSettings)
        for (const auto& p : settings->EventPlacements.Get())
            if (p) placements_.emplace(p->PlacementName, p);
}

bool OfferPopupService::IsAvailable() const {
    return liveOps_.IsInitialized && !offers_.PopupOffers.empty() && !busy_;
}

bool OfferPopupService::FrequencyPasses(const std::string& name) {
    auto it = placements_.find(name);
    if (it == placements_.end()) return true;
    const auto& p = *it->second;
    switch (p.Frequency) {
    case config::FrequencyType::IMPRESSIONS_COUNT: return p.Value != 0 && (impressions_[name] - 1) % p.Value == 0;
    case config::FrequencyType::INTERVAL_SECONDS: {
        // Unix seconds as text, so a change of language or locale cannot misread it.
        std::string stored = engine::Prefs::Current().GetString(name + "_INTERVAL_SECONDS");
        char* end = nullptr;
        long long last = std::strtoll(stored.c_str(), &end, 10);
        if (stored.empty() || *end != '\0') return true;
        return LiveOpsClock::UnixNow() - last > p.Value;
    }
    default: return true;
    }
}

bool OfferPopupService::ShowOffers(const std::string& name, std::function<void()> onPopupsClosed) {
    auto placement = placements_.find(name);
    if (placement != placements_.end() && placement->second->Frequency == config::FrequencyType::IMPRESSIONS_COUNT)
        ++impressions_[name];
    auto refuse = [&] {
        if (onPopupsClosed) onPopupsClosed();
        return false;
    };
    if (!IsAvailable() || !FrequencyPasses(name)) return refuse();
    if (placement != placements_.end() && placement->second->SessionLimit != 0 &&
        sessionCounts_[name] >= placement->second->SessionLimit)
        return refuse();
    auto list = offers_.popupPlacements.find(name);
    if (list == offers_.popupPlacements.end() || list->second.empty()) return refuse();

    onClosed_ = std::move(onPopupsClosed);
    if (placement != placements_.end() && placement->second->Frequency == config::FrequencyType::INTERVAL_SECONDS)
        engine::Prefs::Current().SetString(name + "_INTERVAL_SECONDS", std::to_string(LiveOpsClock::UnixNow()));
    ++sessionCounts_[name];
    OfferList ordered = OfferService::RandomizeOrderByPriority(list->second, shuffleSeed + requests_++);
    int maxPopups = placement != placements_.end() ? placement->second->MaxPopups : INT_MAX;
    size_t n = std::min<size_t>(static_cast<size_t>(std::max(maxPopups, 1)), ordered.size());
    queue_.assign(ordered.begin() + 1, ordered.begin() + static_cast<long>(n));
    Show(ordered.front());
    return true;
}

bool OfferPopupService::ShowOffer(std::shared_ptr<OfferData> offer, std::function<void()> onPopupClosed) {
    if (!offer || !liveOps_.IsInitialized || busy_) {
        if (onPopupClosed) onPopupClosed();
        return false;
    }
    onClosed_ = std::move(onPopupClosed);
    queue_.clear();
    Show(std::move(offer));
    return true;
}

void OfferPopupService::Show(std::shared_ptr<OfferData> offer) {
    busy_ = true;
    bought_ = false;
    buying_ = false;
    shown_ = offer;
    offers_.Tracking().TrackOfferImpression(*offer, "popup");
    std::vector<LiveOpsWindow::Line> lines{{std::to_string(offer->GetSecondsLeft()) + " s left", {}, {}}};
    auto* tlo = dynamic_cast<TLOData*>(offer.get());
    auto item = tlo ? sdk::liveops::ConfigService::Instance().Models().Get<sdk::liveops::StoreItem>(tlo->StoreItemId()) : nullptr;
    if (purchases_ && item) {
        PurchaseRequest request{sdk::liveops::PurchaseTarget::GameOffer, tlo->GetInstanceID(), item->GetId()};
        const bool inApp = item->Price.Type == sdk::liveops::PriceType::Hard && !item->Price.IsFree();
        std::string price = inApp ? purchases_->GetPrice(*item) : RemoteShop::PriceText(item->Price);
        // An offer over its limit shows its price with nothing to press.
        std::string button = purchases_->IsAvailable(request) ? "Buy" : "";
        lines.push_back({std::move(price), std::move(button), [this, life = lifetime_.GetWeak(), request] {
                             if (life.Alive()) Buy(request);
                         }});
    }
    current_ = LiveOpsWindow::Open("OfferPopup " + offer->GetOfferUnnyId(), offer->GetOfferName(), std::move(lines),
                                   [this, life = lifetime_.GetWeak()] {
                                       if (life.Alive()) Closed();
                                   });
}

void OfferPopupService::Buy(const PurchaseRequest& request) {
    // A second tap while the first purchase is answered would buy again.
    if (!purchases_ || bought_ || buying_ || !current_.Get()) return;
    engine::Log::Info("[OFFER SYSTEM] Popup buys " + request.storeItemId);
    buying_ = true;
    purchases_->Purchase(request, [this, life = lifetime_.GetWeak(), popup = current_](bool success) {
        if (!life.Alive()) return;
        if (popup.Get() == current_.Get()) buying_ = false;
        if (!success) return;
        // Only the popup the purchase came from closes: the player may have closed it meanwhile.
        if (popup.Get() && popup.Get() == current_.Get()) {
            bought_ = true;
            DestroyCurrentPopup();
        }
    });
}

void OfferPopupService::DestroyCurrentPopup() {
    if (auto* w = current_.Get()) w->Close();
}

void OfferPopupService::Closed() {
    current_ = {};
    auto shown = std::exchange(shown_, nullptr);
    if (shown && !std::exchange(bought_, false)) offers_.Tracking().TrackOfferAbandoned(*shown);
    while (!queue_.empty()) {
        auto next = queue_.front();
        queue_.erase(queue_.begin());
        if (offers_.IsOfferActive(*next)) {
            Show(next);
            return;
        }
    }
    busy_ = false;
    auto done = std::move(onClosed_);
    onClosed_ = nullptr;
    if (done) done();
}

bool OfferPopupService::IsPopupVisible() const {
    auto* w = current_.Get();
    return w && w->GetSceneObject().IsActiveInHierarchy();
}

LiveOpsWindow* OfferPopupService::CurrentPopup() const { return current_.Get(); }

}  // namespace kinloom
