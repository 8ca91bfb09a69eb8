/*
 * Turns a catalogue entry's payment number into a payment kind. An absent key takes the caller's
 * fallback, while a value that is present but unusable is logged and gives no result.
 */
#include "features/stories_skins_shop/SkinCatalogueRead.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace kinloom {

std::optional<PaymentType> ReadSkinPayment(const engine::Json& skin, std::string_view key, PaymentType missing,
                                           std::string_view where) {
    if (!skin.is_object() || !skin.contains(key)) return missing;
    const std::optional<int> value = engine::json::TryInt(skin[std::string(key)]);
    if (value) {
        // The cast would accept any number, so just the listed kinds pass; the rest fall through
        // to the log.
        switch (static_cast<PaymentType>(*value)) {
        case PaymentType::None:
        case PaymentType::TownCurrency:
        case PaymentType::HardCurrency:
        case PaymentType::Ads:
        case PaymentType::Custom1: return static_cast<PaymentType>(*value);
        default: break;
        }
    }
    engine::Log::Error("Skin", std::string(where) + " pays with " + engine::json::Dump(skin[std::string(key)]) +
                                   ", no skin payment kind; the skin is left out");
    return std::nullopt;
}

}  // namespace kinloom
