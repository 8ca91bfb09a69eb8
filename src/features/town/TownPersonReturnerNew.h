#pragma once
#include "features/town/TownPersonReturner.h"

namespace kinloom {

// The lobby town's returner: the same flights as the home screen's.
class TownPersonReturnerNew : public TownPersonReturner {};

}  // namespace kinloom
