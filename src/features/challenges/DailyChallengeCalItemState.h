#pragma once

namespace kinloom {

// The look of one day cell of a daily-challenge calendar.
enum class DailyChallengeCalItemState { None = 0, Locked = 1, Unlocked = 2, Selected = 3, Won = 4 };

}  // namespace kinloom
