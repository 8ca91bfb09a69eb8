#include "features/town/TownAssets.h"

#include <string>

#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/render/Sprite.h"
#include "features/town/Building.h"
#include "features/town/Town.h"

namespace kinloom {

namespace {

struct BuildingSpec {
    const char* id;
    const char* name;
    int cost;
};

// "house2" comes first: the town tutorial builds it.
constexpr BuildingSpec kFirstTown[] = {
    {"house2", "Cottage", 10}, {"house1", "Farmhouse", 20}, {"bakery", "Bakery", 30},
    {"school", "School", 40},  {"clinic", "Clinic", 50},    {"townhall", "Town Hall", 60},
};

void BuildTown(engine::SceneObject& root, const char* id, const char* name, bool placeholder, const char* background,
               const char* ray) {
    auto& town = root.AddComponent<Town>();
    town.TownId = id;
    town.TownName = name;
    town.IsPlaceholder = placeholder;
    town.BackgroundTexture = engine::Sprite::Shape(background);
    town.RayTexture = engine::Sprite::Shape(ray);
    if (placeholder) return;
    for (const BuildingSpec& row : kFirstTown) {
        auto& building = engine::SceneObject::Create(row.id, &root).AddComponent<Building>();
        building.BuildingId = row.id;
        building.BuildingName = row.name;
        building.BuildCost = row.cost;
        town.Buildings.push_back(&building);
    }
}

}  // namespace

void TownAssets::Register(engine::Registry& registry) {
    registry.AddPrefab({FirstTownKey, [](engine::SceneObject& root) {
                            BuildTown(root, "town1", "Maple Hollow", false,
                                      "shape/gradient?from=#BFE6F5&to=#9CD38A&dir=v",
                                      "shape/gradient?from=#FFF6C8&to=#FFF6C800&dir=v");
                        }});
    registry.AddPrefab({PlaceholderKey, [](engine::SceneObject& root) {
                            BuildTown(root, "town2", "Coming soon", true, "shape/gradient?from=#D9D4E8&to=#B9B2CF&dir=v",
                                      "shape/gradient?from=#FFFFFF&to=#FFFFFF00&dir=v");
                        }});
}

}  // namespace kinloom
