/*
 * Builds the shop's window and refills its content from a store. Open makes the canvas, title bar,
 * scroll and loading panel, and Show fits them to the screen, refreshes from the store it is given
 * and subscribes to updates. Refresh empties the content, then spawns a section per page and one
 * for offers; each reports back through a callback stamped with the build number. When the
 * expected reports are in, a relayout runs a frame later and reveals the content. The counters
 * _build and _relayout let late callbacks and superseded relayouts be ignored.
 */
#include "liveops/ShopWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/task/Awaitables.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/config/DataEditor.h"
#include "foundation/localisation/Localizable.h"
#include "liveops/OfferService.h"
#include "liveops/ShopMirror.h"
#include "liveops/ShopSlotTemplates.h"
#include "liveops/TransformExtension.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Sprite;

constexpr Color kInk = ShopLook::Ink;
constexpr Color kPaper = ShopLook::Paper;
constexpr Color kClose = ShopLook::Pink;

engine::Prefab HeaderTemplate() {
    return engine::Prefab{"ShopSectionHeader", [](engine::SceneObject& root) {
                              auto& header = root.AddComponent<ShopSectionHeader>();
                              ui::ViewBuilder b(root);
                              b.Height(ShopWindow::kSectionHeaderHeight);
                              b.Image("Background", Color(1, 1, 1, 0)).Stretch().RaycastTarget(false);
                              b.Bind(header._headerBackgrounds);
                              b.Text("Title", "", 44).Stretch().Color(kInk).Bind(header._headerTitle);
                          },
                          true};
}

engine::Prefab SectionTemplate() {
    return engine::Prefab{"ShopSection", [](engine::SceneObject& root) {
                              ui::ViewBuilder(root).Vertical();
                              auto& section = root.AddComponent<ShopSection>();
                              section._defaultSlotView = ShopSlotTemplates::DefaultSlot();
                              section._defaultChainSlotView = ShopSlotTemplates::DefaultChainSlot();
                          },
                          true};
}

// Gives an empty string when the settings are absent or the field has no key. Callers rely on
// that: an empty section title means no header, an empty shop title falls back to the context's.
std::string SettingsText(sdk::liveops::LocalizedString config::ShopUISettings::*field) {
    const auto& settings = DataEditor::Shop::ShopUISettings;
    if (!settings || ((*settings).*field).key.empty()) return {};
    return ((*settings).*field).Value();
}

}  // namespace

// A missing scroll, content group or scroll content counts as not ready, while a missing indicator
// counts as not showing. One child with children of its own is enough for "built", so the caller's
// minChildren has to cover the rest.
bool ShopWindow::IsContentReady(const engine::ui::ScrollView* scroll, const engine::SceneObject* loading,
                                const engine::CanvasGroup* content, int minChildren) {
    const engine::RectTransform* children = scroll ? scroll->GetContent() : nullptr;
    if (!children || static_cast<int>(children->ChildCount()) < minChildren) return false;
    bool built = false;
    for (const engine::Transform* child : children->Children())
        if (child->ChildCount() > 0) built = true;
    return built && !(loading && loading->IsActiveSelf()) && content && content->GetAlpha() > 0.9f;
}

// On a 1920x1080 screen the scale is min(1920, 1080 * 1280 / 720) / 1280 = 1.5, against 1080 /
// 1280 = 0.84 for a plain match on height. An extent 900 tall lowers it to 1080 / 900 = 1.2. One
// 1400 tall would ask for 0.77, but the last line holds it at 0.84. A zero extent sets no limit.
float ShopWindow::ScaleOnScreen(engine::PixelSize pixels, engine::Vec2 extent) {
    const float w = static_cast<float>(pixels.width), h = static_cast<float>(pixels.height);
    const engine::Vec2 reference = engine::Canvas::kReferenceResolution;
    if (h <= 0) return 1;
    if (w <= h) return h / reference.y;
    // The width over 1280, at most the height over 720 (and at most what fits `extent` on screen), never
    // below the game's own match on height.
    float scale = std::min(w, h * reference.y / reference.x) / reference.y;
    if (extent.x > 0) scale = std::min(scale, w / extent.x);
    if (extent.y > 0) scale = std::min(scale, h / extent.y);
    return std::max(scale, h / reference.y);
}

void ShopWindow::FitToScreen(engine::Canvas& canvas, engine::Vec2 extent) {
    const engine::PixelSize pixels = canvas.GetEngine().Module<engine::RenderSystem>().ScreenSize();
    const float w = static_cast<float>(pixels.width), h = static_cast<float>(pixels.height);
    const engine::Vec2 reference = engine::Canvas::kReferenceResolution;
    // Portrait and square screens match height alone. The height test also keeps a zero out of the
    // logarithms below.
    if (w <= h || h <= 0) {
        canvas.SetMatchWidthOrHeight(1);
        return;
    }
    // The canvas blends the width's and the height's ratio to the reference in log space.
    const float byWidth = std::log2(w / reference.x), byHeight = std::log2(h / reference.y);
    // Solves the blend for the match that yields the wanted scale. For 1920x1080 the logs are
    // 1.415 by width, -0.245 by height and 0.585 wanted, so the match is 0.83 / 1.66 = 0.5. The
    // divisor is above zero here, because a landscape screen is wider than the portrait reference
    // in proportion.
    const float wanted = std::log2(ScaleOnScreen(pixels, extent));
    canvas.SetMatchWidthOrHeight(std::clamp((byWidth - wanted) / (byWidth - byHeight), 0.f, 1.f));
}

engine::Ref<ShopWindow> ShopWindow::Open(const std::string& name, ShopContext context, std::function<void()> onClosed) {
    engine::SceneObject& root = engine::SceneObject::CreateUI(name);
    engine::Canvas& canvas = root.GetOrAddComponent<engine::Canvas>();
    canvas.SetSortingOrder(kSortingOrder);
    FitToScreen(canvas);
    auto& window = root.AddComponent<ShopWindow>();
    window.SetOnClosed(std::move(onClosed));
    window._context = std::move(context);
    window._shopSectionHeader = HeaderTemplate();
    window._shopSection = SectionTemplate();
    // The close button's handler holds this reference rather than the window's address, and checks
    // it on each press.
    engine::Ref<ShopWindow> ref(&window);
    ui::ViewBuilder b(root);
    b.Panel("Backdrop", Color(0, 0, 0, 0.6f)).Stretch();
    b.Panel("Panel", Sprite::Shape("shape/rounded?r=36"), kPaper).Stretch({20, 20, 40, 30});
    b.Image("HeaderBackground", Color(1, 1, 1, 0)).Top(kTopBarHeight).RaycastTarget(false).Bind(window._headerBackground);
    b.Text("Title", "", 48).Top(kTopBarHeight).Color(kInk).Bind(window._header);
    b.Get<ui::Text>()->SetBold(true);
    b.Button("Close", "\u00D7", [ref] {
         if (auto* w = ref.Get()) w->Close();
     }).Anchor({1, 1}).Pos({-62, -70}).Size({84, 84}).Color(kClose).Bind(window._closeButton);
    b.ScrollList("Scroll").Stretch({12, 12, kTopBarHeight, 12}).Bind(window._scroll);
    engine::SceneObject& content = b.Container();
    window._content = content.GetRectTransform();
    window._contentCanvasGroup = &content.AddComponent<engine::CanvasGroup>();
    // Closes the scroll first, so that the loading panel becomes its sibling. Inside the content
    // it would be removed by the next Refresh and fade out with the content's alpha.
    b.End();
    b.Panel("Loading").Stretch({0, 0, kTopBarHeight, 0}).Bind(window._contentLoadingContainer);
    b.Image("Hourglass", Sprite::Emoji("\u23F3")).Anchor({0.5f, 0.5f}).Size({120, 120}).RaycastTarget(false);
    b.End();
    b.End().End();
    window.SetContentVisible(false);
    return ref;
}

void ShopWindow::Show(const sdk::liveops::DefaultStore* store) {
    // Fitted again here, as the screen may have changed size since Open.
    if (auto* canvas = GetSceneObject().GetComponent<engine::Canvas>()) FitToScreen(*canvas);
    ShopMirror::Follow(GetSceneObject());
    if (store) {
        // The top: the content hangs from the viewport's top edge. (A normalised position would not do for
        // an empty content, shorter than its viewport.)
        if (auto* scroll = _scroll.Get()) scroll->StopMovement();
        if (auto* content = _content.Get()) content->SetAnchoredPosition({content->GetAnchoredPosition().x, 0});
        Refresh(*store);
    }
    // Runs even without a store: the loading panel then stays up until an update brings one.
    Subscribe();
}

void ShopWindow::Subscribe() {
    if (_isSubscribed) return;
    _isSubscribed = true;
    _storeUpdated = sdk::liveops::ConfigService::Instance().OnStoreUpdated.Add(*this, [this] {
        const sdk::liveops::DefaultStore store = sdk::liveops::ConfigService::Instance().GetDefaultStore();
        Refresh(store);
    });
    // Every text of the shop is drawn by a refresh: one after a language change draws them in the new one.
    _languageChanged = Localizable::FollowLanguage(*this, [this] {
        ShopMirror::Follow(GetSceneObject());
        auto& config = sdk::liveops::ConfigService::Instance();
        if (config.IsInitialized()) Refresh(config.GetDefaultStore());
    });
}

void ShopWindow::Unsubscribe() {
    // Tests and clears the flag in one step, so a repeated call does nothing and a later Subscribe
    // connects anew.
    if (!std::exchange(_isSubscribed, false)) return;
    _storeUpdated.Disconnect();
    _languageChanged.Disconnect();
}

void ShopWindow::Refresh(const sdk::liveops::DefaultStore& store) {
    TransformExtension::RemoveChildren(_content.Get());
    SetContentVisible(false);
    // The build number and the count must both be set before any section is initialised, since a
    // section may report at once. Three pages expect four reports, the extra one being the offers
    // section's; an empty store still expects that one.
    ++_build;
    _requiredRefreshCallbacks = static_cast<int>(store.ActivePages.size()) + 1;
    AddShopSections(store);
    AddOffersSection();
    std::string title = SettingsText(&config::ShopUISettings::ShopTitle);
    if (title.empty() && _context.title) title = _context.title();
    // Escaped, so that markup characters in a title are drawn as text.
    if (auto* text = _header.Get()) text->SetText(engine::EscapeRichText(title));
    LoadBackground();
}

// Returns null when there is no content, the template gives no object, or the object has no
// ShopSection. The caller must then report in the section's place.
ShopSection* ShopWindow::SpawnSection(const std::string& name) {
    engine::RectTransform* content = _content.Get();
    if (!content) return nullptr;
    engine::SceneObject* made = engine::Instantiate(_shopSection, &content->GetSceneObject(), name);
    ShopSection* section = made ? made->GetComponent<ShopSection>() : nullptr;
    if (made) {
        ShopMirror::Follow(*made);
        made->SetActive(false);
    }
    return section;
}

void ShopWindow::AddShopSections(const sdk::liveops::DefaultStore& store) {
    for (size_t i = 0; i < store.ActivePages.size(); ++i) {
        const sdk::liveops::ActivePage& page = store.ActivePages[i];
        const std::string n = std::to_string(i);
        // Spawned before its section so that it stands above it in the content. It may be null,
        // and the section is still made.
        ShopSectionHeader* header = SpawnShopSectionHeader(page, "Header" + n);
        ShopSection* section = SpawnSection("Section" + n);
        if (!section) {
            // Stands in for the report this section cannot make; without it the count would stay
            // above zero and the content hidden.
            OnSlotsRefreshed();
            continue;
        }
        section->Init(std::make_unique<ShopSectionProvider>(page, *section, header, SlotsRefreshedOf(_build), _context));
    }
}

void ShopWindow::AddOffersSection() {
    ShopSectionHeader* header = SpawnHeader(SettingsText(&config::ShopUISettings::OffersSectionTitle), "OffersHeader");
    ShopSection* section = SpawnSection("OffersSection");
    if (!section) {
        OnSlotsRefreshed();
        return;
    }
    // Offers are spawned after the pages, so they have to be moved to the front.
    UpdateOffersSiblingIndex(header, *section);
    section->Init(std::make_unique<OfferShopSectionProvider>(*section, header, SlotsRefreshedOf(_build), _context));
}

ShopSectionHeader* ShopWindow::SpawnShopSectionHeader(const sdk::liveops::ActivePage& page, const std::string& name) {
    // HideSection drops only the header; the page's section is still spawned. A null page passes
    // the cast as null and ends up with an empty title, which also gives no header.
    if (auto mine = std::dynamic_pointer_cast<config::MyShopSection>(page.page); mine && mine->HideSection) return nullptr;
    // A page's name is a text key of the configuration, or the text itself.
    return SpawnHeader(page.page ? sdk::liveops::ConfigService::Instance().Localize(page.page->Name) : std::string{}, name);
}

ShopSectionHeader* ShopWindow::SpawnHeader(const std::string& title, const std::string& name) {
    engine::RectTransform* content = _content.Get();
    if (title.empty() || !content) return nullptr;
    engine::SceneObject* made = engine::Instantiate(_shopSectionHeader, &content->GetSceneObject(), name);
    ShopSectionHeader* header = made ? made->GetComponent<ShopSectionHeader>() : nullptr;
    if (made) ShopMirror::Follow(*made);
    if (header) header->Init(title);
    return header;
}

void ShopWindow::UpdateOffersSiblingIndex(ShopSectionHeader* header, ShopSection& section) {
    if (header) {
        // The header moves first. Were the section put at 1 before it, the header's move to 0
        // would push the section to 2, leaving a page's header between them.
        header->GetSceneObject().GetTransform().SetSiblingIndex(0);
        section.GetSceneObject().GetTransform().SetSiblingIndex(1);
    } else {
        section.GetSceneObject().GetTransform().SetSiblingIndex(0);
    }
}

void ShopWindow::LoadBackground() {
    const auto& settings = DataEditor::Shop::ShopUISettings;
    // With no background configured the image is left as it was, which after Open is fully
    // transparent.
    if (settings && settings->HeaderBackground.IsSet()) UnnyObjectExtensions::LoadAndSetSprite(settings->HeaderBackground, _headerBackground.Get());
}

// The number is captured by value: a section of build 4 reporting after build 5 began is dropped,
// where counting it would reveal build 5 one section short.
std::function<void()> ShopWindow::SlotsRefreshedOf(int build) {
    return [ref = engine::Ref<ShopWindow>(this), build] {
        ShopWindow* window = ref.Get();
        if (window && window->_build == build) window->OnSlotsRefreshed();
    };
}

void ShopWindow::OnSlotsRefreshed() {
    // Reports beyond the expected number take the count below zero, and each of them lays the
    // content out again.
    if (--_requiredRefreshCallbacks <= 0) RefreshSize();
}

// Each call takes a new number, so of several in one frame only the last does the work: relayout 7
// wakes, finds 8 and returns.
void ShopWindow::RefreshSize() { RelayoutNextFrame(++_relayout).Forget(); }

// One frame later every section is in the content: lay it out once, then show it.
engine::Task<> ShopWindow::RelayoutNextFrame(int relayout) {
    co_await engine::NextFrame();
    if (relayout != _relayout) co_return;  // a later relayout took its place
    if (auto* content = _content.Get()) ui::LayoutRebuilder::ForceRebuild(*content);
    SetContentVisible(true);
}

void ShopWindow::SetContentVisible(bool isVisible) {
    if (auto* o = _contentLoadingContainer.Get()) o->SetActive(!isVisible);
    // Hides by alpha and leaves the content object active, so that sections can be filled and laid
    // out meanwhile. Input is switched along with it, because transparent content would otherwise
    // still take presses.
    if (auto* g = _contentCanvasGroup.Get()) {
        g->SetAlpha(isVisible ? 1.f : 0.f);
        g->SetInteractable(isVisible);
        g->SetBlocksRaycasts(isVisible);
    }
}

}  // namespace kinloom
