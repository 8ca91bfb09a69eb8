/*
 * Tells the player how many coins are missing and leads on to the shop or to a level. BuildInto
 * lays out the card, binds its buttons and texts, and leaves it hidden; a caller then runs SetUp
 * with the shortfall and SetActive to show it. All translated text goes through Localize, which
 * runs from SetUp, on enabling and on a language change, and works from the kept missing_.
 */
#include "lobby/NotEnoughCoinsWindow.h"

#include "app/GameService.h"
#include "app/ShopService.h"
#include "app/signals/ActiveLanguageChangedSignal.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

namespace ui = engine::ui;

// TryResolve may leave a service null, so the methods below check each pointer before using it.
void NotEnoughCoinsWindow::Inject(engine::di::Resolver& resolver) {
    gameService = resolver.TryResolve<GameService>();
    localizerService = resolver.TryResolve<LocalizerService>();
    shopService = resolver.TryResolve<ShopService>();
    if (auto* bus = resolver.TryResolve<engine::MessageBus>())
        languageChanged_ = bus->Subscribe<ActiveLanguageChangedSignal>(*this, [this](const ActiveLanguageChangedSignal&) { Localize(); });
}

void NotEnoughCoinsWindow::Awake() {
    if (auto* b = playLevels.Get()) b->onClick.Add(*this, [this] { PlayLevels(); });
    if (auto* b = shopBtn.Get()) b->onClick.Add(*this, [this] { OpenShop(); });
    if (auto* b = closeBtn.Get()) b->onClick.Add(*this, [this] { OnClose(); });
}

// Without a localizer the labels keep the English text given in BuildInto, and the missing-coins
// line is not filled.
void NotEnoughCoinsWindow::Localize() {
    if (!localizerService) return;
    LocalizableExtension::LocalizeAll(_localizables, *localizerService);
    // A remote text with a broken placeholder is shown as it stands.
    const std::string format = localizerService->GetById(kMissingTextId, "", "UI");
    // With the translation "{0} more needed" and missing_ at 30, the line reads "30 more needed".
    if (auto* t = missingCoinsText.Get()) t->SetText(engine::Format(format, missing_));
}

// Both values are stored before Localize, which reads missing_; in the other order the text would
// show the shortfall of the previous call.
void NotEnoughCoinsWindow::SetUp(int missing, const std::string& placement) {
    currentPlacement = placement;
    missing_ = missing;
    Localize();
}

void NotEnoughCoinsWindow::SetActive(bool state) { GetSceneObject().SetActive(state); }

void NotEnoughCoinsWindow::OpenShop() {
    // An empty placement falls back to kDefaultPlacement, so the shop is told a source even when
    // SetUp was given none.
    const std::string placement = currentPlacement.empty() ? kDefaultPlacement : currentPlacement;
    if (shopService) shopService->ShowShopPopup(placement, GameItemType::Coin);
    else engine::Log::Error("[NotEnoughCoins] No shop service: " + placement + " opens nothing");
    // Runs with or without a shop service, so the tap closes the window in either case.
    SetActive(false);
}

// The scene change that follows takes the window away.
void NotEnoughCoinsWindow::PlayLevels() {
    if (gameService) gameService->LaunchGame();
    else engine::Log::Error("[NotEnoughCoins] No game service: no level to play");
}

void NotEnoughCoinsWindow::Register(engine::Registry& registry) {
    registry.AddWindow({.key = Key, .build = [](engine::SceneObject& root) { BuildInto(root); }});
}

NotEnoughCoinsWindow& NotEnoughCoinsWindow::BuildInto(engine::SceneObject& root) {
    auto& window = root.AddComponent<NotEnoughCoinsWindow>();
    ui::ViewBuilder b(root);
    PopupLook::OpenCard(b, {620, 660});
    b.Image("Coins", engine::Sprite::Emoji("\U0001FA99")).Anchor({0.5f, 1}).Pos({0, -100}).Size({130, 130}).RaycastTarget(false);
    b.Text("Title", "Not enough coins!", 50).Anchor({0.5f, 1}).Pos({0, -220}).Size({560, 80}).Color(PopupLook::Ink);
    // Keep this and the title's TextLocalizable directly after the title is added: Get works on
    // the element the builder has just made, so another element in between would take the bold
    // style and the key.
    b.Get<ui::Text>()->SetBold(true);
    window._localizables.push_back(TextLocalizable::Attach(b.Get<ui::Text>(), "general.not_enough_coin"));
    b.Text("Missing", "", 36).Anchor({0.5f, 1}).Pos({0, -310}).Size({560, 80}).Color(PopupLook::Ink).Bind(window.missingCoinsText);
    b.Button("ShopButton", "Shop").Anchor({0.5f, 0}).Pos({-140, 110}).Size({240, 100}).Color(PopupLook::Mark).Bind(window.shopBtn);
    // Finds the Text named "Label" under a button. The Ref is dereferenced at once, so call this
    // only after Bind has filled it, as both uses below do.
    auto label = [](const engine::Ref<ui::Button>& button) {
        return engine::Ref<ui::Text>(ui::FindChildChecked<ui::Text>(button->GetSceneObject(), "Label"));
    };
    window._localizables.push_back(TextLocalizable::Attach(label(window.shopBtn), "shop.title"));
    b.Button("PlayButton", "Play").Anchor({0.5f, 0}).Pos({140, 110}).Size({240, 100}).Color(PopupLook::Accent).Bind(window.playLevels);
    window._localizables.push_back(TextLocalizable::Attach(label(window.playLevels), "general.play"));
    b.Button("CloseButton", "\u00D7").Anchor({1, 1}).Pos({-50, -50}).Size({76, 76}).Color(engine::Color::FromBytes(234, 120, 152)).Bind(window.closeBtn);
    b.End();
    // Starts hidden; SetActive(true) brings it up once SetUp has filled in the amount.
    root.SetActive(false);
    return window;
}

}  // namespace kinloom
