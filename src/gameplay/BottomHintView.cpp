/*
 * Adds a stage title and banner-dependent spacing to the clue list. Each override runs the
 * HintView step first, then adjusts the parts that are set.
 */
#include "gameplay/BottomHintView.h"

#include "engine/Format.h"
#include "engine/RectTransform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace kinloom {

void BottomHintView::ResetView(const HintList& hints, int currStageNumber, int totalStageCount) {
    HintView::ResetView(hints, currStageNumber, totalStageCount);
    if (auto* title = _titleText.Get())
        title->SetText(engine::Format(_titleL10N.GetRunningTranslateValue(), currStageNumber, totalStageCount));
}

void BottomHintView::HandleBannerEnabled(bool isBannerEnabled) {
    HintView::HandleBannerEnabled(isBannerEnabled);
    const float v = isBannerEnabled ? _scrollBarBannerValue : _scrollBarNoBannerValue;
    if (auto* bar = _scrollBarRect.Get()) {
        // For a bar stretched vertically about its centre, this leaves v below and the top gap
        // above. With the banner, v = 145 and top = 25 give y = 60 and a height delta of -170;
        // without it, v = 10 gives -7.5 and -35.
        bar->SetAnchoredPosition({bar->GetAnchoredPosition().x, (v - _scrollBannerTop) * 0.5f});
        bar->SetSizeDelta({bar->GetSizeDelta().x, -v - _scrollBannerTop});
    }
    if (auto* content = _contentVerticalGroup.Get()) {
        auto padding = content->GetPadding();
        padding.bottom = static_cast<float>(isBannerEnabled ? _contentVerticalBannerValue : _contentVerticalNoBannerValue);
        content->SetPadding(padding);
    }
}

}  // namespace kinloom
