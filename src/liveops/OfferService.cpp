/*
 * Gathers the active offers and offer groups of the configuration service, wraps each in a common
 * offer interface and sorts them by priority. UpdateOffers then splits that one list by display
 * kind and by placement name, and announces the result last. It rebuilds everything on each run,
 * so the lists and maps share the same offer objects and the same order. The placement getters and
 * the checks by identifier read the last rebuild, while the check by instance asks the
 * configuration service directly. Sprite loading at the end stands apart and uses none of this
 * state.
 */
#include "liveops/OfferService.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "foundation/assets/AtlasSpriteLoad.h"
#include "foundation/config/DataEditor.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSmartObjectsEvents.h"
#include "liveops/OffersTracking.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {
using sdk::liveops::ConfigService;

TLOData::TLOData(sdk::liveops::ActiveOffer a, std::shared_ptr<config::OfferTLO> o) : active(std::move(a)), gameOffer(std::move(o)) {}
int TLOData::GetPriority() const { return gameOffer->Priority; }
std::string TLOData::GetOfferUnnyId() const { return gameOffer->GetId(); }
// Empty when the activation carries no game event; IsComplete uses that to keep such an offer out
// of the lists.
std::string TLOData::GetGameEventId() const { return active.gameEvent ? active.gameEvent->GetId() : std::string(); }
std::string TLOData::GetOfferName() const { return gameOffer->Name; }
std::string TLOData::GetPopupAssetName() const {
    auto ui = gameOffer->PopupUI.Get();
    return ui ? ui->Asset.name : std::string();
}
bool TLOData::HasPopupUI() const { return !gameOffer->PopupUI.id.empty(); }
bool TLOData::HasButtonUI() const { return !gameOffer->ButtonUI.id.empty(); }
bool TLOData::HasShopSlotUI() const { return !gameOffer->ShopSlotUI.id.empty(); }
bool TLOData::HasBannerUI() const { return !gameOffer->BannerUI.id.empty(); }
int64_t TLOData::GetSecondsLeft() const {
    return active.GetSecondsLeftBeforeDeactivation(ConfigService::Instance().Clock().UnixNow());
}
std::string TLOData::StoreItemId() const { return gameOffer->StoreItemId; }

COData::COData(sdk::liveops::ActiveOfferGroup a, std::shared_ptr<config::OfferCO> g) : active(std::move(a)), group(std::move(g)) {}
// The step is the index of the first item that can be bought now. With three items, 0 means the
// first is on sale and 1 that the second is. 3, the item count, means the chain is finished, and
// -1 that nothing can be bought although the last item was not purchased, or that the group has no
// items.
int COData::GetMissionStep() const {
    const auto& items = group->StoreItemIds;
    for (size_t i = 0; i < items.size(); ++i)
        if (active.CanPurchase(items[i])) return static_cast<int>(i);
    // Reached only when no item can be bought, so a purchased last item is enough to tell a
    // finished chain from a blocked one.
    if (!items.empty() && active.WasItemPurchased(items.back())) return static_cast<int>(items.size());
    return -1;
}
int COData::GetPriority() const { return group->Priority; }
std::string COData::GetOfferUnnyId() const { return group->GetId(); }
std::string COData::GetGameEventId() const { return active.gameEvent ? active.gameEvent->GetId() : std::string(); }
std::string COData::GetOfferName() const { return group->Name; }
std::string COData::GetPopupAssetName() const {
    auto ui = group->PopupUI.Get();
    return ui ? ui->Asset.name : std::string();
}
bool COData::HasPopupUI() const { return !group->PopupUI.id.empty(); }
bool COData::HasButtonUI() const { return !group->ButtonUI.id.empty(); }
bool COData::HasShopSlotUI() const { return !group->ShopSlotUI.id.empty(); }
int64_t COData::GetSecondsLeft() const {
    return active.GetSecondsLeftBeforeDeactivation(ConfigService::Instance().Clock().UnixNow());
}

OfferService::OfferService(LiveOpsService& liveOps, EventService& events)
    : liveOps_(liveOps), events_(events), tracking_(std::make_unique<OffersTracking>(OffersTrackingData::Load(), events, *this)) {
    // Both subscriptions hang on lifetime_, which is declared last in the class and is therefore
    // destroyed before the lists that the callback writes to.
    LiveOpsSmartObjectsEvents::Current().OnOffersUpdated.Add(lifetime_, [this] { UpdateOffers(); });
    // The smart objects may be ready before this service exists. The first build then runs at once
    // instead of waiting for the initialization callback.
    if (liveOps.IsSmartObjectsReady) UpdateOffers();
    else liveOps.OnSmartObjectsInitialized.Add(lifetime_, [this] { UpdateOffers(); });
}

// Defined here, where OffersTracking is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
OfferService::~OfferService() = default;

namespace {

// Adds the offer to each placement whose event list names the offer's game event. Offers arrive
// here in sorted order, so every placement's list is in priority order too. A placement without an
// event list takes no offers, and a name gets a map entry only once an offer matches it.
template <class Placement>
void File(const std::shared_ptr<OfferData>& offer, const std::vector<std::shared_ptr<Placement>>& placements,
          std::map<std::string, OfferList>& byName) {
    for (const auto& p : placements) {
        if (!p || !p->Events.ids) continue;
        const auto& ids = *p->Events.ids;
        if (std::find(ids.begin(), ids.end(), offer->GetGameEventId()) != ids.end()) byName[p->PlacementName].push_back(offer);
    }
}

}  // namespace

// Must finish all lists before the callback at the end. Lists handed out earlier are copies, so
// their holders keep the old offers until they ask again.
void OfferService::UpdateOffers() {
    auto& sdk = ConfigService::Instance();
    AllOffers.clear();
    // The cast picks the offers of the game's own type; an active offer of another type gives null
    // and is passed over. Groups are treated the same way below.
    for (auto& a : sdk.ActiveOffers())
        if (auto tlo = std::dynamic_pointer_cast<config::OfferTLO>(a.offer)) {
            auto offer = std::make_shared<TLOData>(a, tlo);
            if (IsComplete(*offer, {tlo->StoreItemId})) AllOffers.push_back(std::move(offer));
        }
    for (auto& g : sdk.ActiveOfferGroups())
        if (auto co = std::dynamic_pointer_cast<config::OfferCO>(g.group)) {
            auto offer = std::make_shared<COData>(g, co);
            if (IsComplete(*offer, co->StoreItemIds)) AllOffers.push_back(std::move(offer));
        }
    // Lower numbers come first. The sort is stable, so equal priorities keep the order of
    // collection, time-limited offers before chains: a time-limited 5, a chain 1 and a chain 5
    // become chain 1, time-limited 5, chain 5.
    std::stable_sort(AllOffers.begin(), AllOffers.end(), [](const auto& a, const auto& b) { return a->GetPriority() < b->GetPriority(); });
    PopupOffers.clear();
    ButtonOffers.clear();
    ShopSlotOffers.clear();
    BannerOffers.clear();
    popupPlacements.clear();
    buttonPlacements.clear();
    bannerPlacements.clear();
    // Each of these settings may be null. The offers still reach the lists by kind, but then no
    // event placements are filled for that kind.
    auto popups = DataEditor::Offers::OfferPopupSettings;
    auto buttons = DataEditor::Offers::OfferButtonSettings;
    auto banners = DataEditor::Offers::OfferBannerSettings;
    for (const auto& offer : AllOffers) {
        if (offer->HasPopupUI()) {
            PopupOffers.push_back(offer);
            if (popups) File(offer, popups->EventPlacements.Get(), popupPlacements);
            // The empty name collects all popup offers, whatever their event. Buttons and banners
            // need no such entry, because their getters answer an empty placement from the full
            // list.
            popupPlacements[""].push_back(offer);
        }
        if (offer->HasButtonUI()) {
            ButtonOffers.push_back(offer);
            if (buttons) File(offer, buttons->EventPlacements.Get(), buttonPlacements);
        }
        if (offer->HasShopSlotUI()) ShopSlotOffers.push_back(offer);
        if (offer->HasBannerUI()) {
            BannerOffers.push_back(offer);
            if (banners) File(offer, banners->EventPlacements.Get(), bannerPlacements);
        }
    }
    OnOffersUpdated.InvokeCatching();
}

// Names only the first thing found missing, the game event before the store items. A chain is left
// out as a whole when a single one of its items is unknown.
bool OfferService::IsComplete(const OfferData& offer, const std::vector<std::string>& storeItems) {
    std::string missing;
    if (offer.GetGameEventId().empty()) missing = "its game event";
    for (const auto& id : storeItems)
        if (missing.empty() && !ConfigService::Instance().Models().Get<sdk::liveops::StoreItem>(id))
            missing = "store item \"" + id + "\"";
    if (missing.empty()) return true;
    // insert reports true only for an identifier not seen before, which keeps repeated rebuilds
    // from logging the same offer again. The offer is still tested on each rebuild and returns
    // once its data is there.
    if (incomplete_.insert(offer.GetOfferUnnyId()).second)
        engine::Log::Error("OfferService", "Offer " + offer.GetOfferUnnyId() + " is left out: " + missing + " is missing");
    return false;
}

// An empty placement means all button offers; a name without matches gives an empty list. The
// result is a copy, so a caller can go on iterating while a rebuild replaces the lists.
OfferList OfferService::GetButtonOffers(const std::string& placement) const {
    if (placement.empty()) return ButtonOffers;
    auto it = buttonPlacements.find(placement);
    return it == buttonPlacements.end() ? OfferList{} : it->second;
}

OfferList OfferService::GetBannerOffers(const std::string& placement) const {
    if (placement.empty()) return BannerOffers;
    auto it = bannerPlacements.find(placement);
    return it == bannerPlacements.end() ? OfferList{} : it->second;
}

bool OfferService::IsOfferActive(const OfferData& offer) const {
    return ConfigService::Instance().IsOfferActive(offer.GetInstanceID());
}

// Searches the last rebuild, so an offer left out as incomplete counts as inactive here even while
// the service has it active.
bool OfferService::IsOfferActive(const std::string& unnyId) const {
    return std::any_of(AllOffers.begin(), AllOffers.end(), [&](const auto& o) { return o->GetOfferUnnyId() == unnyId; });
}

bool OfferService::IsEventActive(const std::string& unnyId) const {
    return std::any_of(AllOffers.begin(), AllOffers.end(), [&](const auto& o) { return o->GetGameEventId() == unnyId; });
}

// Groups follow the order in which their priorities first appear, so the input should already be
// sorted for the result to be. For A(1), B(2), C(1) the priorities are 1 and 2: A and C are
// shuffled together and B follows them.
OfferList OfferService::RandomizeOrderByPriority(const OfferList& offers, uint64_t seed) {
    engine::Random random(seed);
    std::vector<int> priorities;
    for (const auto& o : offers)
        if (std::find(priorities.begin(), priorities.end(), o->GetPriority()) == priorities.end()) priorities.push_back(o->GetPriority());
    OfferList out;
    for (int p : priorities) {
        OfferList group;
        for (const auto& o : offers)
            if (o->GetPriority() == p) group.push_back(o);
        random.Shuffle(group.begin(), group.end());
        out.insert(out.end(), group.begin(), group.end());
    }
    return out;
}

namespace {

// The strings and the image reference are taken by value because the coroutine outlives the call
// that starts it; references to the caller's temporaries would dangle after the first suspension.
engine::Task<> SetSpriteWhenLoaded(engine::TaskOwner owner, std::string atlas, std::string sprite,
                                   engine::Ref<engine::ui::Image> image) {
    auto load = TryLoadAtlasSprite(owner, std::move(atlas), std::move(sprite));
    std::optional<engine::Sprite> loaded = co_await load;
    // Looked up only after the wait, since the image may have been destroyed meanwhile. A failed
    // or empty load leaves the image and its active state as they were.
    engine::ui::Image* target = image.Get();
    if (!target || !loaded || loaded->Empty()) co_return;
    target->GetSceneObject().SetActive(true);
    target->SetSprite(*loaded);
}

}  // namespace

void UnnyObjectExtensions::LoadAndSetSprite(const sdk::liveops::AssetReference& assetReference, engine::ui::Image* image) {
    if (!assetReference.IsSet() || !image) return;
    const std::string& key = assetReference.key;
    const size_t slash = key.find('/');
    // The key splits at its first slash: "ui/icons/gift" gives atlas "ui" and sprite "icons/gift".
    // "gift", "/gift" and "ui/" lack one of the two parts and are refused with a warning.
    if (slash == std::string::npos || slash == 0 || slash + 1 == key.size()) {
        engine::Log::Warning("OfferService", "The asset reference \"" + key + "\" names no atlas sprite");
        return;
    }
    // Owned by the image: a destroyed image ends the load with it.
    SetSpriteWhenLoaded(*image, key.substr(0, slash), key.substr(slash + 1), engine::Ref<engine::ui::Image>(image)).Forget();
}

}  // namespace kinloom
