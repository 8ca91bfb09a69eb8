#pragma once
#include "gameplay/HintView.h"

namespace kinloom {

// The newer scene's clue row is the old row: the same parts, colours and timings.
using HintItemNew = HintItem;

// The newer scene's clue list. Unlike the old list it starts a clue that is already answered folded away, and
// the tutorial's first row is the first row still showing.
class HintViewNew : public HintView {
public:
    using HintView::ResetView;
    void ResetView(const HintList& hints) { ResetView(hints, 0, 0); }
    void ResetView(const HintList& hints, int currStageNumber, int totalStageCount) override;
    engine::Ref<engine::ui::Text> FirstClueText() const override;
};

// The clue list docked at the bottom, as both gameplay views hold it: its content gives room to the banner.
class BottomHintViewNew : public HintViewNew {
public:
    engine::Ref<engine::ui::VerticalLayoutGroup> _contentVerticalGroup;
    int _contentVerticalBannerValue = 150;
    int _contentVerticalNoBannerValue = 45;

    void HandleBannerEnabled(bool isBannerEnabled) override;
};

}  // namespace kinloom
