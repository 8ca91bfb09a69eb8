/*
 * Shows a value formatted by IntExtension; without a text it does nothing.
 */
#include "foundation/ui/TimerView.h"

#include "foundation/util/IntExtension.h"

namespace kinloom {

void TimerView::SetTimerText(int64_t value) {
    if (auto* text = _timerText.Get()) text->SetText(IntExtension::FormatTime(value));
}

}  // namespace kinloom
