/*
 * Publishes the lobby's opening section toggle, choosing the section from the gameplay mode kept
 * in the home popup data.
 */
#include "lobby/MainMenuHandler.h"

#include "app/HomePopupData.h"
#include "app/RuntimeData.h"
#include "engine/MessageBus.h"
#include "engine/di/LifetimeScope.h"
#include "lobby/MenuButton.h"

namespace kinloom {

std::unique_ptr<MainMenuHandler> MainMenuHandler::Make(engine::di::LifetimeScope& scope) {
    return std::make_unique<MainMenuHandler>(scope.Resolve<engine::MessageBus>());
}

SectionWindow::SectionType MainMenuHandler::FirstSection(std::optional<GameplayMode> comingFrom) {
    using Type = SectionWindow::SectionType;
    // No mode means the player is not returning from a level; this must come before the
    // dereference below.
    if (!comingFrom) return Type::Play;
    switch (*comingFrom) {
        case GameplayMode::StoryClassic:
        case GameplayMode::StoryGraph: return Type::Story;
        case GameplayMode::DailyChallenge: return Type::Calendar;
        // A main level lands here too, as does a mode without a section of its own.
        default: return Type::Play;
    }
}

// The mode is left in place: the home popup chain reads it and clears it.
void MainMenuHandler::Initialize() {
    toggleSection->PublishAsync(MenuButton::ToggleSection(FirstSection(RuntimeData::HomePopupData().ComingFromLevelType)));
}

}  // namespace kinloom
