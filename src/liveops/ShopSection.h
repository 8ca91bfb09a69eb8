#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Lifetime.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "sdk/liveops/LiveOpsTypes.h"
#include "sdk/liveops/ViewAssetLoader.h"

namespace engine {
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class OfferData;
class OfferService;
class ShopSection;

// What the sections need from the shop.
struct ShopContext {
    sdk::liveops::ViewAssetLoader* loader = nullptr;
    // The window's title when the configuration names none, in the language shown now.
    std::function<std::string()> title;
    OfferService* offers = nullptr;
};

class ShopSectionHeader : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _headerTitle;
    std::vector<engine::Ref<engine::ui::Image>> _headerBackgrounds;

    void Init(const std::string& title);
    void RefreshSectionBackground();
};

// Fills one section of the shop and reports to the window once per fill that its slot views are built.
class BaseShopSectionProvider {
public:
    BaseShopSectionProvider(ShopSection& section, ShopSectionHeader* header, std::function<void()> onSlotsRefreshed,
                            ShopContext context);
    virtual ~BaseShopSectionProvider() = default;
    BaseShopSectionProvider(const BaseShopSectionProvider&) = delete;
    BaseShopSectionProvider& operator=(const BaseShopSectionProvider&) = delete;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    virtual void Init() = 0;
    virtual void OnDestroy() = 0;
    // Shows or hides the section and its header.
    void DisplayUI(bool isDisplay);
    bool IsRefreshing() const { return _isRefreshing; }

    std::function<void()> OnSlotsRefreshed;
    engine::Ref<ShopSection> Section;

protected:
    // A view made from `view` under the section, named `name`; for none (logged when `wanted` names one)
    // `fallback`, or the section's default slot view.
    engine::SceneObject* AddElement(const engine::Prefab* view, std::string name, const std::string& wanted,
                                    const engine::Prefab* fallback = nullptr);
    // The template named `name` (none when it is not found), at once when it is loaded already.
    void LoadTemplate(const std::string& name, sdk::liveops::ViewAssetLoader::Done done);
    void ClearSection();
    // Refills now, or once the running fill ends.
    void RequestRefresh();
    // The fill is complete: tells the window, then runs an update that came during it.
    void EndFill();
    virtual void Refresh() = 0;

    engine::Ref<ShopSectionHeader> _header;
    ShopContext _context;
    bool _isRefreshing = false;
    bool _updatePending = false;
    // Counts fills, so that an answer for an earlier fill is ignored.
    int _fill = 0;
    engine::Lifetime lifetime_;
};

// A page of the store.
class ShopSectionProvider : public BaseShopSectionProvider {
public:
    ShopSectionProvider(sdk::liveops::ActivePage page, ShopSection& section, ShopSectionHeader* header,
                        std::function<void()> onSlotsRefreshed, ShopContext context);
    void Init() override;
    void OnDestroy() override;
    // A page that changes while its templates load is filled again once the fill ends.
    void OnStorePageUpdated(sdk::liveops::ActivePage page);
    int CreatedSlots() const { return _createdSlots; }

    // The template a slot names, or "" for the section's default view.
    static std::string SlotAssetName(const sdk::liveops::ActiveSlot& slot);

private:
    void Refresh() override;
    void HandleActiveSlots();
    void CreateNewSlot(size_t index, const engine::Prefab* view);

    std::optional<sdk::liveops::ActivePage> _page;
    std::optional<sdk::liveops::ActivePage> _nextPage;
    int _createdSlots = 0;
    int _pendingTemplates = 0;
};

// The active offers that have a shop-slot look, above the store's pages.
class OfferShopSectionProvider : public BaseShopSectionProvider {
public:
    OfferShopSectionProvider(ShopSection& section, ShopSectionHeader* header, std::function<void()> onSlotsRefreshed,
                             ShopContext context);
    void Init() override;
    void OnDestroy() override;
    void OnOffersUpdated();

    // The template an offer's shop-slot look names, or "" for none.
    static std::string OfferAssetName(const OfferData& offer);

private:
    void Refresh() override;
    void CreateOfferSlots(std::vector<std::shared_ptr<OfferData>> offers);
    void CreateOfferSlot(const engine::Prefab* view, std::string name, const std::string& wanted,
                         const std::shared_ptr<OfferData>& offer);

    int _pendingTemplates = 0;
    int _created = 0;
    engine::Callback<>::Connection _offersConnection;
};

// A section of the shop: its slot views, filled by its provider.
class ShopSection : public engine::Component {
public:
    // The view of slots that name no template of their own (or one that is not found).
    engine::Prefab _defaultSlotView;
    // The same for chain offers, which are opened rather than bought.
    engine::Prefab _defaultChainSlotView;

    const engine::Prefab& DefaultSlotView() const { return _defaultSlotView; }
    const engine::Prefab& DefaultChainSlotView() const { return _defaultChainSlotView; }
    void Init(std::unique_ptr<BaseShopSectionProvider> provider);
    BaseShopSectionProvider* Provider() const { return _shopSectionProvider.get(); }
    void OnDestroy() override;

private:
    std::unique_ptr<BaseShopSectionProvider> _shopSectionProvider;
};

}  // namespace kinloom
