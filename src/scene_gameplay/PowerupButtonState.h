/*
 * Gives power-up buttons and their users one shared set of faces.
 */
#pragma once

namespace kinloom {

enum class PowerupButtonState : int { None = 0, Locked = 5, Idle = 10, Active = 20 };

}  // namespace kinloom
