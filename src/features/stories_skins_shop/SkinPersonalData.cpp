#include "features/stories_skins_shop/SkinPersonalData.h"

#include <nlohmann/json.hpp>

#include "engine/Json.h"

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

namespace {
// The key, else the key that earlier versions of the game wrote for it, else none.
const char* KeyIn(const engine::Json& j, const char* key, const char* earlierKey) {
    if (j.contains(key)) return key;
    return j.contains(earlierKey) ? earlierKey : nullptr;
}
}  // namespace

// Keys that are absent leave their fields as they are. A record saved before the keys were renamed ("owned",
// "used_frame", "used_background", "used_panel") keeps its skins and is written with the current keys.
void SkinPersonalData::Deserialize(const std::string& value) {
    const engine::Json j = ReadObject(value, "SkinPersonalData");
    if (const char* key = KeyIn(j, "owned_ids", "owned")) {
        std::set<std::string> owned;
        for (const auto& v : engine::json::GetArray(j, key))
            if (auto id = engine::json::TryString(v)) owned.insert(*id);
        _ownedIds = std::move(owned);
    }
    if (const char* key = KeyIn(j, "frame_id", "used_frame")) _usedFrameId = engine::json::GetString(j, key);
    if (const char* key = KeyIn(j, "bg_id", "used_background")) _usedBackgroundId = engine::json::GetString(j, key);
    if (const char* key = KeyIn(j, "panel_id", "used_panel")) _usedPanelId = engine::json::GetString(j, key);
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
