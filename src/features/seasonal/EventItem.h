#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"

namespace engine {
class BoxCollider2D;
class Engine;
class Random;
class SceneObject;
namespace ui {
class Image;
}
}  // namespace engine

namespace kinloom {

// An egg's colour, loaded by address ("easter_egg_mat_4").
struct EggMaterial {
    engine::Color tint = engine::Color::White();
};

// The run's egg colours by address, each loaded once.
class EventItemMaterialHolder {
public:
    explicit EventItemMaterialHolder(engine::Engine&) {}
    // The cached colour, else loaded and kept; none when the address cannot be loaded.
    static engine::Task<std::shared_ptr<EggMaterial>> GetMaterial(engine::TaskOwner owner, std::string address);

private:
    static EventItemMaterialHolder& Current();
    std::map<std::string, std::shared_ptr<EggMaterial>> materials;
};

// A collectible egg that a town can hold at one of its spawn points: a random colour when it is assigned, a
// short burst when it is collected.
class EventItem : public engine::Component {
public:
    // Where one pooled item is: in which town and at which of its points, and whether it waits to be placed.
    struct PoolState {
        int PoolIndex = -1;
        int TownIndex = -1;
        int TownPositionIndex = -1;
        bool WaitingForSpawn = false;
        bool Active = false;

        PoolState() = default;
        explicit PoolState(int poolIndex) : PoolIndex(poolIndex) {}
        void Reset() {
            TownIndex = -1;
            TownPositionIndex = -1;
            WaitingForSpawn = false;
            Active = false;
        }
        bool IsFree() const { return !WaitingForSpawn && !Active; }
    };

    engine::Ref<engine::ui::Image> meshRenderer;
    int minMatIndex = 1;
    int maxMatIndex = 7;
    std::string matAddress = "easter_egg_mat_";
    engine::Ref<engine::SceneObject> eggObj;
    engine::Ref<engine::SceneObject> claimParticles;
    float claimTime = 0.5f;
    int PoolIndex = -1;

    // Where the colour is drawn from; the engine's seeded generator when none is given.
    void SetRandom(engine::Random* random) { _random = random; }
    // The address the last colour came from.
    const std::string& MaterialAddress() const { return _materialAddress; }

    // The item a tapped collider belongs to, searching up to ten levels from it; null when there is none.
    static EventItem* GetFromCollider(const engine::BoxCollider2D& collider);
    // Hides the egg, gives it a random colour and shows it two frames later; false (the egg left hidden) when
    // the colour cannot be loaded.
    engine::Task<bool> SetRandomMat();
    // Hides the egg and shows the burst for claimTime seconds; the burst stays until the next colour.
    engine::Task<> AnimateClaim();

private:
    engine::Random* _random = nullptr;
    std::string _materialAddress;
};

}  // namespace kinloom
