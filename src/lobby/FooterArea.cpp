/*
 * Turns taps on the footer's tabs into section requests on the message bus, and shows the active
 * section when ToggleFooter is called. A tap changes no tab by itself. Texts are refreshed on
 * enable and on a language change; without a bus or localizer those steps are skipped.
 */
#include "lobby/FooterArea.h"

#include "app/signals/ActiveLanguageChangedSignal.h"
#include "engine/MessageBus.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/util/ComponentExtensions.h"
#include "lobby/MenuButton.h"

namespace kinloom {

void FooterArea::Inject(engine::di::Resolver& resolver) {
    sectionChange = &resolver.Resolve<engine::MessageBus>();
    localizer = &resolver.Resolve<LocalizerService>();
}

void FooterArea::Awake() {
    for (const auto& item : footerItems)
        if (MenuButton* tab = item.Get())
            tab->OnClick.Add(*this, [this](SectionWindow::SectionType type) { OnMenuClick(type); });
    if (sectionChange)
        disposables.Add(sectionChange->Subscribe<ActiveLanguageChangedSignal>(
            *this, [this](const ActiveLanguageChangedSignal&) { Localize(); }));
}

void FooterArea::OnEnable() { Localize(); }

void FooterArea::OnDestroy() { disposables.Dispose(); }

void FooterArea::OnMenuClick(SectionWindow::SectionType type) {
    if (sectionChange) sectionChange->PublishAsync(MenuButton::ToggleSection(type));
}

engine::Task<> FooterArea::ToggleFooter(SectionWindow::SectionType type) {
    for (size_t i = 0; i < footerItems.size(); ++i) {
        // The tab is copied and the list read by index, so no iterator or reference into the list
        // is held across the wait.
        engine::Ref<MenuButton> tab = footerItems[i];
        if (tab) co_await tab->SetActiveState(type);
    }
    // Runs after the last tab has finished, so the footer appears or hides with its tabs already
    // set.
    SetFooterState(type != SectionWindow::SectionType::Town);
}

void FooterArea::SetFooterState(bool visible) { ComponentExtensions::TrySetVisible(footerCanvasGroup, visible); }

void FooterArea::Localize() {
    if (localizer) LocalizableExtension::LocalizeAll(_localizables, *localizer);
}

}  // namespace kinloom
