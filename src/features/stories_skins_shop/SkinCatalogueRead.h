#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Json.h"
#include "engine/Log.h"
#include "features/stories_skins_shop/SkinType.h"
#include "game/PaymentType.h"

namespace kinloom {

// The payment kind of a catalogue skin under `key`: free, coins, hammers, advertisement or secret. A missing key
// gives `missing`; any other value is logged (naming `where`) and gives none, so the skin is left out rather
// than read as free.
std::optional<PaymentType> ReadSkinPayment(const engine::Json& skin, std::string_view key, PaymentType missing,
                                           std::string_view where);

// Logs each kind that has no free skin: it has no default, and the start-up repair keeps what it uses.
// The three texts name the backgrounds, frames and panels lists.
template <class Catalogue>
void ReportKindsWithoutDefault(const Catalogue& catalogue, std::string_view name, const char* backgrounds,
                               const char* frames, const char* panels) {
    for (auto [type, kind] : {std::pair{SkinType::Background, backgrounds}, std::pair{SkinType::Frame, frames},
                              std::pair{SkinType::Panel, panels}})
        if (!catalogue.Default(type))
            engine::Log::Error("Skin", std::string(name) + " has no free skin in " + kind + "; that kind keeps the skin in use");
}

}  // namespace kinloom
