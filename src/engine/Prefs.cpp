#include "engine/Prefs.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/SaveFailures.h"

namespace engine {

Prefs::Prefs() : Prefs(DataFolder::Path() / kFileName) {}

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) { Load(); }

Prefs::Prefs(Engine& engine) : Prefs() {
    engine.GetApplication().AddQuitListener(engine.GetLifetime(), [this] {
        if (dirty_) Save();
    });
}

void Prefs::Refused(const std::string& key, const Json& v) {
    Log::Warning("Prefs", "Refused " + key + ": " + json::Dump(v) + " is out of range; it reads as its default");
    refused_.push_back(key);
}

Prefs& Prefs::Current() { return Engine::Current().Module<Prefs>(); }

template <class T>
T Prefs::Get(std::string_view key, T def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return def;
}

int Prefs::GetInt(std::string_view key, int def) const { return Get<int>(key, def); }
float Prefs::GetFloat(std::string_view key, float def) const { return Get<float>(key, def); }
std::string Prefs::GetString(std::string_view key, std::string_view def) const {
    return Get<std::string>(key, std::string(def));
}

void Prefs::Put(std::string_view key, Value v) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(v));
    else if (it->second == v)
        return;
    else
        it->second = std::move(v);
    dirty_ = true;
}

void Prefs::SetInt(std::string_view key, int value) { Put(key, value); }
void Prefs::SetFloat(std::string_view key, float value) {
    // JSON has no infinity or NaN: such a value would be written as null and lost at the next load.
    if (!std::isfinite(value)) {
        Log::Error("Prefs", "Refused " + std::string(key) + ": " + std::to_string(value) + " is not a finite number");
        return;
    }
    Put(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }
bool Prefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Prefs::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void Prefs::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool Prefs::Save() {
    if (keepFile_) return false;
    // The file's own text of a refused value would be gone with this save: a copy of it is kept first, once.
    if (!refused_.empty()) {
        std::string keys;
        for (const std::string& key : refused_) keys += (keys.empty() ? "" : ", ") + key;
        auto copy = files::KeepCopy(file_);
        if (!copy) {
            keepFile_ = true;
            SaveFailures::Report(file_, "a copy of it cannot be kept");
            Log::Error("Prefs", "Could not keep a copy of " + file_.filename().string() + " holding " + keys +
                                    "; prefs will not be saved for the rest of the run");
            return false;
        }
        Log::Warning("Prefs", "Kept " + file_.filename().string() + " as " + copy->filename().string() +
                                  " before a save drops " + keys + ", which it could not hold");
        refused_.clear();
    }
    Json j = Json::object();
    for (const auto& [key, value] : values_) std::visit([&, &k = key](const auto& v) { j[k] = v; }, value);
    std::string text = json::Dump(j, 1);
    // A save that would write what the file already holds costs a write and two syncs for nothing. The file
    // itself is read, not what was last read or written: something else may have changed it since.
    if (files::ReadText(file_) == text) {
        dirty_ = false;
        return true;
    }
    std::string error;
    if (!files::WriteAtomic(file_, text, &error)) {
        SaveFailures::LogOnce(file_, "Prefs", "Save " + file_.filename().string() + " error: " + error);
        return false;
    }
    dirty_ = false;
    return true;
}

void Prefs::Load() {
    auto text = files::ReadText(file_);
    if (!text) return;
    std::string error;
    auto j = json::Parse(*text, &error);
    if (!j || !j->is_object()) {
        Log::Error("Prefs", "Load " + file_.filename().string() + " error: " + (j ? "not an object" : error));
        // Where it cannot be kept aside, a save would replace it: the file stays as it is for this run.
        if (!files::MoveAside(file_)) {
            keepFile_ = true;
            Log::Error("Prefs", "Could not keep a copy of " + file_.filename().string() +
                                    "; prefs will not be saved for the rest of the run");
        }
        return;
    }
    for (const auto& [key, v] : j->items()) {
        // A number the field cannot hold is refused, never wrapped or made infinite: the key reads as its default.
        if (v.is_number_integer()) {
            if (auto i = json::TryInt(v)) values_[key] = *i;
            else Refused(key, v);
        } else if (v.is_number_float()) {
            if (auto f = json::TryFloat(v)) values_[key] = *f;
            else Refused(key, v);
        } else if (v.is_string()) {
            values_[key] = v.get<std::string>();
        } else {
            Log::Warning("Prefs", "Ignored " + key + ": " + v.type_name());
            refused_.push_back(key);
        }
    }
}

}  // namespace engine
