/*
 * Keeps each user's profile objects as JSON files, with a key/value cache between fields and file.
 * Load creates the object and its sections, registers the fields, then delivers the stored values
 * to them. Later a setter writes the cache and marks its section changed; the mark climbs through
 * the parents to the whole object, whose onChanged calls Save. Save writes the cache, not the
 * fields, so a field that was not registered or set through Set is not stored. The cloud methods
 * copy files only and leave loaded objects as they are.
 */
#include "sdk/liveops/ProfileStorage.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "engine/Files.h"
#include "engine/SaveFailures.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/WeakHandle.h"

namespace sdk::liveops {
namespace fs = std::filesystem;
using engine::Json;
namespace Log = engine::Log;

namespace {

const char* TypeName(const CacheValue& v) {
    // Indexed by the variant's alternative, so the names must keep the order of the types in
    // CacheValue.
    static const char* const names[] = {"bool", "integer", "number", "text"};
    return names[v.index()];
}

// Returns false on every call, so that a reader can log and fail in one return statement.
bool WrongType(const CacheValue& v, const std::string& key, const char* expected) {
    Log::Error("LiveOps", "Profile value " + key + " is a " + TypeName(v) + ", expected " + expected);
    return false;
}

// A bool is not taken as 0 or 1, and text is not parsed: both give nothing.
std::optional<double> NumberOf(const CacheValue& v) {
    if (auto* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&v)) return *d;
    return std::nullopt;
}

Json ToJson(const CacheValue& v) {
    return std::visit([](const auto& x) { return Json(x); }, v);
}

void OutOfRange(const std::string& key, const Json& j) {
    Log::Warning("LiveOps",
                 "Profile value " + key + ": " + engine::json::Dump(j) + " is out of range; it keeps its value");
}

std::optional<CacheValue> FromJson(const std::string& key, const Json& j) {
    if (j.is_boolean()) return CacheValue(j.get<bool>());
    // Asked before is_number(), which is true for integers too; the other way round, large
    // integers would pass through double and lose digits above 2^53.
    if (j.is_number_integer()) {
        // 2^63 and above would wrap to a negative number.
        if (auto i = engine::json::TryInt64(j)) return CacheValue(*i);
        OutOfRange(key, j);
        return std::nullopt;
    }
    if (j.is_number()) return CacheValue(j.get<double>());
    if (j.is_string()) return CacheValue(j.get<std::string>());
    // Null, arrays and objects have no cache type; Load skips them and the field keeps its
    // default.
    return std::nullopt;
}

// File errors name their paths, and a user's folder is named by the player id: it never reaches the log.
std::string WithoutUser(std::string text, std::string_view userId) {
    if (userId.empty()) return text;
    // The search goes on after the 6 characters of "<user>". For the id "user" it would otherwise
    // find its own replacement again and never end.
    for (size_t at = text.find(userId); at != std::string::npos; at = text.find(userId, at + 6)) text.replace(at, userId.size(), "<user>");
    return text;
}

fs::path ObjectFile(const fs::path& userFolder, std::string_view name) {
    return userFolder / std::string(name) / "data.json";
}

}  // namespace

// A key registered again takes the new value and callback but keeps its place in the order, so
// Keys() has no duplicates.
void ProfileCache::Register(const std::string& key, CacheValue current, Update onUpdate) {
    if (!values_.count(key)) order_.push_back(key);
    values_[key] = std::move(current);
    updates_[key] = std::move(onUpdate);
}

void ProfileCache::Write(const std::string& key, CacheValue value) {
    if (!values_.count(key)) order_.push_back(key);
    values_[key] = std::move(value);
    ++writes_;
}

void ProfileCache::Deliver(const std::string& key, const CacheValue& value) {
    auto it = updates_.find(key);
    if (it == updates_.end()) return;
    // Calls a copy, so that the callback stays alive even if it registers its own key again while
    // it runs. The value reaches the cache through the callback's Set, not here; a key without a
    // callback is ignored.
    auto update = it->second;
    update(value);
}

const CacheValue* ProfileCache::Get(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void ProfileData::AddAllParamsToCache(const std::string& path, ProfileCache& cache) {
    cache_ = &cache;
    path_ = path;
}

void ProfileData::RegisterSection(ProfileData& section, ProfileCache& cache, const std::string& path, const char* name) {
    // Replaces the section's own onChanged and captures this object, which must therefore stay at
    // its address while the section can change. With path "Profile." and name "Stats" the
    // section's fields get keys that start with "Profile.Stats.".
    section.onChanged = [this] { MarkChanged(); };
    section.AddAllParamsToCache(path + name + ".", cache);
}

void ProfileData::MarkChanged() {
    ++changes_;
    if (onChanged) onChanged();
}

bool ProfileData::FromCache(const CacheValue& v, bool& out, const std::string& key) {
    if (auto* b = std::get_if<bool>(&v)) return out = *b, true;
    return WrongType(v, key, "bool");
}

bool ProfileData::FromCache(const CacheValue& v, int& out, const std::string& key) {
    auto n = NumberOf(v);
    if (!n || !std::isfinite(*n)) return WrongType(v, key, "integer");
    // Cuts the fraction and clamps before the cast, which is undefined for a double outside int's
    // range: 3.9 gives 3, -3.9 gives -3 and 1e12 gives 2147483647. NaN and infinity were turned
    // away above.
    out = static_cast<int>(std::clamp<double>(std::trunc(*n), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return true;
}

bool ProfileData::FromCache(const CacheValue& v, int64_t& out, const std::string& key) {
    // Whole numbers are copied directly; through double, those above 2^53 could change.
    if (auto* i = std::get_if<int64_t>(&v)) return out = *i, true;
    auto n = NumberOf(v);
    if (!n || !std::isfinite(*n)) return WrongType(v, key, "integer");
    // The limits lie just inside the int64_t range. INT64_MAX itself rounds up to 2^63 as a
    // double, and casting that back would overflow.
    out = static_cast<int64_t>(std::clamp<double>(std::trunc(*n), -9.2e18, 9.2e18));
    return true;
}

bool ProfileData::FromCache(const CacheValue& v, float& out, const std::string& key) {
    auto n = NumberOf(v);
    if (!n) return WrongType(v, key, "number");
    auto f = engine::json::TryFloat(Json(*n));
    if (!f) {
        OutOfRange(key, Json(*n));
        return false;
    }
    out = *f;
    return true;
}

bool ProfileData::FromCache(const CacheValue& v, std::string& out, const std::string& key) {
    if (auto* s = std::get_if<std::string>(&v)) return out = *s, true;
    return WrongType(v, key, "text");
}

ProfileStorage::ProfileStorage(fs::path root) : root_(std::move(root)) {}

bool ProfileStorage::IsSafeUserId(std::string_view id) {
    // The id becomes a folder name, so dots and slashes are refused: ".." or "a/b" would lead out
    // of the user's folder. The empty id would name the Profiles folder itself.
    if (id.empty() || id.size() > 128) return false;
    for (char c : id)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) return false;
    return true;
}

std::optional<fs::path> ProfileStorage::UserFolder(std::string_view userId) const {
    if (!IsSafeUserId(userId)) {
        // The message leaves the id out, as logs must not carry it.
        Log::Error("LiveOps", "Refused a user id that is not a plain name");
        return std::nullopt;
    }
    return ProfilesFolder() / std::string(userId);
}

std::unique_ptr<ProfileObject> ProfileStorage::Load(std::string_view userId, const ProfileObject& prototype) {
    auto folder = UserFolder(userId);
    if (!folder) return nullptr;
    std::unique_ptr<ProfileObject> object = prototype.Instantiate();
    object->userId_ = std::string(userId);
    // Sections must exist before the next step registers their fields, and the cache must exist
    // before it is passed on.
    object->InitParams();
    object->ownCache_ = std::make_unique<ProfileCache>();
    object->AddAllParamsToCache(std::string(object->Name()) + ".", *object->ownCache_);

    fs::path file = ObjectFile(*folder, object->Name());
    if (auto text = engine::files::ReadText(file)) {
        std::string error;
        auto j = engine::json::Parse(*text, &error);
        if (!j || !j->is_object()) {
            Log::Error("LiveOps", "Load " + std::string(object->Name()) + " error: " + (j ? "not an object" : error));
            // Moved out of the way so that the next save does not overwrite the unreadable copy;
            // the object starts with its defaults.
            engine::files::MoveAside(file);
        } else {
            for (const auto& [key, value] : j->items())
                if (auto v = FromJson(key, value)) object->ownCache_->Deliver(key, *v);
        }
    }
    // The object calls its own onChanged, so `raw` is alive whenever it runs; the storage may not be.
    ProfileObject* raw = object.get();
    // Set only after the stored values are delivered; otherwise each of them would write the file
    // again while it is being loaded.
    raw->onChanged = [storage = engine::WeakHandle<ProfileStorage>(this), raw] {
        storage.Call([raw] { return "[LiveOps] Save " + std::string(raw->Name()); },
                     [raw](ProfileStorage& s) { s.Save(*raw); });
    };
    return object;
}

bool ProfileStorage::Save(ProfileObject& object) {
    auto folder = UserFolder(object.userId_);
    // Only Load gives an object its cache, so an object made elsewhere is not saved.
    if (!folder || !object.ownCache_) return false;
    Json j = Json::object();
    // Each key in Keys() has a value, since Register and Write add both together; Get cannot
    // return null here.
    for (const std::string& key : object.ownCache_->Keys()) j[key] = ToJson(*object.ownCache_->Get(key));
    std::string error;
    const fs::path file = ObjectFile(*folder, object.Name());
    if (!engine::files::WriteAtomic(file, engine::json::Dump(j, 1), &error)) {
        engine::SaveFailures::LogOnce(file, "LiveOps", "Save " + std::string(object.Name()) + " error: " + WithoutUser(error, object.userId_));
        return false;
    }
    ++object.localSaves_;
    return true;
}

// Deletes the file only: an object already loaded keeps its values and writes the file again at
// its next change. A missing file is no error, and done is still called.
void ProfileStorage::Reset(std::string_view userId, std::string_view objectName, std::function<void()> done) {
    if (auto folder = UserFolder(userId)) {
        std::error_code ec;
        fs::remove(ObjectFile(*folder, objectName), ec);
    }
    if (!done) return;
    if (holdResets_) heldResets_.Add(lifetime_, std::move(done));
    else done();
}

// Runs the completions collected so far; holding itself stays on until it is switched off.
void ProfileStorage::CompleteHeldResets() {
    heldResets_.InvokeOnce("profile reset completion");
}

std::optional<fs::path> ProfileStorage::CloudFile(std::string_view userId, std::string_view objectName) const {
    if (!IsSafeUserId(userId)) return std::nullopt;
    return root_ / "Cloud" / std::string(userId) / (std::string(objectName) + ".json");
}

bool ProfileStorage::TransferToCloud(std::string_view userId, std::string_view objectName) {
    auto folder = UserFolder(userId);
    auto cloud = CloudFile(userId, objectName);
    if (!folder || !cloud) return false;
    auto text = engine::files::ReadText(ObjectFile(*folder, objectName));
    std::string error;
    // Without a local copy the cloud gets an empty object, so taking it back later loads defaults
    // instead of failing.
    if (!engine::files::WriteAtomic(*cloud, text ? *text : "{}", &error)) {
        Log::Error("LiveOps", "Transfer " + std::string(objectName) + " error: " + WithoutUser(error, userId));
        return false;
    }
    return true;
}

// An object loaded earlier does not see the new file; load it again, or its next change saves the
// old values over the cloud's.
bool ProfileStorage::TakeFromCloud(std::string_view userId, std::string_view objectName) {
    auto folder = UserFolder(userId);
    auto cloud = CloudFile(userId, objectName);
    if (!folder || !cloud) return false;
    auto text = engine::files::ReadText(*cloud);
    if (!text) return false;
    std::string error;
    if (!engine::files::WriteAtomic(ObjectFile(*folder, objectName), *text, &error)) {
        Log::Error("LiveOps", "Take " + std::string(objectName) + " from the cloud error: " + WithoutUser(error, userId));
        return false;
    }
    return true;
}

}  // namespace sdk::liveops
