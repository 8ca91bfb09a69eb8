#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"
#include "game/GameItemType.h"

namespace kinloom {

class CurrencyView;

// The header over the live-ops shop: the coin counter, and where the shop is scrolled to when it opens on
// coins or hammers.
class ShopHeader : public engine::Component {
public:
    static constexpr double FocusDelaySeconds = 0.2;

    engine::Ref<CurrencyView> _coinsView;

    // At once, or counting from the number shown.
    void SetCoins(int value, bool immediate);
    // Scroll to the coin or hammer offers once the shop has laid out.
    void FocusCoins() { Focus(GameItemType::Coin).Forget(); }
    void FocusHammer() { Focus(GameItemType::Hammer).Forget(); }
    // The offers scrolled to last (None before any focus).
    GameItemType Focused() const { return focused_; }

private:
    engine::Task<> Focus(GameItemType type);

    GameItemType focused_ = GameItemType::None;
};

}  // namespace kinloom
