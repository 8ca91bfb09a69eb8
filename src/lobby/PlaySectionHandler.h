#pragma once
#include <memory>
#include <vector>

#include "app/SectionWindow.h"
#include "engine/DisposeBag.h"
#include "engine/Lifetime.h"
#include "engine/Ref.h"
#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"
#include "lobby/HomeNode.h"

namespace engine {
class MessageBus;
namespace di {
class LifetimeScope;
}
}  // namespace engine

namespace kinloom {

class GameService;
class ProgressService;
class TownSectionHandler;
class TownService;
class UIRoot;

// The lobby's play section: each time it is shown it lays out the level path around the current level and
// the Play button, which launches the current main level. Its town side shows the town being built, switches
// to the town section from the build button and the town picture, and points a new player at Play.
class PlaySectionHandler {
public:
    PlaySectionHandler(UIRoot* uiRoot, ProgressService& progressService, GameService& gameService,
                       engine::MessageBus& toggleSection, TownService* townService = nullptr,
                       TownSectionHandler* townSectionHandler = nullptr);
    ~PlaySectionHandler() { lifetime_.End(); }
    static std::unique_ptr<PlaySectionHandler> Make(engine::di::LifetimeScope& scope);
    PlaySectionHandler(const PlaySectionHandler&) = delete;
    PlaySectionHandler& operator=(const PlaySectionHandler&) = delete;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    void Initialize();
    void Dispose();

    engine::Task<> OnSectionToggle(SectionWindow::SectionType type, engine::CancelToken cancellation);
    engine::Task<> SetPlaySection();
    void OnPlayClicked();
    void OnTownInit();
    void RefreshTownData();
    void UpdateTutorialCursor();
    void OnBuildClicked();
    // `nodesToGet` consecutive levels from the one that puts the current level at index `activeNode` (from
    // level 1 when the current level is too low, `offset` then being how many steps it lacks, negative).
    void GetNodes(int activeNode, std::vector<HomeNode::Data>& nodes, int nodesToGet, int& offset) const;
    SectionWindow::SectionType LastSection() const { return lastSection; }

private:
    engine::Ref<UIRoot> uiRoot;
    ProgressService* progressService;
    GameService* gameService;
    engine::MessageBus* toggleSection;
    TownService* townService;
    TownSectionHandler* townSectionHandler;
    SectionWindow::SectionType lastSection = SectionWindow::SectionType::None;
    engine::DisposeBag disposable;
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
