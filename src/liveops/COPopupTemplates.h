#pragma once
#include "engine/Math.h"
#include "engine/Prefab.h"

namespace kinloom {

// The chain offer's popup ("COPopup"), its step slot and its arrow.
struct COPopupTemplates {
    static constexpr const char* PopupKey = "COPopup";
    static constexpr engine::Vec2 kCell{290, 180};
    static constexpr engine::Vec2 kSpacing{40, 34};
    static constexpr float kTopMargin = 8;
    static engine::Prefab Popup();
    static engine::Prefab Slot();
    static engine::Prefab Arrow();
};

}  // namespace kinloom
