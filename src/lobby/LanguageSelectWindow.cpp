/*
 * Connects the language chooser to the lobby: a chosen language goes to the settings handler, and
 * the language change that comes back over the bus makes Localize rewrite the window's own texts.
 * The handler, localizer and bus are optional, and each use is guarded.
 */
#include "lobby/LanguageSelectWindow.h"

#include "app/signals/ActiveLanguageChangedSignal.h"
#include "engine/MessageBus.h"
#include "engine/SceneObject.h"
#include "foundation/localisation/LanguageRepo.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/LocalizerService.h"
#include "lobby/SettingsHandler.h"

namespace kinloom {

void LanguageSelectWindow::Inject(engine::di::Resolver& resolver) {
    settingsHandler = resolver.TryResolve<SettingsHandler>();
    localizer = resolver.TryResolve<LocalizerService>();
    if (auto* bus = resolver.TryResolve<engine::MessageBus>())
        onLanguageChanged.Add(bus->Subscribe<ActiveLanguageChangedSignal>(*this, [this](const ActiveLanguageChangedSignal&) { Localize(); }));
}

void LanguageSelectWindow::Awake() {
    LanguageSelectedCallback.Add(*this, [this](Language language) {
        if (settingsHandler) settingsHandler->OnLanguagePopupSelectLanguage(language);
    });
    // The maps are purged on closing and not on each choice, so the player can try several
    // languages while the window is open.
    CloseCallback.Add(*this, [this] {
        if (settingsHandler) settingsHandler->TriggerButtonFeedback();
        if (localizer) localizer->PurgeExcessLanguages();
    });
}

void LanguageSelectWindow::OnDestroy() {
    onLanguageChanged.Dispose();
    LanguagePopup::OnDestroy();
}

void LanguageSelectWindow::Localize() {
    // Localize also runs from OnEnable, where the injected localizer may still be null, so the
    // shared instance stands in.
    LocalizerService* service = localizer ? localizer : LocalizerService::Instance();
    if (service) LocalizableExtension::LocalizeAll(_localizables, *service);
}

engine::tween::Sequence LanguageSelectWindow::AnimateShow(Language language) {
    // The object is switched on before the base class starts its animation on it.
    GetSceneObject().SetActive(true);
    return LanguagePopup::AnimateShow(language);
}

void LanguageSelectWindow::BuildInto(engine::SceneObject& root) {
    auto& view = root.AddComponent<LanguageSelectWindow>();
    BuildView(root, view, LanguageRepo::FromConfig());
}

}  // namespace kinloom
