/*
 * Runs the calendar window: a grid of day items, a countdown to the next claim and a row for
 * buying all days at once. SetWindow fills the view from the calendar manager, and while the
 * window is enabled a loop redraws the countdown alone. Claims and purchases are not carried out
 * here: a pressed day travels from its item's ClaimCallback to the window's ItemClaimCallback, and
 * the unlock button raises PurchaseCallback with a product id. A separate animation component runs
 * the show and hide tweens and holds the hide callback. BuildInto creates the whole object tree
 * and binds it to these components.
 */
#include "features/events/CalendarEventWindow.h"

#include <string>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/events/EventArt.h"
#include "features/events/EventWindow.h"
#include "features/events/EventWindowExtensions.h"
#include "features/events/EventWindowManager.h"
#include "foundation/config/EventSchema.h"
#include "foundation/config/ModelReference.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/util/IntExtension.h"
#include "game/GameManager.h"
#include "platform/IAPManager.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {
// Empty for a null event or one whose data does not resolve, so callers need no check of their
// own.
std::string EventKeyOf(const config::LiveGameEvent* gameEvent) {
    auto data = gameEvent ? gameEvent->EventData.Get() : nullptr;
    return data ? data->EventKey : std::string();
}
void Show(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (auto* o = object.Get()) o->SetActive(on);
}
// Switches the button's whole object, so it disappears instead of merely refusing presses.
void Show(const engine::Ref<engine::ui::Button>& button, bool on) {
    if (auto* b = button.Get()) b->GetSceneObject().SetActive(on);
}
}  // namespace

// --- a day ------------------------------------------------------------------------------------------------

void CalendarCalDayItem::Start() {
    // All three buttons raise the same callback with the item itself, from which the receiver
    // reads the day. Which of them can be pressed is decided by SetViewState.
    for (auto* b : {_claimAdsButton.Get(), _claimFreeButton.Get(), _iconButton.Get()})
        if (b) b->onClick.Add(*this, [this] { ClaimCallback.InvokeCatching(*this); });
}

void CalendarCalDayItem::SetDayText(const std::string& text) {
    if (auto* t = _dayText.Get()) t->SetText(text);
}

void CalendarCalDayItem::SetEventVisuals(const std::string& eventKey) { EventArt::Dress(_eventArt, eventKey); }

void CalendarCalDayItem::Localize() { LocalizableExtension::LocalizeAll(_localizables); }

void CalendarCalDayItem::SetViewState(CalendarCalDayState state) {
    // One row per state, filled by position, so the rows below must follow this field order. Every
    // field is applied each time, so nothing of the previous state lingers. ClaimableAds, for
    // example, makes the icon pressable and shows the ads button, with the day label hidden.
    struct Look {
        float alpha;
        bool dayText, icon, ads, free, claimed, claimableLocked;
    };
    Look look{};
    switch (state) {
    case CalendarCalDayState::Locked: look = {1, true, false, false, false, false, false}; break;
    case CalendarCalDayState::ClaimableFree: look = {1, false, true, false, true, false, false}; break;
    case CalendarCalDayState::ClaimableAds: look = {1, false, true, true, false, false, false}; break;
    case CalendarCalDayState::ClaimableLocked: look = {1, true, false, false, false, false, true}; break;
    case CalendarCalDayState::Claimed: look = {0.7f, false, false, false, false, true, false}; break;
    default: return;
    }
    if (auto* g = _contentGroup.Get()) g->SetAlpha(look.alpha);
    if (auto* t = _dayText.Get()) t->GetSceneObject().SetActive(look.dayText);
    // The icon button stays visible in every state and just stops taking presses.
    if (auto* b = _iconButton.Get()) b->SetInteractable(look.icon);
    Show(_claimAdsButton, look.ads);
    Show(_claimFreeButton, look.free);
    Show(_claimedMark, look.claimed);
    Show(_claimableLockedGO, look.claimableLocked);
}

// --- the animation ----------------------------------------------------------------------------------------

tw::Tween CalendarEventWindowAnimation::AnimateShow(std::function<void()> onHide) {
    // Drops the previous show's callback without running it, so a hide reports to the latest
    // opener alone.
    HideCallback.Clear();
    if (onHide) HideCallback.Add(*this, std::move(onHide));
    ++_shows;
    // A hide still in progress would otherwise reach its last step and deactivate the window that
    // is being shown.
    _running.Kill();
    engine::RectTransform* popup = _popupRect.Get();
    if (popup) {
        // Sets the height and keeps the width, so the card opens vertically from its start height.
        popup->SetSizeDelta({popup->GetSizeDelta().x, _startHeight});
        popup->SetLocalScale(_startScale);
    }
    // Active from here on, so its tweens run.
    GetSceneObject().SetActive(true);
    PopupLook::SetInput(_canvasGroup, true);
    tw::Sequence s = tw::MakeSequence(*this);
    s.Append(PopupLook::FadeGroup(*this, _canvasGroup, 1, _scaleInDuration).SetEase(tw::Ease::Linear));
    if (popup) {
        s.Join(tw::Scale(*popup, 1, _scaleInDuration).SetEase(tw::Ease::OutBack));
        // Fade and scale run together, then comes this pause, then the height grows. Without a
        // popup rect the sequence is the fade alone.
        s.AppendInterval(_heightDelay);
        s.Append(tw::SizeDelta(*popup, {popup->GetSizeDelta().x, _endHeight}, _heightDuration).SetEase(tw::Ease::OutBack, _heightOvershoot));
    }
    _running = s;
    return s;
}

tw::Tween CalendarEventWindowAnimation::AnimateHide() {
    _running.Kill();
    tw::Sequence s = PopupLook::Exit(*this, _canvasGroup, _hideDuration);
    s.AppendCallback(*this, [this] {
        // Deactivated before the callback runs, so a callback that shows the window again is not
        // undone by this line.
        GetSceneObject().SetActive(false);
        // If this is 3 and the callback calls AnimateShow, _shows becomes 4 and the clear below is
        // skipped.
        const int shows = _shows;
        HideCallback.InvokeCatching();
        // A callback that opened the window again gave it a new hide callback: that one stays.
        if (shows == _shows) HideCallback.Clear();
    });
    // Kept so that a later show or hide can kill this one.
    _running = s;
    return s;
}

// --- the window -------------------------------------------------------------------------------------------

void CalendarEventWindow::Start() {
    if (auto* b = _tooltipButton.Get())
        b->onClick.Add(*this, [this] {
            if (GameManager* gm = GameManager::Current()) gm->TriggerButtonFeedback();
            OpenTutorialPopup();
        });
    if (auto* b = _closeButton.Get()) b->onClick.Add(*this, [this] { OnCloseButtonClicked(); });
    if (auto* b = _unlockAllButton.Get()) b->onClick.Add(*this, [this] { OnUnlockAllButtonClicked(); });
}

void CalendarEventWindow::UseCalendar(GameCalendarManager* calendar) {
    // Set for null as well: a null calendar counts as an answer, and Calendar() does not replace
    // it with the game manager's.
    _calendarGiven = true;
    _calendar = calendar;
    // The calendar is held by raw pointer and may go before the window does. Calendar() checks
    // this weak handle on each call and gives null once the manager is gone.
    _calendarAlive = calendar ? calendar->GetLifetime().GetWeak() : engine::Lifetime::Weak();
    if (calendar) calendar->SubscribeEventWindow(*this);
}

// Found on first use: the manager prepares the window before it is first active.
GameCalendarManager* CalendarEventWindow::Calendar() {
    if (!_calendarGiven) {
        GameManager* gm = GameManager::Current();
        UseCalendar(gm ? gm->CalendarManager() : nullptr);
    }
    return _calendar && _calendarAlive.Alive() ? _calendar : nullptr;
}

IAPManager* CalendarEventWindow::Store() const {
    if (_store) return _store;
    GameManager* gm = GameManager::Current();
    return gm ? gm->IAPManager() : nullptr;
}

// Follows the event to its data, then to the calendar config, then to the product. A break
// anywhere gives an empty id, which SetPrice and the unlock button take as nothing to sell.
std::string CalendarEventWindow::PremiumProductId() const {
    auto data = _event ? _event->EventData.Get() : nullptr;
    auto calendarConfig = data ? config::Resolve<config::CalendarConfig>(data->Config.id) : nullptr;
    return calendarConfig ? calendarConfig->PremiumPurchase.productId : std::string();
}

bool CalendarEventWindow::AllOpened() {
    GameCalendarManager* calendar = Calendar();
    // The premium flag is the copy SetWindow took, while the claimed days are asked of the manager
    // on each call.
    return _isPremiumPurchased || (calendar && calendar->IsAllCalendarDayClaimed());
}

engine::Task<> CalendarEventWindow::SetWindow(std::shared_ptr<config::LiveGameEvent> gameEvent) {
    _event = std::move(gameEvent);
    const std::string key = EventKeyOf(_event.get());
    EventArt::Dress(_eventArt, key);
    GameCalendarManager* calendar = Calendar();
    _isPremiumPurchased = calendar && calendar->IsPremiumPurchased();
    // Runs once although SetWindow may be called again, because SetupItems adds callbacks and a
    // second pass would report each claim twice.
    if (!_itemsSetUp) SetupItems();
    RefreshItems();
    RefreshCooldownView();
    const bool allOpened = AllOpened();
    Show(_allOpenedGO, allOpened);
    Show(_notAllOpenedGO, !allOpened);
    auto data = _event ? _event->EventData.Get() : nullptr;
    // The text already in the title stays when the event has no title key.
    if (auto* t = _titleText.Get(); t && data && !data->Title.key.empty()) t->SetText(data->Title.Value());
    InstallPrice();
    // Nothing is awaited above; this statement is what makes the function a coroutine, as its Task
    // return type requires.
    co_return;
}

void CalendarEventWindow::SetupItems() {
    _itemsSetUp = true;
    const std::string key = EventKeyOf(_event.get());
    const std::string label = _dayL10N.GetRunningTranslateValue();
    for (size_t i = 0; i < _dayItems.size(); ++i) {
        CalendarCalDayItem* item = _dayItems[i].Get();
        if (!item) continue;
        // The position in the list decides the day: index 0 is day 1, index 4 is day 5.
        item->SetDay(static_cast<int>(i) + 1);
        // The translated label is a pattern that takes the day number.
        item->SetDayText(engine::Format(label, static_cast<int>(i) + 1));
        item->SetEventVisuals(key);
        item->ClaimCallback.Add(*this, [this](CalendarCalDayItem& claimed) { ItemClaimCallback.InvokeCatching(claimed); });
    }
}

void CalendarEventWindow::RefreshItems() {
    GameCalendarManager* calendar = Calendar();
    // Without a calendar the items keep the look they had.
    if (!calendar) return;
    for (auto& ref : _dayItems)
        if (auto* item = ref.Get()) item->SetViewState(calendar->GetCalendarDayState(item->Day()));
}

void CalendarEventWindow::RefreshCooldownView() {
    GameCalendarManager* calendar = Calendar();
    // The -1 for a missing calendar takes the same path as any negative cooldown and hides the
    // countdown. A cooldown of 0 is still shown.
    const int seconds = calendar ? calendar->GetNextCalendarClaimCooldown() : -1;
    if (AllOpened() || seconds < 0) {
        Show(_countdownGO, false);
        return;
    }
    Show(_countdownGO, true);
    if (auto* t = _countdownText.Get()) t->SetText(engine::Format(_countdownL10N.GetRunningTranslateValue(), IntExtension::FormatTime(seconds)));
}

// Shows the price at once if the store is ready, otherwise when it reports that it is.
void CalendarEventWindow::InstallPrice() {
    IAPManager* store = Store();
    if (!store) return;
    if (store->IsInitialized()) {
        SetPrice(*store);
        return;
    }
    // SetWindow can run several times before the store is ready; one subscription is enough.
    if (_priceHookInstalled) return;
    _priceHookInstalled = true;
    // The product id is looked up when this fires, so the price belongs to the event set at that
    // moment.
    _priceHook = store->InitializedCallback.Add(*this, [this](IAPManager& ready) { SetPrice(ready); });
}

void CalendarEventWindow::SetPrice(IAPManager& store) {
    const std::string productId = PremiumProductId();
    if (productId.empty()) return;
    // Empty for a product the store does not list.
    if (auto* t = _priceText.Get()) t->SetText(store.GetProductPrice(productId));
}

void CalendarEventWindow::OnEnable() { StartCountdown(); }

void CalendarEventWindow::OnDisable() { StopCountdown(); }

void CalendarEventWindow::OnDestroy() {
    StopCountdown();
    // The store is not owned by the window and can outlive it, so the callback is taken off here.
    _priceHook.Disconnect();
}

void CalendarEventWindow::StartCountdown() {
    StopCountdown();
    // With every day open there is nothing to count down to, so no loop is started.
    if (AllOpened()) return;
    _countdown.emplace();
    RunCountdown(_countdown->Token()).Forget();
}

void CalendarEventWindow::StopCountdown() {
    if (!_countdown) return;
    _countdown->Cancel();
    _countdown.reset();
}

// Waits before its first redraw, since SetWindow draws the countdown itself. Cancelling ends the
// wait, and the loop returns without another redraw.
engine::Task<> CalendarEventWindow::RunCountdown(engine::CancelToken token) {
    while (!token.IsCancellationRequested()) {
        const bool cancelled = co_await engine::Delay(1, token).SuppressCancel();
        if (cancelled) co_return;
        RefreshCooldownView();
    }
}

void CalendarEventWindow::OpenWindow(std::function<void()> onHide) {
    // The animation activates the object itself; the direct activation below serves a window that
    // has none.
    if (auto* animation = _animation.Get()) {
        (void)animation->AnimateShow(std::move(onHide));
        return;
    }
    GetSceneObject().SetActive(true);
}

bool CalendarEventWindow::IsActive() const { return GetSceneObject().IsActiveSelf(); }

void CalendarEventWindow::SetActive(bool state) { GetSceneObject().SetActive(state); }

tw::Tween CalendarEventWindow::AnimateHide() {
    tw::Tween t;
    if (auto* animation = _animation.Get()) t = animation->AnimateHide();
    else GetSceneObject().SetActive(false);
    // The flag covers one hide at most, so it is lowered here whether or not ClearHideCallback
    // used it up.
    IgnoreHideClear = false;
    return t;
}

// With IgnoreHideClear raised, the first call keeps the callback and lowers the flag, and a second
// call clears it.
void CalendarEventWindow::ClearHideCallback() {
    if (IgnoreHideClear) {
        IgnoreHideClear = false;
        return;
    }
    if (auto* animation = _animation.Get()) animation->HideCallback.Clear();
}

void CalendarEventWindow::OnCloseButtonClicked() {
    // The hide starts before listeners hear of the close. The flag is lowered again after them, so
    // a value set by a listener does not carry over to a later hide.
    AnimateHide();
    CloseCallback.InvokeCatching();
    IgnoreHideClear = false;
}

void CalendarEventWindow::OnUnlockAllButtonClicked() {
    const std::string productId = PremiumProductId();
    if (!productId.empty()) PurchaseCallback.InvokeCatching(productId);
}

void CalendarEventWindow::OpenTutorialPopup() {
    GameManager* gm = GameManager::Current();
    if (EventWindowManager* windows = gm ? gm->EventWindowManager() : nullptr)
        windows->OpenWindow(config::EventType::CalendarEvent, EventWindowExtensions::CalendarTutorialWindow, nullptr).Forget();
    // Recorded right away, without waiting for the popup to open or close.
    if (GameCalendarManager* calendar = Calendar()) calendar->SetIsTutorialPopupShown(true);
}

// Matches on the item's own day number, not its index, and gives null when no item has that day.
CalendarCalDayItem* CalendarEventWindow::GetItemView(int day) const {
    for (const auto& ref : _dayItems)
        if (auto* item = ref.Get(); item && item->Day() == day) return item;
    return nullptr;
}

void CalendarEventWindow::Localize() {
    LocalizableExtension::LocalizeAll(_localizables);
    const std::string label = _dayL10N.GetRunningTranslateValue();
    for (size_t i = 0; i < _dayItems.size(); ++i) {
        if (auto* item = _dayItems[i].Get()) {
            item->Localize();
            // Day labels are built from a pattern and a number, so they are formatted again here
            // on top of the item's own localizables.
            item->SetDayText(engine::Format(label, static_cast<int>(i) + 1));
        }
    }
}

// Counts the references that are set, not the length of the list, so an empty slot counts as a
// missing day. A mismatch is logged and returned as false.
bool CalendarEventWindow::CheckDayItems(const CalendarEventWindow& window, const std::string& assetKey) {
    size_t items = 0;
    for (const auto& ref : window._dayItems)
        if (ref) ++items;
    if (items == static_cast<size_t>(kDayCount)) return true;
    engine::Log::Error("CalendarEventWindow", assetKey + " has " + std::to_string(items) + " day items, not " + std::to_string(kDayCount));
    return false;
}

void CalendarEventWindow::Register(engine::Registry& registry) {
    // The same build serves the plain key and the suffixed one. The lambda captures key by value
    // because the loop variable is gone by the time a window is built.
    for (std::string key : {EventWindowManager::GetWindowAddressKey("", EventWindowExtensions::CalendarEventWindow),
                            EventWindowManager::GetWindowAddressKey(EventWindowExtensions::SuffixedEventKey, EventWindowExtensions::CalendarEventWindow)})
        // A dressed asset with a day too many or too few is refused loudly, so the every-key build catches it.
        registry.AddWindow({.key = key, .build = [key](engine::SceneObject& root) { CheckDayItems(BuildInto(root), key); }, .uiRoot = true});
}

// Panels stay open as parents until their End, so the End calls must match the nesting. Bind and
// Last refer to the newest element, so each has to come before the next one is added.
CalendarEventWindow& CalendarEventWindow::BuildInto(engine::SceneObject& root) {
    namespace ui = engine::ui;
    using engine::Color;
    using engine::Sprite;
    root.GetOrAddComponent<engine::Canvas>().SetSortingOrder(EventWindow::kSortingOrder);
    auto& window = root.AddComponent<CalendarEventWindow>();
    auto& animation = root.AddComponent<CalendarEventWindowAnimation>();
    animation._canvasGroup = &root.GetOrAddComponent<engine::CanvasGroup>();
    window._animation = &animation;
    const Color red = CalendarColours::Red(), gold = CalendarColours::Gold(), cream = Color::FromBytes(255, 243, 222);
    engine::Ref<ui::Text> unlockLabel, allOpenedLabel;
    ui::ViewBuilder b(root);
    engine::RectTransform& card = PopupLook::OpenCard(b, {680, 1000});
    animation._popupRect = &card;
    b.Image("EventGlyph", Sprite::Emoji("🏮")).Anchor({0.5f, 1}).Pos({0, -60}).Size({80, 80}).RaycastTarget(false).Bind(window._eventArt);
    b.Text("Title", "Event calendar", 46).Anchor({0.5f, 1}).Pos({0, -140}).Size({520, 64}).Color(PopupLook::Ink).Align(ui::TextAnchor::MiddleCenter).Bind(window._titleText);
    b.Button("Tooltip", "?").Anchor({0, 1}).Pos({56, -56}).Size({64, 64}).Color(PopupLook::Accent).Bind(window._tooltipButton);
    b.Button("Close", "\u2715").Anchor({1, 1}).Pos({-56, -56}).Size({64, 64}).Color(Color(0.8f, 0.36f, 0.36f, 1)).Bind(window._closeButton);
    b.Panel("Countdown", Sprite::Shape("shape/rounded?r=24"), red).Anchor({0.5f, 1}).Pos({0, -210}).Size({440, 56});
    // Taken before the Text is added, or the reference would point at the text and not at the
    // panel around it.
    window._countdownGO = &b.Last();
    b.Text("Text", "", 30).Stretch().Color(Color::White()).Align(ui::TextAnchor::MiddleCenter).With<ui::Text>([](ui::Text& t) { t.SetRichText(true); }).Bind(window._countdownText);
    b.End();

    // Five columns need 5 x 118 + 4 x 12 = 638 of the 640 width, and five rows need 5 x 116 + 4 x
    // 10 = 620, the full height. Changing the cell size or the gaps means changing the panel too.
    b.Panel("Days").Anchor({0.5f, 1}).Pivot({0.5f, 1}).Pos({0, -256}).Size({640, 620}).Grid({118, 116}, {12, 10}, 5);
    for (int i = 0; i < kDayCount; ++i) {
        b.Panel("Day" + std::to_string(i + 1));
        auto& item = b.Last().AddComponent<CalendarCalDayItem>();
        // The group on this panel is what SetViewState fades, so a claimed day dims everything
        // inside, its check mark included.
        b.Panel("Content", Sprite::Shape("shape/rounded?r=18"), cream).Stretch().Group();
        item._contentGroup = b.Get<engine::CanvasGroup>();
        // Fully transparent and stretched over the cell, so the whole day takes the press while it
        // is interactable.
        b.Button("Icon", "").Stretch().Color(Color(1, 1, 1, 0)).Bind(item._iconButton);
        // Every fifth day gets the envelope: i = 4 is day 5 and 5 % 5 is 0, while i = 5 is day 6
        // and gets the gift.
        b.Image("Gift", Sprite::Emoji((i + 1) % 5 == 0 ? "🧧" : "🎁")).Anchor({0.5f, 0.5f}).Pos({0, 10}).Size({56, 56}).RaycastTarget(false).Bind(item._iconImage);
        b.Image("Art", Sprite::Emoji("🏮")).Anchor({0, 1}).Pos({18, -18}).Size({26, 26}).RaycastTarget(false).Bind(item._eventArt);
        b.Text("DayText", "DAY " + std::to_string(i + 1), 22).Anchor({0.5f, 0}).Pos({0, 16}).Size({112, 28}).Color(PopupLook::Ink).Align(ui::TextAnchor::MiddleCenter).Bind(item._dayText);
        // Both claim buttons and the day label share the bottom strip of the cell. SetViewState
        // shows no more than one of them at a time.
        b.Button("ClaimAds", "📺").Anchor({0.5f, 0}).Pos({0, 18}).Size({96, 34}).Color(gold).Active(false).Bind(item._claimAdsButton);
        engine::Ref<ui::Text> freeLabel;
        b.Button("ClaimFree", "FREE").Anchor({0.5f, 0}).Pos({0, 18}).Size({96, 34}).Color(PopupLook::Accent).Active(false).Bind(item._claimFreeButton).Bind(freeLabel, "Label");
        if (auto* label = freeLabel.Get()) label->SetFontSize(24).SetWrap(false);
        item._localizables.push_back(TextLocalizable::Attach(freeLabel, "general.free_caps"));
        b.Image("Claimed", Sprite::Emoji("✅")).Anchor({1, 1}).Pos({-22, -22}).Size({34, 34}).RaycastTarget(false).Active(false);
        item._claimedMark = &b.Last();
        b.Image("ClaimableLocked", Sprite::Emoji("🔒")).Anchor({1, 1}).Pos({-22, -22}).Size({30, 30}).RaycastTarget(false).Active(false);
        item._claimableLockedGO = &b.Last();
        b.End();  // content
        b.End();  // the day
        // The order of insertion matters, as SetupItems numbers the days by position.
        window._dayItems.push_back(&item);
    }
    b.End();

    b.Panel("NotAllOpened").Anchor({0.5f, 0}).Pos({0, 70}).Size({420, 96});
    window._notAllOpenedGO = &b.Last();
    b.Button("UnlockAll", "Open all days").Anchor({0.5f, 0.5f}).Pos({-70, 0}).Size({270, 90}).Color(gold).Bind(window._unlockAllButton).Bind(unlockLabel, "Label");
    b.Text("Price", "", 30).Anchor({0.5f, 0.5f}).Pos({140, 0}).Size({140, 60}).Color(PopupLook::Ink).Align(ui::TextAnchor::MiddleCenter).Bind(window._priceText);
    b.End();
    // Takes the same place as NotAllOpened and starts inactive; SetWindow shows one of the two.
    b.Panel("AllOpened").Anchor({0.5f, 0}).Pos({0, 70}).Size({420, 96}).Active(false);
    window._allOpenedGO = &b.Last();
    b.Text("Label", "Every day is open", 32).Stretch().Color(PopupLook::Ink).Align(ui::TextAnchor::MiddleCenter).Bind(allOpenedLabel);
    b.End();
    b.End();  // the card

    window._localizables.push_back(TextLocalizable::Attach(unlockLabel, "calendar_event.unlock_all"));
    window._localizables.push_back(TextLocalizable::Attach(allOpenedLabel, "calendar_event.all_opened"));
    // The window is built hidden and inactive, ready for a later OpenWindow to bring it up.
    PopupLook::HideNow(animation._canvasGroup);
    root.SetActive(false);
    return window;
}

}  // namespace kinloom
