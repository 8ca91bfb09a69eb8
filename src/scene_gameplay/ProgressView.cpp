#include "scene_gameplay/ProgressView.h"

#include "engine/Format.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace kinloom {

void ProgressView::SetUp(int current, int max) {
    if (auto* text = goalText.Get()) text->SetText(engine::Format("{0}/{1}", current, max));
    // A level with nothing to fill shows its bar full rather than dividing by zero.
    if (auto* image = fill.Get()) image->SetFillAmount(max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 1.f);
}

void ProgressView::SetActive(bool state) { GetSceneObject().SetActive(state); }

}  // namespace kinloom
