#include "foundation/ui/rewards/RewardRow.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/task/LoadAwaitables.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"

namespace kinloom {

engine::Task<std::shared_ptr<engine::Prefab>> RewardRow::GetTemplate(std::string key) {
    // The handle is kept from the start of the load, so a second call meanwhile waits for the same one.
    if (!_cachedTemplate.IsValid() || _cachedKey != key) {
        _cachedTemplate = engine::Assets::Current().LoadAsync<engine::Prefab>(key);
        _cachedKey = key;
    }
    auto handle = co_await engine::Await(_cachedTemplate);
    co_return handle.Get();
}

engine::Task<engine::Ref<engine::Transform>> RewardRow::AddReward(std::string key, SimpleGameItem gameItem) {
    if (!GetSceneObject().IsActiveSelf()) SetActive(true);
    const uint64_t clears = _clearCount;
    auto prefab = co_await GetTemplate(key);
    // Cleared meanwhile: the row stays empty.
    if (clears != _clearCount) co_return nullptr;
    if (!prefab) {
        engine::Log::Error("Rewards", "no item template " + key);
        co_return nullptr;
    }
    engine::SceneObject* object = engine::Instantiate(*prefab, &GetSceneObject());
    if (!object) co_return nullptr;
    SimpleGameItemView* view = object->GetComponent<SimpleGameItemView>();
    if (view) view->SetUp(gameItem);
    objects.emplace_back(object);
    items.emplace_back(view);
    co_return engine::Ref<engine::Transform>(&object->GetTransform());
}

void RewardRow::ClearItems() {
    for (auto& o : objects) engine::Destroy(o);
    objects.clear();
    items.clear();
    SetActive(false);
    ++_clearCount;
    // Dropped rather than released, so a call still waiting for it ends.
    _cachedTemplate = {};
    _cachedKey.clear();
}

void RewardRow::SetActive(bool state) { GetSceneObject().SetActive(state); }

}  // namespace kinloom
