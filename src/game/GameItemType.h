#pragma once
#include <cstdint>
#include <string>

namespace kinloom {

// The kind of a reward or cost item.
enum class GameItemType : int32_t {
    None = 0,
    Coin = 1,            // hard currency
    Hammer = 2,          // town currency
    Hint = 3,            // the in-level power-up Solve
    Eraser = 4,
    Freeze = 5,
    AllStories = 6,
    Story = 7,           // the stories that exist now
    Skin = 8,            // named by the item's string target
    NoAds = 9,
    AllSkins = 10,
    DailyPass = 11,      // the target holds the month code
    Event = 12,
    TemporaryNoAds = 13  // the count is in days
};

// The member's name, or the number for a value without one.
std::string ToString(GameItemType type);

}  // namespace kinloom
