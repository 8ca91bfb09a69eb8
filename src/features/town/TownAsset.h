#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "features/town/BuildingPersonReq.h"
#include "game/PaymentType.h"

namespace engine {
class SceneObject;
}

namespace kinloom {

// A town as its file describes it ("Town/<TownKey>.json"): identity, birth prices, backdrop, and the
// buildings with their sites, requirements and looks, the decorations, the egg spots and the firework spot.
// Positions and sizes are in the town's own pixels, from its centre, y up.
struct TownAsset {
    struct Model {
        std::string name;
        std::string emoji;
        std::string icon;
        PaymentType payment = PaymentType::None;
    };
    struct BuildingEntry {
        std::string id;
        std::string name;
        int cost = 0;
        engine::Vec2 position;
        engine::Vec2 size{120, 120};
        std::string siteIcon;
        engine::Vec2 balloon;  // from the site's centre
        std::vector<BuildingPersonReq> reqs;
        std::vector<Model> models;
    };
    struct Prop {
        std::string emoji;
        engine::Vec2 position;
        float size = 60;
        std::vector<std::string> buildings;
    };

    static constexpr size_t kMaxReqs = 5;

    std::string id;
    std::string name;
    bool placeholder = false;
    std::vector<int> birthCosts;
    std::string background;
    std::string ray;
    std::string ground;
    engine::Color groundColor{1, 1, 1, 1};
    engine::Vec2 size{480, 640};
    std::vector<BuildingEntry> buildings;
    std::vector<Prop> props;
    std::vector<engine::Vec2> eggSpots;
    engine::Vec2 firework;

    // The town of `text`, or none with every reason it is refused (a wrong type, a building without a
    // "default" model, no birth price on a real town, more than five requirements, an unknown gender,
    // occupation or payment, a duplicate id, a decoration naming a building the town lacks).
    static std::optional<TownAsset> Parse(std::string_view text, std::vector<std::string>& reasons);
    // "Town/<key>.json" read and parsed; the reasons say why not.
    static std::optional<TownAsset> Load(std::string_view key, std::vector<std::string>& reasons);

    // Fills a prefab root: the town, its sites, buildings and models, props and spots, with the town,
    // site and building colliders on the town layer. Nothing is built yet: Initialize shows what fits.
    void Build(engine::SceneObject& root) const;
};

}  // namespace kinloom
