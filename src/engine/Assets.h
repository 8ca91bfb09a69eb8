#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/Callback.h"

namespace engine {

class Engine;

enum class AssetStatus { Loading, Succeeded, NotFound, Failed, Released };
const char* AssetStatusName(AssetStatus status);

namespace detail {
struct AssetLoad {
    std::string key;
    std::type_index type = typeid(void);
    AssetStatus status = AssetStatus::Loading;
    std::shared_ptr<void> value;
    int64_t completePass = 0;
    Callback<> callbacks;
};
}  // namespace detail

// One asynchronous load: it completes at a later task phase with the asset, "not found" (no such key), or
// "failed" (the key exists but its loader gave nothing or threw, or the type is wrong). A handle stays
// after a failure until released.
template <class T>
class AssetHandle {
public:
    AssetHandle() = default;
    bool IsValid() const { return static_cast<bool>(load_); }
    AssetStatus Status() const { return load_ ? load_->status : AssetStatus::Released; }
    bool IsDone() const { return load_ && load_->status != AssetStatus::Loading; }
    bool Succeeded() const { return Status() == AssetStatus::Succeeded; }
    std::shared_ptr<T> Get() const { return Succeeded() ? std::static_pointer_cast<T>(load_->value) : nullptr; }
    const std::string& Key() const {
        static const std::string none;
        return load_ ? load_->key : none;
    }
    // Runs `done` when the load ends (at once if it has), unless `owner` ended first or the handle was released.
    template <OwnerLike O>
    Callback<>::Connection OnCompleted(O&& owner, std::function<void()> done) {
        if (!load_ || LifetimeOf(owner).Ended()) return {};
        if (IsDone()) {
            if (load_->status != AssetStatus::Released) done();
            return {};
        }
        return load_->callbacks.Add(owner, std::move(done));
    }
    // Drops the asset and any pending callback; the handle becomes invalid.
    void Release() {
        if (!load_) return;
        load_->callbacks.Clear();
        load_->status = AssetStatus::Released;
        load_->value.reset();
        load_.reset();
    }

private:
    friend class Assets;
    explicit AssetHandle(std::shared_ptr<detail::AssetLoad> l) : load_(std::move(l)) {}
    std::shared_ptr<detail::AssetLoad> load_;
};

// The catalogue of assets by key (prefabs, sprites, texts, atlases...). Keys are names in the catalogue, never
// paths: an entry's loader decides where its data comes from. Loaded assets are cached by key until Unload.
// Prefabs and windows of the Registry are found as assets of type Prefab without an entry of their own.
class Assets {
public:
    explicit Assets(Engine& engine);
    static Assets& Current();

    template <class T>
    void Add(std::string key, std::function<std::shared_ptr<T>()> loader) {
        AddEntry(std::move(key), typeid(T), [loader = std::move(loader)]() -> std::shared_ptr<void> { return loader(); });
    }
    template <class T>
    void AddValue(std::string key, std::shared_ptr<T> value) {
        AddEntry(std::move(key), typeid(T), [value]() -> std::shared_ptr<void> { return value; });
    }
    bool Contains(std::string_view key) const;

    // Synchronous: the asset, or nullptr (logged) when not found or failed. `status` tells which.
    template <class T>
    std::shared_ptr<T> Load(std::string_view key, AssetStatus* status = nullptr) {
        AssetStatus st;
        auto v = LoadErased(key, typeid(T), st);
        if (status) *status = st;
        return std::static_pointer_cast<T>(v);
    }
    template <class T>
    AssetHandle<T> LoadAsync(std::string key) {
        return AssetHandle<T>(StartLoad(std::move(key), typeid(T)));
    }
    // Forgets the cached asset of `key` (holders keep theirs).
    void Unload(std::string_view key);

    // The core's work in the task phase.
    void RunTaskPhase();

private:
    struct Entry {
        std::type_index type;
        std::function<std::shared_ptr<void>()> load;
        std::shared_ptr<void> cached;
    };
    void AddEntry(std::string key, std::type_index type, std::function<std::shared_ptr<void>()> load);
    std::shared_ptr<void> LoadErased(std::string_view key, std::type_index type, AssetStatus& status);
    std::shared_ptr<detail::AssetLoad> StartLoad(std::string key, std::type_index type);

    Engine& engine_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::vector<std::shared_ptr<detail::AssetLoad>> loads_;
    int64_t pass_ = 0;
};

}  // namespace engine
