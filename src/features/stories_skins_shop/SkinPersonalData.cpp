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

// Keys that are absent leave their fields as they are.
void SkinPersonalData::Deserialize(const std::string& value) {
    const engine::Json j = ReadObject(value, "SkinPersonalData");
    if (j.contains("owned_ids")) {
        std::set<std::string> owned;
        for (const auto& v : engine::json::GetArray(j, "owned_ids"))
            if (auto id = engine::json::TryString(v)) owned.insert(*id);
        _ownedIds = std::move(owned);
    }
    if (j.contains("frame_id")) _usedFrameId = engine::json::GetString(j, "frame_id");
    if (j.contains("bg_id")) _usedBackgroundId = engine::json::GetString(j, "bg_id");
    if (j.contains("panel_id")) _usedPanelId = engine::json::GetString(j, "panel_id");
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
