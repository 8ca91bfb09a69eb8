#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"

namespace kinloom {

class SimpleGameItem;
class SimpleGameItemView;

// A row that grows an item object per reward from a template loaded by key. The template is loaded once
// until the row is cleared, also for calls that overlap.
class RewardRow : public engine::Component {
public:
    // The transform of the new item object; null when the template cannot be loaded.
    engine::Task<engine::Ref<engine::Transform>> AddReward(std::string key, SimpleGameItem gameItem);
    // Destroys the item objects, hides the row and forgets the template. A call still loading ends with null.
    void ClearItems();
    void SetActive(bool state);

    const std::vector<engine::Ref<SimpleGameItemView>>& Items() const { return items; }
    const std::vector<engine::Ref<engine::SceneObject>>& Objects() const { return objects; }
    const std::string& CachedTemplateKey() const { return _cachedKey; }

private:
    engine::Task<std::shared_ptr<engine::Prefab>> GetTemplate(std::string key);

    std::vector<engine::Ref<SimpleGameItemView>> items;
    std::vector<engine::Ref<engine::SceneObject>> objects;
    engine::AssetHandle<engine::Prefab> _cachedTemplate;
    std::string _cachedKey;
    uint64_t _clearCount = 0;
};

}  // namespace kinloom
