#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "foundation/localisation/Language.h"

namespace kinloom {

class Localizer;

// A development check: every translation must use the same placeholder names as its English text.
class L10NChecker : public engine::Component {
public:
    engine::Ref<Localizer> _localizer;
    std::vector<Language> _checkLanguages;

    // Starts the localiser, logs each mismatch and the total; returns the total.
    int Check();
    int CheckContext() { return Check(); }
};

}  // namespace kinloom
