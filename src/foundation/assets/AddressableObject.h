#pragma once
#include <cstdint>
#include <string>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"

namespace engine {
class Transform;
}

namespace kinloom {

// Instantiates a view template loaded by key (prefix + key + suffix) under a parent, replacing the object of
// another key. Of overlapping calls only the last one started instantiates, so one object is left.
class AddressableObject : public engine::Component {
public:
    engine::Ref<engine::Transform> parent;
    std::string keyPrefix, key, keySuffix;
    bool autoInit = false;
    // Retry with the bare key when the full key gives nothing.
    bool fallback = false;

    // Told after each instantiation.
    engine::Callback<engine::SceneObject&> InstantiatedObject;

    engine::Task<> SetObject(std::string objectKey, engine::CancelToken token = {});

    engine::SceneObject* InstantiatedObj() const { return instantiatedObj.Get(); }
    const std::string& InstantiatedKey() const { return instantiatedKey; }

protected:
    void Start() override;

private:
    // Destroys an object of another key; true when one of `objectKey` is already there.
    bool KeepOrDrop(const std::string& objectKey);

    engine::Ref<engine::SceneObject> instantiatedObj;
    std::string instantiatedKey;
    uint64_t _lastCall = 0;
};

}  // namespace kinloom
