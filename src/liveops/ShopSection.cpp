/*
 * Fills shop sections with slot views through a provider that each section owns. A fill raises the
 * counter _fill, requests every template, builds the views once all have answered, and finishes in
 * EndFill, which reports to the window. Template answers may come at once or later, so callbacks
 * carry the number of their fill and do nothing when a newer one has begun. Changes that arrive
 * during a fill are merged into one further refresh at its end. OnDestroy ends the lifetime under
 * which the templates are loaded.
 */
#include "liveops/ShopSection.h"

#include <utility>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/config/DataEditor.h"
#include "foundation/config/EventSchema.h"
#include "liveops/OfferService.h"
#include "liveops/ShopMirror.h"
#include "liveops/ShopSlotViews.h"
#include "liveops/TransformExtension.h"

namespace kinloom {

// --- headers ------------------------------------------------------------------------------------------------

void ShopSectionHeader::Init(const std::string& title) {
    // Escaped so that markup characters in a title are shown as text instead of being read as
    // tags.
    if (auto* t = _headerTitle.Get()) t->SetText(engine::EscapeRichText(title));
    RefreshSectionBackground();
}

void ShopSectionHeader::RefreshSectionBackground() {
    const auto& settings = DataEditor::Shop::ShopUISettings;
    // Without a configured background the images keep what they already show.
    if (!settings || !settings->SectionBackground.IsSet()) return;
    for (auto& image : _headerBackgrounds) UnnyObjectExtensions::LoadAndSetSprite(settings->SectionBackground, image.Get());
}

// --- the section and its providers ----------------------------------------------------------------------------

void ShopSection::Init(std::unique_ptr<BaseShopSectionProvider> provider) {
    _shopSectionProvider = std::move(provider);
    // Stored before it is initialized: Init can complete a whole fill, and the callback at its end
    // can then already find the provider through Provider().
    if (_shopSectionProvider) _shopSectionProvider->Init();
}

void ShopSection::OnDestroy() {
    if (_shopSectionProvider) _shopSectionProvider->OnDestroy();
}

BaseShopSectionProvider::BaseShopSectionProvider(ShopSection& section, ShopSectionHeader* header,
                                                 std::function<void()> onSlotsRefreshed, ShopContext context)
    : OnSlotsRefreshed(std::move(onSlotsRefreshed)), Section(&section), _header(header), _context(std::move(context)) {}

void BaseShopSectionProvider::DisplayUI(bool isDisplay) {
    if (auto* s = Section.Get()) s->GetSceneObject().SetActive(isDisplay);
    // The header is optional, so it is tested apart from the section.
    if (auto* h = _header.Get()) h->GetSceneObject().SetActive(isDisplay);
}

// Picks the requested view if valid, then the fallback, then the section's default. Returns null
// when the section is gone, so callers test the result.
engine::SceneObject* BaseShopSectionProvider::AddElement(const engine::Prefab* view, std::string name, const std::string& wanted,
                                                       const engine::Prefab* fallback) {
    ShopSection* section = Section.Get();
    if (!section) return nullptr;
    const bool found = view && view->IsValid();
    // A slot that names no template uses the default by design and is not logged.
    if (!found && !wanted.empty())
        engine::Log::Warning("[Shop] " + name + ": no template \"" + wanted + "\", the section's default view is used");
    const engine::Prefab& chosen = found ? *view : fallback ? *fallback : section->DefaultSlotView();
    engine::SceneObject* made = engine::Instantiate(chosen, &section->GetSceneObject(), std::move(name));
    // In its reading direction before it is filled, so the items it adds later follow it.
    if (made) ShopMirror::Follow(*made);
    return made;
}

void BaseShopSectionProvider::LoadTemplate(const std::string& name, sdk::liveops::ViewAssetLoader::Done done) {
    // With no loader the answer is an immediate null, so the callers' counters still reach their
    // end. In either case `done` may run before this method returns.
    if (_context.loader) _context.loader->Load(lifetime_, name, std::move(done));
    else done(nullptr);
}

void BaseShopSectionProvider::ClearSection() {
    if (auto* s = Section.Get()) TransformExtension::RemoveChildren(&s->GetSceneObject().GetTransform());
}

void BaseShopSectionProvider::RequestRefresh() {
    // Dropping it would leave the section as it was before the change.
    if (_isRefreshing) _updatePending = true;
    else Refresh();
}

void BaseShopSectionProvider::EndFill() {
    // Lowered before the callback, so a refresh requested from there runs at once instead of
    // waiting for a fill that is already over.
    _isRefreshing = false;
    if (OnSlotsRefreshed) OnSlotsRefreshed();
    // The flag is cleared before the refresh starts; a request made during that new fill sets it
    // again and is not lost.
    if (std::exchange(_updatePending, false)) Refresh();
}

ShopSectionProvider::ShopSectionProvider(sdk::liveops::ActivePage page, ShopSection& section, ShopSectionHeader* header,
                                         std::function<void()> onSlotsRefreshed, ShopContext context)
    : BaseShopSectionProvider(section, header, std::move(onSlotsRefreshed), std::move(context)), _page(std::move(page)) {}

// A slot of another type, or one without a look, gives an empty name.
std::string ShopSectionProvider::SlotAssetName(const sdk::liveops::ActiveSlot& slot) {
    auto mine = std::dynamic_pointer_cast<config::MyShopSlot>(slot.slot);
    if (!mine) return {};
    auto ui = mine->SlotUI.Get();
    return ui ? ui->Asset.name : std::string{};
}

void ShopSectionProvider::Init() { Refresh(); }

void ShopSectionProvider::OnDestroy() {
    // An empty _page turns later updates, refreshes and slot creation into early returns.
    _page.reset();
    _nextPage.reset();
    lifetime_.End();
}

void ShopSectionProvider::OnStorePageUpdated(sdk::liveops::ActivePage page) {
    if (!_page) return;
    // Kept aside while a fill runs: that fill still reads the slots it started with.
    _nextPage = std::move(page);
    RequestRefresh();
}

void ShopSectionProvider::Refresh() {
    if (!_page) return;
    // The waiting page is taken over only here, at the start of a new fill.
    if (_nextPage) _page = *std::exchange(_nextPage, std::nullopt);
    // From here on, answers to earlier loads no longer match and are ignored.
    ++_fill;
    const auto& slots = _page->ActiveSlots;
    // An empty page still ends its fill, so the window gets its report. Views from before stay
    // under the hidden section until a fill with slots clears them.
    if (slots.empty()) {
        DisplayUI(false);
        EndFill();
        return;
    }
    _isRefreshing = true;
    ClearSection();
    // Every template first, so that the views are then made at once, in the page's order.
    _pendingTemplates = static_cast<int>(slots.size());
    const int fill = _fill;
    // Works only because the full count is set before the first load: with three slots it goes 3,
    // 2, 1, 0 and the last answer starts the build. Counting up per request would hit zero early
    // whenever a template answers at once.
    auto arrived = [this, fill](const sdk::liveops::ViewAssetLoader::Template&) {
        if (fill == _fill && --_pendingTemplates == 0) HandleActiveSlots();
    };
    for (const auto& slot : slots) {
        const std::string name = SlotAssetName(slot);
        // A slot without a template has nothing to load but must still be counted, or the build
        // would not start.
        if (name.empty()) arrived(nullptr);
        else LoadTemplate(name, arrived);
    }
}

void ShopSectionProvider::HandleActiveSlots() {
    _createdSlots = 0;
    const int fill = _fill;
    // A copy, because creating the last slot can end the fill and run a waiting update that
    // replaces _page while this loop is still in use.
    const auto slots = _page->ActiveSlots;
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::string name = SlotAssetName(slots[i]);
        if (name.empty()) {
            CreateNewSlot(i, nullptr);
            continue;
        }
        // Asks for each template again instead of storing the first answers; the first round has
        // already requested them all.
        LoadTemplate(name, [this, fill, i](const sdk::liveops::ViewAssetLoader::Template& view) {
            if (fill == _fill) CreateNewSlot(i, view.get());
        });
    }
}

void ShopSectionProvider::CreateNewSlot(size_t index, const engine::Prefab* view) {
    // The page may have been dropped or replaced since the index was taken.
    if (!_page || index >= _page->ActiveSlots.size()) return;
    const sdk::liveops::ActiveSlot& slot = _page->ActiveSlots[index];
    engine::SceneObject* made = AddElement(view, "Slot" + std::to_string(index), SlotAssetName(slot));
    if (SlotView* slotView = made ? made->GetComponent<SlotView>() : nullptr) slotView->InitShopSlot(slot);
    else if (made) engine::Log::Warning("[Shop] The view of slot " + std::to_string(index) + " has no slot view");
    // Counts slots handled, not views made: one whose view is missing or unsuitable still counts,
    // otherwise the fill would not end and later updates would wait for good.
    if (++_createdSlots < static_cast<int>(_page->ActiveSlots.size())) return;
    // Shown before the fill ends: an update that came meanwhile runs at its end and may hide the section again.
    DisplayUI(true);
    EndFill();
}


OfferShopSectionProvider::OfferShopSectionProvider(ShopSection& section, ShopSectionHeader* header,
                                                   std::function<void()> onSlotsRefreshed, ShopContext context)
    : BaseShopSectionProvider(section, header, std::move(onSlotsRefreshed), std::move(context)) {}

// Looks the template up according to the offer's type; a missing game offer, group or look gives
// an empty name.
std::string OfferShopSectionProvider::OfferAssetName(const OfferData& offer) {
    if (auto* tlo = dynamic_cast<const TLOData*>(&offer)) {
        auto ui = tlo->gameOffer ? tlo->gameOffer->ShopSlotUI.Get() : nullptr;
        return ui ? ui->Asset.name : std::string{};
    }
    if (auto* co = dynamic_cast<const COData*>(&offer)) {
        auto ui = co->group ? co->group->ShopSlotUI.Get() : nullptr;
        return ui ? ui->Asset.name : std::string{};
    }
    return {};
}

void OfferShopSectionProvider::Init() {
    // Subscribed before the first fill, so a change during it is kept as a pending refresh.
    if (_context.offers) _offersConnection = _context.offers->OnOffersUpdated.Add(*this, [this] { OnOffersUpdated(); });
    Refresh();
}

void OfferShopSectionProvider::OnDestroy() {
    _offersConnection.Disconnect();
    lifetime_.End();
}

void OfferShopSectionProvider::OnOffersUpdated() {
    // Once OnDestroy has ended the lifetime, an update must not start another fill.
    if (!lifetime_.Ended()) RequestRefresh();
}

void OfferShopSectionProvider::Refresh() {
    ++_fill;
    // Clears before looking at the offers, so an empty list also removes the old views.
    ClearSection();
    std::vector<std::shared_ptr<OfferData>> offers;
    if (_context.offers) offers = _context.offers->ShopSlotOffers;
    if (offers.empty()) {
        DisplayUI(false);
        EndFill();
        return;
    }
    DisplayUI(true);
    _isRefreshing = true;
    _pendingTemplates = static_cast<int>(offers.size());
    const int fill = _fill;
    // Captures the list by value: the build uses the offers whose templates were requested, even
    // if the service's list changes meanwhile.
    auto arrived = [this, fill, offers](const sdk::liveops::ViewAssetLoader::Template&) {
        if (fill == _fill && --_pendingTemplates == 0) CreateOfferSlots(offers);
    };
    for (const auto& offer : offers) {
        const std::string name = OfferAssetName(*offer);
        if (name.empty()) arrived(nullptr);
        else LoadTemplate(name, arrived);
    }
}

void OfferShopSectionProvider::CreateOfferSlots(std::vector<std::shared_ptr<OfferData>> offers) {
    _created = 0;
    const int fill = _fill;
    const int target = static_cast<int>(offers.size());
    // Ends the fill when each offer has been dealt with, whether or not it got a view.
    auto created = [this, target] {
        if (++_created == target) EndFill();
    };
    for (size_t i = 0; i < offers.size(); ++i) {
        const std::string name = OfferAssetName(*offers[i]);
        // An offer without a shop-slot look gets no view, not even the default one, but is
        // counted: of three offers with one nameless, two views are made and the count still
        // reaches 3.
        if (name.empty()) {
            created();
            continue;
        }
        std::shared_ptr<OfferData> offer = offers[i];
        LoadTemplate(name, [this, fill, i, offer, name, created](const sdk::liveops::ViewAssetLoader::Template& view) {
            // Tested before the view is made, so a late answer neither adds a stale slot nor
            // raises the newer fill's count.
            if (fill != _fill) return;
            CreateOfferSlot(view.get(), "Offer" + std::to_string(i), name, offer);
            created();
        });
    }
}

void OfferShopSectionProvider::CreateOfferSlot(const engine::Prefab* view, std::string name, const std::string& wanted,
                                               const std::shared_ptr<OfferData>& offer) {
    if (auto tlo = std::dynamic_pointer_cast<TLOData>(offer)) {
        // No fallback is passed, so a template that is not found leads to the section's default
        // slot view.
        engine::SceneObject* made = AddElement(view, std::move(name), wanted);
        auto look = tlo->gameOffer ? tlo->gameOffer->ShopSlotUI.Get() : nullptr;
        if (SlotView* slot = made ? made->GetComponent<SlotView>() : nullptr) slot->InitTLOView(tlo, look.get());
        return;
    }
    auto co = std::dynamic_pointer_cast<COData>(offer);
    ShopSection* section = Section.Get();
    // The section is tested here as well as in AddElement, because its chain view is read before
    // that call.
    if (!co || !section) return;
    engine::SceneObject* made = AddElement(view, std::move(name), wanted, &section->DefaultChainSlotView());
    if (COShopSlotView* slot = made ? made->GetComponent<COShopSlotView>() : nullptr) slot->Init(co);
}

}  // namespace kinloom
