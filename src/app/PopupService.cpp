/*
 * Decides whether a placement's popup may show now, from the number of tries counted so far,
 * without changing that number.
 */
#include "app/PopupService.h"

#include "app/HomePopupData.h"
#include "app/RuntimeData.h"

namespace kinloom {

bool PopupService::CanShow(const std::string& placement, int repeat) {
    // Returning here also keeps a repeat of 0 from reaching the modulo below.
    if (repeat < 1) return true;
    const HomePopupData& data = RuntimeData::HomePopupData();
    auto it = data.TimesPlacementTried.find(placement);
    // With repeat 3, counts 0, 3 and 6 pass, while 1, 2, 4 and 5 do not.
    return it == data.TimesPlacementTried.end() || it->second % repeat == 0;
}

}  // namespace kinloom
