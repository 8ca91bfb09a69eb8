#pragma once
#include <optional>

#include "gameplay/ResultPanelView.h"
#include "gameplay/WinResultData.h"

namespace kinloom {

// The win result: the rewards of the level, continue and double-by-video buttons.
class WinResultView : public ResultPanelView {
public:
    engine::Callback<> ActionButtonCallback;
    engine::Callback<> DoubleButtonCallback;

    engine::tween::Sequence AnimateShow(const WinResultData& data);
    const std::optional<WinResultData>& Data() const { return _data; }

private:
    std::optional<WinResultData> _data;
};

}  // namespace kinloom
