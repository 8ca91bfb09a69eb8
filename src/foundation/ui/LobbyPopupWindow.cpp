/*
 * Runs the show and hide cycle of a lobby window and keeps its labels translated. Enter and Exit
 * share one sequence handle and first complete what it still holds, so two animations never
 * compete for the canvas group. The hide callback travels from Enter to the end of the sequence
 * that Exit builds.
 */
#include "foundation/ui/LobbyPopupWindow.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/localisation/TextLocalizable.h"

namespace kinloom {

void LobbyPopupWindow::Inject(engine::di::Resolver& resolver) {
    // The service is optional: without it Localize uses the overload that takes no localiser, and
    // no language change is listened for.
    localizer = resolver.TryResolve<LocalizerService>();
    if (localizer) localizer->OnLanguageChanged.Add(*this, [this](Language) { Relocalize(); });
}

void LobbyPopupWindow::Localize() {
    if (localizer) LocalizableExtension::LocalizeAll(_localizables, *localizer);
    else LocalizableExtension::LocalizeAll(_localizables);
}

void LobbyPopupWindow::EndShowHide() {
    if (showHide.IsActive()) showHide.Complete();
    showHide = {};
}

engine::tween::Sequence LobbyPopupWindow::Enter(std::function<void()> onHide) {
    EndShowHide();
    // Stored only after EndShowHide: completing a running hide calls and clears the previous
    // callback, and a new one stored earlier would be called in its place.
    hideCallback = std::move(onHide);
    isShow = true;
    GetSceneObject().SetActive(true);
    showHide = PopupLook::Enter(*this, canvasGroup, popupRect.Get(), entrance);
    return showHide;
}

engine::tween::Sequence LobbyPopupWindow::Exit() {
    EndShowHide();
    isShow = false;
    showHide = PopupLook::Exit(*this, canvasGroup, hideFade);
    showHide.AppendCallback(*this, [this] {
        GetSceneObject().SetActive(false);
        // Taken first: the callback may show the window again with a new one.
        std::function<void()> done = std::move(hideCallback);
        // A moved-from std::function has no specified content, so it is emptied explicitly;
        // otherwise a later hide could call it again.
        hideCallback = nullptr;
        if (done) done();
    });
    return showHide;
}

void LobbyPopupWindow::BuildFrame(engine::ui::ViewBuilder& b, LobbyPopupWindow& window, engine::Vec2 size) {
    window.popupRect = &PopupLook::OpenCard(b, size);
    window.canvasGroup = &b.Root().GetOrAddComponent<engine::CanvasGroup>();
    PopupLook::HideNow(window.canvasGroup);
}

void LobbyPopupWindow::Translate(engine::ui::ViewBuilder& b, LobbyPopupWindow& window, const char* id) {
    engine::ui::Text* text = b.Get<engine::ui::Text>();
    // A button has its text on a child named "Label", which is tried when the builder's last
    // object carries no text itself.
    if (!text)
        if (engine::SceneObject* label = b.Last().FindChild("Label")) text = label->GetComponent<engine::ui::Text>();
    if (text) window._localizables.push_back(&TextLocalizable::Attach(*text, id));
}

}  // namespace kinloom
