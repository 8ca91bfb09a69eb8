#pragma once
#include "gameplay/ResultPanelView.h"

namespace kinloom {

// The fail result: retry or go home.
class FailResultView : public ResultPanelView {
public:
    engine::Callback<> ActionButtonCallback;
    engine::Callback<> NavButtonCallback;

    engine::tween::Sequence AnimateShow() { return AnimateShowPanel(); }
};

}  // namespace kinloom
