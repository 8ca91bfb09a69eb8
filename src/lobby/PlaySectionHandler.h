#pragma once
#include <memory>
#include <vector>

#include "lobby/HomeNode.h"
#include "lobby/LobbyHandler.h"

namespace engine::di {
class LifetimeScope;
}

namespace kinloom {

class GameService;
class ProgressService;
class TownSectionHandler;
class TownService;

// The lobby's play section: each time it is shown it lays out the level path around the current level and
// the Play button, which launches the current main level. Its town side shows the town being built, switches
// to the town section from the build button and the town picture, and points a new player at Play.
class PlaySectionHandler : public LobbyHandler {
public:
    PlaySectionHandler(UIRoot* uiRoot, ProgressService& progressService, GameService& gameService,
                       engine::MessageBus& toggleSection, TownService* townService = nullptr,
                       TownSectionHandler* townSectionHandler = nullptr);
    static std::unique_ptr<PlaySectionHandler> Make(engine::di::LifetimeScope& scope);

    void Initialize();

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
    ProgressService* progressService;
    GameService* gameService;
    TownService* townService;
    TownSectionHandler* townSectionHandler;
    SectionWindow::SectionType lastSection = SectionWindow::SectionType::None;

    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
