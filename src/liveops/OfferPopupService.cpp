/*
 * Runs one popup request at a time from acceptance to its closing callback. ShowOffers and
 * ShowOffer check availability, store the callback, set _running and call Show, which loads the
 * template; PopupLoaded then instantiates it and initialises the popup. A popup that closes or
 * cannot be built leads to ShowNextOrFinish, which loads the next active offer of _offersSequence
 * or calls Finish. Finish and Refuse are the two places where a caller's callback is called. Load
 * numbers and Ref comparisons keep late answers and old objects from touching a newer request.
 */
#include "liveops/OfferPopupService.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "foundation/config/DataEditor.h"
#include "liveops/BaseOfferPopup.h"
#include "liveops/LiveOpsService.h"
#include "liveops/OfferPopupContainer.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "OFFER SYSTEM";
}

OfferPopupService::OfferPopupService(LiveOpsService& liveOps, OfferService& offers)
    : _balancyService(liveOps), _offerService(offers), _frequencyTracker(liveOps), _sessionLimitTracker(*this) {
    if (liveOps.IsSmartObjectsReady) Init();
    else liveOps.OnSmartObjectsInitialized.Add(lifetime_, [this] { Init(); });
    offers.OnOffersUpdated.Add(lifetime_, [this] { RefreshCurrentPopup(); });
}

void OfferPopupService::Init() {
    _popupPlacements.clear();
    auto settings = DataEditor::Offers::OfferPopupSettings;
    if (!settings) return;
    for (const auto& p : settings->EventPlacements.Get()) {
        if (!p) continue;
        if (!_popupPlacements.emplace(p->PlacementName, p).second) {
            engine::Log::Warning(kTag, "Popup placement " + p->PlacementName + " is listed twice; the first is kept");
            continue;
        }
        if (p->Value < 0 || p->MaxPopups < 0)
            engine::Log::Warning(kTag, "Popup placement " + p->PlacementName + " has a negative Value or MaxPopups");
    }
}

bool OfferPopupService::IsAvailable() const {
    return _balancyService.IsInitialized && _offerPopupContainer.Get() && !_offerService.PopupOffers.empty() &&
           !_running && !_currentPopup.Get();
}

bool OfferPopupService::Refuse(std::function<void()>& callback) {
    if (callback) callback();
    return false;
}

bool OfferPopupService::ShowOffers(const std::string& name, std::function<void()> onPopupsClosed) {
    // Must precede the checks: IsImpressionCountValid subtracts 1 for this request, so the first
    // one gives 0 and passes.
    _frequencyTracker.TrackPlacementImpression(name);
    auto list = _offerService.popupPlacements.find(name);
    if (!IsAvailable() || !_frequencyTracker.IsPlacementValid(name) || !_sessionLimitTracker.IsPlacementValid(name) ||
        list == _offerService.popupPlacements.end() || list->second.empty()) {
        engine::Log::Info(kTag, "Placement " + name + " refused");
        return Refuse(onPopupsClosed);
    }
    engine::Log::Info(kTag, "Placement " + name + " shows");

    _onPopupsClosed = std::move(onPopupsClosed);
    // Both records are made on acceptance, before the template loads, so a popup that fails to
    // load still uses up the interval and the session count.
    _frequencyTracker.TrackPlacementDisplay(name);
    _sessionLimitTracker.TrackImpression(name);
    OfferList ordered = OfferService::RandomizeOrderByPriority(list->second, shuffleSeed + _requests++);
    auto placement = _popupPlacements.find(name);
    const int maxPopups = placement != _popupPlacements.end() ? placement->second->MaxPopups : INT_MAX;
    // Raised to at least 0 first, since a negative int cast to size_t would become huge and lift
    // the cap.
    const size_t n = std::min(static_cast<size_t>(std::max(maxPopups, 0)), ordered.size());
    // With MaxPopups 3 and 5 offers n is 3: the first is shown below, the second and third wait
    // here. With n = 0 the range would run backwards, hence the test.
    if (n >= 2) _offersSequence.assign(ordered.begin() + 1, ordered.begin() + static_cast<long>(n));
    // Set before Show: if the load answered at once and the request ended inside the call, setting
    // it afterwards would leave the service busy for good.
    _running = true;
    Show(ordered.front());
    return true;
}

bool OfferPopupService::ShowOffer(std::shared_ptr<OfferData> offerData, std::function<void()> onPopupClosed) {
    // An offer without a popup look has nothing to show.
    if (!offerData || !offerData->HasPopupUI() || offerData->GetPopupAssetName().empty()) {
        if (offerData) engine::Log::Warning(kTag, "Offer " + offerData->GetOfferUnnyId() + " has no popup");
        return Refuse(onPopupClosed);
    }
    if (!IsAvailable()) return Refuse(onPopupClosed);
    _onPopupsClosed = std::move(onPopupClosed);
    _offersSequence.clear();
    _running = true;
    Show(std::move(offerData));
    return true;
}

bool OfferPopupService::ShowFirst(const std::function<bool(const OfferData&)>& matches,
                                  std::function<void()> onPopupClosed) {
    // The first match decides: if ShowOffer refuses it, later matches are not tried, so the
    // callback is moved from at most once.
    for (const auto& offer : _offerService.PopupOffers)
        if (offer && matches(*offer)) return ShowOffer(offer, std::move(onPopupClosed));
    return Refuse(onPopupClosed);
}

bool OfferPopupService::ShowOfferByUnnyId(const std::string& offerUnnyId, std::function<void()> onPopupClosed) {
    return ShowFirst([&](const OfferData& o) { return o.GetOfferUnnyId() == offerUnnyId; }, std::move(onPopupClosed));
}

bool OfferPopupService::ShowEventByUnnyId(const std::string& eventUnnyId, std::function<void()> onPopupClosed) {
    return ShowFirst([&](const OfferData& o) { return o.GetGameEventId() == eventUnnyId; }, std::move(onPopupClosed));
}

void OfferPopupService::Show(std::shared_ptr<OfferData> offer) {
    if (auto* container = _offerPopupContainer.Get()) container->ShowBackground();
    const uint64_t load = ++_load;
    _loading = true;
    sdk::liveops::ConfigService::Instance().Views().Load(
        lifetime_, offer->GetPopupAssetName(),
        [this, load, offer](sdk::liveops::ViewAssetLoader::Template view) { PopupLoaded(load, offer, std::move(view)); });
}

void OfferPopupService::PopupLoaded(uint64_t load, std::shared_ptr<OfferData> offer,
                                    sdk::liveops::ViewAssetLoader::Template view) {
    // Show raises _load for each load, so with 5 current an answer for 4 is dropped.
    if (load != _load || !_loading) return;
    _loading = false;
    OfferPopupContainer* container = _offerPopupContainer.Get();
    if (!container) {
        Finish();
        return;
    }
    if (_currentPopup.Get()) return;
    const std::string name = "OfferPopup " + offer->GetOfferUnnyId();
    engine::SceneObject* made = view && view->IsValid() ? engine::Instantiate(*view, &container->GetSceneObject(), name) : nullptr;
    BaseOfferPopup* popup = made ? made->GetComponent<BaseOfferPopup>() : nullptr;
    if (!popup) {
        // A missing template counts as a closed popup, so the request still ends.
        engine::Log::Error(kTag, "Popup template " + offer->GetPopupAssetName() + " of " + offer->GetOfferUnnyId() + " not found");
        if (made) engine::Destroy(*made);
        ShowNextOrFinish();
        return;
    }
    // Set before Init and OnPopupShown, so CurrentPopup already returns this popup while they run.
    _currentPopup = popup;
    popup->Init(offer, _offerService, *this);
    engine::Log::Info(kTag, "Shows " + name);
    OnPopupShown.Invoke(*popup);
}

void OfferPopupService::DestroyCurrentPopup() {
    BaseOfferPopup* popup = _currentPopup.Get();
    if (!popup) return;
    // Cleared before Destroy: a PopupGone brought on by the destruction then finds no match and
    // cannot advance the queue a second time.
    _currentPopup = {};
    engine::Log::Info(kTag, "Closes " + popup->GetSceneObject().GetName());
    engine::Destroy(popup->GetSceneObject());
    ShowNextOrFinish();
}

void OfferPopupService::PopupGone(const BaseOfferPopup& popup) {
    // The Ref is built just to compare identity. A popup closed through DestroyCurrentPopup, or
    // dropped by ContainerGone, no longer matches and is ignored.
    if (!(_currentPopup == engine::Ref<BaseOfferPopup>(const_cast<BaseOfferPopup*>(&popup)))) return;
    _currentPopup = {};
    if (_offerPopupContainer.Get()) ShowNextOrFinish();
    else Finish();
}

void OfferPopupService::ShowNextOrFinish() {
    while (!_offersSequence.empty()) {
        // Copied, since erase would invalidate a reference to the front.
        auto next = _offersSequence.front();
        _offersSequence.erase(_offersSequence.begin());
        // Offers may end while they wait behind another popup; inactive ones are skipped without a
        // load.
        if (next && _offerService.IsOfferActive(*next)) {
            Show(next);
            return;
        }
    }
    Finish();
}

void OfferPopupService::Finish() {
    _offersSequence.clear();
    _loading = false;
    if (auto* container = _offerPopupContainer.Get()) container->HideBackground();
    _running = false;
    // The callback is moved out and _running cleared before the call, so it can start a new
    // request whose own callback is then kept.
    auto done = std::exchange(_onPopupsClosed, nullptr);
    if (done) done();
}

void OfferPopupService::SetOfferPopupContainer(OfferPopupContainer* container) { _offerPopupContainer = container; }

OfferPopupContainer* OfferPopupService::GetOfferPopupContainer() const { return _offerPopupContainer.Get(); }

void OfferPopupService::ContainerGone(const OfferPopupContainer& container) {
    // The next scene's container may have registered already.
    if (!(_offerPopupContainer == engine::Ref<OfferPopupContainer>(const_cast<OfferPopupContainer*>(&container)))) return;
    _offerPopupContainer = {};
    if (!_running) return;
    // Its popup goes with it; the request ends here.
    _currentPopup = {};
    // Finish clears _loading, but a new request would set it again; the raised number still shuts
    // out the old load.
    ++_load;
    Finish();
}

void OfferPopupService::RefreshCurrentPopup() {
    if (auto* popup = _currentPopup.Get()) popup->Refresh();
}

// False while a template loads, when IsRequestRunning is already true.
bool OfferPopupService::IsPopupVisible() const {
    auto* popup = _currentPopup.Get();
    return popup && popup->GetSceneObject().IsActiveInHierarchy();
}

BaseOfferPopup* OfferPopupService::CurrentPopup() const { return _currentPopup.Get(); }

}  // namespace kinloom
