/*
 * Shows one filter tab as active or inactive and decides which cards pass its filter. A click is
 * only reported through ClickedCallback; the look changes when the owner calls SetTabActive, which
 * also announces the new state.
 */
#include "features/town/TownPersonBarTab.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "features/town/TownPerson.h"
#include "foundation/localisation/LocalizableExtension.h"

namespace kinloom {

void TownPersonBarTab::Start() {
    if (engine::ui::Button* button = _button.Get())
        button->onClick.Add(*this, [this] { ClickedCallback.Invoke(*this); });
}

void TownPersonBarTab::SetTabActive(bool isActive) {
    _isTabActive = isActive;
    if (engine::ui::Image* bg = _bgImage.Get()) bg->SetColor(GetColor(isActive));
    if (engine::RectTransform* rect = GetSceneObject().GetRectTransform())
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, isActive ? _activeHeight : _inactiveHeight);
    if (engine::Canvas* canvas = _contentCanvas.Get())
        canvas->SetSortingOrder(isActive ? _activeSortingOrder : _inactiveSortingOrder);
    // The bottom bar marks the inactive tab, so it is switched the opposite way.
    if (engine::SceneObject* bar = _bottomBar.Get()) bar->SetActive(!isActive);
    // Comes last, so listeners find the tab already in its new state.
    TabActiveChangedCallback.Invoke(*this, isActive);
}

engine::Color TownPersonBarTab::GetColor(bool isActive) const {
    if (_useConfigColor) return isActive ? _configPrimaryColor : _configSecondaryColor;
    return isActive ? _activeColor : _inactiveColor;
}

// Only stores the colours; the image takes them at the next SetTabActive.
void TownPersonBarTab::SetConfigColor(engine::Color primary, engine::Color secondary) {
    _useConfigColor = true;
    _configPrimaryColor = primary;
    _configSecondaryColor = secondary;
}

// The first flag set decides and later ones are not looked at: with isMale set, isOccupation has
// no effect.
bool TownPersonBarTab::IsPersonValid(const TownPerson& card) const {
    if (isMale) return card.Gender == Gender::Male;
    if (isFemale) return card.Gender == Gender::Female;
    if (isOccupation) return card.Occupation != Occupation::None;
    return true;
}

void TownPersonBarTab::Localize() { LocalizableExtension::LocalizeAll(_localizables); }

}  // namespace kinloom
