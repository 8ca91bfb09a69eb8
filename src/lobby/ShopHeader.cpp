/*
 * Shows a coin bar while the remote shop is open and scrolls the shop to a requested position. The
 * shop's open and close events drive it: Attach borrows references to the window's parts, and
 * Detach empties them. Localising the offers, the readiness check and the scroll all work through
 * those borrowed references, so they have nothing to act on while the shop is closed. Build
 * creates the header with its bar hidden, and Awake subscribes to the events.
 */
#include "lobby/ShopHeader.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/task/Awaitables.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/Localizable.h"
#include "foundation/localisation/LocalizedEntry.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/ui/ScrollerExtensions.h"
#include "game/CurrencyView.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSmartObjectsEvents.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/RemoteShop.h"
#include "liveops/ShopMirror.h"
#include "liveops/ShopWindow.h"
#include "lobby/HeaderArea.h"

namespace kinloom {

void ShopHeader::Inject(engine::di::Resolver& resolver) { localizerService = resolver.TryResolve<LocalizerService>(); }

void ShopHeader::Awake() {
    LiveOpsSystem* system = LiveOpsSystem::IfInitialized();
    // Without the live-ops system nothing is subscribed, not even the language change, and Awake
    // does not try again later.
    if (!system) return;
    // Both connections end with this header.
    LiveOpsSmartObjectsEvents::Current().OnOffersUpdated.Add(*this, [this] { InitializeLocalizations(); });
    // The listener for opening captures this reference, so the shop must live as long as that
    // subscription.
    RemoteShop& shop = system->Find<RemoteShopService>().remoteShop;
    shop.OnShopOpened.Add(*this, [this, &shop] {
        // With no window to take parts from, the bar stays as it was.
        if (ShopWindow* window = shop.Window()) Attach(*window);
    });
    shop.OnShopClosed.Add(*this, [this] { Detach(); });
    // The counter stands where the open shop's reading direction puts it.
    Localizable::FollowLanguage(*this, [this] {
        // offerParent doubles as the sign that a shop is attached: Attach sets it and Detach
        // empties it.
        if (offerParent.Get()) ShopMirror::Follow(GetSceneObject());
    });
}

void ShopHeader::Attach(ShopWindow& window) {
    offerParent = window._content;
    scroll = window._scroll;
    loadingObj = window._contentLoadingContainer;
    contentCanvas = window._contentCanvasGroup;
    closeBtn = window._closeButton;
    // Over the shop's title bar whatever the screen's shape, on the side its reading direction puts it.
    if (auto* canvas = GetSceneObject().GetComponent<engine::Canvas>()) ShopWindow::FitToScreen(*canvas);
    ShopMirror::Follow(GetSceneObject());
    // Has to follow the assignment of offerParent above, through which it finds the entries.
    InitializeLocalizations();
    // Shown last, once the bar has been fitted and mirrored, so it does not appear in its old
    // place first.
    if (auto* b = bar.Get()) b->SetActive(true);
}

void ShopHeader::Detach() {
    offerParent = {};
    scroll = {};
    loadingObj = {};
    contentCanvas = {};
    closeBtn = {};
    if (auto* b = bar.Get()) b->SetActive(false);
}

void ShopHeader::SetCoins(int value, bool immediate) { HeaderArea::SetCounter(coinPanel, value, immediate); }

void ShopHeader::InitializeLocalizations() {
    engine::RectTransform* parent = offerParent.Get();
    // An offers update that arrives while the shop is closed ends here; Attach repeats the pass at
    // the next opening.
    if (!parent || !localizerService) return;
    for (LocalizedEntry* entry : parent->GetSceneObject().GetComponentsInChildren<LocalizedEntry>(true)) entry->Initialize(*localizerService);
}

bool ShopHeader::ShopReady() const {
    return ShopWindow::IsContentReady(scroll.Get(), loadingObj.Get(), contentCanvas.Get(), 1);
}

// The type is recorded at once, before any scrolling, and stays recorded even if the scroll gives
// up. The task is not awaited, so the caller does not learn how it ended.
void ShopHeader::Focus(GameItemType type, float position) {
    focused_ = type;
    FocusDelayScroll(position, kScrollTime).Forget();
}

engine::Task<> ShopHeader::FocusDelayScroll(float position, float time) {
    co_await engine::NextFrame();
    // Checks ShopReady repeatedly until it holds or kReadyTimeout runs out; a timeout gives false
    // and leaves the scroll position untouched.
    const bool ready = co_await engine::WaitUntil([this] { return ShopReady(); }, kReadyTimeout);
    if (!ready) {
        engine::Log::Error("[Shop] The shop was not ready within a second: it stays where it is");
        co_return;
    }
    // Fetched only after the waits, because the shop may have closed meanwhile and Detach emptied
    // the reference.
    engine::ui::ScrollView* view = scroll.Get();
    if (!view) co_return;
    co_await ScrollerExtensions::ScrollTo(*view, position, time);
}

ShopHeader& ShopHeader::Build() {
    // A canvas of its own, over the shop window's.
    auto& root = engine::SceneObject::CreateUI("ShopHeader");
    root.AddComponent<engine::Canvas>().SetSortingOrder(ShopWindow::kSortingOrder + 10);
    auto& header = root.AddComponent<ShopHeader>();
    engine::ui::ViewBuilder b(root);
    b.Panel("Bar").Top(ShopWindow::kTopBarHeight, 40).Bind(header.bar);
    b.Panel("Coins", engine::Sprite::Shape("shape/rounded?r=34"), engine::Color::FromBytes(255, 236, 210)).Anchor({0, 0.5f}).Pos({140, 0}).Size({200, 72});
    // Taken while Last still names the Coins panel; the icon and amount built next are bound into
    // this component.
    auto& coins = b.Last().AddComponent<CurrencyView>();
    b.Image("Icon", engine::Sprite::Emoji("\U0001FA99")).Anchor({0, 0.5f}).Pos({36, 0}).Size({54, 54}).RaycastTarget(false).Bind(coins._iconRectTransform);
    b.Text("Amount", "0", 34).Stretch({66, 12, 0, 0}).Color(engine::Color::FromBytes(58, 44, 60)).RaycastTarget(false).Bind(coins._currencyText);
    // A five-digit balance shrinks on one line instead of breaking onto two.
    b.Get<engine::ui::Text>()->SetBold(true).SetWrap(false).SetAutoSize(true, 16, 34);
    // The two End calls close Coins and then Bar.
    b.End();
    b.End();
    header.coinPanel = &coins;
    // The header itself stays active, so it hears the shop open.
    header.bar->SetActive(false);
    return header;
}

}  // namespace kinloom
