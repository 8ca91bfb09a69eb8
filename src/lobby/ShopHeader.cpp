#include "lobby/ShopHeader.h"

#include "engine/Log.h"
#include "engine/task/Awaitables.h"
#include "game/CurrencyView.h"

namespace kinloom {

void ShopHeader::SetCoins(int value, bool immediate) {
    CurrencyView* view = _coinsView.Get();
    if (!view) return;
    if (immediate) view->ImmediateValue(value);
    else view->AnimateValue(value);
}

engine::Task<> ShopHeader::Focus(GameItemType type) {
    co_await engine::Delay(FocusDelaySeconds);
    focused_ = type;
    engine::Log::Info("[Shop] Focus " + ToString(type));
}

}  // namespace kinloom
