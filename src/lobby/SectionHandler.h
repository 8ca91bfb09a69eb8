#pragma once
#include <memory>

#include "app/SectionWindow.h"
#include "engine/DisposeBag.h"
#include "engine/Lifetime.h"
#include "engine/Ref.h"
#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"
#include "lobby/MenuButton.h"

namespace engine {
class MessageBus;
namespace di {
class LifetimeScope;
}
}  // namespace engine

namespace kinloom {

class ShopService;
class UIRoot;

// Switches the lobby's sections: on a section message it shows that section's views and updates the footer
// together, remembers the section and announces it with SectionSetSignal. The shop tab opens the shop instead.
class SectionHandler {
public:
    static constexpr const char* kShopPlacement = "footer";

    SectionHandler(engine::MessageBus& bus, UIRoot* uiRoot, ShopService& shopService);
    ~SectionHandler() { lifetime_.End(); }
    static std::unique_ptr<SectionHandler> Make(engine::di::LifetimeScope& scope);
    SectionHandler(const SectionHandler&) = delete;
    SectionHandler& operator=(const SectionHandler&) = delete;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    void Initialize();
    void Dispose();

    engine::Task<> ToggleSection(SectionWindow::SectionType type, engine::CancelToken cancellation);
    SectionWindow::SectionType GetActiveSection() const { return activeSection; }
    engine::Task<> HandleSectionToggle(SectionWindow::SectionType type);
    engine::Task<> HandleFooterToggle(SectionWindow::SectionType type);

private:
    engine::MessageBus* bus_;
    engine::Ref<UIRoot> uiRoot;
    ShopService* shopService;
    SectionWindow::SectionType activeSection = SectionWindow::SectionType::None;
    engine::DisposeBag disposable;
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
