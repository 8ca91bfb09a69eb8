/*
 * Writes a town's title, progress and reward box state into the scene objects it refers to,
 * skipping any reference that is unset.
 */
#include "lobby/TownInfoArea.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/localisation/LocalizerService.h"

namespace kinloom {

void TownInfoArea::SetUp(const std::string& title, int progress, int max) {
    if (engine::ui::Text* t = townTitle.Get()) t->SetText(title);
    SetProgress(progress, max);
}

void TownInfoArea::SetProgress(int count, int max) {
    SetSlices(max);
    // The casts keep the fraction: 3 of 4 gives 0.75, not 0. A max of zero or less gives an empty
    // fill instead of a division by zero.
    const float fill = max > 0 ? static_cast<float>(count) / static_cast<float>(max) : 0.f;
    if (engine::ui::Image* image = progressFill.Get()) image->SetFillAmount(fill);
}

void TownInfoArea::SetSlices(int count) {
    // With six slices and a count of 4, slices 0 to 3 show and 4 and 5 hide.
    for (int i = 0; i < static_cast<int>(progressSlices.size()); ++i)
        if (engine::SceneObject* slice = progressSlices[static_cast<size_t>(i)].Get()) slice->SetActive(i < count);
}

int TownInfoArea::ShownSlices() const {
    int shown = 0;
    for (const auto& s : progressSlices)
        if (const engine::SceneObject* slice = s.Get(); slice && slice->IsActiveSelf()) ++shown;
    return shown;
}

void TownInfoArea::SetBox(bool state) {
    if (engine::SceneObject* box = rewardBox.Get()) box->SetActive(state);
}

void TownInfoArea::Localize(LocalizerService& localizer) {
    // Without a key the title given to SetUp stays.
    if (titleKey.empty()) return;
    if (engine::ui::Text* t = townTitle.Get()) t->SetText(localizer.GetById(titleKey, "", "UI"));
}

}  // namespace kinloom
