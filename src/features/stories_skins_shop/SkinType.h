/*
 * Numbers the kinds of skin that the section's tabs switch between.
 */
#pragma once
#include <cstdint>

namespace kinloom {

enum class SkinType : int32_t { None = 0, Frame = 10, Background = 20, Panel = 30 };

}  // namespace kinloom
