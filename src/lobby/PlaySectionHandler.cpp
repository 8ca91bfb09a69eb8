/*
 * Feeds the play section's window from the progress and town services, and acts on its taps.
 * Initialize registers two listeners: a section message leads through OnSectionToggle to
 * SetPlaySection, which waits for the window and fills it, while TownInitializedSignal refreshes
 * the town summary and the tutorial cursor. Taps come back from the window through OnPlayClicked
 * and OnBuildClicked.
 */
#include "lobby/PlaySectionHandler.h"

#include <algorithm>

#include "app/GameService.h"
#include "app/ProgressService.h"
#include "app/signals/TownInitializedSignal.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/di/LifetimeScope.h"
#include "features/town/Town.h"
#include "features/town/TownSectionHandler.h"
#include "features/town/TownService.h"
#include "lobby/MenuButton.h"
#include "lobby/PlayWindow.h"
#include "lobby/UIRoot.h"

namespace kinloom {

PlaySectionHandler::PlaySectionHandler(UIRoot* uiRoot, ProgressService& progressService, GameService& gameService,
                                       engine::MessageBus& toggleSection, TownService* townService,
                                       TownSectionHandler* townSectionHandler)
    : LobbyHandler(uiRoot, toggleSection),
      progressService(&progressService),
      gameService(&gameService),
      townService(townService),
      townSectionHandler(townSectionHandler) {}

// The progress service, game service and bus are required; the UI root and both town objects may
// be null, and the methods check for that.
std::unique_ptr<PlaySectionHandler> PlaySectionHandler::Make(engine::di::LifetimeScope& scope) {
    return std::make_unique<PlaySectionHandler>(scope.TryResolve<UIRoot>(), scope.Resolve<ProgressService>(),
                                                scope.Resolve<GameService>(), scope.Resolve<engine::MessageBus>(),
                                                scope.TryResolve<TownService>(), scope.TryResolve<TownSectionHandler>());
}

void PlaySectionHandler::Initialize() {
    ListenToSectionToggle(this, &PlaySectionHandler::OnSectionToggle);
    Listen<TownInitializedSignal>([this](const TownInitializedSignal&) { OnTownInit(); });
}

engine::Task<> PlaySectionHandler::OnSectionToggle(SectionWindow::SectionType type, engine::CancelToken) {
    // Read before lastSection is overwritten, and both happen before the first co_await, so a
    // message that arrives during the wait finds the right predecessor.
    const SectionWindow::SectionType previous = lastSection;
    lastSection = type;  // every section message counts, the shop's included
    if (type != SectionWindow::SectionType::Play) co_return;
    // Comes first because it waits for the window. The cursor and town updates below take whatever
    // Get returns and do nothing when that is null.
    co_await SetPlaySection();
    UpdateTutorialCursor();
    // The town may have changed while it was shown.
    if (previous == SectionWindow::SectionType::Town) RefreshTownData();
}

engine::Task<> PlaySectionHandler::SetPlaySection() {
    if (!uiRoot) co_return;
    engine::Ref<PlayWindow> window = co_await uiRoot->PlayWindow().GetAsync();
    if (!window) {
        engine::Log::Error("[Play] The lobby has no play window; the play section stays as it is");
        co_return;
    }
    int level = progressService->LevelNumber();
    const SimpleProgressLevelData* record = progressService->GetProgressLevelData(level);
    ProgressNodeType type = record ? record->NodeType : ProgressNodeType::None;
    std::vector<HomeNode::Data> nodes;
    int offset = 0;
    GetNodes(window->ActiveNode(), nodes, window->ProgressNodes(), offset);
    co_await window->SetUp(level, type, std::move(nodes), offset);
    // The window is held as a Ref and tested again, since it may have been destroyed across the
    // co_await.
    if (!window) co_return;
    // The race view gets its current data before the button is animated in.
    window->CheckToShowRaceButton();
    window->ShowRaceButton();
}

// Example with activeNode 4, nodesToGet 7 and current level 10: d is 6, so levels 6 to 12 are
// added, level 10 lands at index 4, and offset is 0. Entries are appended without clearing, so
// pass an empty vector.
void PlaySectionHandler::GetNodes(int activeNode, std::vector<HomeNode::Data>& nodes, int nodesToGet, int& offset) const {
    int current = progressService->LevelNumber();
    int d = current - activeNode;
    // Set ahead of the early return, so the caller gets a defined offset even when no nodes are
    // asked for.
    offset = std::min(d, 0);
    if (nodesToGet < 1) return;
    // Keeps the path from starting below level 1, however low the current level is.
    int start = d > 1 ? d : 1;
    for (int level = start; level < start + nodesToGet; ++level) {
        const SimpleProgressLevelData* record = progressService->GetProgressLevelData(level);
        bool special = false;
        // Called for its special flag alone, which becomes Gift; the returned rewards are not
        // used.
        progressService->GetRewards(level, special);
        // With current level 10, level 9 gets NextActive, level 10 gets ActiveNode, and level 11
        // gets neither. A level without a record is still added, with node type None.
        nodes.push_back({.ActiveNode = level == current,
                         .NextActive = level < current,
                         .NodeLevel = level,
                         .NodeType = record ? record->NodeType : ProgressNodeType::None,
                         .Gift = special});
    }
}

// A failed launch is logged by the launcher; the section stays as it is.
void PlaySectionHandler::OnPlayClicked() { gameService->LaunchGame(); }

void PlaySectionHandler::OnTownInit() {
    RefreshTownData();
    UpdateTutorialCursor();
}

// Needs both a config and a focused town. If either is missing the summary is hidden and the
// picture stays as it was; a later call that finds both shows the summary again.
void PlaySectionHandler::RefreshTownData() {
    PlayWindow* window = uiRoot ? uiRoot->PlayWindow().Get() : nullptr;
    if (!window) return;
    const TownConfig* config = townService ? townService->GetLatestTownConfig() : nullptr;
    Town* town = townService ? townService->FocusTown() : nullptr;
    if (!config || !town) {
        engine::Log::Warning("Play", config ? "No town is in focus; the play section shows no town summary"
                                            : "No town to build; the play section shows no town summary");
        window->SetTownSummaryShown(false);
        return;
    }
    // townService needs no check here, because config and town can only be non-null when it
    // exists.
    window->SetBuildingData(config->TitleKey, town->GetBuiltCount(), town->BuildingCount(), townService->NotifCount() > 0);
    window->SetBackground(town->BackgroundTexture, town->RayTexture);
}

void PlaySectionHandler::UpdateTutorialCursor() {
    PlayWindow* window = uiRoot ? uiRoot->PlayWindow().Get() : nullptr;
    if (!window) return;
    // Without a town handler canRun is false, which leaves the choice of the Play finger to the
    // level alone.
    const bool canRun = townSectionHandler && townSectionHandler->IsTutorialCanRun();
    window->UpdateTutorialCursor(canRun, progressService->LevelNumber());
}

// Asks for the town section over the bus instead of switching it here. Once that message has set
// lastSection to Town, the next return to Play refreshes the town data.
void PlaySectionHandler::OnBuildClicked() { bus->PublishAsync(MenuButton::ToggleSection(SectionWindow::SectionType::Town)); }

}  // namespace kinloom
