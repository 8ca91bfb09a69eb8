#pragma once

namespace engine {
class Assets;
class Registry;
}  // namespace engine

namespace kinloom {

// The egg hunt's shipped pieces: the egg template "easter_egg" (a tinted egg, a claim burst and a pick area
// tagged "EventItem") and its seven colours "easter_egg_mat_1" to "easter_egg_mat_7".
namespace EggAssets {
constexpr int kMaterialCount = 7;
void Register(engine::Registry& registry);
void AddTo(engine::Assets& assets);
}  // namespace EggAssets

}  // namespace kinloom
