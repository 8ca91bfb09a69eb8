#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

namespace kinloom {

// The time left of a race, as "1d 2h", "5m 3s".
class TimerView : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _timerText;

    void SetTimerText(int64_t value);
};

}  // namespace kinloom
