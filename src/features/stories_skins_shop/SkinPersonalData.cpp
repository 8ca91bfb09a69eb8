#include "features/stories_skins_shop/SkinPersonalData.h"

#include <nlohmann/json.hpp>

#include "engine/Json.h"

namespace kinloom {

std::string SkinPersonalData::Serialize() const {
    engine::Json j = engine::Json::object();
    j["owned"] = engine::Json::array();
    for (const auto& id : _ownedIds) j["owned"].push_back(id);
    j["used_frame"] = _usedFrameId;
    j["used_background"] = _usedBackgroundId;
    j["used_panel"] = _usedPanelId;
    return engine::json::Dump(j);
}

void SkinPersonalData::Deserialize(const std::string& value) {
    const engine::Json j = ReadObject(value, "SkinPersonalData");
    std::set<std::string> owned;
    for (const auto& v : engine::json::GetArray(j, "owned"))
        if (auto id = engine::json::TryString(v)) owned.insert(*id);
    _ownedIds = std::move(owned);
    _usedFrameId = engine::json::GetString(j, "used_frame");
    _usedBackgroundId = engine::json::GetString(j, "used_background");
    _usedPanelId = engine::json::GetString(j, "used_panel");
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
