/*
 * Loads the snowman popup's prefab asynchronously, creates one popup from it on demand and passes
 * its close and play requests on to the menu. Initialize has to run first, because until the load
 * succeeds GetOrCreateXmas23Popup returns null and activating the menu shows nothing. The second
 * component, Xmas23Button, is built hidden, may be handed its managers, and then subscribes once
 * to balance and ownership changes. Both of those changes end in RefreshNotif, which asks the
 * event manager again whether a part can be bought.
 */
#include "features/seasonal/MenuXmas23Manager.h"

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/seasonal/GameXmas23Manager.h"
#include "game/CurrencyView.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "menu/MainMenuBannerHandler.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Xmas23";

void RootFeedback() {
    if (GameManager* gm = GameManager::Current()) gm->TriggerButtonFeedback();
}
}  // namespace

void MenuXmas23Manager::Initialize() {
    // A valid handle means the load was already started, so a repeated call neither loads again
    // nor registers OnLoaded twice.
    if (_xmas23PopupOpHandle.IsValid()) return;
    _xmas23PopupOpHandle = engine::Assets::Current().LoadAsync<engine::Prefab>(_xmas23PopupRef);
    _xmas23PopupOpHandle.OnCompleted(*this, [this] { OnLoaded(); });
}

void MenuXmas23Manager::OnLoaded() {
    if (_xmas23PopupOpHandle.Succeeded() && _xmas23PopupOpHandle.Get()) {
        _isInitialized = true;
        return;
    }
    engine::Log::Error(kTag, "the snowman builder asset \"" + _xmas23PopupRef + "\" did not load (" +
                                 engine::AssetStatusName(_xmas23PopupOpHandle.Status()) + ")");
}

void MenuXmas23Manager::HandleMenuActiveChanged(bool activeStatus) {
    if (!activeStatus) return;
    if (Xmas23Popup* popup = GetOrCreateXmas23Popup()) popup->AnimateEntrance();
}

// The popup is kept and returned on later calls. A failed attempt stores nothing, so the next call
// tries again from the start.
Xmas23Popup* MenuXmas23Manager::GetOrCreateXmas23Popup() {
    if (Xmas23Popup* popup = _xmas23Popup.Get()) return popup;
    // The flag is set only in OnLoaded, so a request made while the load is still running gets
    // null and the caller has to ask again.
    std::shared_ptr<engine::Prefab> asset = _isInitialized ? _xmas23PopupOpHandle.Get() : nullptr;
    if (!asset) return nullptr;
    engine::SceneObject* parent = _popupParentTransform ? _popupParentTransform.Get() : &GetSceneObject();
    engine::SceneObject* made = engine::Instantiate(*asset, parent);
    Xmas23Popup* popup = made ? made->GetComponent<Xmas23Popup>() : nullptr;
    if (!popup) {
        engine::Log::Error(kTag, "the snowman builder asset \"" + _xmas23PopupRef + "\" has no popup");
        // An instance without the popup component is removed at once; otherwise each further
        // attempt would leave another copy under the parent.
        if (made) engine::Destroy(*made);
        return nullptr;
    }
    made->GetTransform().SetAsFirstSibling();
    made->GetTransform().SetLocalPosition({0, 0, 0});
    made->GetTransform().SetLocalScale(1.f);
    // Stored before the hooks and Initialize below, so that code they run which asks for the popup
    // gets this one instead of making a second.
    _xmas23Popup = popup;
    popup->CloseCallback.Add(*this, [this] {
        RootFeedback();
        CloseCallback.Invoke();
    });
    popup->RequestPlayCallback.Add(*this, [this] { RequestPlayCallback.Invoke(); });
    if (preparePopup) preparePopup(*popup);
    popup->Initialize();
    // The banner handler is told of this rect once per popup made; OnDestroy takes the same rect
    // back.
    if (auto* banner = _bannerHandler.Get()) banner->AddSafeAreaRect(popup->SafeAreaRect());
    return popup;
}

// If no popup exists there is no rect to withdraw, but the asset handle is released either way.
void MenuXmas23Manager::OnDestroy() {
    if (auto* popup = _xmas23Popup.Get())
        if (auto* banner = _bannerHandler.Get()) banner->RemoveSafeAreaRect(popup->SafeAreaRect());
    _xmas23PopupOpHandle.Release();
}

Xmas23Button& Xmas23Button::Build(engine::SceneObject& parent) {
    namespace ui = engine::ui;
    using engine::Color;
    using engine::Sprite;
    auto& root = engine::SceneObject::CreateUI("Xmas23Button", &parent);
    auto& button = root.AddComponent<Xmas23Button>();
    ui::ViewBuilder b(root);
    b.Button("Button", "").Stretch().Color(Color::FromBytes(214, 236, 255)).Bind(button._button);
    b.Image("Snowman", Sprite::Emoji("\xE2\x98\x83\xEF\xB8\x8F")).Anchor({0.5f, 1}).Pos({0, -56}).Size({88, 88}).RaycastTarget(false);
    b.Panel("Currency").Anchor({0.5f, 0}).Pos({0, 30}).Size({140, 40});
    // The counter sits on the currency panel itself, and the icon and amount built next are bound
    // to its fields.
    auto& counter = b.Last().AddComponent<CurrencyView>();
    b.Image("Icon", Sprite::Emoji("\xF0\x9F\x8D\xAC")).Anchor({0, 0.5f}).Pos({24, 0}).Size({34, 34}).RaycastTarget(false).Bind(counter._iconRectTransform);
    b.Text("Amount", "0", 26).Stretch({44, 6, 0, 0}).Color(Color::FromBytes(36, 52, 92)).RaycastTarget(false).Bind(counter._currencyText);
    // Closes the currency panel, so that the dot is anchored to the corner of the whole button and
    // not to that of the panel.
    b.End();
    button._currencyView = &counter;
    b.Image("Notif", Sprite::Shape("shape/circle"), Color::FromBytes(226, 60, 60)).Anchor({1, 1}).Pos({-14, -14}).Size({30, 30}).RaycastTarget(false).Active(false);
    button._notifGO = &b.Last();
    root.SetActive(false);
    return button;
}

void Xmas23Button::SetManagers(GameXmas23Manager* xmas, GameCurrencyManager* currency, std::function<void()> feedback) {
    _xmas = xmas;
    _currency = currency;
    _feedback = std::move(feedback);
}

// Runs its body once. SetManagers belongs before it, since the subscriptions below are made to the
// managers known at this moment and are not moved later.
void Xmas23Button::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    GameManager* gm = GameManager::Current();
    if (!_xmas && gm) _xmas = gm->Xmas23Manager();
    if (!_currency && gm) _currency = gm->CurrencyManager();
    // The fallback guarantees a callable here, which is why the click handler calls _feedback
    // without a check.
    if (!_feedback) _feedback = RootFeedback;
    if (auto* b = _button.Get())
        b->onClick.Add(*this, [this] {
            _feedback();
            ClickedCallback.Invoke();
        });
    // The starting balance is set without animation, replacing the built-in "0"; later changes
    // count up or down through AnimateValue.
    if (auto* view = _currencyView.Get(); view && _currency) view->ImmediateValue(_currency->EventCurrency());
    if (_currency)
        _currency->EventCurrencyChangedCallback.Add(*this, [this](int value) {
            if (auto* view = _currencyView.Get()) view->AnimateValue(value);
            RefreshNotif();
        });
    if (_xmas) _xmas->Data().SnowmanPartOwnedCallback.Add(*this, [this](std::string) { RefreshNotif(); });
    RefreshNotif();
}

void Xmas23Button::RefreshNotif() {
    // Without an event manager the dot is switched off.
    if (auto* dot = _notifGO.Get()) dot->SetActive(_xmas && _xmas->CanBuySnowmanPart());
}

bool Xmas23Button::IsNotifShown() const {
    auto* dot = _notifGO.Get();
    return dot && dot->IsActiveSelf();
}

}  // namespace kinloom
