#include "gameplay/WinResultView.h"

#include "engine/Format.h"
#include "engine/ui/Text.h"

namespace kinloom {

engine::tween::Sequence WinResultView::AnimateShow(const WinResultData& data) {
    _data = data;
    int coins = 0;
    for (const auto& item : data.rewards)
        if (item.Type == GameItemType::Coin) coins += item.Count;
    if (auto* body = _bodyText.Get()) body->SetText(engine::Format("+{0} coins", coins));
    return AnimateShowPanel();
}

}  // namespace kinloom
