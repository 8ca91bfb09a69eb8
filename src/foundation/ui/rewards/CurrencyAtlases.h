#pragma once
#include <string>
#include <string_view>

namespace engine {
class Assets;
}

namespace kinloom {

// The icon atlases of reward and cost items, drawn from the emoji font: "Currency" (old generation) and
// "new_currency" (newer), with a sprite per item kind named after it ("Coin", "Hammer"...), and
// "event_currency" with a sprite per event currency key.
class CurrencyAtlases {
public:
    // The sprite of a price paid in rewarded videos, beside the item kinds.
    static constexpr std::string_view kVideo = "Video";

    static void AddTo(engine::Assets& assets);
    // The emoji of an item kind's sprite ("Coin"...); empty for a name without one.
    static std::string_view Emoji(std::string_view kindName);
    // The "<atlas>/<kind>" reference of an item kind's sprite, the form live-ops views load; empty for a name
    // without one.
    static std::string IconReference(std::string_view kindName, std::string_view atlas = "Currency");
};

}  // namespace kinloom
