#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DisposeBag.h"
#include "engine/Ref.h"
#include "engine/di/LifetimeScope.h"
#include "engine/task/Task.h"
#include "game/progress/ProgressNodeType.h"
#include "lobby/HomeNode.h"

namespace engine {
class MessageBus;
class RectTransform;
struct Sprite;
namespace ui {
class Button;
}
}  // namespace engine

namespace kinloom {

class BuildButton;
class FingerCursor;
class Localizable;
class LocalizerService;
class PlayButton;
class PlaySectionHandler;
class RaceData;
class RaceHandler;
class RaceHomeButtonNew;
class RaceService;
class TownBackground;
class TownInfoArea;

// The play section's view (the registry's PlayWindow): the level path around the current level, the Play
// button and the race button, refreshed once a second; the summary of the town being built with its picture
// and build button, and the tutorial fingers on the town and on Play.
class PlayWindow : public engine::Component, public engine::di::Injectable {
public:
    engine::Ref<RaceHomeButtonNew> raceButton;
    engine::Ref<kinloom::PlayButton> playButton;
    engine::Ref<engine::RectTransform> nodeParent;
    std::vector<engine::Ref<HomeNode>> progressNodes;
    static constexpr int kTownSlices = 10;  // more buildings than slices show as many as there are
    int activeNode = 4;  // where the current level is drawn
    float oneOffset = 173.8f;
    float offsetStartX = 0;
    std::vector<engine::Ref<Localizable>> _localizables;
    engine::Ref<TownInfoArea> townInfo;
    engine::Ref<kinloom::BuildButton> buildButton;
    engine::Ref<engine::ui::Button> townButton;
    engine::Ref<TownBackground> activeBackground;
    engine::Ref<FingerCursor> _townFingerCursor;
    engine::Ref<FingerCursor> _playFingerCursor;

    void Inject(engine::di::Resolver& resolver) override;

    int ActiveNode() const { return activeNode; }
    int ProgressNodes() const { return static_cast<int>(progressNodes.size()); }
    // The current race record (nullptr without a race service).
    RaceData* raceData();

    // Completes at once.
    engine::Task<> SetUp(int currentLevel, ProgressNodeType currentType, std::vector<HomeNode::Data> nodes, int nodeOffset);
    void SetNodes(const std::vector<HomeNode::Data>& nodes, int offset);
    // A path that starts too low is shifted right by one step per missing level; offset 0 leaves it.
    void OffsetNodes(int offset);
    void CheckToShowRaceButton();
    void ShowRaceButton();
    void Localize();
    void SetBuildingData(const std::string& titleKey, int progress, int max, bool notif);
    void SetBackground(const engine::Sprite& background, const engine::Sprite& ray);
    // Without a town to show the summary and its button go.
    void SetTownSummaryShown(bool shown);
    void UpdateTutorialCursor(bool canRun, int level);
    void OnPlayClicked();
    void OnBuildClicked();
    void OnRaceClicked();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    PlaySectionHandler* playSectionHandler = nullptr;
    RaceService* raceService = nullptr;
    RaceHandler* raceHandler = nullptr;
    LocalizerService* localizer = nullptr;
    engine::MessageBus* onLanguageChanged = nullptr;
    int lastSecond = 0;
    engine::DisposeBag disposables;
};

}  // namespace kinloom
