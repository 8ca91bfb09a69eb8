/*
 * Draws the skins section: three kind tabs, a grid of tiles and an offer area. Build makes the
 * objects, and Inject finds the services that Awake, SetUp and Localize then use. Tab taps and
 * tile presses go out to the section handler, while tile values and the active tab come in through
 * SetUp and SetTabActive. Inject has to run before Awake, since the language subscription is made
 * there only if the message bus is already known.
 */
#include "features/stories_skins_shop/SkinWindow.h"

#include <string>

#include "app/signals/ActiveLanguageChangedSignal.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/MenuTabView.h"
#include "features/stories_skins_shop/SkinSectionHandler.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"
#include "liveops/BaseOfferBannerHolder.h"

namespace kinloom {

// Each service may be null when the scope does not have it, so the methods below test the pointer
// before use.
void SkinWindow::Inject(engine::di::Resolver& resolver) {
    skinSectionHandler = resolver.TryResolve<SkinSectionHandler>();
    localizer = resolver.TryResolve<LocalizerService>();
    onLanguageChanged = resolver.TryResolve<engine::MessageBus>();
}

void SkinWindow::Awake() {
    const std::pair<const engine::Ref<MenuTabView>*, SkinType> tabs[] = {
        {&_frameTabView, SkinType::Frame}, {&_bgTabView, SkinType::Background}, {&_panelTabView, SkinType::Panel}};
    // The callback copies type, because the table is local and gone by the time a tab is tapped.
    for (const auto& [tab, type] : tabs)
        if (MenuTabView* view = tab->Get()) view->ClickedCallback.Add(*this, [this, type] { OnTabClicked(type); });
    if (onLanguageChanged)
        disposables.Add(onLanguageChanged->Subscribe<ActiveLanguageChangedSignal>(
            *this, [this](const ActiveLanguageChangedSignal&) { Localize(); }));
}

void SkinWindow::OnEnable() { Localize(); }

void SkinWindow::OnDestroy() { disposables.Dispose(); }

// Only asks the handler for the kind; the highlight stays as it is until SetTabActive is called.
void SkinWindow::OnTabClicked(SkinType type) {
    if (skinSectionHandler) skinSectionHandler->ActivateMenu(type);
}

void SkinWindow::RefreshOfferArea() {
    if (BaseOfferBannerHolder* area = offerArea.Get()) area->SetShown(true);
}

void SkinWindow::SetUp(const std::vector<SkinItemNew::Data>& items) {
    RefreshOfferArea();
    // Hiding every tile first means that an empty list, or an early return below, leaves no old
    // skin on view.
    for (const auto& tile : skinItems)
        if (tile) tile->SetActive(false);
    for (size_t i = 0; i < items.size(); ++i) {
        // The pool grows by one whenever the index reaches its end. With 6 tiles and 8 items,
        // indexes 6 and 7 make new ones; a later list of 4 reuses 0 to 3 and the other 4 stay
        // hidden.
        if (i == skinItems.size()) {
            engine::SceneObject* made = itemParentTransform
                                            ? engine::Instantiate(skinItemTemplate, itemParentTransform.Get(), "SkinItem" + std::to_string(i))
                                            : nullptr;
            SkinItemNew* tile = made ? made->GetComponent<SkinItemNew>() : nullptr;
            if (!tile) {
                // Tiles already set up stay shown. A failure at index 5 of 7 items reports 7 - 5 =
                // 2.
                engine::Log::Error("Skins", "A skin tile could not be made; " + std::to_string(items.size() - i) + " skins are not shown");
                return;
            }
            // Wired once, on creation; doing it at each refresh would add a further call per
            // press.
            if (skinSectionHandler) {
                SkinSectionHandler* handler = skinSectionHandler;
                tile->BuyCallback.Add(*this, [handler](SkinItemNew& t) { handler->OnSkinItemBuy(t); });
                tile->UseCallback.Add(*this, [handler](SkinItemNew& t) { handler->OnSkinItemUse(t); });
            }
            skinItems.push_back(tile);
        }
        SkinItemNew* tile = skinItems[i].Get();
        if (!tile) continue;
        tile->SetUp(items[i]);
        tile->SetActive(true);
        if (localizer) tile->Localize(*localizer);
    }
}

void SkinWindow::SetTabActive(SkinType type) {
    if (auto* t = _frameTabView.Get()) t->SetTabActive(type == SkinType::Frame);
    if (auto* t = _bgTabView.Get()) t->SetTabActive(type == SkinType::Background);
    if (auto* t = _panelTabView.Get()) t->SetTabActive(type == SkinType::Panel);
}

void SkinWindow::Localize() {
    if (!localizer) return;
    LocalizableExtension::LocalizeAll(_localizables, *localizer);
    for (auto* tab : {_frameTabView.Get(), _bgTabView.Get(), _panelTabView.Get()})
        if (tab) tab->Localize();
    for (const auto& tile : skinItems)
        if (tile) tile->Localize(*localizer);
}

SkinWindow& SkinWindow::Build(engine::SceneObject& section) {
    namespace ui = engine::ui;
    auto& root = engine::SceneObject::CreateUI("SkinWindow", &section);
    auto& window = root.AddComponent<SkinWindow>();
    ui::ViewBuilder b(root);
    b.Root().GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    b.Root().GetRectTransform()->SetSizeDelta({0, 0});
    // Below the lobby header's pills.
    b.Text("Title", "Skins", 64).Anchor({0.5f, 1}).Pos({0, -178}).Size({640, 90}).Color(PopupLook::Ink);
    b.Get<ui::Text>()->SetFont("Title");
    window._localizables.push_back(TextLocalizable::Attach(b.Get<ui::Text>(), "skins.title"));
    b.Panel("Tabs").Anchor({0.5f, 1}).Pos({0, -272}).Size({690, 84});
    engine::SceneObject& tabs = b.Last();
    b.End();
    MenuTabView::BuildSkinKindTabs(tabs, window._frameTabView, window._bgTabView, window._panelTabView);
    // Three columns fill the width exactly: 3 x 210 + 2 x 25 = 680. Two rows take 2 x 300 + 25 =
    // 625 of the 640 height.
    b.Panel("Items").Anchor({0.5f, 1}).Pivot({0.5f, 1}).Pos({0, -334}).Size({680, 640}).Grid({210, 300}, {25, 25}, 3);
    window.itemParentTransform = &b.Last().GetTransform();
    b.End();
    b.Panel("OfferArea").Anchor({0.5f, 0}).Pos({0, 120}).Size({640, 150});
    window.offerArea = &BaseOfferBannerHolder::AddTo(b.Last(), "skin_section");
    b.End();
    window.skinItemTemplate = {.key = "SkinItemNew", .build = [](engine::SceneObject& r) { SkinItemNew::BuildInto(r); }, .uiRoot = true};
    return window;
}

}  // namespace kinloom
