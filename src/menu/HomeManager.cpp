#include "menu/HomeManager.h"

#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/Tween.h"
#include "features/race/RaceHomeButton.h"
#include "features/town/TownManager.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "game/GameManager.h"
#include "game/energy/GameEnergyManager.h"
#include "game/progress/GameProgressManager.h"
#include "game/progress/ProgressLevelData.h"
#include "menu/HomePlayButton.h"
#include "menu/HomeProgressNode.h"
#include "menu/MenuLevelStart.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "Home";

GameProgressManager* Progress() {
    GameManager* gm = GameManager::Current();
    return gm ? gm->ProgressManager() : nullptr;
}

int CurrentLevel() {
    auto* progress = Progress();
    return progress ? progress->LevelNumber() : 1;
}

void Feedback() {
    if (GameManager* gm = GameManager::Current()) gm->TriggerButtonFeedback();
}

void SetAllActive(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active) {
    for (auto& o : objects)
        if (o) o->SetActive(active);
}

}  // namespace

void HomeManager::Initialize() {
    const int start = CurrentLevel();
    if (auto* town = _townManager.Get()) {
        town->CloseCallback.Add(*this, [this] { OnTownManagerClose(); });
        town->CloseCallback.Add(*this, [] { Feedback(); });
        town->RequestPlayCallback.Add(*this, [this] { CheckGoToGameplay(); });
        town->InitializedCallback.Add(*this, [this] { OnTownManagerInitialized(); });
        town->Initialize();
    } else {
        // Without a town controller there is no town to wait for.
        OnTownManagerInitialized();
    }
    InitializeNodes(start);
    if (auto* play = _playButton.Get()) {
        play->ClickedCallback.Add(*this, [] { Feedback(); });
        play->ClickedCallback.Add(*this, [this] { CheckGoToGameplay(); });
        play->UpdateButtonView(start);
    }
    if (auto* race = _raceButton.Get()) race->ImmediateHide();
    CheckToShowRaceButton();
    _isSelfInitialized = true;
    ReportIfBothInitialized();
}

void HomeManager::OnTownManagerInitialized() {
    RefreshTownBuildButton();
    UpdateTutorialCursor();
    _isTownInitialized = true;
    ReportIfBothInitialized();
}

void HomeManager::ReportIfBothInitialized() {
    if (_isSelfInitialized && _isTownInitialized) SetMenuNavManagerInitialized();
}

void HomeManager::InitializeNodes(int start) {
    auto* progress = Progress();
    auto fill = [progress](HomeProgressNode& node, int level, bool active, bool highlight) {
        bool isSpecial = false;
        if (progress) progress->GetRewards(level, isSpecial);
        ProgressLevelData* entry = progress ? progress->GetProgressLevelData(level) : nullptr;
        const ProgressNodeType type = entry ? entry->NodeType() : ProgressNodeType::Normal;
        node.SetGOActive(true);
        node.ResetNodeView(type, active, highlight, std::to_string(level), isSpecial);
    };
    if (static_cast<int>(_nodes.size()) <= kCurrentNode) {
        engine::Log::Error(kTag, "the level path needs at least 6 nodes");
        return;
    }
    if (auto* current = _nodes[kCurrentNode].Get()) fill(*current, start, true, true);
    for (int i = kCurrentNode - 1; i >= 0; --i) {
        auto* node = _nodes[static_cast<size_t>(i)].Get();
        if (!node) continue;
        const int level = start - (kCurrentNode - i);
        if (level < 1) node->SetGOActive(false);
        else fill(*node, level, true, false);
    }
    for (size_t i = kCurrentNode + 1; i < _nodes.size(); ++i)
        if (auto* node = _nodes[i].Get()) fill(*node, start + static_cast<int>(i) - kCurrentNode, false, false);
}

void HomeManager::CheckGoToGameplay() {
    GameManager* gm = GameManager::Current();
    GameEnergyManager* energy = gm ? gm->EnergyManager() : nullptr;
    if (energy) {
        energy->RefreshValues(true);
        if (energy->IsUseEnergySystem() && energy->CurrEnergy() < 1) {
            gm->ShowEnergyRefillPopup(true);
            return;
        }
    }
    GoToGameplay();
}

void HomeManager::GoToGameplay() {
    GameManager* gm = GameManager::Current();
    if (!gm) return;
    gm->SetGameplayModeDefault();
    gm->FetchRemoteConfigs();
    const int level = CurrentLevel();
    gm->AnimateShowScreenTransition().OnComplete(*this, [this, level] { TransitionToGameplay(level).Forget(); });
}

engine::Task<> HomeManager::TransitionToGameplay(int levelNumber) {
    auto entryOf = [levelNumber]() -> ProgressLevelData* {
        auto* progress = Progress();
        return progress ? progress->GetProgressLevelData(levelNumber) : nullptr;
    };
    co_await MenuLevelStart::GoToLevel(*this, entryOf, _levelLoadBound, "level " + std::to_string(levelNumber));
}

void HomeManager::HandleMenuActiveChanged(bool active) {
    SetAllActive(_townMenuGOs, false);
    auto* town = _townManager.Get();
    if (active) {
        if (town) town->HandleMenuDeactivated();
        _isOnTown = false;
        _isOnEventTown = false;
        UpdateTutorialCursor();
        CheckToShowRaceButton();
        StartHomeTick();
    } else {
        if (_isOnTown) {
            if (town) town->HandleMenuDeactivated();
            _isOnTown = false;
        }
        _isOnEventTown = false;
        StopHomeTick();
    }
    IMenuNavManager::HandleMenuActiveChanged(active);
}

void HomeManager::UpdateTutorialCursor() {
    auto* town = _townManager.Get();
    const bool townCursor = town && town->IsTutorialCanRun();
    if (auto* c = _townFingerCursor.Get()) c->SetActive(townCursor);
    if (auto* c = _playFingerCursor.Get()) c->SetActive(CurrentLevel() < 3 && !townCursor);
}

void HomeManager::OpenTownMenu() {
    auto* town = _townManager.Get();
    if (!town || !town->IsReady()) return;
    SetAllActive(_homeMenuGOs, false);
    SetAllActive(_townMenuGOs, true);
    town->HandleMenuActivated();
    _isOnTown = true;
}

void HomeManager::OnTownManagerClose() {
    auto* town = _townManager.Get();
    if (town && !town->CanClose()) return;
    SetAllActive(_homeMenuGOs, true);
    SetAllActive(_townMenuGOs, false);
    if (town) town->HandleMenuDeactivated();
    _isOnTown = false;
    UpdateTutorialCursor();
    RefreshTownBuildButton();
}

void HomeManager::Localize() {
    LocalizableExtension::LocalizeAll(_localizables);
    for (auto& node : _nodes)
        if (node) node->Localize();
    if (auto* play = _playButton.Get()) play->Localize();
}

void HomeManager::StartHomeTick() {
    _tickRun = ++_nextTickRun;
    HomeTick(_tickRun).Forget();
}

engine::Task<> HomeManager::HomeTick(int run) {
    while (true) {
        co_await engine::Delay(1);
        if (_tickRun != run) co_return;
        CheckToShowRaceButton();
    }
}

void HomeManager::OnDestroy() { StopHomeTick(); }

}  // namespace kinloom
