/*
 * Builds a hidden card that tells how many hammers are missing and offers to play a level for
 * them. The texts come by two paths: enabling the window translates the labels in _localizables,
 * while the sentence with the count is written by SetUp alone. A new count or language therefore
 * needs another SetUp call.
 */
#include "features/town/NotEnoughHammersWindow.h"

#include "app/GameService.h"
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

void NotEnoughHammersWindow::Inject(engine::di::Resolver& resolver) {
    gameService = resolver.TryResolve<GameService>();
    localizerService = resolver.TryResolve<LocalizerService>();
}

void NotEnoughHammersWindow::Awake() {
    if (auto* b = playLevels.Get()) b->onClick.Add(*this, [this] { PlayLevels(); });
    if (auto* b = closeBtn.Get()) b->onClick.Add(*this, [this] { OnClose(); });
}

void NotEnoughHammersWindow::Localize() {
    if (localizerService) LocalizableExtension::LocalizeAll(_localizables, *localizerService);
}

void NotEnoughHammersWindow::SetUp(int missing) {
    // Without a localizer the format is empty and no count is shown.
    const std::string format = localizerService ? localizerService->GetById(kMissingTextId, "", "UI") : std::string();
    // The tolerant formatter: a remote text with a broken placeholder is shown as it stands.
    if (auto* t = missingHammersText.Get()) t->SetText(engine::Format(format, missing));
}

void NotEnoughHammersWindow::SetActive(bool state) { GetSceneObject().SetActive(state); }

void NotEnoughHammersWindow::PlayLevels() {
    // The service is resolved with TryResolve and may be null; the tap is then only logged and the
    // window stays open.
    if (!gameService) {
        engine::Log::Error("[NotEnoughHammers] No game service: no level to play");
        return;
    }
    gameService->LaunchGame();
}

void NotEnoughHammersWindow::Register(engine::Registry& registry) {
    registry.AddWindow({.key = Key, .build = [](engine::SceneObject& root) { BuildInto(root); }});
}

NotEnoughHammersWindow& NotEnoughHammersWindow::BuildInto(engine::SceneObject& root) {
    // Added before the views, because the Bind calls below write into its fields.
    auto& window = root.AddComponent<NotEnoughHammersWindow>();
    ui::ViewBuilder b(root);
    PopupLook::OpenCard(b, {600, 600});
    b.Image("Hammers", engine::Sprite::Emoji("\U0001F528")).Anchor({0.5f, 1}).Pos({0, -110}).Size({140, 140}).RaycastTarget(false);
    b.Text("Missing", "", 40).Anchor({0.5f, 1}).Pos({0, -260}).Size({540, 110}).Color(PopupLook::Ink).Bind(window.missingHammersText);
    b.Button("PlayButton", "Play").Anchor({0.5f, 0}).Pos({0, 110}).Size({280, 100}).Color(PopupLook::Accent).Bind(window.playLevels);
    // Needs playLevels to be bound already, since the label is looked up among the button's
    // children. Only this label joins the list; the count is left out because translating it needs
    // the number.
    window._localizables.push_back(TextLocalizable::Attach(
        engine::Ref<ui::Text>(ui::FindChildChecked<ui::Text>(window.playLevels->GetSceneObject(), "Label")), "general.play"));
    b.Button("CloseButton", "\u00D7").Anchor({1, 1}).Pos({-50, -50}).Size({76, 76}).Color(engine::Color::FromBytes(234, 120, 152)).Bind(window.closeBtn);
    b.End();
    // Starts hidden; activating the window later runs OnEnable, which translates the label.
    root.SetActive(false);
    return window;
}

}  // namespace kinloom
