/*
 * Puts the level number on the play button and picks its border and extra objects from the level's
 * progress data. UpdateButtonView looks up the level's entry through the current game manager and
 * matches its node type against the decors. Localize rewrites the label in the running language
 * and leaves the decor alone. Without a progress manager, UpdateButtonView still sets the label
 * but shows no decor.
 */
#include "menu/HomePlayButton.h"

#include "engine/Format.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "game/GameManager.h"
#include "game/progress/GameProgressManager.h"

namespace kinloom {

namespace {

GameProgressManager* Progress() {
    GameManager* gm = GameManager::Current();
    return gm ? gm->ProgressManager() : nullptr;
}

}  // namespace

void HomePlayButton::Start() {
    if (_button) _button->onClick.Add(*this, [this] { OnButtonClicked(); });
}

void HomePlayButton::SetLevelNumberText(int level) {
    if (auto* t = _levelText.Get()) t->SetText(engine::Format(_levelLabelL10N.GetRunningTranslateValue(), level));
}

void HomePlayButton::UpdateButtonView(int levelNumber) {
    SetLevelNumberText(levelNumber);
    // Clearing the extras of every decor first drops the previous level's look; an object listed
    // in two decors still ends up on when the matching one holds it.
    for (auto& decor : _decors)
        for (auto& extra : decor._extraGOs)
            if (extra) extra->SetActive(false);
    const ProgressDecor* found = nullptr;
    if (auto* progress = Progress())
        if (auto* entry = progress->GetProgressLevelData(levelNumber))
            for (auto& decor : _decors)
                if (decor._nodeType == entry->NodeType()) {
                    found = &decor;
                    break;
                }
    if (auto* border = _borderImage.Get()) {
        const bool withBorder = found && !found->_borderSprite.Empty();
        border->SetEnabled(withBorder);
        if (withBorder) border->SetSprite(found->_borderSprite);
    }
    if (found)
        for (auto& extra : found->_extraGOs)
            if (extra) extra->SetActive(true);
}

void HomePlayButton::Localize() {
    LocalizedView::Localize();
    // Uses the progress manager's current level, not the one last passed to UpdateButtonView.
    if (auto* progress = Progress()) SetLevelNumberText(progress->LevelNumber());
}

}  // namespace kinloom
