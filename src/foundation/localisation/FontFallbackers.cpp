/*
 * Passes a language change to every fallbacker that still exists and finishes when all their
 * updates have finished.
 */
#include "foundation/localisation/FontFallbackers.h"

#include "engine/task/Awaitables.h"
#include "foundation/localisation/CJKFallbacker.h"

namespace kinloom {

engine::Task<> FontFallbackers::UpdateFallbacks(Language language) { return UpdateAll(_fallbackers, language); }

// Taking the list by value keeps it in the coroutine, whatever the caller does with its own.
engine::Task<> FontFallbackers::UpdateAll(std::vector<engine::Ref<CJKFallbacker>> fallbackers, Language language) {
    std::vector<engine::Task<>> updates;
    for (const auto& fallbacker : fallbackers)
        if (CJKFallbacker* f = fallbacker.Get()) updates.push_back(f->UpdateFallbackAsync(language));
    co_await engine::WhenAll(std::move(updates));
}

}  // namespace kinloom
