#pragma once
#include "engine/Component.h"

namespace kinloom {

// Kept for the scenes that still hold it; it does nothing.
class TranslationChecker : public engine::Component {};

}  // namespace kinloom
