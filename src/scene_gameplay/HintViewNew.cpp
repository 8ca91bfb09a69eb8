/*
 * Lays out a clue list in which answered clues start hidden, and gives the docked variant a bottom
 * padding that depends on the banner.
 */
#include "scene_gameplay/HintViewNew.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "level/model/HintData.h"

namespace kinloom {

void HintViewNew::ResetView(const HintList& hints, int currStageNumber, int totalStageCount) {
    // The base fills the rows first; hiding answered ones afterwards keeps its work from being
    // applied on top.
    HintView::ResetView(hints, currStageNumber, totalStageCount);
    bool anyAchieved = false;
    // Stops at the shorter list: with 5 hints and 4 rows, the fifth hint is not looked at.
    for (size_t i = 0; i < hints.size() && i < _hintItems.size(); ++i) {
        auto* row = _hintItems[i].Get();
        if (!row || !hints[i] || !hints[i]->IsAchieved()) continue;
        row->GetSceneObject().SetActive(false);
        anyAchieved = true;
    }
    // Rebuilds at once so the remaining rows close the gaps, and skips the cost when no row was
    // hidden.
    if (auto* group = _verticalGroup.Get(); group && anyAchieved)
        engine::ui::LayoutRebuilder::ForceRebuild(*group->GetSceneObject().GetRectTransform());
}

// Returns an empty ref when every row is hidden or gone, so callers must check it.
engine::Ref<engine::ui::Text> HintViewNew::FirstClueText() const {
    for (int i = 0; i < RowCount(); ++i)
        if (auto* row = _hintItems[i].Get(); row && row->GetSceneObject().IsActiveSelf()) return row->Text();
    return {};
}

void BottomHintViewNew::HandleBannerEnabled(bool isBannerEnabled) {
    HintViewNew::HandleBannerEnabled(isBannerEnabled);
    if (auto* content = _contentVerticalGroup.Get()) {
        auto padding = content->GetPadding();
        // With the default values the bottom padding is 150 with a banner and 45 without; the
        // other three sides keep what they had.
        padding.bottom = static_cast<float>(isBannerEnabled ? _contentVerticalBannerValue : _contentVerticalNoBannerValue);
        content->SetPadding(padding);
    }
}

}  // namespace kinloom
