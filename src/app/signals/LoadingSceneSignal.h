#pragma once
#include "app/LoadingType.h"

namespace kinloom {

// A loading transition has been shown (Loading true) or hidden.
struct LoadingSceneSignal {
    LoadingSceneSignal(bool loading, LoadingType type) : Loading(loading), Type(type) {}

    bool Loading;
    LoadingType Type;
};

}  // namespace kinloom
