/*
 * Extends the shared settings window with a button that gives up the level. BuildInto assembles
 * the card and binds its controls, Inject finds the handler for the level, and Awake sends the
 * button's tap to it.
 */
#include "scene_gameplay/IngameSettingsWindow.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"
#include "scene_gameplay/GeneralHandler.h"

namespace kinloom {

void IngameSettingsWindow::Inject(engine::di::Resolver& resolver) {
    // The base resolves its own services here, so leaving this call out would break the shared
    // controls.
    SettingsWindowBase::Inject(resolver);
    // Optional: outside a level scope it stays null and the give-up tap does nothing.
    generalHandler = resolver.TryResolve<GeneralHandler>();
}

void IngameSettingsWindow::Awake() {
    SettingsWindowBase::Awake();
    Connect(giveUp, [this] { OnGiveUp(); });
}

void IngameSettingsWindow::OnGiveUp() {
    if (generalHandler) generalHandler->OnGiveUp();
}

void IngameSettingsWindow::BuildInto(engine::SceneObject& root) {
    namespace ui = engine::ui;
    auto& view = root.AddComponent<IngameSettingsWindow>();
    ui::ViewBuilder b(root);
    PopupLook::OpenCard(b, {600, 900});
    // Local refs are enough, since the labels are needed only to attach their localisation below.
    engine::Ref<ui::Text> title, giveUpLabel;
    b.Text("Title", "Settings", 50).Top(90, 30).Color(PopupLook::Ink).Bind(title);
    b.Button("CloseButton", "✕").Anchor({1, 1}).Pos({-52, -52}).Size({72, 72}).Color(PopupLook::Mark).Bind(view.closeButton);
    BuildToggles(b, view, 230);
    BuildLanguageRow(b, view, 400);
    BuildIdAndVersion(b, view, 300);
    // The second Bind reaches the child named Label, so the button's text can be translated as
    // well as its tap handled.
    b.Button("GiveUp", "Give up").Anchor({0.5f, 0}).Pos({0, 110}).Size({360, 104})
        .Color(engine::Color::FromBytes(226, 92, 82)).Bind(view.giveUp).Bind(giveUpLabel, "Label");
    b.End();
    // Attached texts are added to the list inherited from the base, beside whatever the shared
    // rows put there.
    view.localizables.push_back(TextLocalizable::Attach(title, "settings.title"));
    view.localizables.push_back(TextLocalizable::Attach(giveUpLabel, "settings.give_up"));
}

}  // namespace kinloom
