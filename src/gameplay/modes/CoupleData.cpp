/*
 * Formats a couple as one line for the log, leaving a name empty while its portrait is unset.
 */
#include "gameplay/modes/CoupleData.h"

#include "engine/Format.h"

namespace kinloom {

std::string CoupleData::ToString() const {
    return engine::Format("{0} | {1}: {2}", _husbandPortrait ? _husbandPortrait->Name() : std::string(),
                          _wifePortrait ? _wifePortrait->Name() : std::string(), _hint);
}

}  // namespace kinloom
