#pragma once
#include <vector>

#include "app/SectionWindow.h"
#include "engine/Component.h"
#include "engine/DisposeBag.h"
#include "engine/Ref.h"
#include "engine/di/LifetimeScope.h"
#include "engine/task/Task.h"

namespace engine {
class CanvasGroup;
class MessageBus;
}  // namespace engine

namespace kinloom {

class Localizable;
class LocalizerService;
class MenuButton;

// The lobby's footer (the registry's Footer): its tabs publish the section asked for, and it shows which
// section is active. Hidden while the town is shown.
class FooterArea : public engine::Component, public engine::di::Injectable {
public:
    engine::Ref<engine::CanvasGroup> footerCanvasGroup;
    std::vector<engine::Ref<MenuButton>> footerItems;
    std::vector<engine::Ref<Localizable>> _localizables;

    void Inject(engine::di::Resolver& resolver) override;

    void OnMenuClick(SectionWindow::SectionType type);
    // Each tab in turn, one frame apart; then the footer shown unless the section is Town.
    engine::Task<> ToggleFooter(SectionWindow::SectionType type);
    void SetFooterState(bool visible);
    void Localize();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::MessageBus* sectionChange = nullptr;
    LocalizerService* localizer = nullptr;
    engine::DisposeBag disposables;
};

}  // namespace kinloom
