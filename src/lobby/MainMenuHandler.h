#pragma once
#include <memory>
#include <optional>

#include "app/SectionWindow.h"
#include "game/GameplayMode.h"

namespace engine {
class MessageBus;
namespace di {
class LifetimeScope;
}
}  // namespace engine

namespace kinloom {

// The lobby's entry: asks for the first section, the one that fits the mode the player comes back from.
class MainMenuHandler {
public:
    explicit MainMenuHandler(engine::MessageBus& toggleSection) : toggleSection(&toggleSection) {}
    static std::unique_ptr<MainMenuHandler> Make(engine::di::LifetimeScope& scope);

    void Initialize();
    // Story after a classic or graph story, Calendar after a daily challenge, Play otherwise.
    static SectionWindow::SectionType FirstSection(std::optional<GameplayMode> comingFrom);

private:
    engine::MessageBus* toggleSection;
};

}  // namespace kinloom
