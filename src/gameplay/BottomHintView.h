#pragma once
#include "foundation/localisation/L10NData.h"
#include "gameplay/HintView.h"

namespace kinloom {

// The clue list docked at the bottom of the screen: it gives way to the banner and titles the stage.
class BottomHintView : public HintView {
public:
    engine::Ref<engine::RectTransform> _scrollBarRect;
    float _scrollBannerTop = 25;
    float _scrollBarBannerValue = 145;
    float _scrollBarNoBannerValue = 10;
    engine::Ref<engine::ui::VerticalLayoutGroup> _contentVerticalGroup;
    int _contentVerticalBannerValue = 150;
    int _contentVerticalNoBannerValue = 45;
    engine::Ref<engine::ui::Text> _titleText;
    L10NData _titleL10N{"hint.stage_title", "Stage {0}/{1}", "UI"};

    void ResetView(const HintList& hints, int currStageNumber, int totalStageCount) override;
    void HandleBannerEnabled(bool isBannerEnabled) override;
};

}  // namespace kinloom
