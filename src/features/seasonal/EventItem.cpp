/*
 * Gives a pooled egg its colour and plays its claim burst. SetRandomMat draws a material address
 * and asks the holder for it; the holder answers from its cache or loads the asset and keeps it
 * for every egg of this engine. Both egg methods are coroutines that switch the same two child
 * objects, so they should be awaited one after the other.
 */
#include "features/seasonal/EventItem.h"

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/task/Awaitables.h"
#include "engine/task/LoadAwaitables.h"
#include "engine/ui/Image.h"
#include "features/town/Town.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "EventItem";
void Show(engine::Ref<engine::SceneObject>& o, bool on) {
    if (engine::SceneObject* object = o.Get()) object->SetActive(on);
}
}  // namespace

EventItemMaterialHolder& EventItemMaterialHolder::Current() { return engine::Engine::Current().Module<EventItemMaterialHolder>(); }

// The address is taken by value, so the coroutine still has it after the load. A failed load is
// not kept in the cache, and the next call tries again.
engine::Task<std::shared_ptr<EggMaterial>> EventItemMaterialHolder::GetMaterial(engine::TaskOwner, std::string address) {
    if (auto it = Current().materials.find(address); it != Current().materials.end()) co_return it->second;
    auto handle = co_await engine::Await(engine::Assets::Current().LoadAsync<EggMaterial>(address));
    std::shared_ptr<EggMaterial> material = handle.Get();
    if (!material) {
        engine::Log::Error(kTag, "Egg material " + address + " could not be loaded: " + engine::AssetStatusName(handle.Status()));
        co_return nullptr;
    }
    // Two overlapping loads of one address both load; the later one stays.
    Current().materials[address] = material;
    co_return material;
}

EventItem* EventItem::GetFromCollider(const engine::BoxCollider2D& collider) {
    return collider.GetSceneObject().GetComponentInParent<EventItem>(Town::kColliderSearchDepth);
}

engine::Task<bool> EventItem::SetRandomMat() {
    Show(eggObj, false);
    Show(claimParticles, false);
    engine::Random& random = _random ? *_random : engine::Engine::Current().GetRandom();
    // Range leaves out its upper bound, hence the + 1: with the defaults it is Range(1, 8), giving
    // 1 to 7.
    const int n = random.Range(minMatIndex, maxMatIndex + 1);
    _materialAddress = engine::Format("{0}{1}", matAddress, n);
    std::shared_ptr<EggMaterial> material = co_await EventItemMaterialHolder::GetMaterial(*this, _materialAddress);
    if (!material) co_return false;
    // The tint is set while the egg is hidden, so the old colour does not flash up.
    if (engine::ui::Image* image = meshRenderer.Get()) image->SetTint(material->tint);
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    Show(eggObj, true);
    co_return true;
}

engine::Task<> EventItem::AnimateClaim() {
    Show(eggObj, false);
    Show(claimParticles, true);
    // Cut to whole milliseconds: a claimTime of 0.5 gives 500 and a delay of 0.5 seconds.
    const int ms = static_cast<int>(claimTime * 1000.0f);
    co_await engine::Delay(ms / 1000.0);
}

}  // namespace kinloom
