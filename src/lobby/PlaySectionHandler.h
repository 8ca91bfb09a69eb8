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
class UIRoot;

// The lobby's play section: each time it is shown it lays out the level path around the current level and
// the Play button, which launches the current main level.
class PlaySectionHandler {
public:
    PlaySectionHandler(UIRoot* uiRoot, ProgressService& progressService, GameService& gameService,
                       engine::MessageBus& toggleSection);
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
    // `nodesToGet` consecutive levels from the one that puts the current level at index `activeNode` (from
    // level 1 when the current level is too low, `offset` then being how many steps it lacks, negative).
    void GetNodes(int activeNode, std::vector<HomeNode::Data>& nodes, int nodesToGet, int& offset) const;
    SectionWindow::SectionType LastSection() const { return lastSection; }

private:
    engine::Ref<UIRoot> uiRoot;
    ProgressService* progressService;
    GameService* gameService;
    engine::MessageBus* toggleSection;
    SectionWindow::SectionType lastSection = SectionWindow::SectionType::None;
    engine::DisposeBag disposable;
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
