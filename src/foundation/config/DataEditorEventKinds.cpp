/*
 * Fills or empties the calendar and town-collect lists of DataEditor::Events; all six are vectors,
 * so every record Register returns is kept, and the empty pass leaves empty lists.
 */
#include "foundation/config/DataEditorWalk.h"

namespace kinloom::datawalk {
using namespace config;

void EventKinds(Pass pass) {
    Walk(pass, [](auto&& v) {
        v(DataEditor::Events::Calendar::CalendarVisuals, "CalendarVisuals");
        v(DataEditor::Events::Calendar::CalendarRewards, "CalendarRewards");
        v(DataEditor::Events::Calendar::CalendarConfigs, "CalendarConfig");
        v(DataEditor::Events::TownCollect::TownCollectRewards, "TownCollectRewards");
        v(DataEditor::Events::TownCollect::TownCollectConfigs, "TownCollectConfig");
        v(DataEditor::Events::TownCollect::TownCollectVisuals, "TownCollectVisuals");
    });
}

}  // namespace kinloom::datawalk
