#pragma once
#include <memory>

#include "lobby/LobbyHandler.h"

namespace engine::di {
class LifetimeScope;
}

namespace kinloom {

class ShopService;

// Switches the lobby's sections: on a section message it shows that section's views and updates the footer
// together, remembers the section and announces it with SectionSetSignal. The shop tab opens the shop instead.
class SectionHandler : public LobbyHandler {
public:
    static constexpr const char* kShopPlacement = "footer";

    SectionHandler(engine::MessageBus& bus, UIRoot* uiRoot, ShopService& shopService);
    static std::unique_ptr<SectionHandler> Make(engine::di::LifetimeScope& scope);

    void Initialize();

    engine::Task<> ToggleSection(SectionWindow::SectionType type, engine::CancelToken cancellation);
    SectionWindow::SectionType GetActiveSection() const { return activeSection; }
    engine::Task<> HandleSectionToggle(SectionWindow::SectionType type);
    engine::Task<> HandleFooterToggle(SectionWindow::SectionType type);

private:
    ShopService* shopService;
    SectionWindow::SectionType activeSection = SectionWindow::SectionType::None;

    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
