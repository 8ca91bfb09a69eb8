#pragma once

namespace engine {
class Registry;
}

namespace kinloom {

// The view templates of offer buttons and banners, by the catalogue names the configuration's looks give.
struct OfferViewTemplates {
    static constexpr const char* ButtonKey = "OfferButton";
    static constexpr const char* BannerKey = "OfferBanner";
    static void Register(engine::Registry& registry);
};

}  // namespace kinloom
