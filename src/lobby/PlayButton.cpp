/*
 * Gives the Play button the look of a node type and writes the level into its labels. SetUp
 * chooses the look and SetLevel the text; neither depends on the other. lvlSet carries the level
 * from one SetLevel form to the other.
 */
#include "lobby/PlayButton.h"

#include "engine/Format.h"
#include "engine/SceneObject.h"
#include "engine/render/Graphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/util/ComponentExtensions.h"
#include "foundation/localisation/LocalizerBase.h"

namespace kinloom {

// Sets all three looks on each call, so the previous one goes off. With None all three are off,
// and the button keeps its earlier target graphic.
void PlayButton::SetUp(ProgressNodeType type) {
    ComponentExtensions::TrySetActive(regular, type == ProgressNodeType::Normal);
    ComponentExtensions::TrySetActive(hard, type == ProgressNodeType::Hard);
    ComponentExtensions::TrySetActive(couple, type == ProgressNodeType::Match);
    engine::ui::Button* b = button.Get();
    if (!b) return;
    switch (type) {
        case ProgressNodeType::Normal: b->SetTargetGraphic(regularGr.Get()); break;
        case ProgressNodeType::Match: b->SetTargetGraphic(coupleGr.Get()); break;
        case ProgressNodeType::Hard: b->SetTargetGraphic(hardGr.Get()); break;
        default: break;
    }
}

std::string PlayButton::LevelText(LocalizerBase& localizer, int levelNumber) {
    // With the default "Level {0}" and levelNumber 12 the result is "Level 12".
    return engine::Format(localizer.GetById(kLevelTextId, kLevelTextDefault, "UI"), levelNumber);
}

void PlayButton::SetLevel(LocalizerBase& localizer, int levelNumber) {
    lvlSet = levelNumber;
    SetLevel(localizer);
}

// Until a level has been stored, this renders lvlSet's initial 0.
void PlayButton::SetLevel(LocalizerBase& localizer) {
    std::string text = LevelText(localizer, lvlSet);
    for (const auto& t : level)
        if (engine::ui::Text* label = t.Get()) label->SetText(text);
}

void PlayButton::AddListener(engine::Component& owner, std::function<void()> action) {
    if (engine::ui::Button* b = button.Get()) b->onClick.Add(owner, std::move(action));
}

}  // namespace kinloom
