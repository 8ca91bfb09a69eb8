#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Callback.h"
#include "engine/Lifetime.h"

namespace sdk::liveops {

using CacheValue = std::variant<bool, int64_t, double, std::string>;

// The service's key/value cache of profile fields: each field is registered under "<path><Property>" with an
// update callback; setters write through it, and the service delivers stored values back through it.
class ProfileCache {
public:
    using Update = std::function<void(const CacheValue&)>;

    void Register(const std::string& key, CacheValue current, Update onUpdate);
    // A setter stored a new value.
    void Write(const std::string& key, CacheValue value);
    // A value from the service's copy: kept, and handed to the field's update callback.
    void Deliver(const std::string& key, const CacheValue& value);
    const CacheValue* Get(std::string_view key) const;
    const std::vector<std::string>& Keys() const { return order_; }
    int WriteCount() const { return writes_; }

private:
    std::map<std::string, CacheValue, std::less<>> values_;
    std::map<std::string, Update, std::less<>> updates_;
    std::vector<std::string> order_;
    int writes_ = 0;
};

// A profile data object of the service: a section of fields with a change notification and, once attached,
// the cache and its path in it.
class ProfileData {
public:
    virtual ~ProfileData() = default;
    // Registers every field with the cache in declared order (derived classes call this first).
    virtual void AddAllParamsToCache(const std::string& path, ProfileCache& cache);

    // Raised each time a setter stores a different value.
    std::function<void()> onChanged;
    int ChangeCount() const { return changes_; }
    ProfileCache* Cache() const { return cache_; }
    const std::string& Path() const { return path_; }

protected:
    // The setter rule: equal values change nothing; a different one is stored, marks the section changed and,
    // with a cache, is written under path + property.
    template <class T, class V>
    void Set(T& field, const V& value, const char* property) {
        if (field == value) return;
        field = value;
        if (cache_) cache_->Write(path_ + property, ToCache(field));
        // After the cache write: the service saves from the cache when told.
        MarkChanged();
    }
    template <class T>
    void RegisterParam(ProfileCache& cache, const std::string& path, const char* property, T& field) {
        cache.Register(path + property, ToCache(field), [this, &field, property](const CacheValue& v) {
            T converted{};
            if (FromCache(v, converted, path_ + property)) Set(field, converted, property);
        });
    }
    // A section inside this object: its changes are this object's changes.
    void RegisterSection(ProfileData& section, ProfileCache& cache, const std::string& path, const char* name);
    void MarkChanged();

private:
    static CacheValue ToCache(bool v) { return v; }
    static CacheValue ToCache(int v) { return static_cast<int64_t>(v); }
    static CacheValue ToCache(int64_t v) { return v; }
    static CacheValue ToCache(float v) { return static_cast<double>(v); }
    static CacheValue ToCache(const std::string& v) { return v; }
    static bool FromCache(const CacheValue& v, bool& out, const std::string& key);
    static bool FromCache(const CacheValue& v, int& out, const std::string& key);
    static bool FromCache(const CacheValue& v, int64_t& out, const std::string& key);
    static bool FromCache(const CacheValue& v, float& out, const std::string& key);
    static bool FromCache(const CacheValue& v, std::string& out, const std::string& key);

    ProfileCache* cache_ = nullptr;
    std::string path_;
    int changes_ = 0;
};

// A whole profile object ("Profile", "InternalProfile"): loaded, saved and synchronised by the storage.
class ProfileObject : public ProfileData {
public:
    virtual const char* Name() const = 0;
    // Creates missing sections (derived classes call this first).
    virtual void InitParams() {}
    virtual std::unique_ptr<ProfileObject> Instantiate() const = 0;
    // Local saves made by the storage (bookkeeping of the service).
    int LocalSaves() const { return localSaves_; }

private:
    friend class ProfileStorage;
    std::unique_ptr<ProfileCache> ownCache_;
    std::string userId_;
    int localSaves_ = 0;
};

// The service's profile storage on this desktop: one JSON file of cache values per user and object under
// <root>/Profiles/<user>/<object>/, and a "cloud" copy under <root>/Cloud/<user>/.
class ProfileStorage {
public:
    explicit ProfileStorage(std::filesystem::path root);
    // Profile objects handed out may outlive the storage: they save through a handle on this.
    engine::Lifetime& GetLifetime() { return lifetime_; }

    // A user id is used as one folder name only: letters, digits, "_" and "-".
    static bool IsSafeUserId(std::string_view userId);
    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path ProfilesFolder() const { return root_ / "Profiles"; }
    // Nothing for an unsafe id.
    std::optional<std::filesystem::path> UserFolder(std::string_view userId) const;

    // A new object like `prototype`, with its sections, registered with its own cache and filled from the
    // user's stored copy; each later change is saved at once. Nothing for an unsafe user id.
    std::unique_ptr<ProfileObject> Load(std::string_view userId, const ProfileObject& prototype);
    bool Save(ProfileObject& object);
    // Forgets the stored copy of one object and reports the completion (at once, or when tests release the
    // held completions).
    void Reset(std::string_view userId, std::string_view objectName, std::function<void()> done);
    void HoldResetCompletionsForTests(bool hold) { holdResets_ = hold; }
    void CompleteHeldResets();
    // Copies the local copy to the cloud folder.
    bool TransferToCloud(std::string_view userId, std::string_view objectName);
    // Replaces the local copy by the cloud one; false when there is no cloud copy.
    bool TakeFromCloud(std::string_view userId, std::string_view objectName);
    std::optional<std::filesystem::path> CloudFile(std::string_view userId, std::string_view objectName) const;

private:
    std::filesystem::path root_;
    bool holdResets_ = false;
    engine::Callback<> heldResets_;
    engine::Lifetime lifetime_;
};

}  // namespace sdk::liveops
