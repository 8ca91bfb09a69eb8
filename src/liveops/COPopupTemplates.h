#pragma once
#include "engine/Math.h"
#include "engine/Prefab.h"

namespace kinloom {

// The chain offer's popup ("COPopup"), its step slot and its arrow.
struct COPopupTemplates {
    static constexpr const char* PopupKey = "COPopup";
    static constexpr engine::Vec2 kCell{400, 220};
    static constexpr engine::Vec2 kSpacing{80, 50};
    static constexpr float kTopMargin = 16;
    static engine::Prefab Popup();
    static engine::Prefab Slot();
    static engine::Prefab Arrow();
};

}  // namespace kinloom
