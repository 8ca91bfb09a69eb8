#pragma once
#include <span>

#include "engine/Ref.h"

namespace kinloom {

class Localizable;
class LocalizerService;

// Localises every label of a view, in order (missing ones are skipped).
class LocalizableExtension {
public:
    static void LocalizeAll(std::span<const engine::Ref<Localizable>> localizables);
    static void LocalizeAll(std::span<const engine::Ref<Localizable>> localizables, LocalizerService& service);
};

}  // namespace kinloom
