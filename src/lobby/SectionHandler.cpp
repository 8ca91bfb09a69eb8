/*
 * Moves the lobby between sections by running the window's change and the footer's change as two
 * tasks and waiting for both. Only then does ToggleSection record the new section and publish it,
 * so listeners hear of it after both tasks have ended.
 */
#include "lobby/SectionHandler.h"

#include <vector>

#include "app/ShopService.h"
#include "app/signals/SectionSetSignal.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/di/LifetimeScope.h"
#include "engine/task/Awaitables.h"
#include "lobby/FooterArea.h"
#include "lobby/UIRoot.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Section";
}

SectionHandler::SectionHandler(engine::MessageBus& bus, UIRoot* uiRoot, ShopService& shopService)
    : LobbyHandler(uiRoot, bus), shopService(&shopService) {}

std::unique_ptr<SectionHandler> SectionHandler::Make(engine::di::LifetimeScope& scope) {
    return std::make_unique<SectionHandler>(scope.Resolve<engine::MessageBus>(), scope.TryResolve<UIRoot>(),
                                            scope.Resolve<ShopService>());
}

void SectionHandler::Initialize() {
    ListenToSectionToggle(this, &SectionHandler::ToggleSection);
}

engine::Task<> SectionHandler::ToggleSection(SectionWindow::SectionType type, engine::CancelToken) {
    // The shop is a popup and not a section, so activeSection keeps its value. Opening it from
    // section A and then asking for A again does nothing, because A still counts as active.
    if (type == SectionWindow::SectionType::Shop) {
        shopService->ShowShopPopup(kShopPlacement);
        co_return;
    }
    if (type == activeSection) co_return;
    std::vector<engine::Task<>> both;
    both.push_back(HandleSectionToggle(type));
    both.push_back(HandleFooterToggle(type));
    co_await engine::WhenAll(std::move(both));
    // Stored before publishing, so a listener that calls GetActiveSection sees the new section. A
    // missing view is logged by its own task and does not stop this step.
    activeSection = type;
    bus->Publish(SectionSetSignal(type));
}

engine::Task<> SectionHandler::HandleSectionToggle(SectionWindow::SectionType type) {
    if (!uiRoot) co_return;
    engine::Ref<SectionWindow> window = co_await uiRoot->Section().GetAsync();
    if (!window) {
        engine::Log::Error(kTag, "The lobby has no section window; the sections stay as they are");
        co_return;
    }
    window->ToggleSection(type);
}

engine::Task<> SectionHandler::HandleFooterToggle(SectionWindow::SectionType type) {
    if (!uiRoot) co_return;
    engine::Ref<FooterArea> footer = co_await uiRoot->Footer().GetAsync();
    if (!footer) {
        engine::Log::Error(kTag, "The lobby has no footer; the tabs stay as they are");
        co_return;
    }
    co_await footer->ToggleFooter(type);
}

}  // namespace kinloom
