/*
 * Builds an advent calendar window of day boxes and a home screen button that shows the claim
 * state, all laid out in code. States and cooldowns are read from a GameXmas23Manager; claims and
 * purchases leave through callbacks, so nothing is granted here. A tap on a box goes from its
 * ClaimCallback to the window's ItemClaimCallback, a link made in the first AnimateShow. Window
 * and button each run a cancellable ticker that redraws time text and has to stop before they go
 * away. The window also keeps one current tween and one hide callback, which a show sets and a
 * hide uses up.
 */
#include "features/seasonal/Xmas23Calendar.h"

#include <string>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/seasonal/GameXmas23Manager.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/FadeTweens.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/util/IntExtension.h"
#include "game/GameManager.h"
#include "platform/IAPManager.h"

namespace kinloom {

namespace tw = engine::tween;
namespace ui = engine::ui;
using engine::Color;
using engine::Sprite;

namespace {
constexpr const char* kTag = "Xmas23";
constexpr Color kInk = Color::FromBytes(36, 52, 92);
constexpr Color kSnow = Color::FromBytes(236, 246, 255);

// An empty reference is skipped, so a view with an unset field still updates its other parts.
void Show(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (auto* p = o.Get()) p->SetActive(on);
}
// Switches the button's whole scene object, so its label disappears with it.
void Show(const engine::Ref<ui::Button>& b, bool on) {
    if (auto* p = b.Get()) p->GetSceneObject().SetActive(on);
}
void RootFeedback() {
    if (GameManager* gm = GameManager::Current()) gm->TriggerButtonFeedback();
}
}  // namespace

// --- a day box ------------------------------------------------------------------------------------------

Xmas23CalDayItem& Xmas23CalDayItem::Build(engine::SceneObject& parent, int index) {
    // The index counts from 0 and the object name from 1: index 0 gives "Day1". The day number and
    // its text are not set here; the window fills them in on its first AnimateShow.
    auto& root = engine::SceneObject::CreateUI("Day" + std::to_string(index + 1), &parent);
    auto& item = root.AddComponent<Xmas23CalDayItem>();
    item._boxDefSprite = Sprite::Shape("shape/rounded?r=18&color=#7FA8D8");
    item._boxClaimableFreeSprite = Sprite::Shape("shape/rounded?r=18&color=#E0494E");
    item._boxClaimableAdsSprite = Sprite::Shape("shape/rounded?r=18&color=#3E9A5C");
    ui::ViewBuilder b(root);
    b.Panel("Content").Stretch().Group().Bind(item._contentCanvasGroup);
    b.Image("Box", item._boxDefSprite).Stretch().RaycastTarget(false).Bind(item._boxImage);
    // A button with zero alpha serves as the tap area. The gift, frost and flake drawn over it are
    // not raycast targets, so taps still reach it.
    b.Button("Icon", "").Anchor({0.5f, 0.5f}).Pos({0, 14}).Size({84, 84}).Color(Color{1, 1, 1, 0}).Bind(item._iconButton);
    if (auto* label = b.Last().FindChild("Label")) label->SetActive(false);
    b.Image("Gift", Sprite::Emoji("🎁")).Anchor({0.5f, 0.5f}).Pos({0, 14}).Size({70, 70}).RaycastTarget(false).Bind(item._iconImage);
    b.Panel("Frost", Sprite::Shape("shape/rounded?r=18&color=#DDF1FF"), Color{1, 1, 1, 0.55f}).Stretch().RaycastTarget(false);
    // Taken before the flake is built, because Last() moves on with each element. The flake is a
    // child of the frost panel, so hiding the panel hides both.
    item._frozenImage = &b.Last();
    b.Image("Flake", Sprite::Emoji("❄️")).Anchor({1, 1}).Pos({-22, -22}).Size({34, 34}).RaycastTarget(false);
    b.End();
    b.Text("Day", "", 22).Anchor({0.5f, 0}).Pos({0, 20}).Size({112, 32}).Color(kInk).Align(ui::TextAnchor::MiddleCenter).RaycastTarget(false).Bind(item._dayText);
    b.Button("Free", "FREE").Anchor({0.5f, 0}).Pos({0, 22}).Size({100, 38}).Color(PopupLook::Accent).Bind(item._claimFreeButton);
    engine::Ref<ui::Text> freeLabel;
    b.Bind(freeLabel, "Label");
    if (auto* t = freeLabel.Get()) t->SetFontSize(22);
    item._localizables.push_back(TextLocalizable::Attach(freeLabel, "general.free_caps"));
    b.Button("Ads", "▶ AD").Anchor({0.5f, 0}).Pos({0, 22}).Size({100, 38}).Color(Color::FromBytes(246, 186, 50)).Bind(item._claimAdsButton);
    engine::Ref<ui::Text> adsLabel;
    b.Bind(adsLabel, "Label");
    if (auto* t = adsLabel.Get()) t->SetFontSize(22);
    b.End();  // content
    // Built after the content panel is closed, so it belongs to the root and the 0.7 alpha of a
    // claimed day does not dim it.
    b.Image("Claimed", Sprite::Emoji("✅")).Anchor({0.5f, 0.5f}).Pos({0, 10}).Size({64, 64}).RaycastTarget(false);
    item._claimedSymbolImage = &b.Last();
    item.Wire();
    return item;
}

void Xmas23CalDayItem::Wire() {
    // All three buttons report the same item. SetViewState hides the free and ad buttons but
    // leaves the icon button on, so ClaimCallback can also fire for a locked or claimed day; a
    // listener has to check the state.
    for (auto* button : {_claimFreeButton.Get(), _claimAdsButton.Get(), _iconButton.Get()})
        if (button) button->onClick.Add(*this, [this] { ClaimCallback.InvokeCatching(*this); });
}

void Xmas23CalDayItem::SetDayText(const std::string& text) {
    if (auto* t = _dayText.Get()) t->SetText(text);
}

engine::ui::Image* Xmas23CalDayItem::IconSprite() const { return _iconImage.Get(); }

// Finds the row for the state and applies all of it, so nothing from the previous state lingers. A
// state without a row changes nothing, not even _state.
void Xmas23CalDayItem::SetViewState(Xmas23CalDayState state) {
    struct View {
        Xmas23CalDayState state;
        float alpha;
        const Sprite* box;
        bool frost, day, free, ads, claimed;
    };
    // Day text, free button and ad button share the bottom edge of the box, so a row turns on at
    // most one of them. ClaimableAds, for example, gives full alpha, the ads box and the ad
    // button, with frost, day text and claimed mark off. The rows point at this item's own sprite
    // fields, hence a local table.
    const View views[] = {
        {Xmas23CalDayState::Locked, 1, &_boxDefSprite, true, true, false, false, false},
        {Xmas23CalDayState::ClaimableFree, 1, &_boxClaimableFreeSprite, false, false, true, false, false},
        {Xmas23CalDayState::ClaimableAds, 1, &_boxClaimableAdsSprite, false, false, false, true, false},
        {Xmas23CalDayState::Claimed, 0.7f, &_boxDefSprite, false, false, false, false, true},
    };
    for (const View& v : views) {
        if (v.state != state) continue;
        _state = state;
        if (auto* g = _contentCanvasGroup.Get()) g->SetAlpha(v.alpha);
        if (auto* box = _boxImage.Get()) box->SetSprite(*v.box);
        Show(_frozenImage, v.frost);
        if (auto* t = _dayText.Get()) t->GetSceneObject().SetActive(v.day);
        Show(_claimFreeButton, v.free);
        Show(_claimAdsButton, v.ads);
        Show(_claimedSymbolImage, v.claimed);
        return;
    }
}

void Xmas23CalDayItem::Localize() { LocalizableExtension::LocalizeAll(_localizables); }

// --- the window -----------------------------------------------------------------------------------------

Xmas23Calendar& Xmas23Calendar::Build(engine::SceneObject& parent) {
    return BuildInto(engine::SceneObject::CreateUI("Xmas23Calendar", &parent));
}

void Xmas23Calendar::Register(engine::Registry& registry) {
    // A build with a box too many or too few is refused loudly, so the every-key build catches it.
    registry.AddPrefab({.key = Key, .build = [](engine::SceneObject& root) { (void)BuildInto(root).HasValidItems(); }, .uiRoot = true});
}

Xmas23Calendar& Xmas23Calendar::BuildInto(engine::SceneObject& root) {
    auto& window = root.AddComponent<Xmas23Calendar>();
    window._canvasGroup = &root.GetOrAddComponent<engine::CanvasGroup>();
    ui::ViewBuilder b(root);
    b.Root().GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    b.Root().GetRectTransform()->SetSizeDelta({0, 0});
    b.Image("Dim", PopupLook::Dim).Stretch();
    b.Panel("Panel", Sprite::Shape("shape/rounded?r=40"), kSnow).Anchor({0.5f, 0.5f}).Size({680, 1120}).Bind(window._popupRectTransform);
    b.Panel("Header", Sprite::Shape("shape/rounded?r=36"), Color::FromBytes(200, 40, 52)).Anchor({0.5f, 1}).Pos({0, -70}).Size({600, 110});
    engine::Ref<ui::Text> title;
    b.Text("Title", "Advent Calendar", 46).Stretch().Color(Color::White()).Align(ui::TextAnchor::MiddleCenter).RaycastTarget(false).Bind(title);
    window._localizables.push_back(TextLocalizable::Attach(title, "christmas_event23.calendar.title"));
    b.End();
    b.Button("Close", "✕").Anchor({1, 1}).Pos({-50, -50}).Size({76, 76}).Color(kInk).Bind(window._closeButton);
    b.Panel("Cooldown").Anchor({0.5f, 1}).Pos({0, -160}).Size({600, 50});
    window._cooldownGO = &b.Last();
    b.Text("Text", "", 30).Stretch().Color(kInk).Align(ui::TextAnchor::MiddleCenter).RaycastTarget(false).Bind(window._cooldownText);
    b.End();
    // Five columns of 116 with four gaps of 10 take 620 of the 640 width, and five rows of 144
    // with four gaps take exactly 760. The panel therefore has room for 25 boxes.
    b.Panel("Days").Anchor({0.5f, 1}).Pivot({0.5f, 1}).Pos({0, -200}).Size({640, 760}).Grid({116, 144}, {10, 10}, 5);
    auto& days = b.Last();
    b.End();
    // Creation order matters: position i in _items becomes day i + 1 in AnimateShow and Localize.
    for (int i = 0; i < kDayCount; ++i) window._items.emplace_back(&Xmas23CalDayItem::Build(days, i));
    b.Panel("NotAllOpened").Anchor({0.5f, 0}).Pos({0, 90}).Size({600, 120});
    window._notAllOpenedGO = &b.Last();
    b.Button("UnlockAll", "").Anchor({0.5f, 0.5f}).Size({460, 100}).Color(Color::FromBytes(246, 186, 50)).Bind(window._unlockAllButton);
    if (auto* label = b.Last().FindChild("Label")) label->SetActive(false);
    // Label and price are siblings laid over the button, not its children. The button spans 70 to
    // 530 of the 600 wide panel; the label starts at 100 and the price ends at 500, 30 inside
    // either edge. Neither is a raycast target, so taps on them reach the button.
    b.Text("Label", "Open all", 32).Anchor({0, 0.5f}).Pivot({0, 0.5f}).Pos({100, 0}).Size({250, 60}).Color(kInk).RaycastTarget(false);
    engine::Ref<ui::Text> unlockLabel;
    b.Bind(unlockLabel);
    window._localizables.push_back(TextLocalizable::Attach(unlockLabel, "christmas_event23.calendar.unlock_all"));
    b.Text("Price", "", 32).Anchor({1, 0.5f}).Pivot({1, 0.5f}).Pos({-100, 0}).Size({150, 60}).Color(kInk).Align(ui::TextAnchor::MiddleRight).RaycastTarget(false).Bind(window._unlockAllPriceText);
    b.End();
    b.Text("AllOpened", "Every gift is opened!", 36).Anchor({0.5f, 0}).Pos({0, 90}).Size({600, 120}).Color(kInk).Align(ui::TextAnchor::MiddleCenter).RaycastTarget(false).Active(false);
    // Occupies the same spot as the NotAllOpened panel; AnimateShow turns on one of the two.
    window._allOpenedGO = &b.Last();
    engine::Ref<ui::Text> allOpened;
    b.Bind(allOpened);
    window._localizables.push_back(TextLocalizable::Attach(allOpened, "christmas_event23.calendar.all_opened"));
    b.End();  // panel
    PopupLook::HideNow(window._canvasGroup);
    window.Wire();
    return window;
}

void Xmas23Calendar::Wire() {
    if (auto* b = _closeButton.Get())
        b->onClick.Add(*this, [this] {
            // Hiding first means CloseCallback already sees IsShow false and the ticker stopped.
            // The hide callback is separate and waits for the end of the exit sequence.
            AnimateHide();
            CloseCallback.Invoke();
        });
    if (auto* b = _unlockAllButton.Get()) b->onClick.Add(*this, [this] { PurchaseCallback.Invoke(_iapProductId); });
}

void Xmas23Calendar::OnDestroy() {
    StopTicker();
    _tween.Kill();
    // The listener captures this window, while the store is not owned by it, so the link has to be
    // cut here.
    _priceHook.Disconnect();
}

GameXmas23Manager* Xmas23Calendar::Xmas() const {
    // A manager set on the window wins over the game's. The lookup is repeated on each call and
    // may give null, which callers must handle.
    if (_xmas) return _xmas;
    GameManager* gm = GameManager::Current();
    return gm ? gm->Xmas23Manager() : nullptr;
}

IAPManager* Xmas23Calendar::Store() const {
    if (_store) return _store;
    GameManager* gm = GameManager::Current();
    return gm ? gm->IAPManager() : nullptr;
}

bool Xmas23Calendar::HasValidItems() const {
    if (static_cast<int>(_items.size()) == kDayCount) return true;
    engine::Log::Error(kTag, "the advent calendar needs " + std::to_string(kDayCount) + " day boxes, it has " +
                                 std::to_string(_items.size()));
    return false;
}

void Xmas23Calendar::Initialize() {
    // The flag is set before the store is looked up, so a later call does not retry. Call this
    // once the store can be found, or the price text stays unset.
    if (_isInitialized) return;
    _isInitialized = true;
    (void)HasValidItems();
    IAPManager* store = Store();
    if (!store) return;
    // A store that is not ready yet has its price filled in later by the callback; the hook is
    // kept so that OnDestroy can disconnect it.
    if (store->IsInitialized()) SetPrice(*store);
    else _priceHook = store->InitializedCallback.Add(*this, [this](IAPManager& ready) { SetPrice(ready); });
}

void Xmas23Calendar::SetPrice(IAPManager& store) {
    // Empty for a product the store does not list.
    if (auto* t = _unlockAllPriceText.Get()) t->SetText(store.GetProductPrice(_iapProductId));
}

Xmas23CalDayItem* Xmas23Calendar::GetItemView(int day) const {
    // Matches the item's own day number, not its position, so it relies on the numbering done in
    // the first AnimateShow. Gives null when no box has that day.
    for (const auto& ref : _items)
        if (auto* item = ref.Get(); item && item->Day() == day) return item;
    return nullptr;
}

tw::Sequence Xmas23Calendar::AnimateShow(std::function<void()> onHide) {
    _hideCallback = std::move(onHide);
    IsShow = true;
    // Runs once per window: adding the claim listener again on a later show would report one tap
    // several times.
    if (!_isItemsInitiailzed) {
        _isItemsInitiailzed = true;
        const std::string format = _itemDayL10N.GetRunningTranslateValue();
        for (size_t i = 0; i < _items.size(); ++i) {
            Xmas23CalDayItem* item = _items[i].Get();
            if (!item) continue;
            item->SetDay(static_cast<int>(i) + 1);
            item->SetDayText(engine::Format(format, static_cast<int>(i) + 1));
            item->ClaimCallback.Add(*this, [this](Xmas23CalDayItem& claimed) { ItemClaimCallback.InvokeCatching(claimed); });
        }
    }
    // Box states are read here and not by the ticker, so a day that changes while the window is
    // open needs SetViewState on the box from GetItemView. Without a manager the boxes keep their
    // look and the window counts as not all opened.
    GameXmas23Manager* xmas = Xmas();
    if (xmas)
        for (const auto& ref : _items)
            if (auto* item = ref.Get()) item->SetViewState(xmas->GetCalendarDayState(item->Day()));
    StopTicker();
    _ticker.emplace();
    RunTicker(_ticker->Token()).Forget();
    const bool allOpened = xmas && xmas->IsAllCalendarDayClaimed();
    Show(_allOpenedGO, allOpened);
    Show(_notAllOpenedGO, !allOpened);

    // An entrance or exit still running drives the same canvas group, so it has to end before the
    // new entrance starts.
    _tween.Kill();
    PopupLook::Entrance timings{_parentCanvasShowDuration, _popupFromPos, _popupToPos, _popupMoveDuration,
                                _popupMoveEaseMult, _popupScaleUpDuration, _popupScaleEaseMult};
    _tween = PopupLook::Enter(*this, _canvasGroup, _popupRectTransform.Get(), timings);
    return _tween;
}

void Xmas23Calendar::RefreshCooldown() {
    GameXmas23Manager* xmas = Xmas();
    // A negative cooldown, also used when there is no manager, hides the line. Zero still shows
    // it.
    const int cooldown = xmas ? xmas->GetNextCalendarClaimCooldown() : -1;
    Show(_cooldownGO, cooldown >= 0);
    if (cooldown < 0) return;
    if (auto* t = _cooldownText.Get())
        t->SetText(engine::Format(_cooldownFormatL10N.GetRunningTranslateValue(), IntExtension::FormatTime(cooldown)));
}

engine::Task<> Xmas23Calendar::RunTicker(engine::CancelToken token) {
    // Refreshes before the first wait, so the countdown is right as soon as the window opens.
    while (!token.IsCancellationRequested()) {
        RefreshCooldown();
        const bool cancelled = co_await engine::Delay(1, token).SuppressCancel();
        // Leaves without touching a member again, since the cancel may come from OnDestroy.
        if (cancelled) co_return;
    }
}

void Xmas23Calendar::StopTicker() {
    // Does nothing without a running ticker, so hide, show and destroy can all call it in any
    // order.
    if (!_ticker) return;
    _ticker->Cancel();
    _ticker.reset();
}

void Xmas23Calendar::RaiseHide() {
    // The callback is moved out and the field cleared before the call. It thus runs at most once
    // per show, and a callback that opens the window again can store a new one without losing it.
    // The explicit clear is needed because a moved-from std::function has an unspecified value.
    auto callback = std::move(_hideCallback);
    _hideCallback = {};
    if (callback) callback();
}

tw::Sequence Xmas23Calendar::AnimateHide() {
    IsShow = false;
    StopTicker();
    _tween.Kill();
    // Input goes off at once, so the buttons cannot be pressed during the exit.
    PopupLook::SetInput(_canvasGroup, false);
    _tween = PopupLook::Exit(*this, _canvasGroup, _hideDuration);
    // Comes after the exit steps, so the owner hears of the hide when the animation is done. A
    // second AnimateHide before that restarts the exit, and the callback still runs once.
    _tween.AppendCallback(*this, [this] { RaiseHide(); });
    return _tween;
}

void Xmas23Calendar::ImmediateHide() {
    IsShow = false;
    StopTicker();
    // Killed before HideNow, or a running tween could write over the hidden state. RaiseHide then
    // runs the callback before this method returns.
    _tween.Kill();
    PopupLook::HideNow(_canvasGroup);
    RaiseHide();
}

void Xmas23Calendar::Localize() {
    LocalizableExtension::LocalizeAll(_localizables);
    // Day texts carry a number, so they are formatted again here instead of going through
    // _localizables. The cooldown text needs no work: the ticker fetches its format on each
    // refresh.
    const std::string format = _itemDayL10N.GetRunningTranslateValue();
    for (size_t i = 0; i < _items.size(); ++i)
        if (auto* item = _items[i].Get()) {
            item->SetDayText(engine::Format(format, static_cast<int>(i) + 1));
            item->Localize();
        }
}

// --- the home screen's button ---------------------------------------------------------------------------

Xmas23CalButton& Xmas23CalButton::Build(engine::SceneObject& parent) {
    auto& root = engine::SceneObject::CreateUI("Xmas23CalButton", &parent);
    auto& button = root.AddComponent<Xmas23CalButton>();
    ui::ViewBuilder b(root);
    b.Button("Button", "").Stretch().Color(Color::FromBytes(255, 226, 226)).Bind(button._button);
    if (auto* label = b.Last().FindChild("Label")) label->SetActive(false);
    b.Image("Calendar", Sprite::Emoji("🎄")).Anchor({0.5f, 1}).Pos({0, -56}).Size({88, 88}).RaycastTarget(false);
    b.Panel("Desc", Sprite::Shape("shape/rounded?r=20"), Color::FromBytes(255, 248, 236)).Anchor({0.5f, 0}).Pos({0, 30}).Size({140, 40});
    button._descGO = &b.Last();
    b.Image("Clock", Sprite::Emoji("⏱️")).Anchor({0, 0.5f}).Pos({18, 0}).Size({26, 26}).RaycastTarget(false);
    button._descTimeIcon = &b.Last();
    // Bound twice: RefreshView writes through the text, and SetLayout moves the same object
    // through its transform.
    b.Text("Text", "", 22).Anchor({0, 0}, {1, 1}).Size({-8, 28}).Color(kInk).Align(ui::TextAnchor::MiddleCenter).RaycastTarget(false).Bind(button._descText).Bind(button._descTextTransform);
    b.End();
    b.Image("Notif", Sprite::Shape("shape/circle"), Color::FromBytes(226, 60, 60)).Anchor({1, 1}).Pos({-14, -14}).Size({30, 30}).RaycastTarget(false).Active(false);
    button._notifGO = &b.Last();
    root.SetActive(false);
    return button;
}

void Xmas23CalButton::SetManagers(GameXmas23Manager* xmas, std::function<void()> feedback) {
    // Call before Initialize, which fills in defaults just for what is still empty at that point.
    _xmas = xmas;
    _feedback = std::move(feedback);
}

void Xmas23CalButton::Initialize() {
    if (_isInitialized) return;
    GameManager* gm = GameManager::Current();
    if (!_xmas && gm) _xmas = gm->Xmas23Manager();
    // The click handler calls _feedback without a check, so it must hold something by now.
    if (!_feedback) _feedback = RootFeedback;
    if (auto* b = _button.Get())
        b->onClick.Add(*this, [this] {
            _feedback();
            ClickedCallback.Invoke();
        });
    // Draws once directly, because the ticker waits before its first refresh and skips its work
    // until the flag below is set.
    RefreshView();
    _isInitialized = true;
}

// Size and position change together with the clock icon, so that the text makes room for it or
// takes the full space.
void Xmas23CalButton::SetLayout(bool withIcon) {
    Show(_descTimeIcon, withIcon);
    if (auto* rect = _descTextTransform.Get()) {
        rect->SetSizeDelta(withIcon ? _textIconSizeDelta : _textOnlySizeDelta);
        rect->SetAnchoredPosition(withIcon ? _textIconAnchorPos : _textOnlyAnchorPos);
    }
}

// Preparing hides both description and dot and returns early. The other known states set layout
// and text first, then show the description; the dot appears for Ready alone. An unknown state
// leaves the last view in place.
void Xmas23CalButton::RefreshView() {
    if (!_xmas) return;
    std::string text;
    bool dot = false;
    switch (_xmas->GetCalendarClaimState()) {
        case Xmas23CalClaimState::Preparing:
            Show(_descGO, false);
            Show(_notifGO, false);
            return;
        case Xmas23CalClaimState::Ready:
            SetLayout(false);
            text = _readyL10N.GetRunningTranslateValue();
            dot = true;
            break;
        case Xmas23CalClaimState::Cooldown: {
            SetLayout(true);
            const int cooldown = _xmas->GetNextCalendarClaimCooldown();
            // A negative cooldown has no time to format, so a dash stands in.
            text = cooldown < 0 ? "-" : IntExtension::FormatTime(cooldown);
            break;
        }
        case Xmas23CalClaimState::Finished:
            SetLayout(false);
            text = _finishedL10N.GetRunningTranslateValue();
            break;
        default: return;
    }
    Show(_descGO, true);
    if (auto* t = _descText.Get()) t->SetText(text);
    Show(_notifGO, dot);
}

void Xmas23CalButton::OnEnable() {
    // Ends an earlier loop before a new one starts, so that two never refresh side by side.
    StopTicker();
    _ticker.emplace();
    RunTicker(_ticker->Token()).Forget();
}

void Xmas23CalButton::OnDisable() { StopTicker(); }

void Xmas23CalButton::OnDestroy() { StopTicker(); }

void Xmas23CalButton::StopTicker() {
    if (!_ticker) return;
    _ticker->Cancel();
    _ticker.reset();
}

engine::Task<> Xmas23CalButton::RunTicker(engine::CancelToken token) {
    while (!token.IsCancellationRequested()) {
        const bool cancelled = co_await engine::Delay(1, token).SuppressCancel();
        if (cancelled) co_return;
        // The button can be enabled before Initialize; until then the loop just keeps waiting.
        if (_isInitialized) RefreshView();
    }
}

}  // namespace kinloom
