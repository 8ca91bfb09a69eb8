/*
 * Draws the play section and passes its taps on. The section handler pushes levels, town data and
 * cursor state in through SetUp, SetBuildingData, SetBackground and UpdateTutorialCursor, while
 * Update polls the race record by itself. Play and build taps go to the section handler, race taps
 * to the race handler. Localize renders the texts again from values already kept, so a language
 * change needs no new data. View parts are checked before use, so a layout may leave some out.
 */
#include "lobby/PlayWindow.h"

#include <cmath>

#include "app/RaceService.h"
#include "app/signals/ActiveLanguageChangedSignal.h"
#include "engine/Engine.h"
#include "engine/MessageBus.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "features/race/RaceData.h"
#include "features/race/RaceHandler.h"
#include "features/race/RaceHomeButtonNew.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/LocalizerService.h"
#include "features/town/TownBackground.h"
#include "foundation/ui/FingerCursor.h"
#include "lobby/BuildButton.h"
#include "lobby/PlayButton.h"
#include "lobby/PlaySectionHandler.h"
#include "lobby/TownInfoArea.h"

namespace kinloom {

// The section handler, localizer and bus must exist; the two race objects are optional, and
// without them the race view is not updated and its taps do nothing.
void PlayWindow::Inject(engine::di::Resolver& resolver) {
    playSectionHandler = &resolver.Resolve<PlaySectionHandler>();
    raceService = resolver.TryResolve<RaceService>();
    raceHandler = resolver.TryResolve<RaceHandler>();
    localizer = &resolver.Resolve<LocalizerService>();
    onLanguageChanged = &resolver.Resolve<engine::MessageBus>();
}

void PlayWindow::Awake() {
    if (kinloom::PlayButton* b = playButton.Get()) b->AddListener(*this, [this] { OnPlayClicked(); });
    if (RaceHomeButtonNew* race = raceButton.Get()) race->ClickedCallback.Add(*this, [this] { OnRaceClicked(); });
    if (kinloom::BuildButton* build = buildButton.Get()) build->AddListener(*this, [this] { OnBuildClicked(); });
    if (engine::ui::Button* town = townButton.Get()) town->onClick.Add(*this, [this] { OnBuildClicked(); });
    // Inject has to run before Awake: with a null bus no subscription is made, and a language
    // change would go unnoticed until something else calls Localize.
    if (onLanguageChanged)
        disposables.Add(onLanguageChanged->Subscribe<ActiveLanguageChangedSignal>(
            *this, [this](const ActiveLanguageChangedSignal&) { Localize(); }));
}

void PlayWindow::OnEnable() { Localize(); }

// Ends the language subscription, whose callback captures this.
void PlayWindow::OnDestroy() { disposables.Dispose(); }

void PlayWindow::Update() {
    int second = static_cast<int>(std::floor(GetEngine().GetTime().TimeSeconds()));
    // Lets one frame per whole second through: after a refresh at 12.1 s, a frame at 12.9 s still
    // floors to 12 and returns, and the first frame from 13.0 s on refreshes again.
    if (second == lastSecond) return;
    lastSecond = second;
    CheckToShowRaceButton();
}

// Read at each use rather than kept: a restored save replaces the record, and a kept pointer would dangle.
RaceData* PlayWindow::raceData() { return raceService ? &raceService->GetCurrentRace() : nullptr; }

engine::Task<> PlayWindow::SetUp(int currentLevel, ProgressNodeType currentType, std::vector<HomeNode::Data> nodes,
                                 int nodeOffset) {
    if (kinloom::PlayButton* b = playButton.Get()) {
        b->SetUp(currentType);
        if (localizer) b->SetLevel(*localizer, currentLevel);
    }
    SetNodes(nodes, nodeOffset);
    co_return;
}

void PlayWindow::SetNodes(const std::vector<HomeNode::Data>& nodes, int offset) {
    // Stops at the shorter of the two lists; view nodes beyond the data keep what they showed
    // before.
    for (size_t i = 0; i < progressNodes.size() && i < nodes.size(); ++i)
        if (HomeNode* node = progressNodes[i].Get()) node->SetUp(nodes[i]);
    OffsetNodes(offset);
}

void PlayWindow::OffsetNodes(int offset) {
    engine::RectTransform* rect = nodeParent.Get();
    if (offset == 0 || !rect) return;
    engine::Vec2 at = rect->GetAnchoredPosition();
    // offset is negative here, so subtracting moves the path right: with offsetStartX 0 and
    // oneOffset 173.8, an offset of -2 gives x = 347.6. The position is worked out from
    // offsetStartX and not from the current x, so repeated calls don't add up.
    rect->SetAnchoredPosition({offsetStartX - oneOffset * static_cast<float>(offset), at.y});
}

void PlayWindow::CheckToShowRaceButton() {
    RaceHomeButtonNew* button = raceButton.Get();
    if (RaceData* race = raceData(); button && race) button->UpdateView(*race);
}

void PlayWindow::ShowRaceButton() {
    RaceHomeButtonNew* button = raceButton.Get();
    // SetPlaySection calls this on each visit to the section, so the check keeps the entrance
    // animation from replaying on a button that is already out.
    if (button && !button->IsShown()) button->AnimateShow();
}

void PlayWindow::Localize() {
    if (!localizer) return;
    LocalizableExtension::LocalizeAll(_localizables, *localizer);
    // This form of SetLevel uses the level the button has kept, so the window needs no copy of it.
    if (kinloom::PlayButton* b = playButton.Get()) b->SetLevel(*localizer);
    if (TownInfoArea* info = townInfo.Get()) info->Localize(*localizer);
}

void PlayWindow::SetBuildingData(const std::string& titleKey, int progress, int max, bool notif) {
    // Undoes an earlier SetTownSummaryShown(false), so a town that turns up later gets its summary
    // and build button back.
    SetTownSummaryShown(true);
    if (TownInfoArea* info = townInfo.Get()) {
        // Holds the key, not a finished title, so it has to be in place before Localize runs
        // below.
        info->titleKey = titleKey;
        info->SetProgress(progress, max);
        if (localizer) info->Localize(*localizer);
    }
    if (kinloom::BuildButton* build = buildButton.Get()) build->SetNotification(notif);
}

void PlayWindow::SetBackground(const engine::Sprite& background, const engine::Sprite& ray) {
    if (TownBackground* backdrop = activeBackground.Get()) {
        backdrop->SetBackgroundTexture(background);
        backdrop->SetRayTexture(ray);
    }
}

void PlayWindow::SetTownSummaryShown(bool shown) {
    if (TownInfoArea* info = townInfo.Get()) info->GetSceneObject().SetActive(shown);
    if (kinloom::BuildButton* build = buildButton.Get()) build->GetSceneObject().SetActive(shown);
}

// At most one finger shows. With canRun true it is the town's, at any level; with canRun false,
// Play's shows at levels 1 and 2 and neither shows from level 3 on.
void PlayWindow::UpdateTutorialCursor(bool canRun, int level) {
    if (FingerCursor* finger = _townFingerCursor.Get()) finger->GetSceneObject().SetActive(canRun);
    if (FingerCursor* finger = _playFingerCursor.Get()) finger->GetSceneObject().SetActive(level < 3 && !canRun);
}

void PlayWindow::OnBuildClicked() {
    // The pointer is null until Inject has run; a tap before that does nothing.
    if (playSectionHandler) playSectionHandler->OnBuildClicked();
}

void PlayWindow::OnPlayClicked() {
    if (playSectionHandler) playSectionHandler->OnPlayClicked();
}

void PlayWindow::OnRaceClicked() {
    if (raceHandler) raceHandler->OnRaceButtonClicked();
}

}  // namespace kinloom
