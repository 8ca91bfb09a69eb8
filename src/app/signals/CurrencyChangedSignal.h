#pragma once
#include "game/GameItemType.h"

namespace kinloom {

// A balance changed (also to the same value): its kind and the new balance.
struct CurrencyChangedSignal {
    CurrencyChangedSignal(GameItemType type, int value) : Type(type), Value(value) {}

    GameItemType Type;
    int Value;
};

}  // namespace kinloom
