#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"
#include "foundation/localisation/Language.h"

namespace kinloom {

class CJKFallbacker;

// The newer localiser's font-fallback step: every fallbacker updates at once.
class FontFallbackers : public engine::Component {
public:
    std::vector<engine::Ref<CJKFallbacker>> _fallbackers;

    // Waits for all of them; the first failure is passed on once all have ended.
    engine::Task<> UpdateFallbacks(Language language);
    // The same over any list (the old localiser keeps its own).
    static engine::Task<> UpdateAll(std::vector<engine::Ref<CJKFallbacker>> fallbackers, Language language);
};

}  // namespace kinloom
