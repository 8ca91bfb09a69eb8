#pragma once
#include <cstdint>

namespace kinloom {

// What ran out in a level.
enum class ReviveType : int32_t { Lifes = 0, Stars = 1, Time = 2 };

inline const char* ToString(ReviveType type) {
    switch (type) {
        case ReviveType::Lifes: return "Lifes";
        case ReviveType::Stars: return "Stars";
        case ReviveType::Time: return "Time";
    }
    return "Lifes";
}

}  // namespace kinloom
