#include "features/stories_skins_shop/SkinPersonalData.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <tuple>
#include <vector>

#include "engine/Json.h"
#include "engine/Log.h"

namespace kinloom {

std::string SkinPersonalData::Serialize() const {
    engine::Json j = engine::Json::object();
    j["owned_ids"] = engine::Json::array();
    for (const auto& id : _ownedIds) j["owned_ids"].push_back(id);
    j["frame_id"] = _usedFrameId;
    j["bg_id"] = _usedBackgroundId;
    j["panel_id"] = _usedPanelId;
    return engine::json::Dump(j);
}

// What a text holds for each key; none for a key that is absent or of the wrong type.
struct SkinPersonalData::Read {
    std::optional<std::set<std::string>> owned;
    std::optional<std::string> frame, background, panel;
    std::vector<std::string> wrongTypes;
};

namespace {
// The key, else the key that earlier versions of the game wrote for it, else none.
const char* KeyIn(const engine::Json& j, const char* key, const char* earlierKey) {
    if (j.contains(key)) return key;
    return j.contains(earlierKey) ? earlierKey : nullptr;
}
}  // namespace

// A record saved before the keys were renamed ("owned", "used_frame", "used_background", "used_panel") keeps its
// skins and is written with the current keys.
SkinPersonalData::Read SkinPersonalData::ReadKeys(const engine::Json& j) {
    Read read;
    if (const char* key = KeyIn(j, "owned_ids", "owned")) {
        const engine::Json& v = j[key];
        // An entry that is no id is dropped, the others are kept: earlier versions read the list that way, and
        // one bad entry must not cost the player every skin they own.
        if (v.is_array()) {
            std::set<std::string> owned;
            bool allIds = true;
            for (const engine::Json& entry : v) {
                std::optional<std::string> id = engine::json::TryString(entry);
                if (id) owned.insert(*id);
                else allIds = false;
            }
            read.owned = std::move(owned);
            if (!allIds) read.wrongTypes.push_back(std::string(key) + " entries");
        } else {
            read.wrongTypes.push_back(key);
        }
    }
    for (auto [key, earlierKey, field] : {std::tuple{"frame_id", "used_frame", &read.frame},
                                          std::tuple{"bg_id", "used_background", &read.background},
                                          std::tuple{"panel_id", "used_panel", &read.panel}})
        if (const char* k = KeyIn(j, key, earlierKey)) {
            *field = engine::json::TryString(j[k]);
            if (!*field) read.wrongTypes.push_back(k);
        }
    return read;
}

void SkinPersonalData::Apply(Read read) {
    if (read.owned) _ownedIds = std::move(*read.owned);
    if (read.frame) _usedFrameId = std::move(*read.frame);
    if (read.background) _usedBackgroundId = std::move(*read.background);
    if (read.panel) _usedPanelId = std::move(*read.panel);
}

namespace {
std::string Joined(const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& key : keys) text += (text.empty() ? "\"" : ", \"") + key + "\"";
    return text;
}
}  // namespace

void SkinPersonalData::Deserialize(const std::string& value) {
    Read read = ReadKeys(ReadObject(value, "SkinPersonalData"));
    if (!read.wrongTypes.empty())
        engine::Log::Error("Skin", "Skin.dat: " + Joined(read.wrongTypes) + " of the wrong type, read as missing");
    Apply(std::move(read));
}

void SkinPersonalData::ProcessCloudSave(const engine::Json& cloudSaveData) {
    if (!cloudSaveData.is_object()) {
        engine::Log::Error("Skin", "the cloud section " + CloudSaveKey() + " is no object; the skins stay as they are");
        return;
    }
    Read read = ReadKeys(cloudSaveData);
    if (!read.wrongTypes.empty()) {
        engine::Log::Error("Skin", "the cloud section " + CloudSaveKey() + " has " + Joined(read.wrongTypes) +
                                       " of the wrong type; the skins stay as they are");
        return;
    }
    Apply(std::move(read));
}

std::string* SkinPersonalData::UsedField(SkinType type) {
    switch (type) {
    case SkinType::Frame: return &_usedFrameId;
    case SkinType::Background: return &_usedBackgroundId;
    case SkinType::Panel: return &_usedPanelId;
    default: return nullptr;
    }
}

const std::string& SkinPersonalData::UsedSkinId(SkinType type) const {
    static const std::string none;
    switch (type) {
    case SkinType::Frame: return _usedFrameId;
    case SkinType::Background: return _usedBackgroundId;
    case SkinType::Panel: return _usedPanelId;
    default: return none;
    }
}

void SkinPersonalData::UseSkin(SkinType type, const std::string& id) {
    std::string* field = UsedField(type);
    if (!field) return;
    std::string old = *field;
    *field = id;
    UsedSkinChangedCallback.Invoke(type, old, id);
}

}  // namespace kinloom
