/*
 * Loads a prefab by its composed key and swaps it in for the object shown before. A request for
 * another key destroys the present object at once and then waits for the load, so nothing is shown
 * in between. After the wait, the call counter decides whether this request may still instantiate.
 */
#include "foundation/assets/AddressableObject.h"

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/task/LoadAwaitables.h"

namespace kinloom {

void AddressableObject::Start() {
    if (autoInit) SetObject(key).Forget();
}

bool AddressableObject::KeepOrDrop(const std::string& objectKey) {
    if (instantiatedObj && instantiatedKey != objectKey) {
        engine::Destroy(instantiatedObj);
        instantiatedObj = nullptr;
        instantiatedKey.clear();
    }
    return static_cast<bool>(instantiatedObj);
}

engine::Task<> AddressableObject::SetObject(std::string objectKey, engine::CancelToken token) {
    if (KeepOrDrop(objectKey)) co_return;
    // Numbered before the first wait: with calls 1 and 2 pending the counter is 2, so call 1 gives
    // up after its load, whichever load ends first.
    uint64_t call = ++_lastCall;
    std::string fullKey = keyPrefix + objectKey + keySuffix;
    auto& assets = engine::Assets::Current();
    auto handle = co_await engine::Await(assets.LoadAsync<engine::Prefab>(fullKey), token);
    if (!handle.Succeeded() && fallback) handle = co_await engine::Await(assets.LoadAsync<engine::Prefab>(objectKey), token);
    token.ThrowIfCancellationRequested();
    // A later call owns the result now; instantiating here too would orphan one of the two objects.
    if (call != _lastCall) co_return;
    auto prefab = handle.Get();
    if (!prefab) {
        engine::Log::Error("Assets", "No Object with key " + fullKey + " found, fix AddressableObject");
        co_return;
    }
    if (KeepOrDrop(objectKey)) co_return;
    engine::SceneObject* object = engine::Instantiate(*prefab, parent.Get());
    if (!object) co_return;
    instantiatedObj = object;
    // The bare key is remembered, because KeepOrDrop compares it with the key callers pass, not
    // with the prefixed one.
    instantiatedKey = objectKey;
    InstantiatedObject.Invoke(*object);
}

}  // namespace kinloom
