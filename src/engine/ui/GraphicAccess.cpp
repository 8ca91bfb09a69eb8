/*
 * Routes what widgets ask to graphics and canvas groups: a tint goes beside a TintedGraphic's own
 * colour, which survives it, but replaces the colour of any other graphic.
 */
#include "engine/ui/GraphicAccess.h"

#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Image.h"

namespace engine::ui {

void SetTransitionTint(Graphic& g, Color tint) {
    if (auto* t = dynamic_cast<TintedGraphic*>(&g))
        t->SetTint(tint);
    else
        g.SetColor(tint);
}

void SetGraphicShown(Graphic& g, bool shown) { g.SetEnabled(shown); }

bool GroupsAllowInteraction(const SceneObject& o) { return CanvasGroup::StateOf(o).interactable; }
bool GroupsBlockRaycasts(const SceneObject& o) { return CanvasGroup::StateOf(o).blocksRaycasts; }

}  // namespace engine::ui
