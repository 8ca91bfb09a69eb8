#pragma once

namespace engine {
class Registry;
}

namespace kinloom {

// The offer popups' view templates, by the catalogue names the configuration's popup looks give: the
// time-limited offer's ("TLOPopup") and the no-ads offer's, which also carries the no-ads reminder line,
// and the chain offer's.
struct OfferPopupTemplates {
    static constexpr const char* TLOPopupKey = "TLOPopup";
    static constexpr const char* NoAdsPopupKey = "TLOPopupNoAds";
    static constexpr const char* ChainPopupKey = "COPopup";
    static void Register(engine::Registry& registry);
};

}  // namespace kinloom
